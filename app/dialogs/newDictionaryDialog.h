// The new-dictionary dialog (IDD_NEW_DICO): a new dictionary made empty, from
// the default one, from the current one, or imported from a ".dic" file.
#pragma once

#include <windows.h>

// Sent by a name prompt to the dialog that opened it once g_dictionaryName
// holds the accepted name (wParam the choice the prompt was opened for,
// lParam 0): the dictionary is created, and the dialog ends.
constexpr UINT NEWDICO_PM_NAMECHOSEN = 1003;

INT_PTR CALLBACK newDictionaryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the current dictionary, which g_dictionaryName already names anew, as
// `choice` says: empty (IDC_RADIO_VIERGE), a copy of the default
// (IDC_RADIO_DEFAUT) or the words in use kept (IDC_RADIO_ACTUEL). Writes it,
// makes it the dictionary of the next start, and tells the dictionary dialog.
void createNamedDictionary(int choice);
