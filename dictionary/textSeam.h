// The only platform calls of the portable core: case mapping and character
// classes of single UTF-16 units. Windows uses CharLowerW, CharUpperW and
// GetStringTypeW; elsewhere the C library's wide functions under C.UTF-8.
#pragma once

#include <string>
#include <string_view>

wchar_t lowerUnit(wchar_t unit);
wchar_t upperUnit(wchar_t unit);
bool isUpperUnit(wchar_t unit);
bool isSpaceUnit(wchar_t unit);

std::wstring toLower(std::wstring_view text);
std::wstring toUpper(std::wstring_view text);
