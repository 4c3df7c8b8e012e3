// listVoices and findVoice: the walk over both token categories against a
// token category of our own, then against the platform's, with voice tokens
// this test writes into the prefix's registry.
#include "fakeTokenCategory.h"
#include "globals.h"
#include "speech.h"
#include "voiceTokens.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The desktop category is always walked before the server one.
const wchar_t kDesktopVoices[] = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";
const wchar_t kServerVoices[] = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech Server\\v11.0\\Voices";

// A server voice's default value: a prefix of 46 characters, the name, a closing character.
const std::wstring kServerPrefix = L"Microsoft Server Speech Text to Speech Voice (";

// The default value a server voice token carries: listVoices reports only what lies between the
// prefix and the closing character, so serverValue(L"abc") is 50 characters and names "abc".
std::wstring serverValue(const std::wstring& name)
{
    return kServerPrefix + name + L")";
}

// Returns the token's default value with its CoTaskMem string freed, or a marker text when the
// value cannot be read.
std::wstring valueOf(ISpObjectToken* token)
{
    wchar_t* value = nullptr;
    if (FAILED(token->GetStringValue(nullptr, &value)) || !value)
        return L"(unreadable)";
    std::wstring text(value);
    CoTaskMemFree(value);
    return text;
}

// Returns the token's id the same way, freeing the string, or a marker when there is none.
std::wstring idOf(ISpObjectToken* token)
{
    wchar_t* id = nullptr;
    if (FAILED(token->GetId(&id)) || !id)
        return L"(no id)";
    std::wstring text(id);
    CoTaskMemFree(id);
    return text;
}

// COM is entered once for the whole suite. After each test, liveObjects must be 0, so any token,
// enumerator or category that listVoices or findVoice keeps past its return fails the test.
class VoiceListTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    }
    static void TearDownTestSuite()
    {
        CoUninitialize();
    }
    void TearDown() override
    {
        EXPECT_EQ(FakeTokenCategoryClass::liveObjects, 0) << "tokens, lists or categories left unreleased";
    }
};

// Two tokens share the name Jean but have different ids, so the order and handling of duplicates
// show in which id findVoice returns.
FakeCategory desktopVoices()
{
    return { kDesktopVoices,
        { { L"Amélie", L"desktop-1" }, { L"Jean", L"desktop-2" }, { L"Jean", L"desktop-3" },
            { L"Zoé", L"desktop-4" } } };
}

// Amélie appears again as a server voice, to show that desktop voices win. Per the expected lists,
// values of 46 characters or fewer give no name.
FakeCategory serverVoices()
{
    return { kServerVoices,
        {
            { serverValue(L"fr-FR, Hortense"), L"server-1" },
            { L"Microsoft Server Speech Voice (fr-FR-xx)", L"server-2" }, // 40 characters: no name
            { kServerPrefix + L"abc)", L"server-3" }, // 50 characters: "abc"
            { serverValue(L"Amélie"), L"server-4" }, { kServerPrefix, L"server-5" }, // 46 characters: no name
        } };
}

TEST_F(VoiceListTest, NamesComeDesktopFirstInPlatformOrderWithNothingMerged)
{
    FakeTokenCategoryClass platform({ desktopVoices(), serverVoices() });
    ASSERT_TRUE(platform.registerClass());
    // The list starts non-empty: listVoices appends after what is there, keeps duplicates and puts
    // desktop names before server names.
    NameList names = { L"déjà là" };
    listVoices(names);
    EXPECT_EQ(names,
        (NameList {
            L"déjà là", L"Amélie", L"Jean", L"Jean", L"Zoé", L"fr-FR, Hortense", L"abc", L"Amélie" }));
    ASSERT_EQ(platform.opened.size(), 2u);
    EXPECT_EQ(platform.opened[0].id, kDesktopVoices);
    EXPECT_EQ(platform.opened[1].id, kServerVoices);
    // Neither category may be created when it is missing.
    EXPECT_FALSE(platform.opened[0].createIfMissing);
    EXPECT_FALSE(platform.opened[1].createIfMissing);
}

