#include "dictionary.h"

#include "buckets.h"

#include <functional>

int32_t Dictionary::getWeight(std::wstring word) const
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return -1;
    const WordList* bucket = findBucket(threeLetters, *lowered);
    if (!bucket)
        return -1;
    const std::ptrdiff_t position = findEntry(*bucket, *lowered);
    if (position < 0)
        return -1;
    return static_cast<int32_t>((*bucket)[static_cast<size_t>(position)].weight);
}

// Changes the copy of the word in each bucket in turn; the first missing level
// ends the walk. Only the changed entry moves, which leaves every bucket as a
// full re-sort would (ties have no defined order).
static void changeWeight(
    WordList* const (&buckets)[3], const std::wstring& word, const std::function<uint32_t(uint32_t)>& change)
{
    for (WordList* bucket : buckets) {
        if (!bucket)
            return;
        const std::ptrdiff_t position = findEntry(*bucket, word);
        if (position < 0)
            continue;
        MotPondere& entry = (*bucket)[static_cast<size_t>(position)];
        entry.weight = change(entry.weight);
        placeEntry(*bucket, static_cast<size_t>(position));
    }
}

void Dictionary::setWeight(std::wstring word, uint32_t weight)
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return;
    WordList* const buckets[3] = { findBucket(threeLetters, *lowered), findBucket(twoLetters, *lowered),
        findBucket(oneLetter, *lowered) };
    changeWeight(buckets, *lowered, [weight](uint32_t) { return weight; });
}

void Dictionary::incrementWeight(std::wstring word)
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return;
    WordList* const buckets[3] = { findBucket(oneLetter, *lowered), findBucket(twoLetters, *lowered),
        findBucket(threeLetters, *lowered) };
    changeWeight(buckets, *lowered, [](uint32_t old) { return old + 1; });
}

void Dictionary::resetWeight(std::wstring word)
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return;
    WordList* const buckets[3] = { findBucket(oneLetter, *lowered), findBucket(twoLetters, *lowered),
        findBucket(threeLetters, *lowered) };
    changeWeight(buckets, *lowered, [](uint32_t) { return 0u; });
}

// Every weight becomes 0, so every bucket is in order as it stands.
void Dictionary::resetAllWeights()
{
    for (auto& [first, bucket] : oneLetter)
        for (MotPondere& entry : bucket)
            entry.weight = 0;
    for (auto& [first, second] : twoLetters)
        for (auto& [unit, bucket] : second)
            for (MotPondere& entry : bucket)
                entry.weight = 0;
    for (auto& [first, second] : threeLetters)
        for (auto& [unit, third] : second)
            for (auto& [last, bucket] : third)
                for (MotPondere& entry : bucket)
                    entry.weight = 0;
}
