/*
 * Points the voice class's in-process server registration in HKEY_LOCAL_MACHINE at a test library
 * for the lifetime of a TestVoiceServerRegistration, and names a log file in a value beside the
 * class key. The constructor saves the server path and threading model it finds before overwriting
 * them. The destructor deletes the log value, then writes back each saved value or deletes each
 * one that had not existed. registered reports whether every write succeeded.
 */
#include "testVoiceServer.h"

#include <windows.h>

namespace {

const wchar_t kVoiceClassKey[] = L"SOFTWARE\\Classes\\CLSID\\{96749377-3391-11D2-9EE3-00C04F797396}";
const wchar_t kServerKey[]
    = L"SOFTWARE\\Classes\\CLSID\\{96749377-3391-11D2-9EE3-00C04F797396}\\InprocServer32";

// Queries the size and type first, accepting only REG_SZ. The buffer gets one extra unit and is
// cut at the first null, so the result is right whether or not the stored data carries its
// terminator. A null name reads the key's default value.
bool readString(HKEY key, const wchar_t* name, std::wstring& value)
{
    DWORD type = 0;
    DWORD bytes = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    if (RegQueryValueExW(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &bytes)
        != ERROR_SUCCESS)
        return false;
    text.resize(wcsnlen(text.c_str(), text.size()));
    value = text;
    return true;
}

// The size includes the terminator, so "abc" is written as 8 bytes.
bool writeString(HKEY key, const wchar_t* name, const std::wstring& value)
{
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
               static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)))
        == ERROR_SUCCESS;
}

} // namespace

TestVoiceServerRegistration::TestVoiceServerRegistration(
    const std::wstring& dllPath, const std::wstring& logPath)
{
    HKEY server = nullptr;
    // Creating the InprocServer32 key also creates its parent class key, so the open at 576
    // normally finds it. On failure ok stays false and nothing is saved, so the destructor has
    // nothing to restore.
    if (RegCreateKeyExW(
            HKEY_LOCAL_MACHINE, kServerKey, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr, &server, nullptr)
        != ERROR_SUCCESS)
        return;
    hadServer = readString(server, nullptr, previousServer);
    hadThreadingModel = readString(server, L"ThreadingModel", previousThreadingModel);
    ok = writeString(server, nullptr, dllPath) && writeString(server, L"ThreadingModel", L"Both");
    RegCloseKey(server);
    HKEY voiceClass = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kVoiceClassKey, 0, KEY_WRITE, &voiceClass) != ERROR_SUCCESS) {
        ok = false;
        return;
    }
    // "&& ok" keeps a failure from the server writes above.
    ok = writeString(voiceClass, kTestVoiceLogValue, logPath) && ok;
    RegCloseKey(voiceClass);
}

TestVoiceServerRegistration::~TestVoiceServerRegistration()
{
    HKEY voiceClass = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kVoiceClassKey, 0, KEY_WRITE, &voiceClass) == ERROR_SUCCESS) {
        RegDeleteValueW(voiceClass, kTestVoiceLogValue);
        RegCloseKey(voiceClass);
    }
    HKEY server = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kServerKey, 0, KEY_WRITE, &server) != ERROR_SUCCESS)
        return;
    // Deleting a value that was absent before restores that absence, rather than leaving the test
    // library registered.
    if (hadServer)
        writeString(server, nullptr, previousServer);
    else
        RegDeleteValueW(server, nullptr);
    if (hadThreadingModel)
        writeString(server, L"ThreadingModel", previousThreadingModel);
    else
        RegDeleteValueW(server, L"ThreadingModel");
    RegCloseKey(server);
}

bool TestVoiceServerRegistration::registered() const
{
    return ok;
}
