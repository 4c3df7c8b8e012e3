// KeyWatch.dll: the low-level keyboard and mouse hooks that tell TYPLO's bar
// window what is typed in the foreground application, and the seven entry
// points through which the program installs them and sets their switches.
// The system calls a low-level hook on the thread that installed it, and every
// key and click of the desktop waits for that thread's answer: the hooks live
// on a thread of the library's own that runs only its message loop and the
// hook procedures, so a busy program never holds up the user's typing. The
// entry points are called from the program's thread; what both threads touch
// (the switches and the decisions' state) is kept behind one lock.
#include "hookMessages.h"
#include "inputClock.h"
#include "keyRules.h"
#include "keyTranslation.h"
#include "resource.h"

#include <algorithm>
#include <vector>

namespace {

struct Watch
{
    HINSTANCE module = nullptr; // this library
    // The window given to InitHook, which receives every report; set while no hook thread runs.
    HWND barWindow = nullptr;
    HANDLE thread = nullptr; // the hook thread, from InitHook to EndHook
    HANDLE stop = nullptr; // set: the hook thread removes the hooks and ends
    HANDLE wake = nullptr; // set: the program began typing, so the thread's wait has a new end
    HANDLE ready = nullptr; // set by the hook thread once it tried to install the hooks
    bool hooked = false; // the keyboard hook is in place; written by the hook thread before ready
    bool stampsCompare = true; // hook thread only: what alignInputClock said
    bool physicalPixels = false; // hook thread only: it sees the screen in physical pixels
    // Hook thread only, where it could not be made to see physical pixels: the
    // conversion that still works since Windows 8.1, or null for the older one.
    BOOL(WINAPI* toLogicalPoint)(HWND, LPPOINT) = nullptr;
    HHOOK keyboardHook = nullptr; // hook thread only
    HHOOK mouseHook = nullptr; // hook thread only
    SRWLOCK lock = SRWLOCK_INIT; // guards options and state
    WatchOptions options;
    WatchState state;
    // The hook thread's: what it gives back in one SendInput, made once.
    std::vector<HeldEvent> givingBack = std::vector<HeldEvent>(MAX_HELD_EVENTS);
    std::vector<INPUT> inputs = std::vector<INPUT>(MAX_HELD_EVENTS);
};

Watch g_watch; // the library's one watch

// The switches and the decisions' state, held for as long as this lives.
class StateLock
{
public:
    StateLock()
    {
        AcquireSRWLockExclusive(&g_watch.lock);
    }
    ~StateLock()
    {
        ReleaseSRWLockExclusive(&g_watch.lock);
    }
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;
};

void post(const Report& report)
{
    PostMessageW(g_watch.barWindow, report.message, report.wParam, report.lParam);
}

void postAll(const KeyDecision& decision)
{
    for (int i = 0; i < decision.reportCount; ++i) {
        post(decision.reports[i]);
    }
}

// Without the window it reports to, the thread has nothing left to do; it
// ends so that a library freed without EndHook does not stay loaded for ever.
bool barWindowGone()
{
    if (IsWindow(g_watch.barWindow)) {
        return false;
    }
    SetEvent(g_watch.stop);
    return true;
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

// The automatic-insertion prompt is a dialog owned by the bar that shows the word;
// it belongs to the program's thread, not to this one.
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

// What the system can tell about this event; nothing here sends a message, so
// the hook thread never waits for the program's thread. The tick is read under
// the lock, after any EnableOtherOption that came before the decision.
KeyContext askSystem(const KeyEvent& event)
{
    KeyContext context;
    context.barVisible = IsWindowVisible(g_watch.barWindow) != FALSE;
    context.promptOpen = event.down && event.vk == ACCEPT_PROMPT_KEY && autoInsertPromptOpen();
    if (event.down && event.vk >= VK_F1 && event.vk <= VK_F10) {
        context.buttonShown = buttonShown(event.vk - VK_F1);
    }
    return context;
}

LRESULT CALLBACK keyboardProc(int code, WPARAM message, LPARAM data)
{
    if (code == HC_ACTION) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
        KeyEvent event;
        event.vk = key->vkCode;
        event.scan = key->scanCode;
        event.down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
        event.injected = (key->flags & LLKHF_INJECTED) != 0;
        event.extended = (key->flags & LLKHF_EXTENDED) != 0;
        event.extraInfo = key->dwExtraInfo;
        event.timeMs = key->time;

        KeyContext context = askSystem(event);
        if (!context.barVisible && barWindowGone()) {
            return CallNextHookEx(nullptr, code, message, data);
        }
        KeyDecision decision;
        {
            StateLock locked;
            context.nowMs = GetTickCount();
            if (event.down && anyHeld(g_watch.state.modifiers)) {
                context.systemModifiers = systemModifiers();
            }
            if (g_watch.state.pressAwaitsForeground) {
                context.foreground = GetForegroundWindow();
            }
            decision = decideKey(event, g_watch.state, g_watch.options, context, translateKey);
        }
        postAll(decision);
        if (decision.swallow) {
            return 1;
        }
    }
    return CallNextHookEx(nullptr, code, message, data);
}

// Clicks in the program's own windows (the bar's buttons, its prompt and dialogs)
// are choices, not caret moves in the application.
bool inOwnWindow(HWND window)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return window != nullptr && process == GetCurrentProcessId();
}

