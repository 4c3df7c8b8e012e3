#include "dicFormat.h"

#include "buckets.h"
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

// Consecutive lines mostly share their first letter, so the last maps
// reached under it are kept.
struct BucketCache
{
    wchar_t first = 0;
    WordList* one = nullptr;
    OneLetterIndex* two = nullptr;
    TwoLetterIndex* three = nullptr;
};

struct LineBuckets
{
    WordList* of[3]; // by IndexLevel
};

static LineBuckets bucketsFor(Dictionary& dictionary, BucketCache& cache, std::string_view word)
{
    const wchar_t first = static_cast<wchar_t>(static_cast<unsigned char>(word[0]));
    const wchar_t second = static_cast<wchar_t>(static_cast<unsigned char>(word[1]));
    const wchar_t third = static_cast<wchar_t>(static_cast<unsigned char>(word[2]));
    if (!cache.one || cache.first != first) {
        cache.first = first;
        cache.one = &dictionary.oneLetter[first];
        cache.two = &dictionary.twoLetters[first];
        cache.three = &dictionary.threeLetters[first];
    }
    return LineBuckets { { cache.one, &(*cache.two)[second], &(*cache.three)[second][third] } };
}

static bool sameWord(const std::wstring& word, std::string_view bytes)
{
    return word.size() == bytes.size()
        && std::equal(bytes.begin(), bytes.end(), word.begin(), [](char byte, wchar_t unit) {
               return static_cast<wchar_t>(static_cast<unsigned char>(byte)) == unit;
           });
}

