// The name prompt of the new-dictionary dialog (IDD_NEW_DICO_NAME), and the
// checks every new dictionary's name goes through.
#pragma once

#include <windows.h>

#include <string>

// Opens a name prompt for the new-dictionary dialog `opener`, which shows
// `choice` (IDC_RADIO_VIERGE, IDC_RADIO_DEFAUT or IDC_RADIO_ACTUEL): the
// prompt makes that dictionary, unless its opener shows another of those
// three when the name is accepted.
void openNamePrompt(HWND opener, int choice);

INT_PTR CALLBACK namePromptDialogProc(HWND prompt, UINT message, WPARAM wParam, LPARAM lParam);

// True when `name` may name a new dictionary: a name that cannot be one, or
// whose file is the default dictionary's or no dictionary, is refused with a
// warning box; one whose file exists already (in any letter case, or behind a
// short alias) is used only when the user agrees to replace that dictionary,
// and a short alias then becomes that file's own name. The boxes are owned by
// `owner`.
bool confirmDictionaryName(HWND owner, std::wstring& name);

// True while a name prompt is open.
bool anyNamePromptOpen();

// Enables or disables every open name prompt.
void enableNamePrompts(bool enabled);
