// typlo_test_voice.dll: the voice class for tests, logging to the file that
// its registration names (testVoiceServer.h). Never shipped.
#include "recordingVoice.h"
#include "testVoiceServer.h"

namespace {

std::wstring logPath()
{
    wchar_t path[MAX_PATH] = {};
    DWORD bytes = sizeof path - sizeof(wchar_t);
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Classes\\CLSID\\{96749377-3391-11D2-9EE3-00C04F797396}",
            kTestVoiceLogValue, RRF_RT_REG_SZ, nullptr, path, &bytes)
        != ERROR_SUCCESS)
        return L"";
    return path;
}

} // namespace

extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID classId, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (classId != sapi::CLSID_SpVoice)
        return CLASS_E_CLASSNOTAVAILABLE;
    static RecordingVoiceFactory factory;
    factory.logTo(logPath());
    return factory.QueryInterface(iid, object);
}

// Voices it made may still be in use: the library stays loaded.
extern "C" HRESULT WINAPI DllCanUnloadNow()
{
    return S_FALSE;
}
