// From the typed word to the suggestions on the bar, and from a chosen
// suggestion to the keystrokes that type it.
#pragma once

#include <windows.h>

// Searches the completions of g_currentWord, shows them on the bar and clears the focus.
void searchAndShow();

// Gives the keyboard focus to suggestion index (-1 for none) and places the bar again.
void focusSuggestion(int index);

// Types the rest of suggestion index into the target window, then a space.
// typing is what KeyWatch.dll's EnableOtherOption is told: the choice's number
// (typeChosenWord) or TYPE_CLICKED_WORD. False when the library says the choice
// no longer stands: nothing is typed and nothing changes. typedAfter: the last
// units of g_currentWord were typed after the choice was made (a click the
// library saw late); they are taken back with the word's Backspaces, and the
// library types them again after it.
bool writeWord(int index, BOOL typing, size_t typedAfter = 0);
