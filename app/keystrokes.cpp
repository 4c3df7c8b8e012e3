#include "keystrokes.h"

namespace {

void sendUnicodeUnit(wchar_t unit, DWORD flags)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = 0;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | flags;
    SendInput(1, &input, sizeof(INPUT));
}

} // namespace

void sendText(const wchar_t* text)
{
    sendUnicodeText(text);
}

// A character outside the basic plane is two units, each pressed in turn,
// which is how the receiving application expects surrogates to arrive.
void sendUnicodeText(const wchar_t* text)
{
    for (const wchar_t* unit = text; *unit; ++unit) {
        sendUnicodeUnit(*unit, 0);
        sendUnicodeUnit(*unit, KEYEVENTF_KEYUP);
    }
}

void pressBackspace()
{
    pressKey(VK_BACK);
}

// The hold lets applications that poll the key state see the key down.
void pressKey(BYTE virtualKey)
{
    keybd_event(virtualKey, 0, 0, 0);
    Sleep(20);
    keybd_event(virtualKey, 0, KEYEVENTF_KEYUP, 0);
}
