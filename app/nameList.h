// A list of names (dictionaries, voices, font faces) in the order they were found.
#pragma once

#include <deque>
#include <string>

using NameList = std::deque<std::wstring>;
