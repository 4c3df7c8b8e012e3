#include "dictionaryTestSupport.h"

using Entries = std::vector<std::pair<uint32_t, std::wstring>>;

static Dictionary greetings()
{
    Dictionary dictionary;
    dictionary.addWord(L"bonne", 3);
    dictionary.addWord(L"bonjour", 2);
    dictionary.addWord(L"bol", 2);
    dictionary.addWord(L"bas", 1);
    return dictionary;
}

TEST(Weights, ChoosingASuggestionRaisesItInEveryIndex)
{
    Dictionary dictionary = greetings();
    dictionary.incrementWeight(L"Bonjour");
    dictionary.incrementWeight(L"Bonjour");
    EXPECT_EQ(dictionary.getWeight(L"bonjour"), 4);
    EXPECT_EQ(
        entriesOf(dictionary.oneLetter[L'b']).front(), (std::pair<uint32_t, std::wstring> { 4, L"bonjour" }));
    EXPECT_EQ(entriesOf(dictionary.twoLetters[L'b'][L'o']).front().second, L"bonjour");
    EXPECT_EQ(entriesOf(dictionary.threeLetters[L'b'][L'o'][L'n']).front().second, L"bonjour");
    EXPECT_TRUE(indexesAgree(dictionary));
}

TEST(Weights, GetWeightReadsTheBitsAsSigned)
{
    Dictionary dictionary;
    dictionary.addWord(L"grand", 2147483648u);
    dictionary.addWord(L"max", 4294967295u);
    dictionary.addWord(L"zero", 0);
    struct Case
    {
        std::wstring word;
        int32_t weight;
    };
    const Case cases[] = {
        { L"GRAND", -2147483647 - 1 },
        { L"max", -1 },
        { L"zero", 0 },
        { L"absent", -1 },
        { L"ab", -1 },
        { L"", -1 },
        { repeated(L'm', 255), -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word.size());
        EXPECT_EQ(dictionary.getWeight(c.word), c.weight);
    }
    dictionary.incrementWeight(L"max");
    EXPECT_EQ(dictionary.getWeight(L"max"), 0);
    EXPECT_TRUE(indexesAgree(dictionary));
}

TEST(Weights, SetWeightMovesTheWordBothWays)
{
    Dictionary dictionary = greetings();
    dictionary.setWeight(L"bas", 10);
    EXPECT_EQ(
        entriesOf(dictionary.oneLetter[L'b']).front(), (std::pair<uint32_t, std::wstring> { 10, L"bas" }));
    dictionary.setWeight(L"BONNE", 0);
    EXPECT_EQ(
        entriesOf(dictionary.oneLetter[L'b']).back(), (std::pair<uint32_t, std::wstring> { 0, L"bonne" }));
    EXPECT_EQ(entriesOf(dictionary.threeLetters[L'b'][L'o'][L'n']).back().second, L"bonne");
    EXPECT_TRUE(indexesAgree(dictionary));

    dictionary.resetWeight(L"bas");
    EXPECT_EQ(dictionary.getWeight(L"bas"), 0);
    EXPECT_TRUE(indexesAgree(dictionary));
}

TEST(Weights, WordsThatAreNotHeldChangeNothing)
{
    Dictionary dictionary = greetings();
    const Entries before = entriesOf(dictionary.getAllWords());
    for (const std::wstring& word :
        { std::wstring(L"bo"), std::wstring(L"bonsoir"), std::wstring(L"xyz"), repeated(L'b', 255) }) {
        dictionary.setWeight(word, 99);
        dictionary.incrementWeight(word);
        dictionary.resetWeight(word);
    }
    EXPECT_EQ(entriesOf(dictionary.getAllWords()), before);
    EXPECT_EQ(dictionary.oneLetter.count(L'x'), 0u);
}

TEST(Weights, AStoredWordWithCapitalsCannotBeChanged)
{
    WorkingFolder folder;
    Dictionary dictionary;
    ASSERT_TRUE(loadBytes(dictionary, "7:Paris\n"));
    EXPECT_EQ(dictionary.getWeight(L"Paris"), -1);
    dictionary.setWeight(L"Paris", 1);
    dictionary.incrementWeight(L"Paris");
    EXPECT_EQ(entriesOf(dictionary.getAllWords()), (Entries { { 7, L"Paris" } }));
}

TEST(Weights, ResetAllWeightsZeroesEveryCopy)
{
    Dictionary dictionary = greetings();
    dictionary.resetAllWeights();
    for (const MotPondere& entry : dictionary.getAllWords())
        EXPECT_EQ(entry.weight, 0u);
    EXPECT_TRUE(indexesAgree(dictionary));
}
