// Any bytes read as a ".dic" file: no crash, every bucket heaviest first with
// the three copies of a word in step, and what is written reads back the same.
#include "dicFormat.h"
#include "dictionary.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

using Held = std::map<std::wstring, uint32_t>;

static void require(bool condition)
{
    if (!condition)
        std::abort();
}

static void checkBucket(const WordList& bucket, size_t keys, std::map<std::wstring, std::vector<uint32_t>>& copies)
{
    require(std::is_sorted(bucket.begin(), bucket.end(), ByWeightDescending()));
    for (const MotPondere& entry : bucket) {
        require(entry.word.size() >= 3 && entry.word.size() >= keys);
        copies[entry.word].push_back(entry.weight);
    }
}

static Held heldWords(const Dictionary& dictionary)
{
    std::map<std::wstring, std::vector<uint32_t>> copies;
    for (const auto& [c1, bucket] : dictionary.oneLetter)
        checkBucket(bucket, 1, copies);
    for (const auto& [c1, second] : dictionary.twoLetters)
        for (const auto& [c2, bucket] : second)
            checkBucket(bucket, 2, copies);
    for (const auto& [c1, second] : dictionary.threeLetters)
        for (const auto& [c2, third] : second)
            for (const auto& [c3, bucket] : third)
                checkBucket(bucket, 3, copies);
    Held held;
    for (const auto& [word, weights] : copies) {
        require(weights.size() == 3 && weights[0] == weights[1] && weights[1] == weights[2]);
        held[word] = weights[0];
    }
    return held;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Dictionary dictionary;
    addDicBytes(dictionary, bytes);
    const Held held = heldWords(dictionary);

    Dictionary reread;
    addDicBytes(reread, dicBytes(dictionary));
    require(heldWords(reread) == held);

    // The word operations on what was read, whatever its case and length.
    for (const auto& [word, weight] : held) {
        MatchList out;
        dictionary.searchWithAccents(out, 10, word.substr(0, 6));
        dictionary.search(out, 50, word, false);
        require(dictionary.getWeight(word) == -1 || dictionary.contains(word));
        dictionary.incrementWeight(word);
        dictionary.setWeight(word, weight ^ 0x80000000u);
        dictionary.deleteWord(word);
        dictionary.addWord(word, weight);
        if (held.size() > 8)
            break;
    }
    heldWords(dictionary);
    return 0;
}
