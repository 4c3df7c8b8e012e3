// Keystrokes synthesised into the application that has the keyboard, marked
// as the program's own (OWN_KEYSTROKE_MARK). They are gathered, then sent in
// one SendInput call: the system inserts one call's events one after the
// other, so no key of the user's can fall among a word's keystrokes.
#pragma once

#include <windows.h>

#include <vector>

using Keystrokes = std::vector<INPUT>;

// Types text as Unicode key presses; forwards to sendUnicodeText.
void sendText(Keystrokes& keys, const wchar_t* text);

// Presses and releases each UTF-16 unit of text, in order, with no pause.
void sendUnicodeText(Keystrokes& keys, const wchar_t* text);

// One Backspace, pressed and released.
void pressBackspace(Keystrokes& keys);

// Presses and releases one virtual key.
void pressKey(Keystrokes& keys, BYTE virtualKey);

// Sends what was gathered, in one call.
void sendKeystrokes(Keystrokes& keys);
