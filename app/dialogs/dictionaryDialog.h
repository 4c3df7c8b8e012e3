// The dictionary-management dialog (IDD_DICO): the current dictionary's words
// and weights, and the set of dictionaries.
#pragma once

#include <windows.h>

#include <commctrl.h>

// Private messages of the dialog, both with wParam 0 and lParam 0.
constexpr UINT DICO_PM_CREATED = 1004; // a dictionary was created or imported
constexpr UINT DICO_PM_REFRESH = 1005; // the list of dictionaries is filled again

// Opens the dialog when it is not open (the tray menu's "Dictionnaire").
void openDictionaryDialog();

INT_PTR CALLBACK dictionaryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Prepares the word list once, as the dialog opens: columns, focus, the two
// subclasses that keep the column widths fixed, full-row selection.
void setupWordListView(HWND dialog);

// Lists the dictionaries in the combo box and selects the current one.
void fillDictionaryCombo(HWND dialog);

// Lists up to 50 words matching the word box, with their weights.
void fillWordListView(HWND dialog);

// The answer to one custom-draw notification of the word list: rows of
// alternating colours.
LRESULT listCustomDraw(NMLVCUSTOMDRAW* draw);

LRESULT CALLBACK listViewSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK headerSubclassProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam);
