// What the dialog procedures share: answers through DWLP_MSGRESULT, and the
// end of a modeless dialog.
#pragma once

#include <windows.h>

// Gives `result` as the dialog's answer to the message being handled; TRUE.
INT_PTR answer(HWND dialog, LRESULT result);

// Ends a modeless dialog and destroys its window, since an ended dialog is
// never shown again. Windows it owns that are still open (a dialog opened
// from it) are first given to the bar window, so they live on.
void endModelessDialog(HWND dialog);
