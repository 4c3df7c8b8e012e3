#include "dictionary.h"

#include "editDistanceView.h"

#include <algorithm>
#include <array>
#include <vector>

// Three rows of the table are enough: a transposition looks two rows back.
static int32_t distanceWithRows(std::wstring_view word, std::wstring_view prefix, int32_t* rows)
{
    const size_t m = prefix.size();
    int32_t* before = rows;
    int32_t* previous = rows + (m + 1);
    int32_t* current = rows + 2 * (m + 1);
    for (size_t j = 0; j <= m; ++j)
        previous[j] = static_cast<int32_t>(j);
    for (size_t i = 1; i <= word.size(); ++i) {
        current[0] = static_cast<int32_t>(i);
        for (size_t j = 1; j <= m; ++j) {
            const int32_t cost = word[i - 1] == prefix[j - 1] ? 0 : 1;
            int32_t best = std::min({ previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost });
            if (i >= 2 && j >= 2 && word[i - 1] == prefix[j - 2] && word[i - 2] == prefix[j - 1])
                best = std::min(best, before[j - 2] + cost);
            current[j] = best;
        }
        int32_t* const reused = before;
        before = previous;
        previous = current;
        current = reused;
    }
    return previous[m];
}

int32_t editDistanceOf(std::wstring_view word, std::wstring_view prefix)
{
    if (prefix.size() <= maxPrefixUnits) {
        std::array<int32_t, 3 * (maxPrefixUnits + 1)> rows;
        return distanceWithRows(word, prefix, rows.data());
    }
    std::vector<int32_t> rows(3 * (prefix.size() + 1));
    return distanceWithRows(word, prefix, rows.data());
}

int32_t editDistance(std::wstring word, std::wstring prefix)
{
    return editDistanceOf(word, prefix);
}

// A cell further than `limit` from the diagonal is worth more than `limit`,
// so the band alone decides; values are capped at limit + 1.
bool withinEditDistance(std::wstring_view word, std::wstring_view prefix, int32_t limit)
{
    const size_t n = word.size();
    const size_t m = prefix.size();
    const size_t band = static_cast<size_t>(limit);
    if ((n > m ? n - m : m - n) > band)
        return false;
    const int32_t over = limit + 1;
    std::vector<int32_t> storage;
    std::array<int32_t, 3 * (maxPrefixUnits + 1)> local;
    int32_t* rows = local.data();
    if (m > maxPrefixUnits) {
        storage.resize(3 * (m + 1));
        rows = storage.data();
    }
    int32_t* before = rows;
    int32_t* previous = rows + (m + 1);
    int32_t* current = rows + 2 * (m + 1);
    for (size_t j = 0; j <= m; ++j) {
        previous[j] = std::min(static_cast<int32_t>(j), over);
        before[j] = over;
    }
    bool previousOver = false;
    for (size_t i = 1; i <= n; ++i) {
        const size_t low = i > band ? i - band : 1;
        const size_t high = std::min(m, i + band);
        current[0] = std::min(static_cast<int32_t>(i), over);
        for (size_t j = 1; j < low; ++j)
            current[j] = over;
        int32_t rowLeast = current[0];
        for (size_t j = low; j <= high; ++j) {
            const int32_t cost = word[i - 1] == prefix[j - 1] ? 0 : 1;
            int32_t best = std::min({ previous[j] + 1, current[j - 1] + 1, previous[j - 1] + cost });
            if (i >= 2 && j >= 2 && word[i - 1] == prefix[j - 2] && word[i - 2] == prefix[j - 1])
                best = std::min(best, before[j - 2] + cost);
            current[j] = std::min(best, over);
            rowLeast = std::min(rowLeast, current[j]);
        }
        for (size_t j = high + 1; j <= m; ++j)
            current[j] = over;
        // A cell draws on the two rows above it only.
        const bool currentOver = rowLeast > limit;
        if (currentOver && previousOver)
            return false;
        previousOver = currentOver;
        int32_t* const reused = before;
        before = previous;
        previous = current;
        current = reused;
    }
    return previous[m] <= limit;
}
