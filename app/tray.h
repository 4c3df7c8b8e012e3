// The notification-area icon, the user's way into the running program, and
// the texts of its menu.
#pragma once

#include <windows.h>

// Adds the icon (identifier 6, tip "TYPLO") and sets the menu texts.
void addTrayIcon();

// Removes the icon added by addTrayIcon.
void removeTrayIcon();

// Sets the four menu texts from the language file; the toggle follows g_enabled.
void updateTrayMenuTexts();
