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
