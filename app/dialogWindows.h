// What the dialog procedures share: answers through DWLP_MSGRESULT, and the
// end of a modeless dialog.
#pragma once

#include <windows.h>

// Gives `result` as the dialog's answer to the message being handled; TRUE.
INT_PTR answer(HWND dialog, LRESULT result);

// Creates the modeless dialog `templateId`, owned by `owner`, into `handle`,
// unless `handle` already holds an open one: each such dialog is open once.
void openDialogOnce(HWND& handle, int templateId, HWND owner, DLGPROC procedure);

// Ends a modeless dialog and destroys its window, since an ended dialog is
// never shown again. Windows it owns that are still open (a dialog opened
// from it) are first given to the bar window, so they live on.
void endModelessDialog(HWND dialog);
