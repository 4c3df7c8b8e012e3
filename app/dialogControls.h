// Small reads and writes of dialog controls that several dialogs share.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

// One control's text from the language file, for a dialog's table of texts.
struct ControlText
{
    int control;
    std::wstring text;
};

// The dialog's caption, then each control's text.
void setControlTexts(HWND dialog, const std::wstring& caption, std::initializer_list<ControlText> texts);

bool isChecked(HWND dialog, int control);
void check(HWND dialog, int control, bool checked);

// Trackbars: the position, and the range from lowest to highest (16 bits each), redrawn.
int sliderPosition(HWND dialog, int slider);
void setSliderRange(HWND dialog, int slider, int lowest, int highest);

// Whole texts, read at their full length: no buffer size ever decides which
// word or name the program acts on.
// The whole text of a window: an edit box, a static text, a button.
std::wstring controlText(HWND control);
// The whole text of entry `index` of a combo box; empty when there is none.
std::wstring comboEntryText(HWND box, LRESULT index);
// The whole text of column `column` of row `row` of a list view.
std::wstring listItemText(HWND list, int row, int column);
