#include "dictionary.h"

#include "buckets.h"
#include "editDistanceView.h"
#include "textSeam.h"

#include <algorithm>
#include <string_view>

static constexpr int32_t nearWordDistance = 3;

static const WordList* bucketOfPrefix(const Dictionary& dictionary, const std::wstring& lowered)
{
    if (lowered.size() == 1)
        return findBucket(dictionary.oneLetter, lowered);
    if (lowered.size() == 2)
        return findBucket(dictionary.twoLetters, lowered);
    return findBucket(dictionary.threeLetters, lowered);
}

uint32_t Dictionary::search(MatchList& out, uint32_t count, std::wstring prefix, bool excludeExact) const
{
    if (prefix.empty())
        return 0;
    const std::wstring typedPrefix = prefix;
    const std::optional<std::wstring> lowered = applyWordRule(prefix);
    if (!lowered)
        return 0;
    const WordList* bucket = bucketOfPrefix(*this, *lowered);
    if (!bucket)
        return 0;
    uint32_t wanted = count;
    collectCandidates(*lowered, *bucket, out, wanted, excludeExact);
    restoreCase(typedPrefix, out);
    return static_cast<uint32_t>(out.size());
}

static bool isListed(const MatchList& out, const std::wstring& word)
{
    return std::find(out.begin(), out.end(), word) != out.end();
}

static bool isNearWord(const std::wstring& word, const std::wstring& loweredPrefix)
{
    return withinEditDistance(word, loweredPrefix, nearWordDistance);
}

void Dictionary::collectCandidates(const std::wstring& loweredPrefix, const WordList& bucket, MatchList& out,
    uint32_t& count, bool excludeExact) const
{
    for (const MotPondere& entry : bucket) {
        if (count == 0)
            return;
        if (std::wstring_view(entry.word).find(loweredPrefix) == std::wstring_view::npos)
            continue;
        if (excludeExact && entry.word == loweredPrefix)
            continue;
        out.push_back(entry.word);
        --count;
    }
    // The pass ends at the first word already listed: nothing lighter than it
    // is offered as a near word.
    for (const MotPondere& entry : bucket) {
        if (count == 0 || isListed(out, entry.word))
            return;
        if (!isNearWord(entry.word, loweredPrefix))
            continue;
        if (excludeExact && entry.word == loweredPrefix)
            continue;
        out.push_back(entry.word);
        --count;
    }
}

void Dictionary::restoreCase(const std::wstring& typedPrefix, MatchList& out) const
{
    if (typedPrefix.empty() || !isUpperUnit(typedPrefix[0]))
        return;
    const bool wholeWord = typedPrefix.size() >= 2 && isUpperUnit(typedPrefix[1]);
    for (std::wstring& word : out) {
        if (word.empty() || word.size() > maxWordUnits)
            continue;
        if (wholeWord)
            word = toUpper(word);
        else
            word[0] = upperUnit(word[0]);
    }
}

// The accented capitals a plain capital may stand for, since many keyboards
// cannot type them.
static std::wstring_view accentedCapitals(wchar_t unit)
{
    switch (unit) {
    case L'A':
        return L"\u00C0";
    case L'U':
        return L"\u00D9";
    case L'C':
        return L"\u00C7";
    case L'E':
        return L"\u00C9\u00C8";
    default:
        return {};
    }
}

uint32_t Dictionary::searchWithAccents(MatchList& out, uint32_t count, std::wstring prefix) const
{
    uint32_t wanted = count;
    const auto searchFor = [&](const std::wstring& variant) {
        const size_t before = out.size();
        search(out, wanted, variant, true);
        wanted -= static_cast<uint32_t>(out.size() - before);
    };
    searchFor(prefix);
    if (wanted == 0 || prefix.empty() || !isUpperUnit(prefix[0]))
        return static_cast<uint32_t>(out.size());
    for (size_t position = 0; position < 2 && position < prefix.size(); ++position) {
        if (wanted == 0 || !isUpperUnit(prefix[position]))
            break;
        for (wchar_t accented : accentedCapitals(prefix[position])) {
            if (wanted == 0)
                break;
            std::wstring variant = prefix;
            variant[position] = accented;
            searchFor(variant);
        }
    }
    return static_cast<uint32_t>(out.size());
}
