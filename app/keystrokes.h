// Keystrokes synthesised into the application that has the keyboard, marked
// as the program's own (OWN_KEYSTROKE_MARK).
#pragma once

#include <windows.h>

// Types text as Unicode key presses; forwards to sendUnicodeText.
void sendText(const wchar_t* text);

// Presses and releases each UTF-16 unit of text, in order, with no pause.
void sendUnicodeText(const wchar_t* text);

// One Backspace, pressed and released.
void pressBackspace();

// Presses and releases one virtual key.
void pressKey(BYTE virtualKey);
