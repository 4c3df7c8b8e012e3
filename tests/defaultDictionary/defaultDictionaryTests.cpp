// The shipped "TYPLO_DEFAULT.dic": every line an entry the program can reach,
// and the weights ranking everyday words first.
#include <dictionary.h>
#include <safeFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

namespace {

const wchar_t* const shippedFile = L"TYPLO_DEFAULT.dic";

class DefaultDictionary : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::setlocale(LC_CTYPE, "C.UTF-8");
        loaded = new Dictionary;
        loadedOk = loaded->load(shippedFile, true);
        fileBytes = new std::string;
        readFileContents(shippedFile, *fileBytes);
    }
    static void TearDownTestSuite()
    {
        delete loaded;
        delete fileBytes;
    }
    static Dictionary* loaded;
    static bool loadedOk;
    static std::string* fileBytes;
};

Dictionary* DefaultDictionary::loaded = nullptr;
bool DefaultDictionary::loadedOk = false;
std::string* DefaultDictionary::fileBytes = nullptr;

TEST_F(DefaultDictionary, EveryLineIsAnEntryTheProgramCanReach)
{
    ASSERT_TRUE(loadedOk);
    ASSERT_FALSE(fileBytes->empty());
    EXPECT_EQ(fileBytes->find('\r'), std::string::npos) << "LF line ends only";
    EXPECT_EQ(fileBytes->back(), '\n');
    const size_t lines = static_cast<size_t>(std::count(fileBytes->begin(), fileBytes->end(), '\n'));

    // A line the reader skips (short word, no weight) or a duplicate would
    // make fewer entries than lines.
    const WordList entries = loaded->getAllWords();
    EXPECT_EQ(entries.size(), lines);

    // The word operations lower their argument: a stored capital, a word too
    // long for them or one with a character they refuse would never be found.
    size_t unreachable = 0;
    for (const MotPondere& entry : entries) {
        if (loaded->getWeight(entry.word) != static_cast<int32_t>(entry.weight)) {
            if (++unreachable <= 5)
                ADD_FAILURE() << "unreachable: " << entry.weight << ":" << entry.word;
        }
    }
    EXPECT_EQ(unreachable, 0u);
}

TEST_F(DefaultDictionary, WeightsRankEverydayWordsFirst)
{
    ASSERT_TRUE(loadedOk);
    struct Case
    {
        const wchar_t* typed;
        const wchar_t* expected;
    };
    // What a French writer types most, each among the first five offers.
    const Case cases[] = {
        { L"p", L"pour" }, { L"ave", L"avec" }, { L"mai", L"mais" }, { L"bea", L"beaucoup" },
        { L"Bonj", L"Bonjour" }, { L"aujo", L"aujourd" }, // "aujourd'hui" ends at its apostrophe
        { L"peut-", L"peut-être" }, { L"Eco", L"École" }, // an accented capital reached from a plain one
    };
    for (const Case& c : cases) {
        MatchList offers;
        loaded->searchWithAccents(offers, 10, c.typed);
        offers.resize(std::min<size_t>(offers.size(), 5));
        EXPECT_NE(std::find(offers.begin(), offers.end(), c.expected), offers.end()) << "typed " << c.typed;
    }
}

TEST_F(DefaultDictionary, AHandfulOfChoicesMovesAWordAheadOfItsNeighbours)
{
    ASSERT_TRUE(loadedOk);
    // "avenue" stands behind "avenir" until the user picks it a few times.
    Dictionary learning = *loaded;
    const auto rank = [&learning](const wchar_t* word) {
        MatchList offers;
        learning.searchWithAccents(offers, 10, L"aven");
        return std::find(offers.begin(), offers.end(), word) - offers.begin();
    };
    ASSERT_LT(rank(L"avenir"), rank(L"avenue"));
    for (int choice = 0; choice < 10 && rank(L"avenue") > rank(L"avenir"); ++choice)
        learning.incrementWeight(L"avenue");
    EXPECT_LT(rank(L"avenue"), rank(L"avenir"));
}

} // namespace
