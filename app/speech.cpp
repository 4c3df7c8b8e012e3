#include "speech.h"

#include "config.h"
#include "globals.h"
#include "messageText.h"
#include "uiText.h"

using Microsoft::WRL::ComPtr;

ISpVoice* g_voice = nullptr;
ComPtr<IStream> g_speechStream;
std::atomic_flag g_speakingFlag;

namespace {

constexpr DWORD kQuitWaitMs = 2000;
constexpr DWORD kQuitPollMs = 10;

// Where voices are registered, walked in this order.
enum class VoiceCategory { desktop, server };

struct VoiceCategoryInfo
{
    VoiceCategory kind;
    const wchar_t* id;
};

constexpr VoiceCategoryInfo kVoiceCategories[] = {
    { VoiceCategory::desktop, L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices" },
    { VoiceCategory::server, L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech Server\\v11.0\\Voices" },
};

// A server voice's default value wraps the name in a fixed prefix of 46
// characters and a closing character.
constexpr size_t kServerPrefixLength = 46;

// The name a voice's default value gives; false when it gives none.
bool voiceName(VoiceCategory kind, const wchar_t* value, std::wstring& name)
{
    std::wstring text(value);
    if (kind == VoiceCategory::desktop) {
        name = text;
        return true;
    }
    if (text.size() <= kServerPrefixLength)
        return false;
    name = text.substr(kServerPrefixLength, text.size() - kServerPrefixLength - 1);
    return true;
}

ComPtr<IEnumSpObjectTokens> openCategory(const wchar_t* id)
{
    ComPtr<ISpObjectTokenCategory> category;
    HRESULT hr = CoCreateInstance(sapi::CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
        sapi::IID_ISpObjectTokenCategory, reinterpret_cast<void**>(category.GetAddressOf()));
    if (FAILED(hr) || !category)
        return nullptr;
    if (FAILED(category->SetId(id, FALSE)))
        return nullptr;
    ComPtr<IEnumSpObjectTokens> tokens;
    if (FAILED(category->EnumTokens(nullptr, nullptr, tokens.GetAddressOf())))
        return nullptr;
    return tokens;
}

// Visits every named voice token in walk order; `visit(token, name)` returns
// true to stop the walk. Each category is walked whatever became of the other.
template <typename Visit> void walkVoices(Visit visit)
{
    for (const VoiceCategoryInfo& category : kVoiceCategories) {
        ComPtr<IEnumSpObjectTokens> tokens = openCategory(category.id);
        if (!tokens)
            continue;
        ULONG count = 0;
        if (FAILED(tokens->GetCount(&count)))
            continue;
        for (ULONG i = 0; i < count; ++i) {
            ComPtr<ISpObjectToken> token;
            // S_FALSE means the list ran short: nothing came back.
            if (tokens->Next(1, token.GetAddressOf(), nullptr) != S_OK || !token)
                break;
            wchar_t* value = nullptr;
            if (FAILED(token->GetStringValue(nullptr, &value)) || !value)
                break;
            std::wstring name;
            bool named = voiceName(category.kind, value, name);
            CoTaskMemFree(value);
            if (named && visit(token.Get(), name))
                return;
        }
    }
}

// Every text comes from the French file: this box shows before the language is chosen.
void showSpeechError()
{
    std::wstring body = joinTexts(L"%s%s%s\n%s",
        { uiText("ERROR_LOAD_SPEECH_1"), uiText("ERROR_LOAD_SPEECH_2"), uiText("ERROR_LOAD_SPEECH_3"),
            uiText("ERROR_LOAD_SPEECH_4") });
    std::wstring caption = uiText("ERROR_LOAD_SPEECH_TITLE");
    MessageBoxW(nullptr, body.c_str(), caption.c_str(), MB_ICONERROR | mustAnswerBoxStyle);
}

void configureVoice()
{
    g_speakingFlag.clear();
    ComPtr<ISpObjectToken> token = findVoice(g_config.getString(L"config.voice.selected"));
    if (token)
        g_voice->SetVoice(token.Get());
    g_voice->SetVolume(static_cast<USHORT>(g_config.getUnsigned(L"config.voice.volume") & 0xFFFF));
    g_voice->SetRate(g_config.getVoiceRate());
}

DWORD WINAPI speechThreadEntry(void*)
{
    speechThread();
    return 0;
}

} // namespace

HRESULT startSpeech()
{
    HRESULT hr = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(hr)) {
        hr = CoCreateInstance(
            sapi::CLSID_SpVoice, nullptr, CLSCTX_ALL, sapi::IID_ISpVoice, reinterpret_cast<void**>(&g_voice));
        if (SUCCEEDED(hr) && !g_voice)
            hr = E_POINTER;
    }
    if (FAILED(hr)) {
        g_voice = nullptr;
        showSpeechError();
        return hr;
    }
    configureVoice();
    return hr;
}

void speak(const wchar_t* text)
{
    if (!g_voice)
        return;
    if (g_speakingFlag.test_and_set())
        return;
    g_speechStream.Reset();
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, g_speechStream.GetAddressOf())) || !g_speechStream) {
        g_speechStream.Reset();
        g_speakingFlag.clear();
        return;
    }
    // One byte per unit, its low eight bits; the position stays at the end.
    for (const wchar_t* unit = text; *unit; ++unit) {
        unsigned char byte = static_cast<unsigned char>(*unit & 0xFF);
        g_speechStream->Write(&byte, 1, nullptr);
    }
    HANDLE worker = CreateThread(nullptr, 0, speechThreadEntry, nullptr, 0, nullptr);
    if (!worker) {
        g_speakingFlag.clear();
        return;
    }
    CloseHandle(worker);
}

// Runs in the multithreaded apartment the user-interface thread entered. The
// worker keeps its own reference to the stream while speaking, so a quit that
// stopped waiting cannot free it underneath; once the mark is clear it touches
// nothing more.
void speechThread()
{
    {
        ComPtr<IStream> utterance = g_speechStream;
        g_voice->SpeakStream(utterance.Get(), SPF_DEFAULT, nullptr);
    }
    g_speakingFlag.clear();
}

void listVoices(NameList& out)
{
    walkVoices([&out](ISpObjectToken*, const std::wstring& name) {
        out.push_back(name);
        return false;
    });
}

ComPtr<ISpObjectToken> findVoice(const std::wstring& name)
{
    ComPtr<ISpObjectToken> found;
    walkVoices([&](ISpObjectToken* token, const std::wstring& candidate) {
        if (candidate != name)
            return false;
        found = token;
        return true;
    });
    return found;
}

bool waitForSpeechToEnd()
{
    for (DWORD waited = 0; g_speakingFlag.test(); waited += kQuitPollMs) {
        if (waited >= kQuitWaitMs)
            return false;
        Sleep(kQuitPollMs);
    }
    return true;
}

void endSpeech()
{
    if (g_voice && g_speakingFlag.test())
        g_voice->Speak(nullptr, SPF_PURGEBEFORESPEAK, nullptr);
    if (waitForSpeechToEnd())
        CoUninitialize();
}
