// The end-to-end tests' on-screen keyboard, made as those for pointer users
// are: a topmost window of a process of its own that never takes the
// foreground (WS_EX_NOACTIVATE, and MA_NOACTIVATE to each press), so the
// application keeps the keyboard while its keys are clicked. A left press on a
// key sends that key to the foreground window: a letter as a Unicode
// keystroke, Backspace as the key itself.
//   on-screen-keyboard X Y   one row of keys, a to z then Backspace, each
//                            KEY_SIZE pixels square, from X, Y on the screen;
//                            the window's title is "Clavier visuel"
#include <windows.h>
#include <windowsx.h>

#include <cwchar>

namespace {

constexpr int KEY_SIZE = 40;
constexpr wchar_t KEYS[] = L"abcdefghijklmnopqrstuvwxyz\b";
constexpr int KEY_COUNT = static_cast<int>(sizeof KEYS / sizeof KEYS[0]) - 1;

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

void paintKeys(HWND window)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    for (int i = 0; i < KEY_COUNT; ++i) {
        RECT key { i * KEY_SIZE, 0, (i + 1) * KEY_SIZE, KEY_SIZE };
        Rectangle(dc, key.left, key.top, key.right, key.bottom);
        const wchar_t* label = KEYS[i] == L'\b' ? L"<-" : &KEYS[i];
        DrawTextW(dc, label, KEYS[i] == L'\b' ? 2 : 1, &key, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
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
            sendKey(KEYS[key]);
        }
        return 0;
    }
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
    HWND window = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, windowClass.lpszClassName,
        L"Clavier visuel", WS_POPUP, x, y, KEY_COUNT * KEY_SIZE, KEY_SIZE, nullptr, nullptr,
        windowClass.hInstance, nullptr);
    if (window == nullptr) {
        return 1;
    }
    ShowWindow(window, SW_SHOWNOACTIVATE);
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        DispatchMessageW(&message);
    }
    return 0;
}
