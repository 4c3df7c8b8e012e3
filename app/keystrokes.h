// Keystrokes synthesised into the application that has the keyboard.
#pragma once

#include <windows.h>

// Types text as Unicode key presses; forwards to sendUnicodeText.
void sendText(const wchar_t* text);

// Presses and releases each UTF-16 unit of text, in order, with no pause.
void sendUnicodeText(const wchar_t* text);

// One Backspace, held for 20 ms.
void pressBackspace();

// Presses and releases one virtual key, held for 20 ms.
void pressKey(BYTE virtualKey);
