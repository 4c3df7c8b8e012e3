// startSpeech with a recording voice registered as the voice class in this
// process and voices from a token category of our own, and with a voice that
// cannot be created.
#include "boxWatcher.h"
#include "config.h"
#include "fakeTokenCategory.h"
#include "globals.h"
#include "recordingVoice.h"
#include "speech.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

// Each test starts with language index 0, no voice and a default Config. TearDown releases
// whatever voice startSpeech left in g_voice, drops the shared stream and resets Config, so no
// setting reaches the next test.
class StartSpeechTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_languageIndex = 0;
        g_voice = nullptr;
        g_config = Config();
    }
    void TearDown() override
    {
        if (g_voice)
            g_voice->Release();
        g_voice = nullptr;
        g_speechStream.Reset();
        g_config = Config();
    }
};

// Writes the three voice settings into g_config, then registers a RecordingVoiceFactory as the
// voice class around a single startSpeech. Returns the calls the created voice recorded, or none
// if no voice was made. startSpeech's HRESULT comes back through result. The factory is revoked
// before it goes out of scope.
std::vector<VoiceCall> callsAfterStart(
    const std::wstring& selected, std::uint32_t volume, std::int32_t rate, HRESULT& result)
{
    g_config.setString(L"config.voice.selected", selected);
    g_config.setUnsigned(L"config.voice.volume", volume);
    g_config.setVoiceRate(rate);
    RecordingVoiceFactory factory;
    // This entry is balanced by the last CoUninitialize below. startSpeech makes its own entry,
    // which the first one balances.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    EXPECT_TRUE(factory.registerAsVoiceClass());
    result = startSpeech();
    factory.revoke();
    std::vector<VoiceCall> calls;
    if (factory.lastVoice())
        calls = factory.lastVoice()->calls();
    // Both sides are compared as raw addresses, so the check holds whatever interface type g_voice
    // has. Both are null when no voice was made.
    EXPECT_EQ(static_cast<void*>(g_voice), static_cast<void*>(factory.lastVoice()));
    CoUninitialize(); // startSpeech's own entry
    CoUninitialize();
    return calls;
}

