#include "dictionaryTestSupport.h"

#include <map>
#include <random>

using Entries = std::vector<std::pair<uint32_t, std::wstring>>;

TEST(Words, AddedWordIsLoweredAndHeldOnceInEachIndex)
{
    Dictionary dictionary;
    dictionary.addWord(L"Maison", 5);
    const Entries expected = { { 5, L"maison" } };
    EXPECT_EQ(entriesOf(dictionary.oneLetter[L'm']), expected);
    EXPECT_EQ(entriesOf(dictionary.twoLetters[L'm'][L'a']), expected);
    EXPECT_EQ(entriesOf(dictionary.threeLetters[L'm'][L'a'][L'i']), expected);
    EXPECT_TRUE(dictionary.contains(L"MAISON"));

    dictionary.deleteWord(L"maiSON");
    EXPECT_FALSE(dictionary.contains(L"maison"));
    // The buckets stay, empty.
    EXPECT_TRUE(dictionary.oneLetter.at(L'm').empty());
    EXPECT_TRUE(dictionary.twoLetters.at(L'm').at(L'a').empty());
    EXPECT_TRUE(dictionary.threeLetters.at(L'm').at(L'a').at(L'i').empty());
    EXPECT_TRUE(dictionary.getAllWords().empty());
}

TEST(Words, AddingAHeldWordKeepsItsWeight)
{
    Dictionary dictionary;
    dictionary.addWord(L"chat", 4);
    dictionary.addWord(L"CHAT", 9);
    EXPECT_EQ(dictionary.getWeight(L"chat"), 4);
    EXPECT_EQ(dictionary.getAllWords().size(), 1u);
}

struct AddCase
{
    const char* what;
    std::wstring word;
    std::wstring held; // empty when nothing may change
};

TEST(Words, AddWordAndCanHoldTakeOnlyWordsTheRuleAndTheFileCanHold)
{
    const AddCase cases[] = {
        { "two units", L"ab", L"" },
        { "three units", L"Abc", L"abc" },
        { "254 units", repeated(L'x', 254), repeated(L'x', 254) },
        { "255 units", repeated(L'x', 255), L"" },
        { "a unit above U+00FF", L"c\u0153ur", L"" },
        { "a typographic apostrophe", L"aujourd\u2019hui", L"" },
        { "accented capitals", L"\u00C9T\u00C9", L"\u00E9t\u00E9" },
        { "a capital whose lower case fits a byte", L"\u0178eux", L"\u00FFeux" },
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.what);
        Dictionary dictionary;
        // The insertion prompt asks first, so it never offers a word addWord refuses.
        EXPECT_EQ(dictionary.canHold(c.word), !c.held.empty());
        dictionary.addWord(c.word, 1);
        EXPECT_EQ(dictionary.canHold(c.word), !c.held.empty()) << "held or not does not count";
        if (c.held.empty()) {
            EXPECT_TRUE(dictionary.oneLetter.empty());
            EXPECT_TRUE(dictionary.twoLetters.empty());
            EXPECT_TRUE(dictionary.threeLetters.empty());
        } else {
            ASSERT_EQ(dictionary.getAllWords().size(), 1u);
            EXPECT_EQ(dictionary.getAllWords()[0].word, c.held);
            EXPECT_TRUE(dictionary.contains(c.word));
            EXPECT_TRUE(indexesAgree(dictionary));
        }
    }
}

TEST(Words, ContainsAndDeleteIgnoreWordsTheyCannotHold)
{
    Dictionary dictionary;
    dictionary.addWord(L"abc", 1);
    dictionary.addWord(L"abcd", 2);
    dictionary.addWord(L"abd", 3);
    EXPECT_FALSE(dictionary.contains(L"ab"));
    EXPECT_FALSE(dictionary.contains(L""));
    EXPECT_FALSE(dictionary.contains(repeated(L'a', 255)));

    const WordList before = dictionary.getAllWords();
    for (const std::wstring& word : { std::wstring(L"ab"), std::wstring(L"abce"), std::wstring(L"abz"),
             std::wstring(L"zzz"), std::wstring(L"a") }) {
        dictionary.deleteWord(word);
        EXPECT_EQ(entriesOf(dictionary.getAllWords()), entriesOf(before));
    }
    EXPECT_EQ(dictionary.oneLetter.count(L'z'), 0u);
    EXPECT_TRUE(indexesAgree(dictionary));
}

