// The open-file dialog that picks a ".dic" file to import.
#pragma once

#include <windows.h>

#include <string>

// Shows the open-file dialog for ".dic" files, modal to `owner`, and puts the
// chosen file's whole path into `path`. False when the user cancelled or the
// dialog failed. The program's folder is the current directory afterwards.
// A quit posted while the dialog shows cancels it, and is passed on once the
// dialog has gone.
bool chooseDictionaryFile(HWND owner, std::wstring& path);

// Closes the open-file dialog, when one shows, as its Cancel button would:
// its caller then gets no file, even one the user chose meanwhile. For the
// end of the program, after which nothing may be imported.
void cancelDictionaryFileChoice();