// findVoice compares whole names, letter case included, and returns the first match in walk order.
TEST_F(VoiceListTest, FindVoiceTakesTheFirstExactMatch)
{
    FakeTokenCategoryClass platform({ desktopVoices(), serverVoices() });
    ASSERT_TRUE(platform.registerClass());
    struct Case
    {
        std::wstring name;
        const wchar_t* id; // null: no token
    };
    const Case cases[] = {
        { L"Jean", L"desktop-2" }, // the first of two equal names
        { L"Amélie", L"desktop-1" }, // desktop voices before server voices
        { L"Zoé", L"desktop-4" },
        { L"fr-FR, Hortense", L"server-1" },
        { L"abc", L"server-3" },
        { L"jean", nullptr }, // letter case counts
        { L"AMÉLIE", nullptr },
        { L"Jea", nullptr },
        { L"Jean ", nullptr },
        { serverValue(L"fr-FR, Hortense"), nullptr }, // a server voice goes by its short name only
        { L"", nullptr },
        { L"Inconnue", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "asked for the name of " << c.name.size() << " units");
        Microsoft::WRL::ComPtr<ISpObjectToken> token = findVoice(c.name);
        if (!c.id) {
            EXPECT_EQ(token.Get(), nullptr);
            continue;
        }
        ASSERT_NE(token.Get(), nullptr);
        EXPECT_EQ(idOf(token.Get()), c.id);
        // Only the returned token may still be alive; every list and category the search opened
        // must already be released.
        EXPECT_EQ(FakeTokenCategoryClass::liveObjects, 1) << "only the token found is still held";
    }
}

// Each case breaks one step of the desktop walk. If opening, listing or counting fails, no desktop
// name is listed. A failing third Next keeps the two names before it. A second token without a
// value ends the walk there, leaving only Amélie. A count two too high lists all four, and a count
// two too low lists two. The server names follow in every case.
TEST_F(VoiceListTest, AFailingStepEndsOnlyItsCategory)
{
    struct Case
    {
        const char* what;
        FakeCategory desktop;
        NameList names;
    };
    std::vector<Case> cases;
    FakeCategory desktop = desktopVoices();
    desktop.setIdResult = E_FAIL;
    cases.push_back({ "category cannot be opened", desktop, { L"fr-FR, Hortense", L"abc", L"Amélie" } });
    desktop = desktopVoices();
    desktop.enumResult = E_FAIL;
    cases.push_back({ "tokens cannot be listed", desktop, { L"fr-FR, Hortense", L"abc", L"Amélie" } });
    desktop = desktopVoices();
    desktop.countResult = E_FAIL;
    cases.push_back({ "tokens cannot be counted", desktop, { L"fr-FR, Hortense", L"abc", L"Amélie" } });
    desktop = desktopVoices();
    desktop.tokens[2].nextResult = E_FAIL;
    cases.push_back({ "third token cannot be had", desktop,
        { L"Amélie", L"Jean", L"fr-FR, Hortense", L"abc", L"Amélie" } });
    desktop = desktopVoices();
    desktop.tokens[1].valueResult = E_NOTIMPL;
    cases.push_back(
        { "second token has no value", desktop, { L"Amélie", L"fr-FR, Hortense", L"abc", L"Amélie" } });
    desktop = desktopVoices();
    desktop.countBeyond = 2;
    cases.push_back({ "count promises more than there is", desktop,
        { L"Amélie", L"Jean", L"Jean", L"Zoé", L"fr-FR, Hortense", L"abc", L"Amélie" } });
    desktop = desktopVoices();
    desktop.countBeyond = -2;
    cases.push_back({ "count gives fewer than there are", desktop,
        { L"Amélie", L"Jean", L"fr-FR, Hortense", L"abc", L"Amélie" } });

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeTokenCategoryClass platform({ c.desktop, serverVoices() });
        ASSERT_TRUE(platform.registerClass());
        NameList names;
        listVoices(names);
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(platform.opened.size(), 2u); // the server voices are walked all the same
        EXPECT_EQ(FakeTokenCategoryClass::liveObjects, 0);
    }
}

