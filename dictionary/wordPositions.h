// Where each word's copy stands in its bucket of each index, found by a hash
// of the word, so that a word is reached without scanning a bucket that may
// hold tens of thousands of entries. It is only a hint: every position read
// is checked against the bucket, and a missing or stale one means a scan.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

constexpr uint32_t unknownPosition = 0xFFFFFFFFu;

struct WordSlot
{
    uint64_t hash; // 0 for a free slot
    uint32_t position[3]; // in the one-, two- and three-letter bucket
};

struct WordPositions
{
    std::vector<WordSlot> slots; // a power of two in size, at most half used
    size_t used = 0;
};

// Equal for a word's units and for the bytes of a ".dic" file that spell it.
uint64_t hashOfUnits(std::wstring_view word);
uint64_t hashOfBytes(std::string_view bytes);

const WordSlot* findSlot(const WordPositions& positions, uint64_t hash);

// The word's slot, made with every position unknown when missing.
WordSlot& slotFor(WordPositions& positions, uint64_t hash);

void clearPositions(WordPositions& positions);

// Starts bringing the slot of a hash into the cache.
void prefetchSlot(const WordPositions& positions, uint64_t hash);

// Makes room for `words` words at once, ahead of a load.
void reserveSlots(WordPositions& positions, size_t words);