static std::ptrdiff_t entryOf(const WordList& bucket, const WordSlot* slot, int level, std::string_view bytes)
{
    if (slot) {
        const uint32_t position = slot->position[level];
        if (position < bucket.size() && sameWord(bucket[position].word, bytes))
            return static_cast<std::ptrdiff_t>(position);
        // Another word with the same hash: only a scan can tell.
        for (size_t i = 0; i < bucket.size(); ++i)
            if (sameWord(bucket[i].word, bytes))
                return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

static std::wstring widen(std::string_view bytes)
{
    std::wstring word(bytes.size(), L'\0');
    std::transform(bytes.begin(), bytes.end(), word.begin(),
        [](char c) { return static_cast<wchar_t>(static_cast<unsigned char>(c)); });
    return word;
}

// A word read but not yet copied into its three-letter bucket, where a
// placeholder entry stands for it: the placeholder's weight is its index here.
struct PendingCopy
{
    size_t offset; // of the word in the file's bytes
    uint32_t length;
    uint32_t weight;
};

struct LoadState
{
    Dictionary& dictionary;
    std::string_view bytes;
    BucketCache cache;
    std::vector<PendingCopy> pending;
};

static std::string_view pendingWord(const LoadState& load, const MotPondere& placeholder)
{
    const PendingCopy& copy = load.pending[placeholder.weight];
    return load.bytes.substr(copy.offset, copy.length);
}

static PendingCopy* heldPending(
    LoadState& load, const WordList& bucket, const WordSlot* slot, std::string_view word)
{
    if (!slot)
        return nullptr;
    const uint32_t position = slot->position[threeLettersLevel];
    if (position < bucket.size() && pendingWord(load, bucket[position]) == word)
        return &load.pending[bucket[position].weight];
    // Another word with the same hash: only a scan can tell.
    for (const MotPondere& placeholder : bucket)
        if (pendingWord(load, placeholder) == word)
            return &load.pending[placeholder.weight];
    return nullptr;
}

// Every word read so far has a slot (only a word with the same hash can share
// it), so a duplicate line costs one probe instead of a scan of its bucket.
static void addLine(LoadState& load, const DicLine& line, uint64_t hash)
{
    const LineBuckets buckets = bucketsFor(load.dictionary, load.cache, line.word);
    const WordSlot* known = findSlot(load.dictionary.positions, hash);
    if (PendingCopy* held = heldPending(load, *buckets.of[threeLettersLevel], known, line.word)) {
        // Equal to removing the lighter entry and appending the heavier one:
        // the buckets are sorted at the end and ties have no defined order.
        if (held->weight >= line.weight)
            return;
        held->weight = line.weight;
        for (IndexLevel level : { oneLetterLevel, twoLettersLevel }) {
            const std::ptrdiff_t at = entryOf(*buckets.of[level], known, level, line.word);
            if (at >= 0)
                (*buckets.of[level])[static_cast<size_t>(at)].weight = line.weight;
        }
        return;
    }
    WordList& one = *buckets.of[oneLetterLevel];
    one.push_back(MotPondere { line.weight, widen(line.word) });
    buckets.of[twoLettersLevel]->push_back(one.back());
    buckets.of[threeLettersLevel]->push_back(MotPondere { static_cast<uint32_t>(load.pending.size()), {} });
    load.pending.push_back(PendingCopy { static_cast<size_t>(line.word.data() - load.bytes.data()),
        static_cast<uint32_t>(line.word.size()), line.weight });
    WordSlot& slot = slotFor(load.dictionary.positions, hash);
    for (int level = 0; level < 3; ++level) {
        const uint32_t position = static_cast<uint32_t>(buckets.of[level]->size() - 1);
        if (slot.position[level] == unknownPosition)
            slot.position[level] = position;
    }
}

// Made bucket by bucket, so that the words of one three-letter bucket lie
// together in memory: a search scans such a bucket whole.
static void fillThreeLetterCopies(LoadState& load)
{
    for (auto& [first, second] : load.dictionary.threeLetters) {
        for (auto& [unit, third] : second) {
            for (auto& [last, bucket] : third) {
                for (MotPondere& copy : bucket) {
                    const PendingCopy& pending = load.pending[copy.weight];
                    copy.word = widen(load.bytes.substr(pending.offset, pending.length));
                    copy.weight = pending.weight;
                }
            }
        }
    }
}

// The lines still to add, read a few ahead so that the slot of each word is
// already on its way from memory when its turn comes.
struct LinesAhead
{
    static constexpr size_t size = 16;
    DicLine lines[size];
    uint64_t hashes[size];
    size_t first = 0;
    size_t count = 0;
};

void addDicBytes(Dictionary& dictionary, std::string_view bytes)
{
    const SpaceBytes spaces = spaceBytes();
    // The shortest line that gives an entry is "0:abc" and its LF.
    const size_t expected = std::min<size_t>(
        static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1, bytes.size() / 6 + 1);
    reserveSlots(dictionary.positions, dictionary.positions.used + expected);
    LoadState load { dictionary, bytes, {}, {} };
    load.pending.reserve(expected);
    LinesAhead ahead;
    size_t start = 0;
    while (start < bytes.size() || ahead.count > 0) {
        while (start < bytes.size() && ahead.count < LinesAhead::size) {
            size_t end = bytes.find('\n', start);
            if (end == std::string_view::npos)
                end = bytes.size();
            const std::string_view text = bytes.substr(start, end - start);
            start = end + 1;
            const size_t at = (ahead.first + ahead.count) % LinesAhead::size;
            if (readDicLine(text, spaces, ahead.lines[at]) && ahead.lines[at].word.size() >= 3) {
                ahead.hashes[at] = hashOfBytes(ahead.lines[at].word);
                prefetchSlot(dictionary.positions, ahead.hashes[at]);
                ++ahead.count;
            }
        }
        if (ahead.count == 0)
            break;
        addLine(load, ahead.lines[ahead.first], ahead.hashes[ahead.first]);
        ahead.first = (ahead.first + 1) % LinesAhead::size;
        --ahead.count;
    }
    fillThreeLetterCopies(load);
    dictionary.sortAll();
}

bool addReadBytes(Dictionary& dictionary, FileRead read, std::string_view bytes)
{
    if (read != FileRead::whole) {
        // A line cut by the error would give a wrong word or weight.
        const size_t lastLineEnd = bytes.rfind('\n');
        bytes = lastLineEnd == std::string_view::npos ? std::string_view() : bytes.substr(0, lastLineEnd + 1);
    }
    addDicBytes(dictionary, bytes);
    return read == FileRead::whole;
}

bool fitsDicFile(std::wstring_view word)
{
    return std::all_of(
        word.begin(), word.end(), [](wchar_t unit) { return static_cast<unsigned>(unit) <= 0xFF; });
}

std::string dicBytes(const Dictionary& dictionary)
{
    size_t size = 0;
    for (const auto& [first, bucket] : dictionary.oneLetter)
        size += bucket.size() * 16;
    std::string bytes;
    bytes.reserve(size);
    char line[16];
    for (const auto& [first, bucket] : dictionary.oneLetter) {
        for (const MotPondere& entry : bucket) {
            const std::wstring& word = entry.word;
            if (!fitsDicFile(word))
                continue;
            char* end = std::to_chars(line, line + sizeof line - 1, entry.weight).ptr;
            *end++ = ':';
            bytes.append(line, end);
            const size_t at = bytes.size();
            bytes.resize(at + word.size() + 1);
            std::transform(word.begin(), word.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at),
                [](wchar_t unit) { return static_cast<char>(static_cast<unsigned char>(unit)); });
            bytes.back() = '\n';
        }
    }
    return bytes;
}