// A window of the foreground window's thread is the application typed in:
// its own dialogs, menus and child windows move its caret too.
bool inTypedApplication(HWND window, HWND foreground)
{
    if (window == nullptr || foreground == nullptr) {
        return false;
    }
    const HWND top = GetAncestor(window, GA_ROOT);
    return top == foreground
        || GetWindowThreadProcessId(top, nullptr) == GetWindowThreadProcessId(foreground, nullptr);
}

// The hook's point is in physical pixels. Where this thread could not be made
// to see them, the window is found there and the point taken into the
// thread's own pixels, those the virtual screen is measured in as clicks go
// back. Both conversions go by the awareness of the window they are given:
// the bar's, DPI-unaware like this thread, not the clicked window's, which
// for a DPI-aware application would leave the point physical.
HWND windowAtPress(POINT& point)
{
    if (g_watch.physicalPixels) {
        return WindowFromPoint(point);
    }
    HWND window = WindowFromPhysicalPoint(point);
    POINT logical = point;
    const auto toLogical = g_watch.toLogicalPoint;
    if (toLogical != nullptr ? toLogical(g_watch.barWindow, &logical)
                             : PhysicalToLogicalPoint(g_watch.barWindow, &logical)) {
        point = logical;
    }
    return window;
}

// The suggestion button (0 to 9) the bar shows under the pointer, or -1: a
// hidden button lets the bar's empty space be found there instead.
int suggestionButtonAt(HWND window)
{
    if (window == nullptr || GetParent(window) != g_watch.barWindow || !IsWindowVisible(g_watch.barWindow)) {
        return -1;
    }
    const int id = GetDlgCtrlID(window);
    return id >= IDC_BUTTON_FX && id < IDC_BUTTON_FX + 10 ? id - IDC_BUTTON_FX : -1;
}

LRESULT CALLBACK mouseProc(int code, WPARAM message, LPARAM data)
{
    if (code == HC_ACTION && isButtonEvent(message) && !barWindowGone()) {
        const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(data);
        ClickEvent click;
        click.message = message;
        click.point = mouse->pt;
        click.xButton = HIWORD(mouse->mouseData);
        click.injected = (mouse->flags & LLMHF_INJECTED) != 0;
        click.extraInfo = mouse->dwExtraInfo;
        click.timeMs = mouse->time;
        ClickContext context;
        context.stampsCompare = g_watch.stampsCompare;
        HWND window = windowAtPress(click.point);
        context.inOwnWindow = inOwnWindow(window);
        if (context.inOwnWindow && (message == WM_LBUTTONDOWN || message == WM_LBUTTONUP)) {
            context.suggestionButton = suggestionButtonAt(window);
        }
        if (isButtonPress(message)) {
            context.foreground = GetForegroundWindow();
            context.inTypedApplication
                = !context.inOwnWindow && inTypedApplication(window, context.foreground);
        }
        KeyDecision decision;
        {
            StateLock locked;
            context.nowMs = GetTickCount();
            decision = decideClick(click, g_watch.state, g_watch.options, context);
        }
        postAll(decision);
        if (decision.swallow) {
            return 1;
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

// The system calls the hooks while this thread looks at its messages.
bool dispatchMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            return false;
        }
        DispatchMessageW(&message);
    }
    return true;
}

DWORD msUntilOwnTypingEnds()
{
    StateLock locked;
    return msUntilSilenceEnds(g_watch.state, GetTickCount());
}

