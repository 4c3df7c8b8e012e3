// Message-box texts joined from several language texts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Fills each "%s" of `format` with the next of `texts`, in order, and "%%"
// with "%". The texts are copied as they are, whatever their length and
// whatever they hold (a "%" in a text stays). A "%s" beyond the texts gives nothing.
std::wstring joinTexts(std::wstring_view format, std::initializer_list<std::wstring_view> texts);
