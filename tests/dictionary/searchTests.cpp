#include "dictionaryTestSupport.h"
#include "editDistanceView.h"

#include <random>

// Bucket "bon" in a chosen order: the near-word pass depends on it.
static Dictionary bonDictionary(bool heaviestIsBonne)
{
    Dictionary dictionary;
    dictionary.addWord(L"bonne", heaviestIsBonne ? 9 : 5);
    dictionary.addWord(L"bonjour", heaviestIsBonne ? 5 : 9);
    dictionary.addWord(L"bonsoir", 2);
    return dictionary;
}

TEST(Search, ContainmentThenNearWordsUpToTheFirstListed)
{
    {
        const Dictionary dictionary = bonDictionary(true);
        MatchList out;
        EXPECT_EQ(dictionary.search(out, 10, L"bonj", true), 2u);
        EXPECT_EQ(out, (MatchList { L"bonjour", L"bonne" }));
    }
    {
        const Dictionary dictionary = bonDictionary(false);
        MatchList out;
        EXPECT_EQ(dictionary.search(out, 10, L"bonj", true), 1u);
        EXPECT_EQ(out, (MatchList { L"bonjour" }));
    }
    {
        const Dictionary dictionary = bonDictionary(true);
        MatchList out;
        EXPECT_EQ(dictionary.search(out, 1, L"bonj", true), 1u);
        EXPECT_EQ(out, (MatchList { L"bonjour" }));
    }
}

TEST(Search, NearWordPassEndsAtAWordListedByAnEarlierCall)
{
    const Dictionary dictionary = bonDictionary(true);
    MatchList out = { L"bonne" };
    dictionary.search(out, 10, L"bonj", true);
    EXPECT_EQ(out, (MatchList { L"bonne", L"bonjour" }));
}

TEST(Search, ShortPrefixesTakeTheirBucketHeaviestFirst)
{
    Dictionary dictionary;
    dictionary.addWord(L"bateau", 1);
    dictionary.addWord(L"bonjour", 7);
    dictionary.addWord(L"bol", 3);
    dictionary.addWord(L"avion", 9);
    struct Case
    {
        std::wstring prefix;
        uint32_t count;
        MatchList expected;
    };
    const Case cases[] = {
        { L"b", 10, { L"bonjour", L"bol", L"bateau" } },
        { L"b", 2, { L"bonjour", L"bol" } },
        { L"bo", 10, { L"bonjour", L"bol" } },
        { L"bol", 10, { L"bol" } },
        { L"x", 10, {} },
        { L"bz", 10, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix.begin(), c.prefix.end()));
        MatchList out;
        EXPECT_EQ(dictionary.search(out, c.count, c.prefix, false), c.expected.size());
        EXPECT_EQ(out, c.expected);
    }
}

TEST(Search, ContainmentFindsThePrefixFurtherIn)
{
    Dictionary dictionary;
    dictionary.addWord(L"abcxabcab", 1);
    MatchList out;
    EXPECT_EQ(dictionary.search(out, 10, L"abcab", true), 1u);
    EXPECT_EQ(out, (MatchList { L"abcxabcab" }));
}

TEST(Search, ExactWordExcludedOnlyWhenAsked)
{
    Dictionary dictionary;
    dictionary.addWord(L"bonjour", 5);
    dictionary.addWord(L"bonjours", 1);
    MatchList bar;
    dictionary.search(bar, 10, L"bonjour", true);
    EXPECT_EQ(bar, (MatchList { L"bonjours" }));
    MatchList dialog;
    dictionary.search(dialog, 50, L"bonjour", false);
    EXPECT_EQ(dialog, (MatchList { L"bonjour", L"bonjours" }));
}

TEST(Search, ResultsTakeTheTypedCapitalisation)
{
    const Dictionary dictionary = bonDictionary(true);
    struct Case
    {
        std::wstring prefix;
        MatchList expected;
    };
    const Case cases[] = {
        { L"Bonj", { L"Bonjour", L"Bonne" } },
        { L"BOnj", { L"BONJOUR", L"BONNE" } },
        { L"bOnj", { L"bonjour", L"bonne" } },
        { L"BONJ", { L"BONJOUR", L"BONNE" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.prefix.begin(), c.prefix.end()));
        MatchList out;
        dictionary.search(out, 10, c.prefix, true);
        EXPECT_EQ(out, c.expected);
    }
}

TEST(Search, RecasingReachesEarlierEntriesButNotLongOnes)
{
    Dictionary dictionary;
    dictionary.addWord(L"bol", 1);
    const std::wstring longEntry = repeated(L'q', 255);
    MatchList out = { L"earlier", longEntry };
    EXPECT_EQ(dictionary.search(out, 10, L"BO", true), 3u);
    EXPECT_EQ(out, (MatchList { L"EARLIER", longEntry, L"BOL" }));

    // A count of 0 appends nothing but still re-cases.
    MatchList none = { L"earlier" };
    EXPECT_EQ(dictionary.search(none, 0, L"Bo", true), 1u);
    EXPECT_EQ(none, (MatchList { L"Earlier" }));
}

TEST(Search, RefusedPrefixesAndMissingBucketsLeaveTheListAlone)
{
    Dictionary dictionary;
    dictionary.addWord(repeated(L'a', 254), 1);
    const std::wstring prefixes[] = { L"", repeated(L'a', 255), L"Zzz", L"Ab", L"Abd" };
    for (const std::wstring& prefix : prefixes) {
        MatchList out = { L"kept" };
        EXPECT_EQ(dictionary.search(out, 10, prefix, true), 0u);
        EXPECT_EQ(out, (MatchList { L"kept" }));
    }
    MatchList out;
    EXPECT_EQ(dictionary.search(out, 10, repeated(L'a', 254), false), 1u);
    EXPECT_EQ(dictionary.search(out, 10, repeated(L'A', 254), true), 1u);
    EXPECT_EQ(out, (MatchList { repeated(L'A', 254) }));
}

