#include "keyTranslation.h"

namespace {

// ToUnicodeEx flag: leave the keyboard state, dead-key composition included, as it is.
constexpr UINT KEEP_KEYBOARD_STATE = 0x4;

struct DeadAccent
{
    wchar_t spacing; // what a layout's dead key gives on its own
    wchar_t combining;
};

constexpr DeadAccent deadAccents[] = {
    { L'`', 0x0300 },
    { 0x00B4, 0x0301 },
    { L'\'', 0x0301 },
    { L'^', 0x0302 },
    { L'~', 0x0303 },
    { 0x00AF, 0x0304 },
    { 0x02D8, 0x0306 },
    { 0x02D9, 0x0307 },
    { 0x00A8, 0x0308 },
    { L'"', 0x0308 },
    { 0x02DA, 0x030A },
    { 0x00B0, 0x030A },
    { 0x02DD, 0x030B },
    { 0x02C7, 0x030C },
    { 0x00B8, 0x0327 },
    { 0x02DB, 0x0328 },
};

wchar_t combiningMarkOf(wchar_t deadChar)
{
    for (const DeadAccent& accent : deadAccents) {
        if (accent.spacing == deadChar) {
            return accent.combining;
        }
    }
    return 0;
}

bool carriesMark(wchar_t unit, wchar_t mark)
{
    wchar_t decomposed[8] = {};
    int length = NormalizeString(NormalizationD, &unit, 1, decomposed, 8);
    for (int i = 1; i < length && i < 8; ++i) {
        if (decomposed[i] == mark) {
            return true;
        }
    }
    return false;
}

// The single precomposed character for base + mark, or 0.
wchar_t precomposed(wchar_t base, wchar_t mark)
{
    const wchar_t pair[2] = { base, mark };
    wchar_t composed[4] = {};
    int length = NormalizeString(NormalizationC, pair, 2, composed, 4);
    return length == 1 ? composed[0] : 0;
}

int copyUnits(const wchar_t* from, int count, wchar_t* out, int capacity, int at)
{
    for (int i = 0; i < count && at < capacity; ++i) {
        out[at++] = from[i];
    }
    return at;
}

} // namespace

int translateKey(const KeyEvent& event, const Modifiers& modifiers, wchar_t* units, int capacity)
{
    HWND foreground = GetForegroundWindow();
    DWORD thread = foreground != nullptr ? GetWindowThreadProcessId(foreground, nullptr) : 0;
    HKL layout = GetKeyboardLayout(thread);

    BYTE keyState[256] = {};
    const BYTE down = 0x80;
    if (modifiers.shift()) {
        keyState[VK_SHIFT] = down;
        keyState[modifiers.leftShift ? VK_LSHIFT : VK_RSHIFT] = down;
    }
    if (modifiers.ctrl()) {
        keyState[VK_CONTROL] = down;
        keyState[modifiers.leftCtrl ? VK_LCONTROL : VK_RCONTROL] = down;
    }
    if (modifiers.alt()) {
        keyState[VK_MENU] = down;
        keyState[modifiers.rightAlt ? VK_RMENU : VK_LMENU] = down;
    }
    if (modifiers.capsLock) {
        keyState[VK_CAPITAL] = 0x01;
    }
    keyState[event.vk & 0xFF] |= down;
    return ToUnicodeEx(event.vk, event.scan, keyState, units, capacity, KEEP_KEYBOARD_STATE, layout);
}

// Under Wine a thread's first translation connects it to the X display: some
// 15 ms, during which every key of the desktop waits for the hook. A capital
// held up that long shows the bar near the release of its Shift, and Wine,
// reading the keyboard as the bar appears under the pointer, may take that
// Shift as still held. Shift types nothing and leaves a pending dead key pending.
void prepareTranslation()
{
    BYTE keyState[256] = {};
    wchar_t units[4] = {};
    ToUnicodeEx(VK_SHIFT, MapVirtualKeyW(VK_SHIFT, MAPVK_VK_TO_VSC), keyState, units, 4, KEEP_KEYBOARD_STATE,
        GetKeyboardLayout(0));
}

int composeDeadKey(wchar_t deadChar, const wchar_t* base, int baseCount, wchar_t* out, int capacity)
{
    const wchar_t mark = combiningMarkOf(deadChar);
    if (baseCount == 1 && capacity >= 1) {
        if (base[0] == L' ') {
            out[0] = deadChar;
            return 1;
        }
        if (mark != 0 && carriesMark(base[0], mark)) {
            out[0] = base[0];
            return 1;
        }
        wchar_t accented = mark != 0 ? precomposed(base[0], mark) : 0;
        if (accented != 0) {
            out[0] = accented;
            return 1;
        }
    }
    if (baseCount > 1) {
        // The layout already resolved the pair itself.
        return copyUnits(base, baseCount, out, capacity, 0);
    }
    int written = copyUnits(&deadChar, 1, out, capacity, 0);
    return copyUnits(base, baseCount, out, capacity, written);
}
