// Texts of the user interface, looked up by key in the language file that
// g_languageIndex selects, and the UTF-8 conversions they need.
#pragma once

#include <string>

// The text for `key` (such as "TITLE_DICO"), or "NULL" when the file or the key is missing.
std::wstring uiText(const char* key);

// UTF-8 to UTF-16, read up to the first zero byte; empty when nothing converts.
std::wstring fromUtf8(const char* text);

// UTF-16 to UTF-8, the reverse of fromUtf8.
std::string toUtf8(const std::wstring& text);