// The program's own typing that fell silent is over even though no key comes.
void endSilentOwnTyping()
{
    KeyDecision decision;
    {
        StateLock locked;
        const HWND foreground = g_watch.state.pressLooks ? GetForegroundWindow() : nullptr;
        decision = decideSilence(g_watch.state, g_watch.options, GetTickCount(), foreground);
    }
    postAll(decision);
}

// In the hook thread's pixels, as the points of the clicks it holds: physical,
// or, where the thread could not be made aware, the DPI-unaware pixels that
// windowAtPress converts to.
RECT virtualScreen()
{
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    return RECT { left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN),
        top + GetSystemMetrics(SM_CYVIRTUALSCREEN) };
}

// In one call: nothing the user does next comes in between on Windows. The
// screen is asked for only when a click goes back: under Wine that takes a
// millisecond, which every held key would wait for. Returns how many the
// system did not take.
int giveBack(int count)
{
    if (count == 0) {
        return 0;
    }
    const auto first = g_watch.givingBack.begin();
    const bool clicks = std::any_of(first, first + count, [](const HeldEvent& held) { return held.isClick; });
    const RECT screen = clicks ? virtualScreen() : RECT {};
    for (int i = 0; i < count; ++i) {
        g_watch.inputs[static_cast<size_t>(i)]
            = givenBackInput(g_watch.givingBack[static_cast<size_t>(i)], screen);
    }
    const UINT inserted = SendInput(static_cast<UINT>(count), g_watch.inputs.data(), sizeof(INPUT));
    return count - static_cast<int>(std::min<UINT>(inserted, static_cast<UINT>(count)));
}

// The user's keys held while the program typed go back into the input, after
// the program's word. Never from inside the hook procedure: the event it
// decides must reach the application first, and under Wine SendInput calls the
// hook again on this thread, which must not hold the lock then.
void giveBackHeldKeys()
{
    for (;;) {
        int count = 0;
        {
            StateLock locked;
            count = takeEventsToGiveBack(g_watch.state, g_watch.givingBack.data(), GetTickCount());
        }
        if (count == 0) {
            return;
        }
        const int refused = giveBack(count);
        if (refused > 0) {
            StateLock locked;
            forgetRefusedEvents(g_watch.state, refused);
        }
    }
}

void runMessageLoop()
{
    const HANDLE signals[] = { g_watch.stop, g_watch.wake };
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjectsEx(
            2, signals, msUntilOwnTypingEnds(), QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        if (woken == WAIT_OBJECT_0 || woken == WAIT_FAILED || !dispatchMessages()) {
            return;
        }
        endSilentOwnTyping();
        giveBackHeldKeys();
    }
}

// Keys still held as the hooks go reach the application straight away.
void giveBackKeysLeftHeld()
{
    int count = 0;
    {
        StateLock locked;
        count = takeEventsLeftHeld(g_watch.state, g_watch.givingBack.data());
        endOwnTyping(g_watch.state, g_watch.options);
    }
    giveBack(count);
}

// The low-level mouse hook is given physical pixels. Made per-monitor aware,
// this thread finds the window under them and measures the virtual screen in
// the same pixels at any display scale; the program's own threads keep their
// own awareness. Found at run time: older systems lack the call.
bool seePhysicalPixels()
{
    typedef DPI_AWARENESS_CONTEXT(WINAPI * SetAwareness)(DPI_AWARENESS_CONTEXT);
    const auto setAwareness = reinterpret_cast<SetAwareness>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetThreadDpiAwarenessContext")));
    return setAwareness != nullptr
        && (setAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != nullptr
            || setAwareness(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE) != nullptr);
}

// The thread holds its own reference to this library, taken by InitHook, and
// gives it back only as it ends: code that a thread still runs can never be
// unloaded under it. DllMain cannot end the thread instead, since it may not
// wait for a thread while it holds the loader lock.
DWORD WINAPI hookThread(void*)
{
    g_watch.physicalPixels = seePhysicalPixels();
    if (!g_watch.physicalPixels) {
        g_watch.toLogicalPoint = reinterpret_cast<BOOL(WINAPI*)(HWND, LPPOINT)>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"user32.dll"), "PhysicalToLogicalPointForPerMonitorDPI")));
    }
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE); // the queue through which the system calls the hooks
    prepareTranslation();
    g_watch.keyboardHook = SetWindowsHookExW(WH_KEYBOARD_LL, keyboardProc, g_watch.module, 0);
    g_watch.mouseHook = SetWindowsHookExW(WH_MOUSE_LL, mouseProc, g_watch.module, 0);
    // Without the mouse hook, a click elsewhere would no longer end the word.
    g_watch.hooked = g_watch.keyboardHook != nullptr && g_watch.mouseHook != nullptr;
    SetEvent(g_watch.ready);
    if (g_watch.hooked) {
        g_watch.stampsCompare = alignInputClock(g_watch.module);
        runMessageLoop();
    }
    removeHooks();
    giveBackKeysLeftHeld();
    FreeLibraryAndExitThread(g_watch.module, 0);
}

