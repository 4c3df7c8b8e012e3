// The name prompt of the new-dictionary dialog (IDD_NEW_DICO_NAME), and the
// checks every new dictionary's name goes through.
#pragma once

#include <windows.h>

#include <string>

// lParam of the creation: the new-dictionary dialog that opens the prompt.
INT_PTR CALLBACK namePromptDialogProc(HWND prompt, UINT message, WPARAM wParam, LPARAM lParam);

// True when `name` may name a new dictionary: a name that cannot be one is
// refused with a warning box, and one that is listed already (letter case
// aside) is used only when the user agrees to replace that dictionary.
// The boxes are owned by `owner`.
bool confirmDictionaryName(HWND owner, const std::wstring& name);