TEST(Words, DeletingKeepsTheOrderOfTheOthers)
{
    Dictionary dictionary;
    dictionary.addWord(L"mer", 9);
    dictionary.addWord(L"mais", 5);
    dictionary.addWord(L"mot", 1);
    dictionary.deleteWord(L"mais");
    EXPECT_EQ(entriesOf(dictionary.oneLetter[L'm']), (Entries { { 9, L"mer" }, { 1, L"mot" } }));
}

TEST(Words, AWordReadWithCapitalsIsNotMatchedByWordOperations)
{
    WorkingFolder folder;
    Dictionary dictionary;
    ASSERT_TRUE(loadBytes(dictionary, "7:Paris\n"));
    EXPECT_FALSE(dictionary.contains(L"Paris"));
    dictionary.deleteWord(L"Paris");
    EXPECT_EQ(dictionary.getAllWords().size(), 1u);
    dictionary.addWord(L"Paris", 0);
    EXPECT_EQ(entriesOf(dictionary.getAllWords()), (Entries { { 7, L"Paris" }, { 0, L"paris" } }));
}

TEST(Words, BucketsAreHeaviestFirstByUnsignedWeight)
{
    Dictionary dictionary;
    dictionary.addWord(L"abca", 0);
    dictionary.addWord(L"abcb", 7);
    dictionary.addWord(L"abcc", 3);
    dictionary.addWord(L"abcd", 4294967295u);
    const Entries expected = { { 4294967295u, L"abcd" }, { 7, L"abcb" }, { 3, L"abcc" }, { 0, L"abca" } };
    EXPECT_EQ(entriesOf(dictionary.oneLetter[L'a']), expected);
    EXPECT_EQ(entriesOf(dictionary.twoLetters[L'a'][L'b']), expected);
    EXPECT_EQ(entriesOf(dictionary.threeLetters[L'a'][L'b'][L'c']), expected);
}

TEST(Words, GetAllWordsFollowsTheFirstUnitThenTheBucket)
{
    Dictionary dictionary;
    for (const auto& [word, weight] :
        { std::pair { L"\u00E9t\u00E9", 1u }, { L"zoo", 2u }, { L"arc", 1u }, { L"ami", 5u } })
        dictionary.addWord(word, weight);
    EXPECT_EQ(entriesOf(dictionary.getAllWords()),
        (Entries { { 5, L"ami" }, { 1, L"arc" }, { 2, L"zoo" }, { 1, L"\u00E9t\u00E9" } }));
}

TEST(Words, ClearEmptiesEveryIndex)
{
    Dictionary dictionary;
    dictionary.addWord(L"maison", 1);
    dictionary.clear();
    EXPECT_FALSE(dictionary.contains(L"maison"));
    EXPECT_TRUE(dictionary.getAllWords().empty());
    EXPECT_TRUE(dictionary.twoLetters.empty());
    EXPECT_TRUE(dictionary.threeLetters.empty());
}

// Weight changes move one entry instead of re-sorting; a model of the words
// and many ties check that the indexes never drift apart.
TEST(Words, RandomEditsKeepTheIndexesInStep)
{
    std::mt19937 random(20261215);
    const std::wstring words[] = { L"aaa", L"aab", L"aaba", L"aabb", L"aba", L"abab", L"abb", L"baa", L"bab",
        L"aaaa", L"aaab", L"abba", L"bbbb", L"bbba", L"aabba" };
    Dictionary dictionary;
    std::map<std::wstring, uint32_t> model;
    for (int step = 0; step < 4000; ++step) {
        const std::wstring& word = words[random() % std::size(words)];
        const uint32_t weight = random() % 4 == 0 ? 4294967295u - random() % 2 : random() % 4;
        switch (random() % 6) {
        case 0:
            dictionary.addWord(word, weight);
            model.try_emplace(word, weight);
            break;
        case 1:
            dictionary.deleteWord(word);
            model.erase(word);
            break;
        case 2:
            dictionary.setWeight(word, weight);
            if (model.count(word))
                model[word] = weight;
            break;
        case 3:
        case 4:
            dictionary.incrementWeight(word);
            if (model.count(word))
                ++model[word];
            break;
        default:
            dictionary.resetWeight(word);
            if (model.count(word))
                model[word] = 0;
            break;
        }
        ASSERT_TRUE(indexesAgree(dictionary)) << "step " << step;
        ASSERT_TRUE(positionsAgree(dictionary)) << "step " << step;
    }
    std::map<std::wstring, uint32_t> held;
    for (const MotPondere& entry : dictionary.getAllWords())
        held[entry.word] = entry.weight;
    EXPECT_EQ(held, model);
}
