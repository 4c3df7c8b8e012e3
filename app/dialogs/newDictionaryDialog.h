// The new-dictionary dialog (IDD_NEW_DICO): a new dictionary made empty, from
// the default one, from the current one, or imported from a ".dic" file.
#pragma once

#include <windows.h>

// Sent by a name prompt to the dialog that opened it once g_dictionaryName
// holds the accepted name (wParam 0, lParam 0): the dictionary is created.
constexpr UINT NEWDICO_PM_NAMECHOSEN = 1003;

INT_PTR CALLBACK newDictionaryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
