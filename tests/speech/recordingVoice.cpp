#include "recordingVoice.h"

namespace {

// The ISpNotifySource and ISpEventSource identifiers, for QueryInterface.
constexpr IID kNotifySource
    = { 0x5EFF4AEF, 0x8487, 0x11D2, { 0x96, 0x1C, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0x28 } };
constexpr IID kEventSource
    = { 0xBE7A9CCE, 0x5F9E, 0x11D2, { 0x96, 0x0F, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0x28 } };

std::wstring tokenValue(ISpObjectToken* token)
{
    if (!token)
        return L"(none)";
    wchar_t* value = nullptr;
    if (FAILED(token->GetStringValue(nullptr, &value)) || !value)
        return L"(unreadable)";
    std::wstring text(value);
    CoTaskMemFree(value);
    return text;
}

// Reads the whole stream, then puts its position back.
std::string streamBytes(IStream* stream, ULONGLONG& position)
{
    ULARGE_INTEGER current {};
    LARGE_INTEGER zero {};
    stream->Seek(zero, STREAM_SEEK_CUR, &current);
    position = current.QuadPart;
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    std::string bytes;
    char buffer[256];
    ULONG read = 0;
    while (SUCCEEDED(stream->Read(buffer, sizeof buffer, &read)) && read > 0)
        bytes.append(buffer, read);
    LARGE_INTEGER back {};
    back.QuadPart = static_cast<LONGLONG>(position);
    stream->Seek(back, STREAM_SEEK_SET, nullptr);
    return bytes;
}

std::string utf8(const std::wstring& text)
{
    int size = WideCharToMultiByte(
        CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0)
        WideCharToMultiByte(
            CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

} // namespace

RecordingVoice::RecordingVoice(std::wstring logPath)
    : logPath(std::move(logPath))
    , released(CreateEventW(nullptr, TRUE, TRUE, nullptr))
    , speaking(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
}

RecordingVoice::~RecordingVoice()
{
    CloseHandle(released);
    CloseHandle(speaking);
}

std::vector<VoiceCall> RecordingVoice::calls()
{
    std::lock_guard<std::mutex> guard(lock);
    return recorded;
}

void RecordingVoice::holdSpeech()
{
    ResetEvent(speaking);
    ResetEvent(released);
}

void RecordingVoice::releaseSpeech()
{
    SetEvent(released);
}

void RecordingVoice::ignorePurges()
{
    purgesIgnored = true;
}

bool RecordingVoice::waitForSpeaking(DWORD timeoutMs)
{
    return WaitForSingleObject(speaking, timeoutMs) == WAIT_OBJECT_0;
}

void RecordingVoice::refuseReports()
{
    reports = false;
}

void RecordingVoice::record(VoiceCall call)
{
    std::lock_guard<std::mutex> guard(lock);
    if (!logPath.empty()) {
        switch (call.kind) {
        case VoiceCall::setVoice:
            log("voice:" + utf8(call.token));
            break;
        case VoiceCall::setVolume:
            log("volume:" + std::to_string(call.value));
            break;
        case VoiceCall::setRate:
            log("rate:" + std::to_string(call.value));
            break;
        case VoiceCall::speakStream:
            log("speak:" + call.bytes);
            break;
        case VoiceCall::speak:
            log("say:" + utf8(call.text) + " flags:" + std::to_string(call.flags));
            break;
        }
    }
    recorded.push_back(std::move(call));
}

void RecordingVoice::log(const std::string& line)
{
    HANDLE file = CreateFileW(logPath.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

HRESULT RecordingVoice::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == kNotifySource || iid == kEventSource || iid == sapi::IID_ISpVoice) {
        *object = static_cast<ISpVoice*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG RecordingVoice::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&references));
}

ULONG RecordingVoice::Release()
{
    LONG left = InterlockedDecrement(&references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT RecordingVoice::SetVoice(ISpObjectToken* token)
{
    VoiceCall call;
    call.kind = VoiceCall::setVoice;
    call.token = tokenValue(token);
    record(call);
    return S_OK;
}

HRESULT RecordingVoice::SpeakStream(IStream* stream, DWORD flags, ULONG* streamNumber)
{
    VoiceCall call;
    call.kind = VoiceCall::speakStream;
    call.flags = flags;
    call.stream = stream;
    if (stream)
        call.bytes = streamBytes(stream, call.position);
    record(call);
    if (streamNumber)
        *streamNumber = 1;
    SetEvent(speaking);
    WaitForSingleObject(released, INFINITE);
    return S_OK;
}

HRESULT RecordingVoice::SetRate(LONG newRate)
{
    VoiceCall call;
    call.kind = VoiceCall::setRate;
    call.value = newRate;
    record(call);
    rate = newRate;
    return S_OK;
}

HRESULT RecordingVoice::GetRate(LONG* out)
{
    if (!reports)
        return E_NOTIMPL;
    if (!out)
        return E_POINTER;
    *out = rate;
    return S_OK;
}

HRESULT RecordingVoice::SetVolume(USHORT newVolume)
{
    VoiceCall call;
    call.kind = VoiceCall::setVolume;
    call.value = newVolume;
    record(call);
    volume = newVolume;
    return S_OK;
}

HRESULT RecordingVoice::GetVolume(USHORT* out)
{
    if (!reports)
        return E_NOTIMPL;
    if (!out)
        return E_POINTER;
    *out = volume;
    return S_OK;
}

// Calls speech output never makes.
HRESULT RecordingVoice::SetNotifySink(ISpNotifySink*)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::SetNotifyWindowMessage(HWND, UINT, WPARAM, LPARAM)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::SetNotifyCallbackFunction(SPNOTIFYCALLBACK*, WPARAM, LPARAM)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::SetNotifyCallbackInterface(ISpNotifyCallback*, WPARAM, LPARAM)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::SetNotifyWin32Event()
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::WaitForNotifyEvent(DWORD)
{
    return E_NOTIMPL;
}
HANDLE RecordingVoice::GetNotifyEventHandle()
{
    return nullptr;
}
HRESULT RecordingVoice::SetInterest(ULONGLONG, ULONGLONG)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::GetEvents(ULONG, SPEVENT*, ULONG*)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::GetInfo(SPEVENTSOURCEINFO*)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::SetOutput(IUnknown*, WINBOOL)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::GetOutputObjectToken(ISpObjectToken**)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::GetOutputStream(ISpStreamFormat**)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::Pause()
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::Resume()
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::GetVoice(ISpObjectToken**)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::Speak(LPCWSTR text, DWORD flags, ULONG* streamNumber)
{
    VoiceCall call;
    call.kind = VoiceCall::speak;
    call.text = text ? text : L"(none)";
    call.flags = flags;
    record(call);
    if (streamNumber)
        *streamNumber = 1;
    if ((flags & SPF_PURGEBEFORESPEAK) && !purgesIgnored)
        SetEvent(released);
    return S_OK;
}
HRESULT RecordingVoice::GetStatus(SPVOICESTATUS*, LPWSTR*)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::Skip(LPCWSTR, LONG, ULONG*)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::SetPriority(SPVPRIORITY)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::GetPriority(SPVPRIORITY*)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::SetAlertBoundary(SPEVENTENUM)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::GetAlertBoundary(SPEVENTENUM*)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::WaitUntilDone(ULONG)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::SetSyncSpeakTimeout(ULONG)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::GetSyncSpeakTimeout(ULONG*)
{
    return E_NOTIMPL;
}
HANDLE RecordingVoice::SpeakCompleteEvent()
{
    return nullptr;
}
HRESULT RecordingVoice::IsUISupported(LPCWSTR, void*, ULONG, WINBOOL*)
{
    return E_NOTIMPL;
}
HRESULT RecordingVoice::DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG)
{
    return E_NOTIMPL;
}

RecordingVoiceFactory::RecordingVoiceFactory(HRESULT failure, std::wstring logPath)
    : failure(failure)
    , logPath(std::move(logPath))
{
}

RecordingVoiceFactory::~RecordingVoiceFactory()
{
    revoke();
    if (made)
        made->Release();
}

bool RecordingVoiceFactory::registerAsVoiceClass()
{
    return SUCCEEDED(
        CoRegisterClassObject(sapi::CLSID_SpVoice, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
}

void RecordingVoiceFactory::revoke()
{
    if (cookie)
        CoRevokeClassObject(cookie);
    cookie = 0;
}

void RecordingVoiceFactory::logTo(std::wstring path)
{
    logPath = std::move(path);
}

RecordingVoice* RecordingVoiceFactory::lastVoice()
{
    return made;
}

HRESULT RecordingVoiceFactory::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The factory lives on the test's stack: references are not counted.
ULONG RecordingVoiceFactory::AddRef()
{
    return 2;
}

ULONG RecordingVoiceFactory::Release()
{
    return 1;
}

HRESULT RecordingVoiceFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    ++creations;
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    if (FAILED(failure))
        return failure;
    RecordingVoice* voice = new RecordingVoice(logPath);
    HRESULT hr = voice->QueryInterface(iid, object);
    if (SUCCEEDED(hr)) {
        if (made)
            made->Release();
        made = voice;
    } else {
        voice->Release();
    }
    return hr;
}

HRESULT RecordingVoiceFactory::LockServer(BOOL)
{
    return S_OK;
}
