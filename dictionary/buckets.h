// Helpers shared by the dictionary's operations: the word rule, reaching a
// word's bucket and its entry in each index, and keeping buckets heaviest
// first while the word positions follow every move.
#pragma once

#include "dictionary.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The longest word any operation accepts; 255 units and more are refused.
constexpr size_t maxWordUnits = 254;

// Which index a bucket belongs to, as counted in WordSlot::position.
enum IndexLevel { oneLetterLevel = 0, twoLettersLevel = 1, threeLettersLevel = 2 };

// The word lower-cased, or nothing when it is refused.
std::optional<std::wstring> applyWordRule(const std::wstring& word);

// The word's bucket, or null when a level is missing or the word is too short
// to have the units the index needs. Nothing is created.
const WordList* findBucket(const OneLetterIndex& index, std::wstring_view word);
const WordList* findBucket(const TwoLetterIndex& index, std::wstring_view word);
const WordList* findBucket(const ThreeLetterIndex& index, std::wstring_view word);

template <typename Index> WordList* findBucket(Index& index, std::wstring_view word)
{
    return const_cast<WordList*>(findBucket(static_cast<const Index&>(index), word));
}

// Position of the entry holding exactly `word`, or -1, by a scan.
std::ptrdiff_t findEntry(const WordList& bucket, std::wstring_view word);

// The same through the word positions, with a scan when they do not know.
std::ptrdiff_t locateEntry(
    const Dictionary& dictionary, IndexLevel level, const WordList& bucket, std::wstring_view word);

// The weight of the lowered word's entry in its three-letter bucket, if held.
std::optional<uint32_t> heldWeight(const Dictionary& dictionary, std::wstring_view lowered);

// Records where the entries [from, to) of a bucket stand.
void notePositions(Dictionary& dictionary, IndexLevel level, const WordList& bucket, size_t from, size_t to);

// Moves the entry at `position`, whose weight just changed in a bucket that was
// heaviest first, to a place that makes the bucket heaviest first again.
void placeEntry(Dictionary& dictionary, IndexLevel level, WordList& bucket, size_t position);

// Removes an entry, keeping the order of the others.
void eraseEntry(Dictionary& dictionary, IndexLevel level, WordList& bucket, size_t position);

// Pushes a copy of the entry at the back of its bucket in each index, creating
// missing levels, and puts each copy in its place.
void appendAndPlace(Dictionary& dictionary, const MotPondere& entry);

// Calls visit(level, bucket) for every bucket of the one-, then the two-, then
// the three-letter index.
template <typename Visit> void forEachBucket(Dictionary& dictionary, Visit visit)
{
    for (auto& [first, bucket] : dictionary.oneLetter)
        visit(oneLetterLevel, bucket);
    for (auto& [first, second] : dictionary.twoLetters)
        for (auto& [unit, bucket] : second)
            visit(twoLettersLevel, bucket);
    for (auto& [first, second] : dictionary.threeLetters)
        for (auto& [unit, third] : second)
            for (auto& [last, bucket] : third)
                visit(threeLettersLevel, bucket);
}

// Sorts a bucket heaviest first unless it already is, and records the moves.
void sortBucket(Dictionary& dictionary, IndexLevel level, WordList& bucket);
