// The new-dictionary dialog (IDD_NEW_DICO): a new dictionary made empty, from
// the default one, from the current one, or imported from a ".dic" file.
#pragma once

#include <windows.h>

#include "splash.h"

#include <string>

// Sent by a name prompt to the dialog that opened it once a name is accepted
// (wParam the choice the prompt was opened for, lParam the NameChosen): the
// dictionary is created, and the dialog ends unless the user declined.
constexpr UINT NEWDICO_PM_NAMECHOSEN = 1003;

struct NameChosen
{
    std::wstring name; // the accepted name
    HWND prompt; // the prompt, owner of the question should the save fail
    SwitchOutcome outcome = SwitchOutcome::declined; // what the creation did
};

INT_PTR CALLBACK newDictionaryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Makes the dictionary `name` as `choice` says: empty (IDC_RADIO_VIERGE), a
// copy of the default (IDC_RADIO_DEFAUT) or the words in use kept
// (IDC_RADIO_ACTUEL). The current dictionary is saved first; when that save
// fails, a box owned by `owner` asks whether to go on. The new dictionary
// then becomes the current one, is written, becomes the dictionary of the
// next start, and the dictionary dialog is told. A default that cannot be
// read makes nothing, and the dictionary dialog's status line says so.
SwitchOutcome createNamedDictionary(HWND owner, const std::wstring& name, int choice);
