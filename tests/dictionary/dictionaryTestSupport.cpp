/*
 * Helpers for the dictionary tests. WorkingFolder gives each test its own folder under the
 * directory the run started in. loadBytes and dictionaryFile then work through the current
 * directory that WorkingFolder sets. indexesAgree walks the one-, two- and three-letter index
 * maps, checking bucket order and keys, and counts every copy of each word with its weight.
 * positionsAgree looks up each bucket entry in dictionary.positions by the hash of its word and
 * checks that the stored index for that level is where the entry stands.
 */
#include "dictionaryTestSupport.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <sstream>

// Taken once at static initialisation, before any WorkingFolder moves the current directory, so
// fixtures and new folders always resolve against the starting directory.
static const std::filesystem::path startFolder = std::filesystem::current_path();

WorkingFolder::WorkingFolder()
    : previous(std::filesystem::current_path())
{
    static std::atomic<int> counter { 0 };
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // The test name plus a shared counter keeps two folders apart even within one test, for
    // example "work-ReadsEachLineLeniently-0". "test" serves when no test is running.
    folder = startFolder
        / ("work-" + std::string(test ? test->name() : "test") + "-" + std::to_string(counter++));
    // A folder left by an earlier run is cleared so that each test starts empty.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Dictionnaires");
    std::filesystem::current_path(folder);
}

WorkingFolder::~WorkingFolder()
{
    // The directory is restored before removal. The error_code form of remove_all reports failures
    // instead of throwing, so the destructor never throws from here.
    std::filesystem::current_path(previous);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::filesystem::path fixturePath(const std::string& name)
{
    return startFolder / "fixtures" / name;
}

std::filesystem::path dictionaryFile(const std::wstring& name)
{
    // Resolves against the current directory, not against a dictionary's folder member, and always
    // appends ".dic", so "x.dic" gives x.dic.dic.
    return std::filesystem::current_path() / "Dictionnaires" / (name + L".dic");
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // Binary mode writes CR and NUL bytes exactly as given, and trunc replaces any earlier
    // content.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool loadBytes(Dictionary& dictionary, const std::string& bytes)
{
    // Every call overwrites the same loaded.dic, and true makes load take the argument as a path.
    const std::filesystem::path path = std::filesystem::current_path() / "loaded.dic";
    writeBytes(path, bytes);
    return dictionary.load(path.wstring(), true);
}

std::vector<std::pair<uint32_t, std::wstring>> entriesOf(const WordList& bucket)
{
    std::vector<std::pair<uint32_t, std::wstring>> entries;
    for (const MotPondere& entry : bucket)
        entries.emplace_back(entry.weight, entry.word);
    return entries;
}

using Copies = std::map<std::wstring, std::vector<uint32_t>>;

static ::testing::AssertionResult checkBucket(const WordList& bucket, std::wstring_view keys, Copies& copies)
{
    // is_sorted with this comparison allows equal weights in any order.
    if (!std::is_sorted(bucket.begin(), bucket.end(), ByWeightDescending()))
        return ::testing::AssertionFailure()
            << "bucket under " << keys.size() << " units is not heaviest first";
    for (const MotPondere& entry : bucket) {
        // A word shorter than the keys yields a shorter prefix and fails here, so no such word may
        // sit at a deeper level.
        if (std::wstring_view(entry.word).substr(0, keys.size()) != keys)
            return ::testing::AssertionFailure() << "a word sits under the wrong keys";
        copies[entry.word].push_back(entry.weight);
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult indexesAgree(const Dictionary& dictionary)
{
    Copies copies;
    for (const auto& [c1, bucket] : dictionary.oneLetter)
        if (auto result = checkBucket(bucket, std::wstring { c1 }, copies); !result)
            return result;
    for (const auto& [c1, second] : dictionary.twoLetters)
        for (const auto& [c2, bucket] : second)
            if (auto result = checkBucket(bucket, std::wstring { c1, c2 }, copies); !result)
                return result;
    for (const auto& [c1, second] : dictionary.threeLetters)
        for (const auto& [c2, third] : second)
            for (const auto& [c3, bucket] : third)
                if (auto result = checkBucket(bucket, std::wstring { c1, c2, c3 }, copies); !result)
                    return result;
    for (const auto& [word, weights] : copies) {
        // Exactly three equal copies means each word appears once at each of the three levels. A
        // word missing from one level, or present twice in one, fails.
        if (weights.size() != 3 || weights[0] != weights[1] || weights[1] != weights[2])
            return ::testing::AssertionFailure()
                << "a word has " << weights.size() << " copies or unequal weights";
    }
    return ::testing::AssertionSuccess();
}

static ::testing::AssertionResult checkPositions(
    const Dictionary& dictionary, const WordList& bucket, int level)
{
    for (size_t i = 0; i < bucket.size(); ++i) {
        // level selects the index recorded for that depth, 0 to 2. A word with no slot fails as
        // well.
        const WordSlot* slot = findSlot(dictionary.positions, hashOfUnits(bucket[i].word));
        if (!slot || slot->position[level] != i)
            return ::testing::AssertionFailure()
                << "entry " << i << " of a bucket of level " << level << " is not where its position says";
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult positionsAgree(const Dictionary& dictionary)
{
    for (const auto& [c1, bucket] : dictionary.oneLetter)
        if (auto result = checkPositions(dictionary, bucket, 0); !result)
            return result;
    for (const auto& [c1, second] : dictionary.twoLetters)
        for (const auto& [c2, bucket] : second)
            if (auto result = checkPositions(dictionary, bucket, 1); !result)
                return result;
    for (const auto& [c1, second] : dictionary.threeLetters)
        for (const auto& [c2, third] : second)
            for (const auto& [c3, bucket] : third)
                if (auto result = checkPositions(dictionary, bucket, 2); !result)
                    return result;
    return ::testing::AssertionSuccess();
}

std::wstring repeated(wchar_t unit, size_t count)
{
    return std::wstring(count, unit);
}
