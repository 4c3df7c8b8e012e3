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

void send(std::vector<INPUT>& inputs)
{
    if (!inputs.empty())
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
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
    std::vector<INPUT> inputs;
    for (const wchar_t* unit = text; *unit; ++unit) {
        inputs.push_back(ownKeystroke(0, *unit, KEYEVENTF_UNICODE));
        inputs.push_back(ownKeystroke(0, *unit, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP));
    }
    send(inputs);
}

void pressBackspace()
{
    pressKey(VK_BACK);
}

// Pressed, then released, in one call: an application that reads the key state
// as it handles the key sees it down, and nothing comes in between. The user's
// keys wait while the program types, so it types without pauses.
void pressKey(BYTE virtualKey)
{
    std::vector<INPUT> inputs { ownKeystroke(virtualKey, 0, 0),
        ownKeystroke(virtualKey, 0, KEYEVENTF_KEYUP) };
    send(inputs);
}
