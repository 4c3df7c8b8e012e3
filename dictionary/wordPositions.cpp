#include "wordPositions.h"

static uint64_t finish(uint64_t hash)
{
    hash ^= hash >> 31;
    hash *= 0x9E3779B97F4A7C15ull;
    hash ^= hash >> 29;
    return hash == 0 ? 1 : hash;
}

static constexpr uint64_t fnvOffset = 1469598103934665603ull;
static constexpr uint64_t fnvPrime = 1099511628211ull;

uint64_t hashOfUnits(std::wstring_view word)
{
    uint64_t hash = fnvOffset;
    for (wchar_t unit : word) {
        hash ^= static_cast<uint64_t>(static_cast<uint32_t>(unit));
        hash *= fnvPrime;
    }
    return finish(hash);
}

uint64_t hashOfBytes(std::string_view bytes)
{
    uint64_t hash = fnvOffset;
    for (char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= fnvPrime;
    }
    return finish(hash);
}

static size_t firstSlot(const WordPositions& positions, uint64_t hash)
{
    return static_cast<size_t>(hash) & (positions.slots.size() - 1);
}

const WordSlot* findSlot(const WordPositions& positions, uint64_t hash)
{
    if (positions.slots.empty())
        return nullptr;
    const size_t mask = positions.slots.size() - 1;
    for (size_t at = firstSlot(positions, hash);; at = (at + 1) & mask) {
        const WordSlot& slot = positions.slots[at];
        if (slot.hash == hash)
            return &slot;
        if (slot.hash == 0)
            return nullptr;
    }
}

static void rehash(WordPositions& positions, size_t size)
{
    std::vector<WordSlot> old = std::move(positions.slots);
    positions.slots.assign(size, WordSlot {});
    const size_t mask = positions.slots.size() - 1;
    for (const WordSlot& slot : old) {
        if (slot.hash == 0)
            continue;
        size_t at = firstSlot(positions, slot.hash);
        while (positions.slots[at].hash != 0)
            at = (at + 1) & mask;
        positions.slots[at] = slot;
    }
}

WordSlot& slotFor(WordPositions& positions, uint64_t hash)
{
    if (2 * (positions.used + 1) > positions.slots.size())
        reserveSlots(positions, positions.used + 1);
    const size_t mask = positions.slots.size() - 1;
    size_t at = firstSlot(positions, hash);
    while (positions.slots[at].hash != hash && positions.slots[at].hash != 0)
        at = (at + 1) & mask;
    WordSlot& slot = positions.slots[at];
    if (slot.hash == 0) {
        slot = WordSlot { hash, { unknownPosition, unknownPosition, unknownPosition } };
        ++positions.used;
    }
    return slot;
}

void clearPositions(WordPositions& positions)
{
    positions.slots.clear();
    positions.used = 0;
}

void reserveSlots(WordPositions& positions, size_t words)
{
    size_t size = positions.slots.empty() ? 1024 : positions.slots.size();
    while (size < 2 * words)
        size *= 2;
    if (size != positions.slots.size())
        rehash(positions, size);
}

void prefetchSlot(const WordPositions& positions, uint64_t hash)
{
    if (!positions.slots.empty())
        __builtin_prefetch(&positions.slots[firstSlot(positions, hash)]);
}
