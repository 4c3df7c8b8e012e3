#include "buckets.h"

#include "textSeam.h"

#include <algorithm>
#include <utility>

std::optional<std::wstring> applyWordRule(const std::wstring& word)
{
    if (word.size() > maxWordUnits)
        return std::nullopt;
    return toLower(word);
}

const WordList* findBucket(const OneLetterIndex& index, std::wstring_view word)
{
    if (word.empty())
        return nullptr;
    const auto found = index.find(word[0]);
    return found == index.end() ? nullptr : &found->second;
}

const WordList* findBucket(const TwoLetterIndex& index, std::wstring_view word)
{
    if (word.size() < 2)
        return nullptr;
    const auto found = index.find(word[0]);
    return found == index.end() ? nullptr : findBucket(found->second, word.substr(1));
}

const WordList* findBucket(const ThreeLetterIndex& index, std::wstring_view word)
{
    if (word.size() < 3)
        return nullptr;
    const auto found = index.find(word[0]);
    return found == index.end() ? nullptr : findBucket(found->second, word.substr(1));
}

std::ptrdiff_t findEntry(const WordList& bucket, std::wstring_view word)
{
    for (size_t i = 0; i < bucket.size(); ++i) {
        if (bucket[i].word.size() == word.size() && std::wstring_view(bucket[i].word) == word)
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

// Ties have no defined order, so when every entry the moved one passes has the
// same weight, one swap does the work of shifting them all.
void placeEntry(WordList& bucket, size_t position)
{
    const uint32_t weight = bucket[position].weight;
    const auto begin = bucket.begin();
    const auto at = begin + static_cast<std::ptrdiff_t>(position);
    if (position > 0 && bucket[position - 1].weight < weight) {
        const auto target
            = std::partition_point(begin, at, [&](const MotPondere& e) { return e.weight >= weight; });
        if (target->weight == bucket[position - 1].weight)
            std::swap(*target, *at);
        else
            std::rotate(target, at, at + 1);
        return;
    }
    if (position + 1 < bucket.size() && bucket[position + 1].weight > weight) {
        const auto last = std::partition_point(
            at + 1, bucket.end(), [&](const MotPondere& e) { return e.weight > weight; });
        if ((last - 1)->weight == bucket[position + 1].weight)
            std::swap(*at, *(last - 1));
        else
            std::rotate(at, at + 1, last);
    }
}

void appendAndPlace(Dictionary& dictionary, const MotPondere& entry)
{
    const std::wstring& word = entry.word;
    WordList* buckets[] = {
        &dictionary.oneLetter[word[0]],
        &dictionary.twoLetters[word[0]][word[1]],
        &dictionary.threeLetters[word[0]][word[1]][word[2]],
    };
    for (WordList* bucket : buckets) {
        bucket->push_back(entry);
        placeEntry(*bucket, bucket->size() - 1);
    }
}
