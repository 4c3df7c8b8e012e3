#include "dictionary.h"

#include "buckets.h"

int32_t Dictionary::getWeight(std::wstring word) const
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return -1;
    const std::optional<uint32_t> weight = heldWeight(*this, *lowered);
    return weight ? static_cast<int32_t>(*weight) : -1;
}

// Changes the copy of the word in each index in the given order; the first
// missing level ends the walk. Only the changed entry moves, which leaves every
// bucket as a full re-sort would (ties have no defined order). A held word has
// a copy in every index, so a word missing from its three-letter bucket is
// nowhere.
template <typename Change>
static void changeWeight(
    Dictionary& dictionary, const std::wstring& word, const IndexLevel (&order)[3], Change change)
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered || !heldWeight(dictionary, *lowered))
        return;
    WordList* const buckets[3] = { findBucket(dictionary.oneLetter, *lowered),
        findBucket(dictionary.twoLetters, *lowered), findBucket(dictionary.threeLetters, *lowered) };
    for (IndexLevel level : order) {
        WordList* bucket = buckets[level];
        if (!bucket)
            return;
        const std::ptrdiff_t position = locateEntry(dictionary, level, *bucket, *lowered);
        if (position < 0)
            continue;
        MotPondere& entry = (*bucket)[static_cast<size_t>(position)];
        entry.weight = change(entry.weight);
        placeEntry(dictionary, level, *bucket, static_cast<size_t>(position));
    }
}

static constexpr IndexLevel shortestFirst[3] = { oneLetterLevel, twoLettersLevel, threeLettersLevel };
static constexpr IndexLevel longestFirst[3] = { threeLettersLevel, twoLettersLevel, oneLetterLevel };

void Dictionary::setWeight(std::wstring word, uint32_t weight)
{
    changeWeight(*this, word, longestFirst, [weight](uint32_t) { return weight; });
}

void Dictionary::incrementWeight(std::wstring word)
{
    changeWeight(*this, word, shortestFirst, [](uint32_t old) { return old + 1; });
}

void Dictionary::resetWeight(std::wstring word)
{
    changeWeight(*this, word, shortestFirst, [](uint32_t) { return 0u; });
}

// Every weight becomes 0, so every bucket is in order as it stands.
void Dictionary::resetAllWeights()
{
    forEachBucket(*this, [](IndexLevel, WordList& bucket) {
        for (MotPondere& entry : bucket)
            entry.weight = 0;
    });
}
