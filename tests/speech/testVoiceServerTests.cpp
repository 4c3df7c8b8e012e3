// The test voice server registered as the voice class in the prefix: what the
// program's own start-up creates then logs what it is asked to say.
#include "config.h"
#include "globals.h"
#include "speech.h"
#include "testVoiceServer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// Keeps the running executable's path up to and including its last backslash and appends fileName,
// so C:\t\tests.exe with "x.dll" gives C:\t\x.dll.
std::wstring besideThisProgram(const wchar_t* fileName)
{
    wchar_t path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1) + fileName;
}

// The current server path of the voice class, or "(none)" when it cannot be read; the size given
// leaves room for a terminator.
std::wstring registeredServer()
{
    wchar_t path[MAX_PATH] = {};
    DWORD bytes = sizeof path - sizeof(wchar_t);
    if (RegGetValueW(HKEY_LOCAL_MACHINE,
            L"SOFTWARE\\Classes\\CLSID\\{96749377-3391-11D2-9EE3-00C04F797396}\\InprocServer32", nullptr,
            RRF_RT_REG_SZ, nullptr, path, &bytes)
        != ERROR_SUCCESS)
        return L"(none)";
    return path;
}

std::string fileBytes(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    // Reads the whole file as raw bytes; the result is empty if the file cannot be opened.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(TestVoiceServer, StartedVoiceLogsItsSettingsAndWhatItSays)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    // The process id in the name keeps runs apart, and the delete leaves only this run's lines to
    // compare.
    std::wstring log
        = std::wstring(temp) + L"typlo-test-voice-" + std::to_wstring(GetCurrentProcessId()) + L".log";
    DeleteFileW(log.c_str());
    std::wstring platformServer = registeredServer();
    {
        TestVoiceServerRegistration registration(besideThisProgram(L"typlo_test_voice.dll"), log);
        ASSERT_TRUE(registration.registered());
        g_config.setString(L"config.voice.selected", L"");
        g_config.setUnsigned(L"config.voice.volume", 70);
        g_config.setVoiceRate(-4);
        ASSERT_TRUE(SUCCEEDED(startSpeech()));
        ASSERT_NE(g_voice, nullptr);
        speak(L"caf\u00E9 \u0153uvre");
        EXPECT_TRUE(waitForSpeechToEnd());
        EXPECT_EQ(fileBytes(log), std::string("volume:70\nrate:-4\nspeak:caf\xE9 \x53uvre\n"));
        g_voice->Release();
        g_voice = nullptr;
        g_speechStream.Reset();
        CoUninitialize();
    }
    // Once the registration is destroyed, the server path is back to what it was before the test.
    EXPECT_EQ(registeredServer(), platformServer);
    DeleteFileW(log.c_str());
}

} // namespace