void closeHandle(HANDLE& handle)
{
    if (handle != nullptr) {
        CloseHandle(handle);
        handle = nullptr;
    }
}

void forgetHookThread()
{
    closeHandle(g_watch.thread);
    closeHandle(g_watch.stop);
    closeHandle(g_watch.wake);
    closeHandle(g_watch.ready);
}

// Returns once the hooks are removed and the thread has ended.
void stopHookThread()
{
    if (g_watch.thread == nullptr) {
        return;
    }
    SetEvent(g_watch.stop);
    WaitForSingleObject(g_watch.thread, INFINITE);
    forgetHookThread();
}

// Returns once the hooks are in place, or false.
bool startHookThread()
{
    HMODULE reference = nullptr;
    if (!GetModuleHandleExW(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, reinterpret_cast<LPCWSTR>(&hookThread), &reference)) {
        return false;
    }
    g_watch.hooked = false;
    g_watch.stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    g_watch.wake = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    g_watch.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (g_watch.stop != nullptr && g_watch.wake != nullptr && g_watch.ready != nullptr) {
        g_watch.thread = CreateThread(nullptr, 0, hookThread, nullptr, 0, nullptr);
    }
    if (g_watch.thread == nullptr) {
        forgetHookThread();
        FreeLibrary(reference);
        return false;
    }
    const HANDLE started[] = { g_watch.ready, g_watch.thread };
    WaitForMultipleObjects(2, started, FALSE, INFINITE);
    if (!g_watch.hooked) {
        stopHookThread();
        return false;
    }
    return true;
}

} // namespace

extern "C" {

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    // Unloading cannot find the hooks in place: the hook thread keeps this library loaded.
    if (reason == DLL_PROCESS_ATTACH) {
        g_watch.module = module;
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}

BOOL WINAPI InitHook(HWND barWindow)
{
    if (barWindow == nullptr || !IsWindow(barWindow)) {
        return FALSE;
    }
    stopHookThread();
    g_watch.barWindow = barWindow;
    {
        StateLock locked;
        // From the library's defaults, but for the selection modes, which the
        // program hands over before InitHook.
        WatchOptions defaults;
        defaults.selectByFunction = g_watch.options.selectByFunction;
        defaults.selectByArrows = g_watch.options.selectByArrows;
        g_watch.options = defaults;
        g_watch.state = WatchState {};
        // The toggle is the one state that cannot be seen going by; start from the caller's view of it.
        g_watch.state.modifiers.capsLock = (GetKeyState(VK_CAPITAL) & 1) != 0;
    }
    if (!startHookThread()) {
        g_watch.barWindow = nullptr;
        return FALSE;
    }
    return TRUE;
}

BOOL WINAPI EndHook(void)
{
    stopHookThread();
    g_watch.barWindow = nullptr;
    return TRUE;
}

void WINAPI EnableEnterHook(BOOL enterPasses)
{
    StateLock locked;
    g_watch.options.enterPasses = enterPasses != FALSE;
}

void WINAPI EnableCharHook(BOOL reportChars)
{
    StateLock locked;
    setCharReports(g_watch.state, g_watch.options, reportChars != FALSE);
}

void WINAPI EnableSelectByFunction(BOOL on)
{
    StateLock locked;
    g_watch.options.selectByFunction = on != FALSE;
}

void WINAPI EnableSelectByArrows(BOOL on)
{
    StateLock locked;
    g_watch.options.selectByArrows = on != FALSE;
}

// Made under the lock before the program injects its first key, so the hook
// sees it before that key.
BOOL WINAPI EnableOtherOption(BOOL typing)
{
    bool typeNow = false;
    {
        StateLock locked;
        typeNow = answerOtherOption(g_watch.state, g_watch.options, typing, GetTickCount());
    }
    if (g_watch.wake != nullptr) {
        SetEvent(g_watch.wake);
    }
    return typeNow ? TRUE : FALSE;
}

} // extern "C"
