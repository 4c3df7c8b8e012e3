// A bar window made from the IDD_MAIN template for the tests, with a dialog
// procedure that draws, lays out and times like the program's bar window.
#pragma once

#include <windows.h>

#include <vector>

// Creates the hidden bar, binds a fresh g_bar to it and makes it g_mainWindow.
HWND createBarWindow();
// Destroys it and clears g_mainWindow.
void destroyBarWindow(HWND bar);
// Runs the message loop for about `milliseconds`.
void pumpMessages(DWORD milliseconds);
// The bar's timers that fired since the window was created, in order.
const std::vector<UINT_PTR>& firedTimers();
// The buttons painted since the last call or the window's creation, in order.
std::vector<int> takePaintedButtons();
// Button i's rectangle in the bar's client coordinates.
RECT buttonRect(HWND bar, int i);
