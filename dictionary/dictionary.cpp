#include "dictionary.h"

#include "buckets.h"
#include "dicFormat.h"

#include <utility>

Dictionary::~Dictionary() = default;

bool Dictionary::contains(std::wstring word) const
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    return lowered && heldWeight(*this, *lowered).has_value();
}

// The word as addWord would store it, or nothing when it refuses it. A word
// the ".dic" format cannot hold is never taken in.
static std::optional<std::wstring> storableWord(const std::wstring& word)
{
    if (word.size() < 3)
        return std::nullopt;
    std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered || !fitsDicFile(*lowered))
        return std::nullopt;
    return lowered;
}

void Dictionary::addWord(std::wstring word, uint32_t weight)
{
    std::optional<std::wstring> lowered = storableWord(word);
    if (!lowered || contains(*lowered))
        return;
    appendAndPlace(*this, MotPondere { weight, std::move(*lowered) });
}

bool Dictionary::canHold(std::wstring word) const
{
    return storableWord(word).has_value();
}

void Dictionary::deleteWord(std::wstring word)
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    // A held word has a copy in every index, so one missing from its
    // three-letter bucket is nowhere and the big buckets need no scan.
    if (!lowered || !heldWeight(*this, *lowered))
        return;
    WordList* buckets[] = { findBucket(oneLetter, *lowered), findBucket(twoLetters, *lowered),
        findBucket(threeLetters, *lowered) };
    for (IndexLevel level : { oneLetterLevel, twoLettersLevel, threeLettersLevel }) {
        WordList* bucket = buckets[level];
        if (!bucket)
            return;
        const std::ptrdiff_t position = locateEntry(*this, level, *bucket, *lowered);
        if (position >= 0)
            eraseEntry(*this, level, *bucket, static_cast<size_t>(position));
    }
}

void Dictionary::clear()
{
    oneLetter.clear();
    twoLetters.clear();
    threeLetters.clear();
    clearPositions(positions);
}

void Dictionary::swapWords(Dictionary& other) noexcept
{
    oneLetter.swap(other.oneLetter);
    twoLetters.swap(other.twoLetters);
    threeLetters.swap(other.threeLetters);
    positions.slots.swap(other.positions.slots);
    std::swap(positions.used, other.positions.used);
}

WordList Dictionary::getAllWords() const
{
    WordList all;
    for (const auto& [first, bucket] : oneLetter)
        all.insert(all.end(), bucket.begin(), bucket.end());
    return all;
}

void Dictionary::sortAll()
{
    forEachBucket(*this, [this](IndexLevel level, WordList& bucket) { sortBucket(*this, level, bucket); });
}
