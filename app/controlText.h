// Whole texts of controls, read at their full length: no buffer size ever
// decides which word or name the program acts on.
#pragma once

#include <windows.h>

#include <string>

// The whole text of a window: an edit box, a static text, a button.
std::wstring controlText(HWND control);

// The whole text of item `index` of a combo box's list; empty when there is none.
std::wstring comboItemText(HWND combo, int index);

// The whole text of column `column` of row `row` of a list view.
std::wstring listItemText(HWND list, int row, int column);
