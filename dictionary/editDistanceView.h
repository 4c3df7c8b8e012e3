// The edit distance without copying its arguments, for the near-word pass.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

constexpr size_t maxPrefixUnits = 254;

// Any lengths; a longer prefix only costs a heap table.
int32_t editDistanceOf(std::wstring_view word, std::wstring_view prefix);
