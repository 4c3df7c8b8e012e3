// The speech settings dialog: voice, volume and rate tried at once on the
// voice object, a test text, and the two speech switches.
#pragma once

#include <windows.h>

// Dialog procedure of IDD_SPEECH, opened by the configuration dialog that owns it.
INT_PTR CALLBACK speechDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