// Words of a file have no length limit; the near-word pass must measure or
// pass over them without overrunning anything.
TEST(Search, VeryLongStoredWordsAreSafeInTheNearWordPass)
{
    WorkingFolder folder;
    Dictionary dictionary;
    const std::string longWord = "bon" + std::string(400, 'j');
    ASSERT_TRUE(loadBytes(dictionary, "9:" + longWord + "\n8:bonjx\n7:bonjour\n"));
    MatchList out;
    dictionary.search(out, 10, L"bonjo", true);
    EXPECT_EQ(out, (MatchList { L"bonjour", L"bonjx" }));
    EXPECT_EQ(editDistance(std::wstring(longWord.begin(), longWord.end()), L"bonjo"), 399);
}

TEST(EditDistance, CountsInsertionsDeletionsSubstitutionsAndSwaps)
{
    struct Case
    {
        std::wstring word;
        std::wstring prefix;
        int32_t distance;
    };
    const Case cases[] = {
        { L"abc", L"acb", 1 },
        { L"bonne", L"bonj", 2 },
        { L"bonsoir", L"bonj", 4 },
        { L"maison", L"", 6 },
        { L"", L"abc", 3 },
        { L"abc", L"abc", 0 },
        { L"ca", L"abc", 3 },
        { L"kitten", L"sitting", 3 },
        { L"abcdef", L"badcfe", 3 },
        { repeated(L'a', 254), repeated(L'b', 254), 254 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word.begin(), c.word.end()) + " / "
            + std::string(c.prefix.begin(), c.prefix.end()));
        EXPECT_EQ(editDistance(c.word, c.prefix), c.distance);
    }
}

// école (5) and écoles (3), nothing under "eco".
static Dictionary ecoleDictionary()
{
    Dictionary dictionary;
    dictionary.addWord(L"\u00E9cole", 5);
    dictionary.addWord(L"\u00E9coles", 3);
    return dictionary;
}

TEST(SearchWithAccents, PlainCapitalsAlsoSearchTheirAccentedForms)
{
    const Dictionary dictionary = ecoleDictionary();
    struct Case
    {
        std::wstring prefix;
        MatchList expected;
    };
    const Case cases[] = {
        { L"Ecol", { L"\u00C9cole", L"\u00C9coles" } },
        { L"Ecole", { L"\u00C9coles" } },
        { L"ECOLE", { L"\u00C9COLES" } },
        { L"eCol", {} },
        { L"ecol", {} },
        { L"\u00C9col", { L"\u00C9cole", L"\u00C9coles" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.size());
        MatchList out;
        EXPECT_EQ(dictionary.searchWithAccents(out, 10, c.prefix), c.expected.size());
        EXPECT_EQ(out, c.expected);
    }
}

TEST(SearchWithAccents, SecondUnitFallbackAndGraveAccent)
{
    Dictionary dictionary;
    dictionary.addWord(L"\u00E8re", 4); // ère, found through È
    dictionary.addWord(L"a\u00E7ai", 2); // açai, found through the second unit
    dictionary.addWord(L"\u00E0\u00E7a", 1); // under à, then ç
    MatchList first;
    EXPECT_EQ(dictionary.searchWithAccents(first, 10, L"Er"), 1u);
    EXPECT_EQ(first, (MatchList { L"\u00C8re" }));
    MatchList second;
    EXPECT_EQ(dictionary.searchWithAccents(second, 10, L"ACa"), 1u);
    EXPECT_EQ(second, (MatchList { L"A\u00C7AI" }));
}

TEST(SearchWithAccents, NeverAppendsMoreThanTheCount)
{
    Dictionary dictionary;
    for (const wchar_t* word :
        { L"ecrire", L"ecran", L"\u00E9crire", L"\u00E9cran", L"\u00E9crou", L"\u00E8cre" })
        dictionary.addWord(word, 1);
    for (uint32_t count = 0; count <= 7; ++count) {
        SCOPED_TRACE(count);
        MatchList out = { L"kept" };
        const uint32_t result = dictionary.searchWithAccents(out, count, L"Ecr");
        EXPECT_EQ(result, out.size());
        EXPECT_EQ(out.size(), 1 + std::min<uint32_t>(count, 6));
    }
}

// The near-word pass decides with a banded, early-stopping table; it must
// agree with the whole table on every pair.
TEST(EditDistance, BandedCheckAgreesWithTheWholeTable)
{
    std::mt19937 random(7);
    for (int pair = 0; pair < 20000; ++pair) {
        std::wstring word(random() % 12, L'a');
        std::wstring prefix(random() % 12, L'a');
        for (wchar_t& unit : word)
            unit = static_cast<wchar_t>(L'a' + random() % 3);
        for (wchar_t& unit : prefix)
            unit = static_cast<wchar_t>(L'a' + random() % 3);
        const int32_t distance = editDistance(word, prefix);
        for (int32_t limit = 0; limit <= 4; ++limit)
            ASSERT_EQ(withinEditDistance(word, prefix, limit), distance <= limit) << std::string(
                word.begin(), word.end()) << " / " << std::string(prefix.begin(), prefix.end());
    }
}
