// A voice object for tests: it implements ISpVoice (COM forces the vtable),
// records the calls speech output makes on it, and can hold SpeakStream back
// to keep a worker speaking. Like a real voice, Speak with
// SPF_PURGEBEFORESPEAK cuts a held SpeakStream short, unless told to ignore
// it. Every call it does not record answers E_NOTIMPL.
#pragma once

#include "sapiIds.h"

#include <mutex>
#include <string>
#include <vector>

struct VoiceCall
{
    enum Kind { setVoice, setVolume, setRate, speakStream, speak };
    Kind kind = setVoice;
    std::wstring token; // setVoice: the token's default value; "(none)" for a null token
    long value = 0; // setVolume, setRate
    std::string bytes; // speakStream: the whole stream
    ULONGLONG position = 0; // speakStream: the stream's position when it was handed over
    DWORD flags = 0; // speakStream, speak
    std::wstring text; // speak: the text, "(none)" for no text
    IStream* stream = nullptr; // speakStream: the stream handed over (not owned)
};

class RecordingVoice final : public ISpVoice
{
public:
    // With a log path, every recorded call is also appended to that file as a
    // line: "voice:<token value>", "volume:<n>", "rate:<n>", "speak:<stream bytes>".
    explicit RecordingVoice(std::wstring logPath = L"");
    ~RecordingVoice();

    std::vector<VoiceCall> calls();
    // From now on SpeakStream waits until releaseSpeech (or a purge).
    void holdSpeech();
    void releaseSpeech();
    // From now on a purge does not end SpeakStream: a voice stuck speaking.
    void ignorePurges();
    // Waits until SpeakStream has been entered; false after timeoutMs.
    bool waitForSpeaking(DWORD timeoutMs);
    // From now on GetRate and GetVolume answer E_NOTIMPL, as Wine's voice object does.
    void refuseReports();

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // ISpNotifySource
    HRESULT STDMETHODCALLTYPE SetNotifySink(ISpNotifySink*) override;
    HRESULT STDMETHODCALLTYPE SetNotifyWindowMessage(HWND, UINT, WPARAM, LPARAM) override;
    HRESULT STDMETHODCALLTYPE SetNotifyCallbackFunction(SPNOTIFYCALLBACK*, WPARAM, LPARAM) override;
    HRESULT STDMETHODCALLTYPE SetNotifyCallbackInterface(ISpNotifyCallback*, WPARAM, LPARAM) override;
    HRESULT STDMETHODCALLTYPE SetNotifyWin32Event() override;
    HRESULT STDMETHODCALLTYPE WaitForNotifyEvent(DWORD) override;
    HANDLE STDMETHODCALLTYPE GetNotifyEventHandle() override;

    // ISpEventSource
    HRESULT STDMETHODCALLTYPE SetInterest(ULONGLONG, ULONGLONG) override;
    HRESULT STDMETHODCALLTYPE GetEvents(ULONG, SPEVENT*, ULONG*) override;
    HRESULT STDMETHODCALLTYPE GetInfo(SPEVENTSOURCEINFO*) override;

    // ISpVoice
    HRESULT STDMETHODCALLTYPE SetOutput(IUnknown*, WINBOOL) override;
    HRESULT STDMETHODCALLTYPE GetOutputObjectToken(ISpObjectToken**) override;
    HRESULT STDMETHODCALLTYPE GetOutputStream(ISpStreamFormat**) override;
    HRESULT STDMETHODCALLTYPE Pause() override;
    HRESULT STDMETHODCALLTYPE Resume() override;
    HRESULT STDMETHODCALLTYPE SetVoice(ISpObjectToken* token) override;
    HRESULT STDMETHODCALLTYPE GetVoice(ISpObjectToken**) override;
    HRESULT STDMETHODCALLTYPE Speak(LPCWSTR, DWORD, ULONG*) override;
    HRESULT STDMETHODCALLTYPE SpeakStream(IStream* stream, DWORD flags, ULONG* streamNumber) override;
    HRESULT STDMETHODCALLTYPE GetStatus(SPVOICESTATUS*, LPWSTR*) override;
    HRESULT STDMETHODCALLTYPE Skip(LPCWSTR, LONG, ULONG*) override;
    HRESULT STDMETHODCALLTYPE SetPriority(SPVPRIORITY) override;
    HRESULT STDMETHODCALLTYPE GetPriority(SPVPRIORITY*) override;
    HRESULT STDMETHODCALLTYPE SetAlertBoundary(SPEVENTENUM) override;
    HRESULT STDMETHODCALLTYPE GetAlertBoundary(SPEVENTENUM*) override;
    HRESULT STDMETHODCALLTYPE SetRate(LONG rate) override;
    HRESULT STDMETHODCALLTYPE GetRate(LONG* rate) override;
    HRESULT STDMETHODCALLTYPE SetVolume(USHORT volume) override;
    HRESULT STDMETHODCALLTYPE GetVolume(USHORT* volume) override;
    HRESULT STDMETHODCALLTYPE WaitUntilDone(ULONG) override;
    HRESULT STDMETHODCALLTYPE SetSyncSpeakTimeout(ULONG) override;
    HRESULT STDMETHODCALLTYPE GetSyncSpeakTimeout(ULONG*) override;
    HANDLE STDMETHODCALLTYPE SpeakCompleteEvent() override;
    HRESULT STDMETHODCALLTYPE IsUISupported(LPCWSTR, void*, ULONG, WINBOOL*) override;
    HRESULT STDMETHODCALLTYPE DisplayUI(HWND, LPCWSTR, LPCWSTR, void*, ULONG) override;

private:
    void record(VoiceCall call);

    void log(const std::string& line);

    std::wstring logPath;
    LONG references = 1;
    std::mutex lock;
    std::vector<VoiceCall> recorded;
    LONG rate = 0;
    USHORT volume = 100;
    bool reports = true;
    bool purgesIgnored = false;
    HANDLE released; // manual-reset: set while SpeakStream may return
    HANDLE speaking; // manual-reset: set once SpeakStream has been entered
};

// A class factory that hands out RecordingVoice objects, or fails every
// creation, so that CoCreateInstance of the voice class can be steered.
class RecordingVoiceFactory final : public IClassFactory
{
public:
    explicit RecordingVoiceFactory(HRESULT failure = S_OK, std::wstring logPath = L"");
    ~RecordingVoiceFactory();

    // Registers this factory for the voice class in this process; false on failure.
    bool registerAsVoiceClass();
    void revoke();
    // Voices made from now on log to this file.
    void logTo(std::wstring path);
    // The voice the last successful creation made (one reference kept here), or null.
    RecordingVoice* lastVoice();
    int creations = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override;

private:
    HRESULT failure;
    std::wstring logPath;
    DWORD cookie = 0;
    RecordingVoice* made = nullptr;
};
