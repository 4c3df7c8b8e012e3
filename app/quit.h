// The end of a run: from the tray menu's quit command, and when the user's
// session ends while the program runs.
#pragma once

#include "saveReport.h"

// Stores the bar's style and geometry, removes the tray icon, ends speech and
// leaves COM, and posts the quit message; WinMain's shutdown then saves the files.
void quitApplication();

// Puts the bar back into its full layout and stores its style, position and
// size in g_config. The bar is left hidden.
void storeBarInConfig();

// Cancels an import's open-file dialog, then stores the current dictionary's
// name, saves the dictionary and writes "TYPLO.cfg", each unless its file was
// there but could not be read at its load; the splash shows only when
// withSplash is true. Gives how each save went.
SessionSave saveSession(bool withSplash);
