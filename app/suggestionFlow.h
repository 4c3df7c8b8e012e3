// From the typed word to the suggestions on the bar, and from a chosen
// suggestion to the keystrokes that type it.
#pragma once

// Searches the completions of g_currentWord, shows them on the bar and clears the focus.
void searchAndShow();

// Gives the keyboard focus to suggestion index (-1 for none) and places the bar again.
void focusSuggestion(int index);

// Types the rest of suggestion index into the target window, then a space.
void writeWord(int index);
