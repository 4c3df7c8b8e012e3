// The configuration dialog: the bar's colours and font tried on a live
// preview, the letters threshold, the hiding delay, the number of buttons, the
// opacity, the selection modes and the position mode.
#pragma once

#include "suggestionBar.h"

#include <windows.h>

// Dialog procedure of IDD_CONFIG.
INT_PTR CALLBACK configDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The tray's "Configurer" command: opens the dialog unless it is open already.
void openConfigDialog();

// The preview button's state, made at the first call and kept until the
// program ends; each opening binds it to the new dialog window.
SuggestionBar& previewBar();

// Appends the face of every font family it is given to the NameList at `list`.
int CALLBACK fontEnumProc(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD fontType, LPARAM list);
