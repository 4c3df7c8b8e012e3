// The prompt that offers to add a typed word the dictionary lacks.
#pragma once

#include <windows.h>

// Dialog procedure of IDD_INSERT; the word shown is g_currentWord as the prompt opens.
INT_PTR CALLBACK autoInsertDialogProc(HWND prompt, UINT message, WPARAM wParam, LPARAM lParam);
