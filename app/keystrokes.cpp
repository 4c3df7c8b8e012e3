#include "keystrokes.h"

#include "hookMessages.h"

#include <vector>

namespace {

// Marked as the program's own, so the keyboard library never takes it for the
// user's typing and holds the user's keys back until the word is typed.
INPUT ownKeystroke(WORD virtualKey, wchar_t unit, DWORD flags)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = unit;
    input.ki.dwFlags = flags;
    input.ki.dwExtraInfo = OWN_KEYSTROKE_MARK;
    return input;
}

} // namespace

void sendText(Keystrokes& keys, const wchar_t* text)
{
    sendUnicodeText(keys, text);
}

// A character outside the basic plane is two units, each pressed in turn,
// which is how the receiving application expects surrogates to arrive.
void sendUnicodeText(Keystrokes& keys, const wchar_t* text)
{
    for (const wchar_t* unit = text; *unit; ++unit) {
        keys.push_back(ownKeystroke(0, *unit, KEYEVENTF_UNICODE));
        keys.push_back(ownKeystroke(0, *unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
}

void pressBackspace(Keystrokes& keys)
{
    pressKey(keys, VK_BACK);
}

// Pressed, then released with nothing between: an application that reads the
// key state as it handles the key sees it down. The user's keys wait while the
// program types, so it types without pauses.
void pressKey(Keystrokes& keys, BYTE virtualKey)
{
    keys.push_back(ownKeystroke(virtualKey, 0, 0));
    keys.push_back(ownKeystroke(virtualKey, 0, KEYEVENTF_KEYUP));
}

void sendKeystrokes(Keystrokes& keys)
{
    if (!keys.empty())
        SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}
