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

struct LevelBucket
{
    IndexLevel level;
    WordList* bucket;
};

// Changes the copy of the word in each bucket in turn; the first missing level
// ends the walk. Only the changed entry moves, which leaves every bucket as a
// full re-sort would (ties have no defined order). A held word has a copy in
// every index, so a word missing from its three-letter bucket is nowhere.
template <typename Change>
static void changeWeight(
    Dictionary& dictionary, const LevelBucket (&buckets)[3], const std::wstring& word, Change change)
{
    if (!heldWeight(dictionary, word))
        return;
    for (const LevelBucket& step : buckets) {
        if (!step.bucket)
            return;
        const std::ptrdiff_t position = locateEntry(dictionary, step.level, *step.bucket, word);
        if (position < 0)
            continue;
        MotPondere& entry = (*step.bucket)[static_cast<size_t>(position)];
        entry.weight = change(entry.weight);
        placeEntry(dictionary, step.level, *step.bucket, static_cast<size_t>(position));
    }
}

void Dictionary::setWeight(std::wstring word, uint32_t weight)
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return;
    const LevelBucket buckets[3] = { { threeLettersLevel, findBucket(threeLetters, *lowered) },
        { twoLettersLevel, findBucket(twoLetters, *lowered) },
        { oneLetterLevel, findBucket(oneLetter, *lowered) } };
    changeWeight(*this, buckets, *lowered, [weight](uint32_t) { return weight; });
}

void Dictionary::incrementWeight(std::wstring word)
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return;
    const LevelBucket buckets[3] = { { oneLetterLevel, findBucket(oneLetter, *lowered) },
        { twoLettersLevel, findBucket(twoLetters, *lowered) },
        { threeLettersLevel, findBucket(threeLetters, *lowered) } };
    changeWeight(*this, buckets, *lowered, [](uint32_t old) { return old + 1; });
}

void Dictionary::resetWeight(std::wstring word)
{
    const std::optional<std::wstring> lowered = applyWordRule(word);
    if (!lowered)
        return;
    const LevelBucket buckets[3] = { { oneLetterLevel, findBucket(oneLetter, *lowered) },
        { twoLettersLevel, findBucket(twoLetters, *lowered) },
        { threeLettersLevel, findBucket(threeLetters, *lowered) } };
    changeWeight(*this, buckets, *lowered, [](uint32_t) { return 0u; });
}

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
