// The message boxes of the dictionary dialogs. A box holds back only the
// window that owns it, and the user can still reach the other dialogs while
// it is open: they then start no creation or import, since the box's
// question was asked of the dictionaries as they stood.
#pragma once

#include <windows.h>

#include <string>

// MessageBoxW, counted among the open boxes while it shows; its answer.
int showDictionaryBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

// True while a box of the dictionary dialogs is open.
bool dictionaryBoxOpen();
