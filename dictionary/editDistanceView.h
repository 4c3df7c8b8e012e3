// The edit distance without copying its arguments, for the near-word pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr size_t maxPrefixUnits = 254;

// Any lengths; a longer prefix only costs a heap table.
int32_t editDistanceOf(std::wstring_view word, std::wstring_view prefix);

// Whether the edit distance is at most `limit`, computing only the cells near
// the diagonal and stopping once two whole rows exceed it.
bool withinEditDistance(std::wstring_view word, std::wstring_view prefix, int32_t limit);
