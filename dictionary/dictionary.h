// The weighted dictionary: every word held once in each of three prefix
// indexes, buckets kept heaviest first, searched for the completions of a
// typed prefix and read from and written to ".dic" files.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "wordPositions.h"

// One dictionary entry.
struct MotPondere
{
    uint32_t weight;
    std::wstring word;
};

// One bucket of an index, heaviest first; equal weights in no defined order.
using WordList = std::deque<MotPondere>;

// Keys are UTF-16 units; a walk over a map runs in ascending unit value.
using OneLetterIndex = std::map<wchar_t, WordList>;
using TwoLetterIndex = std::map<wchar_t, OneLetterIndex>;
using ThreeLetterIndex = std::map<wchar_t, TwoLetterIndex>;

// Completions of a search, in rank order; created and owned by the caller.
using MatchList = std::vector<std::wstring>;

// True when a is heavier than b; the order of every bucket.
struct ByWeightDescending
{
    bool operator()(const MotPondere& a, const MotPondere& b) const
    {
        return a.weight > b.weight;
    }
};

class Dictionary
{
public:
    Dictionary();
    ~Dictionary();

    // Words, by the word rule: 255 units or more refused, the rest lower-cased.
    bool contains(std::wstring word) const;
    void addWord(std::wstring word, uint32_t weight);
    // Whether addWord takes such a word in: 3 to 254 units, every character
    // (once lowered) one that a ".dic" file can hold. Held or not does not count.
    bool canHold(std::wstring word) const;
    void deleteWord(std::wstring word);
    void clear();
    WordList getAllWords() const;
    void sortAll();

    // Completion search.
    uint32_t searchWithAccents(MatchList& out, uint32_t count, std::wstring prefix) const;
    uint32_t search(MatchList& out, uint32_t count, std::wstring prefix, bool excludeExact) const;
    void collectCandidates(const std::wstring& loweredPrefix, const WordList& bucket, MatchList& out,
        uint32_t& count, bool excludeExact) const;
    void restoreCase(const std::wstring& typedPrefix, MatchList& out) const;

    // Weights; −1 from getWeight when the word is refused or not held.
    int32_t getWeight(std::wstring word) const;
    void setWeight(std::wstring word, uint32_t weight);
    void incrementWeight(std::wstring word);
    void resetWeight(std::wstring word);
    void resetAllWeights();

    // ".dic" files: a bare name's file in `folder`, or a full path with isPath.
    bool load(std::wstring name, bool isPath);
    bool save(std::wstring name) const;
    bool deleteFile(std::wstring name) const;
    // The file that a bare name stands for: in `folder`, ".dic" appended
    // even when the name already ends so.
    std::wstring fileOf(const std::wstring& name) const;

    // Exchanges the words, their indexes and positions, with `other`; each
    // keeps its folder. A dictionary read into one of its own thus takes the
    // place of this one only once the whole file was read.
    void swapWords(Dictionary& other) noexcept;

    // The folder of the bare names' files, ending with its separator; relative
    // to the current directory until the program names its own folder.
    std::wstring folder;

    OneLetterIndex oneLetter;
    TwoLetterIndex twoLetters;
    ThreeLetterIndex threeLetters;
    // Kept beside the indexes so that a word is reached without a scan.
    WordPositions positions;
};

// Optimal-string-alignment distance of the whole word to the whole prefix.
int32_t editDistance(std::wstring word, std::wstring prefix);

// The program's one dictionary.
extern Dictionary g_dictionary;
