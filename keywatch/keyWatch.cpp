// KeyWatch.dll: the low-level keyboard and mouse hooks that tell TYPLO's bar
// window what is typed in the foreground application, and the seven entry
// points through which the program installs them and sets their switches.
// Everything runs on the thread that called InitHook: the system calls
// low-level hooks on the installing thread, and the program calls the entry
// points from that same thread.
#include "hookMessages.h"
#include "keyRules.h"
#include "keyTranslation.h"
#include "resource.h"

namespace {

struct Watch
{
    HINSTANCE module = nullptr; // this library
    HWND barWindow = nullptr; // the window given to InitHook, which receives every report
    HHOOK keyboardHook = nullptr;
    HHOOK mouseHook = nullptr;
    WatchOptions options;
    WatchState state;
};

Watch g_watch; // the library's one watch, on the program's user-interface thread

void post(const Report& report)
{
    PostMessageW(g_watch.barWindow, report.message, report.wParam, report.lParam);
}

struct PromptSearch
{
    HWND owner;
    bool found;
};

BOOL CALLBACK findPrompt(HWND window, LPARAM search)
{
    auto* prompt = reinterpret_cast<PromptSearch*>(search);
    if (GetWindow(window, GW_OWNER) == prompt->owner && IsWindowVisible(window)
        && GetDlgItem(window, IDC_INSERT_WORD) != nullptr) {
        prompt->found = true;
        return FALSE;
    }
    return TRUE;
}

// The automatic-insertion prompt is a dialog owned by the bar that shows the word.
bool autoInsertPromptOpen()
{
    PromptSearch search { g_watch.barWindow, false };
    DWORD thread = GetWindowThreadProcessId(g_watch.barWindow, nullptr);
    EnumThreadWindows(thread, findPrompt, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A bar showing three suggestions leaves F4 to F10 to the application. A bar
// without such buttons at all is taken as showing them.
bool buttonShown(DWORD index)
{
    HWND button = GetDlgItem(g_watch.barWindow, IDC_BUTTON_FX + static_cast<int>(index));
    return button == nullptr || IsWindowVisible(button);
}

bool systemHolds(int vk)
{
    return (GetAsyncKeyState(vk) & 0x8000) != 0;
}

Modifiers systemModifiers()
{
    Modifiers held;
    held.leftShift = systemHolds(VK_LSHIFT);
    held.rightShift = systemHolds(VK_RSHIFT);
    held.leftCtrl = systemHolds(VK_LCONTROL);
    held.rightCtrl = systemHolds(VK_RCONTROL);
    held.leftAlt = systemHolds(VK_LMENU);
    held.rightAlt = systemHolds(VK_RMENU);
    held.leftWin = systemHolds(VK_LWIN);
    held.rightWin = systemHolds(VK_RWIN);
    return held;
}

bool anyHeld(const Modifiers& modifiers)
{
    return modifiers.shift() || modifiers.ctrl() || modifiers.alt() || modifiers.win();
}

LRESULT CALLBACK keyboardProc(int code, WPARAM message, LPARAM data)
{
    if (code == HC_ACTION && g_watch.barWindow != nullptr) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        KeyEvent event;
        event.vk = key->vkCode;
        event.scan = key->scanCode;
        event.down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        event.injected = (key->flags & LLKHF_INJECTED) != 0;

        KeyContext context;
        context.nowMs = GetTickCount();
        context.barVisible = IsWindowVisible(g_watch.barWindow) != FALSE;
        context.promptOpen = event.down && event.vk == ACCEPT_PROMPT_KEY && autoInsertPromptOpen();
        if (event.down && event.vk >= VK_F1 && event.vk <= VK_F10) {
            context.buttonShown = buttonShown(event.vk - VK_F1);
        }
        if (event.down && anyHeld(g_watch.state.modifiers)) {
            context.systemModifiers = systemModifiers();
        }

        KeyDecision decision = decideKey(event, g_watch.state, g_watch.options, context, translateKey);
        for (int i = 0; i < decision.reportCount; ++i) {
            post(decision.reports[i]);
        }
        if (decision.swallow) {
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

// Clicks in the program's own windows (the bar's buttons, its prompt and dialogs)
// are choices, not caret moves in the application.
bool inOwnWindow(POINT point)
{
    HWND window = WindowFromPoint(point);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return window != nullptr && process == GetCurrentProcessId();
}

LRESULT CALLBACK mouseProc(int code, WPARAM message, LPARAM data)
{
    if (code == HC_ACTION && g_watch.barWindow != nullptr && isButtonPress(message)) {
        const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        if (!inOwnWindow(mouse->pt)) {
            PostMessageW(g_watch.barWindow, MAIN_PM_AFFICHERRECHERCHE, RESETWORD, 0);
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

void removeHooks()
{
    if (g_watch.keyboardHook != nullptr) {
        UnhookWindowsHookEx(g_watch.keyboardHook);
        g_watch.keyboardHook = nullptr;
    }
    if (g_watch.mouseHook != nullptr) {
        UnhookWindowsHookEx(g_watch.mouseHook);
        g_watch.mouseHook = nullptr;
    }
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID processEnding)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_watch.module = module;
        DisableThreadLibraryCalls(module);
    } else if (reason == DLL_PROCESS_DETACH && processEnding == nullptr) {
        // Freed without EndHook: hooks left behind would call into unloaded code.
        removeHooks();
    }
    return TRUE;
}

BOOL WINAPI InitHook(HWND barWindow)
{
    if (barWindow == nullptr || !IsWindow(barWindow)) {
        return FALSE;
    }
    removeHooks();
    g_watch.barWindow = barWindow;
    g_watch.state = WatchState {};
    // The toggle is the one state that cannot be seen going by; start from the system's.
    g_watch.state.modifiers.capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    g_watch.keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, keyboardProc, g_watch.module, 0);
    g_watch.mouseHook = SetWindowsHookExW(WH_MOUSE_LL, mouseProc, g_watch.module, 0);
    if (g_watch.keyboardHook == nullptr) {
        removeHooks();
        g_watch.barWindow = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI EndHook(void)
{
    removeHooks();
    g_watch.barWindow = nullptr;
    return TRUE;
}

void WINAPI EnableEnterHook(BOOL enterPasses)
{
    g_watch.options.enterPasses = enterPasses != FALSE;
}

void WINAPI EnableCharHook(BOOL reportChars)
{
    g_watch.options.reportChars = reportChars != FALSE;
}

void WINAPI EnableSelectByFunction(BOOL on)
{
    g_watch.options.selectByFunction = on != FALSE;
}

void WINAPI EnableSelectByArrows(BOOL on)
{
    g_watch.options.selectByArrows = on != FALSE;
}

void WINAPI EnableOtherOption(BOOL on)
{
    if (on != FALSE) {
        beginOwnTyping(g_watch.state, GetTickCount());
    } else {
        endOwnTyping(g_watch.state, g_watch.options);
    }
}

} // extern "C"
