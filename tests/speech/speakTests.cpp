// speak and its worker against a recording voice placed in g_voice.
#include "globals.h"
#include "recordingVoice.h"
#include "speech.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

constexpr DWORD kLongEnoughMs = 5000;

class SpeakTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        voice = new RecordingVoice;
        g_voice = voice;
        g_speakingFlag.clear();
        g_speechStream.Reset();
    }
    void TearDown() override
    {
        voice->releaseSpeech();
        EXPECT_TRUE(waitForSpeechToEnd());
        g_voice = nullptr;
        g_speechStream.Reset();
        voice->Release();
        CoUninitialize();
    }
    // The bytes of every utterance the voice was handed, in order.
    std::vector<std::string> spoken()
    {
        std::vector<std::string> texts;
        for (const VoiceCall& call : voice->calls())
            if (call.kind == VoiceCall::speakStream)
                texts.push_back(call.bytes);
        return texts;
    }
    RecordingVoice* voice = nullptr;
};

struct StreamCase
{
    const wchar_t* text;
    std::string bytes;
};

TEST_F(SpeakTest, StreamHoldsTheLowByteOfEachUnitAndIsLeftAtItsEnd)
{
    const StreamCase cases[] = {
        { L"bonjour", "bonjour" },
        { L"\u0153uvre", std::string("\x53uvre") }, // the ligature oe keeps only its low byte
        { L"caf\u00E9", std::string("caf\xE9") },
        { L"\u20AC1",
            std::string("\xAC"
                        "1") },
        { L"", "" }, // an empty text still reaches a worker
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "text of " << c.bytes.size() << " units: " << c.bytes);
        size_t before = voice->calls().size();
        speak(c.text);
        ASSERT_TRUE(waitForSpeechToEnd());
        std::vector<VoiceCall> calls = voice->calls();
        ASSERT_EQ(calls.size(), before + 1);
        const VoiceCall& call = calls.back();
        EXPECT_EQ(call.kind, VoiceCall::speakStream);
        EXPECT_EQ(call.bytes, c.bytes); // no terminator, no header
        EXPECT_EQ(call.position, c.bytes.size());
        EXPECT_EQ(call.flags, static_cast<DWORD>(SPF_DEFAULT));
        EXPECT_EQ(call.stream, g_speechStream.Get());
    }
}

TEST_F(SpeakTest, CallersTextNeedNotOutliveTheCall)
{
    voice->holdSpeech();
    {
        std::wstring text = L"passage";
        speak(text.c_str());
        text.assign(text.size(), L'x');
    }
    ASSERT_TRUE(voice->waitForSpeaking(kLongEnoughMs));
    voice->releaseSpeech();
    ASSERT_TRUE(waitForSpeechToEnd());
    EXPECT_EQ(spoken(), std::vector<std::string> { "passage" });
}

TEST_F(SpeakTest, RequestWhileSpeakingIsDroppedAndOneAfterIsSpoken)
{
    voice->holdSpeech();
    speak(L"premier");
    ASSERT_TRUE(voice->waitForSpeaking(kLongEnoughMs));
    EXPECT_TRUE(g_speakingFlag.test());
    IStream* speakingStream = g_speechStream.Get();

    speak(L"second");
    EXPECT_EQ(g_speechStream.Get(), speakingStream); // the worker's stream is left alone

    voice->releaseSpeech();
    ASSERT_TRUE(waitForSpeechToEnd());
    EXPECT_FALSE(g_speakingFlag.test());
    speak(L"troisieme");
    ASSERT_TRUE(waitForSpeechToEnd());
    EXPECT_EQ(spoken(), (std::vector<std::string> { "premier", "troisieme" }));
}

TEST_F(SpeakTest, EachAcceptedRequestReplacesTheStream)
{
    speak(L"un");
    ASSERT_TRUE(waitForSpeechToEnd());
    Microsoft::WRL::ComPtr<IStream> first = g_speechStream;
    speak(L"deux");
    ASSERT_TRUE(waitForSpeechToEnd());
    EXPECT_NE(g_speechStream.Get(), first.Get());
    // Only this test's copy still holds the first stream.
    first->AddRef();
    EXPECT_EQ(first->Release(), 1u);
}

TEST_F(SpeakTest, NoVoiceMeansNoWork)
{
    g_voice = nullptr;
    speak(L"silence");
    EXPECT_FALSE(g_speakingFlag.test());
    EXPECT_EQ(g_speechStream.Get(), nullptr);
    g_voice = voice;
    EXPECT_TRUE(voice->calls().empty());
}

TEST_F(SpeakTest, QuitWaitEndsWithTheSpeechOrAfterAboutTwoSeconds)
{
    speak(L"court");
    EXPECT_TRUE(waitForSpeechToEnd());

    voice->holdSpeech();
    speak(L"long");
    ASSERT_TRUE(voice->waitForSpeaking(kLongEnoughMs));
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(waitForSpeechToEnd());
    auto waited
        = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    EXPECT_GE(waited.count(), 1900);
    EXPECT_LT(waited.count(), 10000);
    EXPECT_TRUE(g_speakingFlag.test());
}

// Quitting while a word is being spoken: the speech is cut short, so COM can
// be left at once; a voice that will not stop keeps COM, as leaving it under
// the worker could crash the program before it saves what the session learned.
TEST_F(SpeakTest, EndingSpeechCutsItShortAndLeavesComOnlyOnceNoWorkerSpeaks)
{
    voice->holdSpeech();
    speak(L"long");
    ASSERT_TRUE(voice->waitForSpeaking(kLongEnoughMs));
    auto start = std::chrono::steady_clock::now();
    endSpeech();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    EXPECT_FALSE(g_speakingFlag.test());
    std::vector<VoiceCall> calls = voice->calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].kind, VoiceCall::speak);
    EXPECT_EQ(calls[1].text, L"(none)");
    EXPECT_EQ(calls[1].flags, static_cast<DWORD>(SPF_PURGEBEFORESPEAK));
    // This thread's COM was left: entering it again is a first entry.
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);

    voice->holdSpeech();
    voice->ignorePurges();
    speak(L"bloqu\u00E9");
    ASSERT_TRUE(voice->waitForSpeaking(kLongEnoughMs));
    endSpeech();
    EXPECT_TRUE(g_speakingFlag.test());
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE) << "COM stays under the worker";
    CoUninitialize();

    // With nothing being said there is nothing to cut short.
    voice->releaseSpeech();
    ASSERT_TRUE(waitForSpeechToEnd());
    const size_t before = voice->calls().size();
    endSpeech();
    EXPECT_EQ(voice->calls().size(), before);
    EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
}

} // namespace