TEST_F(StartSpeechTest, ConfiguredVoiceVolumeAndRateReachTheVoice)
{
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // Our own token category stands in for the platform's, with two desktop voices, so a
    // configured name can resolve to a token whose default value SetVoice records.
    FakeTokenCategoryClass platform(
        { { L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices", { { L"Amélie" }, { L"Jean" } } } });
    ASSERT_TRUE(platform.registerClass());
    struct Case
    {
        const wchar_t* selected;
        std::uint32_t volume;
        std::int32_t rate;
        const wchar_t* voice; // the token SetVoice gets; null for no SetVoice call
        long appliedVolume;
    };
    // For the second case, 0x10032 is 65586; its low 16 bits are 0x32, that is 50, which SetVolume
    // receives. Rates pass unchanged, from -10 to 10.
    const Case cases[] = {
        { L"Jean", 80, -3, L"Jean", 80 },
        { L"Amélie", 0x10032, 10, L"Amélie", 0x32 }, // only the low 16 bits of the volume
        { L"", 100, 0, nullptr, 100 }, // no voice chosen: the voice object keeps its own
        { L"jean", 50, 2, nullptr, 50 }, // letter case counts
        { L"Absente", 50, -10, nullptr, 50 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << ", volume " << c.volume);
        // The mark is set beforehand, so the false check after start shows startSpeech cleared it,
        // not that it was already clear.
        g_speakingFlag.test_and_set(); // startSpeech clears the busy mark
        HRESULT result = E_FAIL;
        std::vector<VoiceCall> calls = callsAfterStart(c.selected, c.volume, c.rate, result);
        EXPECT_TRUE(SUCCEEDED(result));
        EXPECT_FALSE(g_speakingFlag.test());
        size_t next = 0;
        // SetVoice comes first only when the name matched a token exactly. The empty, wrong-case
        // and absent names expect the calls to begin at setVolume.
        if (c.voice) {
            ASSERT_GT(calls.size(), next);
            EXPECT_EQ(calls[next].kind, VoiceCall::setVoice);
            EXPECT_EQ(calls[next].token, c.voice);
            ++next;
        }
        // Exactly two calls follow, so start-up never speaks.
        ASSERT_EQ(calls.size(), next + 2);
        EXPECT_EQ(calls[next].kind, VoiceCall::setVolume);
        EXPECT_EQ(calls[next].value, c.appliedVolume);
        EXPECT_EQ(calls[next + 1].kind, VoiceCall::setRate);
        EXPECT_EQ(calls[next + 1].value, c.rate);
        // Each case's voice is released before the next, since the next startSpeech replaces
        // g_voice.
        g_voice->Release();
        g_voice = nullptr;
    }
    platform.revoke();
    CoUninitialize();
}

const wchar_t kCaption[] = L"TYPLO - Synthèse vocale";
const wchar_t kBody[]
    = L"La synthèse vocale\u00A0n'a pas pu\u00A0démarrer.\nTYPLO fonctionnera sans la voix.";

void expectOneSpeechErrorBox(BoxWatcher& watcher)
{
    // Polls up to 50 times at 20 ms, about one second, for a first box.
    for (int i = 0; i < 50 && watcher.boxes().empty(); ++i)
        Sleep(20);
    std::vector<SeenBox> boxes = watcher.boxes();
    // Exactly one box: a second one, shown by a later call, fails here.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, kCaption);
    EXPECT_EQ(boxes[0].body, kBody);
}

// The failing factory answers REGDB_E_CLASSNOTREG to every creation. startSpeech returns that code
// unchanged after a single attempt and leaves g_voice null.
TEST_F(StartSpeechTest, VoiceThatCannotBeCreatedGivesOneBoxThenNoSpeech)
{
    BoxWatcher watcher;
    RecordingVoiceFactory failing(REGDB_E_CLASSNOTREG);
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    ASSERT_TRUE(failing.registerAsVoiceClass());
    HRESULT result = startSpeech();
    EXPECT_EQ(result, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(failing.creations, 1);
    EXPECT_EQ(g_voice, nullptr);

    // The program goes on: requests do nothing and show nothing.
    speak(L"rien");
    EXPECT_FALSE(g_speakingFlag.test());
    EXPECT_EQ(g_speechStream.Get(), nullptr);
    NameList names;
    listVoices(names);
    // listVoices must not show a box either; the pause lets any late box appear before the count
    // is taken.
    Sleep(300);
    expectOneSpeechErrorBox(watcher);
    failing.revoke();
    CoUninitialize();
    // One exit balances this test's entry, and the other balances startSpeech's, as in
    // callsAfterStart.
    CoUninitialize();
}

TEST_F(StartSpeechTest, ApartmentThatCannotBeEnteredGivesOneBoxAndNoVoice)
{
    BoxWatcher watcher;
    HRESULT result = S_OK;
    // A thread already in a single-threaded apartment cannot join the multithreaded one.
    std::thread starter([&] {
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // startSpeech's own multithreaded entry fails with RPC_E_CHANGED_MODE here; it returns
        // that code and shows the box.
        result = startSpeech();
        // Balances only the apartment entry, since a failed CoInitializeEx needs no
        // CoUninitialize.
        CoUninitialize();
    });
    starter.join();
    EXPECT_EQ(result, RPC_E_CHANGED_MODE);
    EXPECT_EQ(g_voice, nullptr);
    expectOneSpeechErrorBox(watcher);
}

TEST(SpeechIdentifiers, MatchTheirRegisteredTexts)
{
    struct Case
    {
        const GUID& id;
        const wchar_t* text;
    };
    const Case cases[] = {
        { sapi::CLSID_SpVoice, L"{96749377-3391-11D2-9EE3-00C04F797396}" },
        { sapi::IID_ISpVoice, L"{6C44DF74-72B9-4992-A1EC-EF996E0422D4}" },
        { sapi::CLSID_SpObjectTokenCategory, L"{A910187F-0C7A-45AC-92CC-59EDAFB77B53}" },
        { sapi::IID_ISpObjectTokenCategory, L"{2D3D3845-39AF-4850-BBF9-40B49780011D}" },
    };
    for (const Case& c : cases) {
        wchar_t text[40] = {};
        // StringFromGUID2 returns 0 when the buffer is too small; 40 units hold the 38-character
        // braced form and its terminator.
        ASSERT_GT(StringFromGUID2(c.id, text, 40), 0);
        EXPECT_STREQ(text, c.text);
    }
}

// Wine's own voice object answers E_NOTIMPL to volume, rate and speaking: start-up
// still succeeds without a box, and a request ends at once.
TEST_F(StartSpeechTest, PlatformVoiceStartsAndSpeaksWithoutComplaint)
{
    BoxWatcher watcher;
    g_config.setUnsigned(L"config.voice.volume", 100);
    // No factory is registered, so this is whatever voice class the platform provides.
    HRESULT result = startSpeech();
    ASSERT_TRUE(SUCCEEDED(result));
    ASSERT_NE(g_voice, nullptr);
    speak(L"bonjour");
    EXPECT_TRUE(waitForSpeechToEnd());
    speak(L"encore");
    EXPECT_TRUE(waitForSpeechToEnd());
    Sleep(300);
    EXPECT_TRUE(watcher.boxes().empty());
    // Balances startSpeech's entry; TearDown releases the voice.
    CoUninitialize();
}

} // namespace
