#include "dictionary.h"

#include "buckets.h"

#include <algorithm>

Dictionary::Dictionary() = default;

Dictionary::~Dictionary() = default;

bool Dictionary::contains(std::wstring word) const
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return false;
    const WordList* bucket = findBucket(threeLetters, *lowered);
    return bucket && findEntry(*bucket, *lowered) >= 0;
}

// The ".dic" format holds one byte per character, so a word it cannot hold is
// never taken in.
static bool fitsDicFile(const std::wstring& word)
{
    return std::all_of(
        word.begin(), word.end(), [](wchar_t unit) { return static_cast<unsigned>(unit) <= 0xFF; });
}

void Dictionary::addWord(std::wstring word, uint32_t weight)
{
    if (word.size() < 3)
        return;
    std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered || !fitsDicFile(*lowered) || contains(*lowered))
        return;
    appendAndPlace(*this, MotPondere { weight, std::move(*lowered) });
}

void Dictionary::deleteWord(std::wstring word)
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return;
    WordList* buckets[] = { findBucket(oneLetter, *lowered), findBucket(twoLetters, *lowered),
        findBucket(threeLetters, *lowered) };
    for (WordList* bucket : buckets) {
        if (!bucket)
            return;
        const std::ptrdiff_t position = findEntry(*bucket, *lowered);
        if (position >= 0)
            bucket->erase(bucket->begin() + position);
    }
}

void Dictionary::clear()
{
    oneLetter.clear();
    twoLetters.clear();
    threeLetters.clear();
}

WordList Dictionary::getAllWords() const
{
    WordList all;
    for (const auto& [first, bucket] : oneLetter)
        all.insert(all.end(), bucket.begin(), bucket.end());
    return all;
}

static void sortBucket(WordList& bucket)
{
    if (!std::is_sorted(bucket.begin(), bucket.end(), ByWeightDescending()))
        std::sort(bucket.begin(), bucket.end(), ByWeightDescending());
}

void Dictionary::sortAll()
{
    for (auto& [first, bucket] : oneLetter)
        sortBucket(bucket);
    for (auto& [first, second] : twoLetters)
        for (auto& [unit, bucket] : second)
            sortBucket(bucket);
    for (auto& [first, second] : threeLetters)
        for (auto& [unit, third] : second)
            for (auto& [last, bucket] : third)
                sortBucket(bucket);
}
