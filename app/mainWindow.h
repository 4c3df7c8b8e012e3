// The suggestion bar window (IDD_MAIN): the window the hook library reports
// typing to, the tray icon's owner, and the holder of the bar's timers.
#pragma once

#include <windows.h>

#include <cstdint>

// The lowest opacity the bar takes: below it the bar could hardly be seen.
constexpr std::uint32_t minimumBarOpacity = 127;

// Dialog procedure of the bar window.
INT_PTR CALLBACK mainDialogProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam);

// Subclass procedure of suggestion button `index`; `barWindow` is the bar window.
LRESULT CALLBACK buttonSubclassProc(
    HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index, DWORD_PTR barWindow);

// Gives the bar window the alpha `opacity`, held to minimumBarOpacity to 255.
void setBarOpacity(std::uint32_t opacity);

// Creates the bar window hidden, layered with the configured opacity and never
// activated (WS_EX_NOACTIVATE), records the template's button height, and
// places it once for ten suggestions and once for the current count. False
// when the window could not be made.
bool openBarWindow();
