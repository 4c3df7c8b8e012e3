// The end-to-end tests' on-screen keyboard, made as those for pointer users
// are: a topmost window of a process of its own that never takes the
// foreground (WS_EX_NOACTIVATE, and MA_NOACTIVATE to each press), so the
// application keeps the keyboard while its keys are clicked. A left press on a
// key sends that key to the foreground window: a letter as a Unicode
// keystroke, Backspace as the key itself. Its last key sends nothing: it arms
// one left click, which the keyboard sends with SendInput where the pointer
// then rests outside it, as a dwell-click tool does for those who cannot
// press a button.
//   on-screen-keyboard X Y   one row of keys, a to z, Backspace, then the
//                            click key, each KEY_SIZE pixels square, from X, Y
//                            on the screen; the window's title is "Clavier visuel"
#include <windows.h>
#include <windowsx.h>

#include <cwchar>

namespace {

constexpr int KEY_SIZE = 40;
constexpr wchar_t DWELL_CLICK = 1; // the key that arms a click
constexpr wchar_t KEYS[] = L"abcdefghijklmnopqrstuvwxyz\b\x01";
constexpr int KEY_COUNT = static_cast<int>(sizeof KEYS / sizeof KEYS[0]) - 1;
constexpr UINT_PTR POINTER_TIMER = 1;
constexpr UINT POINTER_CHECK_MS = 50;
constexpr DWORD DWELL_MS = 800; // how long the pointer rests before the armed click

struct Dwell
{
    bool armed = false;
    POINT lastPoint {};
    DWORD restingSinceMs = 0;
};

Dwell g_dwell;

void sendKey(wchar_t key)
{
    INPUT inputs[2] = {};
    for (int i = 0; i < 2; ++i) {
        inputs[i].type = INPUT_KEYBOARD;
        if (key == L'\b') {
            inputs[i].ki.wVk = VK_BACK;
        } else {
            inputs[i].ki.wScan = key;
            inputs[i].ki.dwFlags = KEYEVENTF_UNICODE;
        }
    }
    inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
    SendInput(2, inputs, sizeof(INPUT));
}

// Where the pointer is, as a dwell-click tool clicks: no coordinates.
void sendLeftClick()
{
    INPUT inputs[2] = {};
    inputs[0].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    inputs[1].type = INPUT_MOUSE;
    inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, inputs, sizeof(INPUT));
}

void pressKey(wchar_t key)
{
    if (key != DWELL_CLICK) {
        sendKey(key);
        return;
    }
    g_dwell.armed = true;
    GetCursorPos(&g_dwell.lastPoint);
    g_dwell.restingSinceMs = GetTickCount();
}

void watchPointer(HWND window)
{
    POINT point {};
    GetCursorPos(&point);
    const DWORD nowMs = GetTickCount();
    if (point.x != g_dwell.lastPoint.x || point.y != g_dwell.lastPoint.y) {
        g_dwell.lastPoint = point;
        g_dwell.restingSinceMs = nowMs;
        return;
    }
    RECT keyboard {};
    GetWindowRect(window, &keyboard);
    if (g_dwell.armed && !PtInRect(&keyboard, point) && nowMs - g_dwell.restingSinceMs >= DWELL_MS) {
        g_dwell.armed = false;
        sendLeftClick();
    }
}

void paintKeys(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    for (int i = 0; i < KEY_COUNT; ++i) {
        RECT key { i * KEY_SIZE, 0, (i + 1) * KEY_SIZE, KEY_SIZE };
        Rectangle(dc, key.left, key.top, key.right, key.bottom);
        const wchar_t* label = &KEYS[i];
        int length = 1;
        if (KEYS[i] == L'\b') {
            label = L"<-";
            length = 2;
        } else if (KEYS[i] == DWELL_CLICK) {
            label = L"clic";
            length = 4;
        }
        DrawTextW(dc, label, length, &key, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    EndPaint(window, &paint);
}

LRESULT CALLBACK keyboardProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_LBUTTONDOWN: {
        const int key = GET_X_LPARAM(lParam) / KEY_SIZE;
        if (key >= 0 && key < KEY_COUNT) {
            pressKey(KEYS[key]);
        }
        return 0;
    }
    case WM_TIMER:
        watchPointer(window);
        return 0;
    case WM_PAINT:
        paintKeys(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) {
        return 2;
    }
    const int x = static_cast<int>(wcstol(argv[1], nullptr, 10));
    const int y = static_cast<int>(wcstol(argv[2], nullptr, 10));
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = keyboardProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"TyploTestKeyboard";
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassW(&windowClass);
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW,
        windowClass.lpszClassName, L"Clavier visuel", WS_POPUP, x, y, KEY_COUNT * KEY_SIZE, KEY_SIZE, nullptr,
        nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    SetTimer(window, POINTER_TIMER, POINTER_CHECK_MS, nullptr);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