// With only the desktop category registered, the server category cannot be opened. Desktop voices
// are still listed and found, and server names are simply absent.
TEST_F(VoiceListTest, MissingServerCategoryLeavesTheDesktopVoices)
{
    FakeTokenCategoryClass platform({ desktopVoices() });
    ASSERT_TRUE(platform.registerClass());
    NameList names;
    listVoices(names);
    EXPECT_EQ(names, (NameList { L"Amélie", L"Jean", L"Jean", L"Zoé" }));
    EXPECT_EQ(findVoice(L"fr-FR, Hortense").Get(), nullptr);
    Microsoft::WRL::ComPtr<ISpObjectToken> token = findVoice(L"Zoé");
    ASSERT_NE(token.Get(), nullptr);
    EXPECT_EQ(idOf(token.Get()), L"desktop-4");
}

// Whether the platform's voice tokens can give their default value (Wine 8's cannot).
bool platformTokensAreReadable()
{
    // Opens the real desktop category and reads its first token's default value. The result is
    // true only if that value is "Amélie", which the fixture below writes under the first-sorting
    // key.
    Microsoft::WRL::ComPtr<ISpObjectTokenCategory> category;
    if (FAILED(CoCreateInstance(sapi::CLSID_SpObjectTokenCategory, nullptr, CLSCTX_ALL,
            sapi::IID_ISpObjectTokenCategory, reinterpret_cast<void**>(category.GetAddressOf())))
        || FAILED(category->SetId(kDesktopVoices, FALSE)))
        return false;
    Microsoft::WRL::ComPtr<IEnumSpObjectTokens> tokens;
    Microsoft::WRL::ComPtr<ISpObjectToken> token;
    if (FAILED(category->EnumTokens(nullptr, nullptr, tokens.GetAddressOf()))
        || tokens->Next(1, token.GetAddressOf(), nullptr) != S_OK || !token)
        return false;
    return valueOf(token.Get()) == L"Amélie";
}

// The tokens are written into the platform's real registry, which may hold voices of its own, so
// only the names this test wrote are compared. The 40-character server value must give no name,
// and the server entry "abc)" must give "abc".
TEST_F(VoiceListTest, TokensInThePlatformsRegistry)
{
    // Registry keys enumerate in name order, which fixes the platform's token order here;
    // "TYPLO_TEST_1" sorts before any voice the prefix holds of its own.
    VoiceTokenFixture fixture({
        { TokenCategory::desktop, L"TYPLO_TEST_1", L"Amélie" },
        { TokenCategory::desktop, L"TYPLO_TEST_2", L"Jean" },
        { TokenCategory::desktop, L"TYPLO_TEST_3", L"Jean" },
        { TokenCategory::server, L"TYPLO_TEST_1", kServerPrefix + L"abc)" },
        { TokenCategory::server, L"TYPLO_TEST_2", L"Microsoft Server Speech Voice (fr-FR-xx)" },
    });
    ASSERT_TRUE(fixture.written());
    NameList names;
    listVoices(names);
    if (!platformTokensAreReadable()) {
        // The walk stops at the first token that cannot give its value: nothing is named.
        EXPECT_TRUE(names.empty());
        EXPECT_EQ(findVoice(L"Amélie").Get(), nullptr);
        GTEST_SKIP() << "the platform's voice tokens cannot give their default value here";
    }
    NameList ours;
    for (const std::wstring& name : names)
        if (name == L"Amélie" || name == L"Jean" || name == L"abc")
            ours.push_back(name);
    EXPECT_EQ(ours, (NameList { L"Amélie", L"Jean", L"Jean", L"abc" }));
    Microsoft::WRL::ComPtr<ISpObjectToken> token = findVoice(L"Jean");
    ASSERT_NE(token.Get(), nullptr);
    // The first Jean in key order is TYPLO_TEST_2, so the found token's id must contain that key
    // name.
    EXPECT_NE(idOf(token.Get()).find(L"TYPLO_TEST_2"), std::wstring::npos);
    EXPECT_EQ(findVoice(L"jean").Get(), nullptr);
}

} // namespace
