/*
 * Keeps each word in three buckets, by its first one, two and three units, each ordered by
 * descending weight, plus a position store keyed by the word's hash that remembers its index in
 * each level's bucket. Every step that moves entries renotes just the indices it changed.
 * locateEntry trusts a remembered index only after seeing the word there, so a stale or shared
 * slot costs a scan, not a wrong answer.
 */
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
    // Each overload peels off one unit and passes the rest down: for "bon" the lookups are at 'b',
    // then 'o', then 'n'. A word shorter than the level has no bucket.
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

std::ptrdiff_t locateEntry(
    const Dictionary& dictionary, IndexLevel level, const WordList& bucket, std::wstring_view word)
{
    const WordSlot* slot = findSlot(dictionary.positions, hashOfUnits(word));
    if (slot) {
        const uint32_t position = slot->position[level];
        if (position < bucket.size() && bucket[position].word == word)
            return static_cast<std::ptrdiff_t>(position);
    }
    return findEntry(bucket, word);
}

std::optional<uint32_t> heldWeight(const Dictionary& dictionary, std::wstring_view lowered)
{
    // Only the three-letter bucket is consulted, so a word under three units always reads as not
    // held; the word must already be lowered, as comparisons are exact.
    const WordList* bucket = findBucket(dictionary.threeLetters, lowered);
    if (!bucket)
        return std::nullopt;
    const std::ptrdiff_t position = locateEntry(dictionary, threeLettersLevel, *bucket, lowered);
    if (position < 0)
        return std::nullopt;
    return (*bucket)[static_cast<size_t>(position)].weight;
}

void notePositions(Dictionary& dictionary, IndexLevel level, const WordList& bucket, size_t from, size_t to)
{
    for (size_t i = from; i < to; ++i)
        slotFor(dictionary.positions, hashOfUnits(bucket[i].word)).position[level] = static_cast<uint32_t>(i);
}

// Ties have no defined order, so when every entry the moved one passes has the
// same weight, one swap does the work of shifting them all.
void placeEntry(Dictionary& dictionary, IndexLevel level, WordList& bucket, size_t position)
{
    const uint32_t weight = bucket[position].weight;
    const auto begin = bucket.begin();
    const auto at = begin + static_cast<std::ptrdiff_t>(position);
    if (position > 0 && bucket[position - 1].weight < weight) {
        // The rest of the bucket is in descending weight, so target is the first entry lighter
        // than the moved one: with weights 9,5,5,5,7 at position 4 it is index 1, and as index 3
        // also weighs 5, one swap gives 9,7,5,5,5.
        const auto target
            = std::partition_point(begin, at, [&](const MotPondere& e) { return e.weight >= weight; });
        const size_t to = static_cast<size_t>(target - begin);
        if (target->weight == bucket[position - 1].weight) {
            std::swap(*target, *at);
            notePositions(dictionary, level, bucket, to, to + 1);
            notePositions(dictionary, level, bucket, position, position + 1);
        } else {
            // Lighter entries of differing weights must keep their order: 9,6,5,7 rotates to
            // 9,7,6,5, and indices 1 to 3 are renoted.
            std::rotate(target, at, at + 1);
            notePositions(dictionary, level, bucket, to, position + 1);
        }
        return;
    }
    if (position + 1 < bucket.size() && bucket[position + 1].weight > weight) {
        // The mirror case: last is the first entry not heavier, so to is where the moved one ends
        // up; 5,8,8,3 at position 0 swaps with index 2, giving 8,8,5,3.
        const auto last = std::partition_point(
            at + 1, bucket.end(), [&](const MotPondere& e) { return e.weight > weight; });
        const size_t to = static_cast<size_t>(last - begin) - 1;
        if ((last - 1)->weight == bucket[position + 1].weight) {
            std::swap(*at, *(last - 1));
            notePositions(dictionary, level, bucket, position, position + 1);
            notePositions(dictionary, level, bucket, to, to + 1);
        } else {
            std::rotate(at, at + 1, last);
            notePositions(dictionary, level, bucket, position, to + 1);
        }
    }
}

// Every entry behind the removed one moves up a place.
void eraseEntry(Dictionary& dictionary, IndexLevel level, WordList& bucket, size_t position)
{
    bucket.erase(bucket.begin() + static_cast<std::ptrdiff_t>(position));
    // The removed word's slot keeps its old index; locateEntry's check against the bucket keeps it
    // from being used.
    notePositions(dictionary, level, bucket, position, bucket.size());
}

void appendAndPlace(Dictionary& dictionary, const MotPondere& entry)
{
    const std::wstring& word = entry.word;
    // The word must have at least three units, since all three buckets are reached through its
    // first three.
    WordList* buckets[] = {
        &dictionary.oneLetter[word[0]],
        &dictionary.twoLetters[word[0]][word[1]],
        &dictionary.threeLetters[word[0]][word[1]][word[2]],
    };
    for (IndexLevel level : { oneLetterLevel, twoLettersLevel, threeLettersLevel }) {
        WordList& bucket = *buckets[level];
        bucket.push_back(entry);
        // Noting the new entry at the end first keeps its position right even when placeEntry
        // leaves it there.
        notePositions(dictionary, level, bucket, bucket.size() - 1, bucket.size());
        placeEntry(dictionary, level, bucket, bucket.size() - 1);
    }
}

void sortBucket(Dictionary& dictionary, IndexLevel level, WordList& bucket)
{
    // A sorted bucket is left without renoting; std::sort does not keep ties in order, so after it
    // every index is renoted.
    if (std::is_sorted(bucket.begin(), bucket.end(), ByWeightDescending()))
        return;
    std::sort(bucket.begin(), bucket.end(), ByWeightDescending());
    notePositions(dictionary, level, bucket, 0, bucket.size());
}
