// The open-file dialog that picks a ".dic" file to import.
#pragma once

#include <windows.h>

#include <string>

// Shows the open-file dialog for ".dic" files, modal to `owner`, and puts the
// chosen file's whole path into `path`. False when the user cancelled or the
// dialog failed. The program's folder is the current directory afterwards.
bool chooseDictionaryFile(HWND owner, std::wstring& path);
