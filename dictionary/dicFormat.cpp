#include "dicFormat.h"

#include "textSeam.h"

#include <algorithm>
#include <charconv>
#include <vector>

SpaceBytes spaceBytes()
{
    SpaceBytes spaces {};
    for (unsigned unit = 0; unit < 256; ++unit)
        spaces.isSpace[unit] = isSpaceUnit(static_cast<wchar_t>(unit));
    return spaces;
}

static size_t skipSpaces(std::string_view line, size_t at, const SpaceBytes& spaces)
{
    while (at < line.size() && spaces.isSpace[static_cast<unsigned char>(line[at])])
        ++at;
    return at;
}

static bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool readDicLine(std::string_view line, const SpaceBytes& spaces, DicLine& entry)
{
    size_t at = skipSpaces(line, 0, spaces);
    bool negative = false;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
        negative = line[at] == '-';
        ++at;
    }
    if (at >= line.size() || !isDigit(line[at]))
        return false;
    uint64_t value = 0;
    for (; at < line.size() && isDigit(line[at]); ++at) {
        value = value * 10 + static_cast<uint64_t>(line[at] - '0');
        if (value > 0xFFFFFFFFu)
            return false;
    }
    // A minus sign negates modulo 2^32, as a stream reading an unsigned number does.
    entry.weight = negative ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);

    at = skipSpaces(line, at, spaces);
    if (at >= line.size())
        return false;
    ++at; // the separator, whatever it is

    at = skipSpaces(line, at, spaces);
    const size_t start = at;
    while (at < line.size() && !spaces.isSpace[static_cast<unsigned char>(line[at])])
        ++at;
    if (at == start)
        return false;
    entry.word = line.substr(start, at - start);
    return true;
}

// The words already read, found by their bytes, so that a duplicate line costs
// one probe instead of a scan of its bucket.
struct HeldWord
{
    std::string_view bytes;
    MotPondere* copies[3];
};

struct HeldWords
{
    std::vector<HeldWord> words;
    std::vector<uint32_t> slots; // index + 1 into words, 0 for free
};

static size_t hashBytes(std::string_view bytes)
{
    uint64_t hash = 1469598103934665603ull;
    for (char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return static_cast<size_t>(hash ^ (hash >> 29));
}

static void growSlots(HeldWords& held, size_t size)
{
    held.slots.assign(size, 0);
    const size_t mask = size - 1;
    for (size_t i = 0; i < held.words.size(); ++i) {
        size_t slot = hashBytes(held.words[i].bytes) & mask;
        while (held.slots[slot] != 0)
            slot = (slot + 1) & mask;
        held.slots[slot] = static_cast<uint32_t>(i + 1);
    }
}

// The slot holding the word, or the free slot where it belongs.
static size_t findSlot(const HeldWords& held, std::string_view bytes)
{
    const size_t mask = held.slots.size() - 1;
    size_t slot = hashBytes(bytes) & mask;
    while (held.slots[slot] != 0 && held.words[held.slots[slot] - 1].bytes != bytes)
        slot = (slot + 1) & mask;
    return slot;
}

static size_t powerOfTwoAtLeast(size_t n)
{
    size_t size = 16;
    while (size < n)
        size *= 2;
    return size;
}

// Consecutive lines mostly share their first letter, so the last buckets
// reached are kept.
struct BucketCache
{
    wchar_t first = 0;
    WordList* one = nullptr;
    OneLetterIndex* two = nullptr;
    TwoLetterIndex* three = nullptr;
};

static void appendCopies(
    Dictionary& dictionary, BucketCache& cache, MotPondere&& entry, MotPondere* (&copies)[3])
{
    const std::wstring& word = entry.word;
    if (!cache.one || cache.first != word[0]) {
        cache.first = word[0];
        cache.one = &dictionary.oneLetter[word[0]];
        cache.two = &dictionary.twoLetters[word[0]];
        cache.three = &dictionary.threeLetters[word[0]];
    }
    WordList& twoBucket = (*cache.two)[word[1]];
    WordList& threeBucket = (*cache.three)[word[1]][word[2]];
    cache.one->push_back(entry);
    twoBucket.push_back(entry);
    threeBucket.push_back(std::move(entry));
    // A deque keeps its elements in place when it grows at the back.
    copies[0] = &cache.one->back();
    copies[1] = &twoBucket.back();
    copies[2] = &threeBucket.back();
}

static std::wstring widen(std::string_view bytes)
{
    std::wstring word(bytes.size(), L'\0');
    std::transform(bytes.begin(), bytes.end(), word.begin(),
        [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
    return word;
}

void addDicBytes(Dictionary& dictionary, std::string_view bytes)
{
    const SpaceBytes spaces = spaceBytes();
    // The shortest line that gives an entry is "0:abc" and its LF.
    const size_t expected = std::min<size_t>(
        static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1, bytes.size() / 6 + 1);
    HeldWords held;
    held.words.reserve(expected);
    growSlots(held, powerOfTwoAtLeast(2 * expected));
    BucketCache cache;

    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        start = end + 1;

        DicLine entry;
        if (!readDicLine(line, spaces, entry) || entry.word.size() < 3)
            continue;
        const size_t slot = findSlot(held, entry.word);
        if (held.slots[slot] != 0) {
            // Equal to removing the lighter entry and appending the heavier one:
            // the buckets are sorted below and ties have no defined order.
            HeldWord& known = held.words[held.slots[slot] - 1];
            if (known.copies[0]->weight < entry.weight)
                for (MotPondere* copy : known.copies)
                    copy->weight = entry.weight;
            continue;
        }
        HeldWord& added = held.words.emplace_back();
        added.bytes = entry.word;
        appendCopies(dictionary, cache, MotPondere { entry.weight, widen(entry.word) }, added.copies);
        held.slots[slot] = static_cast<uint32_t>(held.words.size());
        if (2 * held.words.size() > held.slots.size())
            growSlots(held, 2 * held.slots.size());
    }
    dictionary.sortAll();
}

static bool fitsByte(wchar_t unit)
{
    return static_cast<unsigned>(unit) <= 0xFF;
}

std::string dicBytes(const Dictionary& dictionary)
{
    size_t size = 0;
    for (const auto& [first, bucket] : dictionary.oneLetter)
        for (const MotPondere& entry : bucket)
            size += entry.word.size() + 12;
    std::string bytes;
    bytes.reserve(size);
    char number[16];
    for (const auto& [first, bucket] : dictionary.oneLetter) {
        for (const MotPondere& entry : bucket) {
            if (!std::all_of(entry.word.begin(), entry.word.end(), fitsByte))
                continue;
            const auto written = std::to_chars(number, number + sizeof number, entry.weight);
            bytes.append(number, written.ptr);
            bytes += ':';
            for (wchar_t unit : entry.word)
                bytes += static_cast<char>(static_cast<unsigned char>(unit));
            bytes += '\n';
        }
    }
    return bytes;
}
