// KeyWatch.dll loaded by its full path and watching real input: xdotool types
// on the X display that Wine draws on, which Wine's low-level hooks see as
// physical keys; SendInput plays the program's own typing and an on-screen
// keyboard. Two windows of this test stand in for the application being typed
// into and for TYPLO's bar window, and record what each receives.
#include "hookMessages.h"
#include "keyRules.h"
#include "resource.h"

#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Entry
{
    InitHookFn initHook;
    EndHookFn endHook;
    EnableEnterHookFn enableEnterHook;
    EnableCharHookFn enableCharHook;
    EnableSelectByFunctionFn enableSelectByFunction;
    EnableSelectByArrowsFn enableSelectByArrows;
    EnableOtherOptionFn enableOtherOption;
};

struct Recorded
{
    std::wstring bar; // the reports, one word each: "char:a", "reset", "choose:1001", ...
    std::wstring appKeys; // the key presses the application received, as hexadecimal virtual keys
    std::wstring appChars; // the characters the application received
};

HMODULE g_library = nullptr;
Entry g_entry {};
HWND g_app = nullptr;
HWND g_bar = nullptr;
Recorded g_recorded;
// What the stand-in bar types for a keyboard choice, as the program would; empty:
// it turns every choice down, as the program does with one it cannot take.
std::wstring g_choiceTypes;

void note(std::wstring& log, const std::wstring& word)
{
    if (!log.empty()) {
        log += L' ';
    }
    log += word;
}

std::wstring hex(unsigned value)
{
    wchar_t text[16] = {};
    swprintf(text, 16, L"%X", value);
    return text;
}

INPUT unicodeKey(wchar_t unit, bool up, ULONG_PTR extraInfo = 0)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = unit;
    input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
    input.ki.dwExtraInfo = extraInfo;
    return input;
}

INPUT virtualKey(WORD vk, bool up, ULONG_PTR extraInfo = 0)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    input.ki.dwExtraInfo = extraInfo;
    return input;
}

// The program's typing of a chosen word: Backspaces, the rest, then Space, marked as its own.
std::vector<INPUT> ownWord(const std::wstring& rest, int backspaces)
{
    std::vector<INPUT> inputs;
    for (int i = 0; i < backspaces; ++i) {
        inputs.push_back(virtualKey(VK_BACK, false, OWN_KEYSTROKE_MARK));
        inputs.push_back(virtualKey(VK_BACK, true, OWN_KEYSTROKE_MARK));
    }
    for (wchar_t unit : rest) {
        inputs.push_back(unicodeKey(unit, false, OWN_KEYSTROKE_MARK));
        inputs.push_back(unicodeKey(unit, true, OWN_KEYSTROKE_MARK));
    }
    inputs.push_back(virtualKey(VK_SPACE, false, OWN_KEYSTROKE_MARK));
    inputs.push_back(virtualKey(VK_SPACE, true, OWN_KEYSTROKE_MARK));
    return inputs;
}

// The choice's number comes with the report: the program hands it back.
void answerChoice(WORD choice)
{
    if (g_choiceTypes.empty()) {
        g_entry.enableOtherOption(declineChoice(choice));
        return;
    }
    g_entry.enableCharHook(FALSE);
    if (!g_entry.enableOtherOption(typeChosenWord(choice))) {
        return;
    }
    std::vector<INPUT> inputs = ownWord(g_choiceTypes, 0);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// As the program does for an arrow the library kept for the bar: it moves the
// focus, or, with g_focusMoves off, has nothing to move and hands the arrow back.
bool g_focusMoves = true;

void answerFocusKey(WORD key)
{
    if (!g_focusMoves) {
        g_entry.enableOtherOption(declineChoice(key));
    } else if (g_entry.enableOtherOption(beginFocusMove(key))) {
        g_entry.enableOtherOption(endFocusMove(key));
    }
}

LRESULT CALLBACK barProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case MAIN_PM_AFFICHERRECHERCHE:
        switch (wParam) {
        case RESETWORD:
            note(g_recorded.bar, L"reset");
            break;
        case APPENDCHAR:
            note(g_recorded.bar, std::wstring(L"char:") + static_cast<wchar_t>(lParam & 0xFFFF));
            break;
        case DELETELASTCHAR:
            note(g_recorded.bar, L"delete");
            break;
        case FOCUS_UP:
            note(g_recorded.bar, L"up");
            answerFocusKey(LOWORD(lParam));
            break;
        case FOCUS_DOWN:
            note(g_recorded.bar, L"down");
            answerFocusKey(LOWORD(lParam));
            break;
        case VALIDATE_FOCUS:
            note(g_recorded.bar, L"validate");
            answerChoice(LOWORD(lParam));
            break;
        default:
            note(g_recorded.bar, L"code:" + hex(static_cast<unsigned>(wParam)));
        }
        return 0;
    case MAIN_PM_AUTOINSERT:
        note(g_recorded.bar, L"insert:" + hex(static_cast<unsigned>(wParam)));
        return 0;
    case WM_COMMAND:
        note(g_recorded.bar,
            L"choose:" + std::to_wstring(LOWORD(wParam)) + L"/" + hex(static_cast<unsigned>(lParam)));
        answerChoice(HIWORD(wParam));
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

LRESULT CALLBACK appProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if ((lParam & (1 << 30)) == 0) { // first press, not a repeat
            note(g_recorded.appKeys, hex(static_cast<unsigned>(wParam)));
        }
        return 0;
    case WM_CHAR:
        g_recorded.appChars += static_cast<wchar_t>(wParam);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void pumpFor(DWORD milliseconds)
{
    DWORD start = GetTickCount();
    while (GetTickCount() - start < milliseconds) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Lets the last events and reports arrive: until nothing new is recorded for 300 ms.
void settle()
{
    size_t seen = static_cast<size_t>(-1);
    for (int round = 0; round < 30; ++round) {
        pumpFor(150);
        size_t now = g_recorded.bar.size() + g_recorded.appKeys.size() + g_recorded.appChars.size();
        if (now == seen && round >= 2) {
            return;
        }
        seen = now;
    }
}

// Wine's own conversions between its drive letters and the Unix file system.
std::string unixPath(const std::wstring& windowsPath)
{
    typedef char*(CDECL * ToUnix)(LPCWSTR);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
    if (toUnix == nullptr) {
        return {};
    }
    char* path = toUnix(windowsPath.c_str());
    std::string result = path != nullptr ? path : "";
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

std::wstring windowsPath(const char* unix)
{
    typedef WCHAR*(CDECL * ToDos)(LPCSTR);
    auto toDos = reinterpret_cast<ToDos>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32"), "wine_get_dos_file_name")));
    if (toDos == nullptr) {
        return {};
    }
    WCHAR* path = toDos(unix);
    std::wstring result = path != nullptr ? path : L"";
    HeapFree(GetProcessHeap(), 0, path);
    return result;
}

std::wstring widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Starts xdotool with the given arguments (plain ASCII) on this display. Wine
// gives no waitable handle for a Unix process: the file doneFile says it has ended.
::testing::AssertionResult startXdotool(const std::string& arguments, std::wstring& doneFile)
{
    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    doneFile = std::wstring(folder) + L"\\xdotool.done";
    DeleteFileW(doneFile.c_str());
    std::string doneUnix = unixPath(doneFile);
    if (doneUnix.empty()) {
        return ::testing::AssertionFailure() << "not running under Wine";
    }
    std::wstring command
        = L"/bin/sh -c \"xdotool " + widen(arguments) + L"; echo $? > '" + widen(doneUnix) + L"'\"";
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    std::vector<wchar_t> line(command.begin(), command.end());
    line.push_back(0);
    if (!CreateProcessW(
            nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        return ::testing::AssertionFailure() << "cannot start xdotool: error " << GetLastError();
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ::testing::AssertionSuccess();
}

// Pumps messages until xdotool has ended, so that the windows answer, then lets
// the last reports arrive.
::testing::AssertionResult finishXdotool(const std::wstring& doneFile)
{
    DWORD start = GetTickCount();
    while (GetFileAttributesW(doneFile.c_str()) == INVALID_FILE_ATTRIBUTES) {
        if (GetTickCount() - start > 15000) {
            return ::testing::AssertionFailure() << "xdotool did not finish";
        }
        pumpFor(20);
    }
    settle();
    DeleteFileW(doneFile.c_str());
    return ::testing::AssertionSuccess();
}

// Runs xdotool with the given arguments with the application window in front.
::testing::AssertionResult xdotool(const std::string& arguments)
{
    SetForegroundWindow(g_app);
    SetFocus(g_app);
    pumpFor(100);
    std::wstring doneFile;
    ::testing::AssertionResult started = startXdotool(arguments, doneFile);
    return started ? finishXdotool(doneFile) : started;
}

// Types keys (xdotool key names) into the application window. Without a window
// manager, X gives the keyboard to the window under the pointer.
::testing::AssertionResult typeKeys(const std::string& keys)
{
    RECT area {};
    GetWindowRect(g_app, &area);
    return xdotool("mousemove " + std::to_string((area.left + area.right) / 2) + " "
        + std::to_string((area.top + area.bottom) / 2) + " key --delay 30 " + keys);
}

// Wine's notepad, another process, as the application typed into.
struct Notepad
{
    PROCESS_INFORMATION process {};
    HWND window = nullptr;
    HWND edit = nullptr;

    bool start()
    {
        STARTUPINFOW startup {};
        startup.cb = sizeof startup;
        wchar_t command[] = L"notepad.exe";
        if (!CreateProcessW(
                nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
            return false;
        }
        CloseHandle(process.hThread);
        for (int i = 0; i < 500 && edit == nullptr; ++i) {
            pumpFor(20);
            window = FindWindowW(L"Notepad", nullptr);
            edit = window != nullptr ? FindWindowExW(window, nullptr, L"Edit", nullptr) : nullptr;
        }
        return edit != nullptr;
    }

    ~Notepad()
    {
        if (process.hProcess != nullptr) {
            TerminateProcess(process.hProcess, 0);
            WaitForSingleObject(process.hProcess, 5000);
            CloseHandle(process.hProcess);
        }
    }

    // Asks notepad itself, so it works from any thread of this program.
    std::wstring text() const
    {
        wchar_t buffer[256] = {};
        DWORD_PTR copied = 0;
        SendMessageTimeoutW(
            edit, WM_GETTEXT, 256, reinterpret_cast<LPARAM>(buffer), SMTO_NORMAL, 1000, &copied);
        return buffer;
    }

    std::string middle() const
    {
        RECT area {};
        GetWindowRect(window, &area);
        return std::to_string((area.left + area.right) / 2) + " "
            + std::to_string((area.top + area.bottom) / 2);
    }
};

void sendInputs(std::vector<INPUT> inputs)
{
    SetForegroundWindow(g_app);
    SetFocus(g_app);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    settle();
}

HWND makeWindow(const wchar_t* className, WNDPROC procedure, const wchar_t* title, DWORD style, DWORD exStyle,
    int x, HWND owner)
{
    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = className;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    RegisterClassW(&windowClass);
    return CreateWindowExW(exStyle, className, title, style, x, 50, 300, 200, owner, nullptr,
        GetModuleHandleW(nullptr), nullptr);
}

template <typename F> bool resolve(F& function, const char* name)
{
    function = reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(g_library, name)));
    return function != nullptr;
}

void showBar(bool visible)
{
    ShowWindow(g_bar, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    pumpFor(200);
}

class HookProbe : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::wstring path = windowsPath(KEYWATCH_DLL);
        g_library = LoadLibraryW(path.c_str());
        ASSERT_NE(g_library, nullptr) << "cannot load " << KEYWATCH_DLL;
        ASSERT_TRUE(resolve(g_entry.initHook, "InitHook") && resolve(g_entry.endHook, "EndHook")
            && resolve(g_entry.enableEnterHook, "EnableEnterHook")
            && resolve(g_entry.enableCharHook, "EnableCharHook")
            && resolve(g_entry.enableSelectByFunction, "EnableSelectByFunction")
            && resolve(g_entry.enableSelectByArrows, "EnableSelectByArrows")
            && resolve(g_entry.enableOtherOption, "EnableOtherOption"));

        g_app = makeWindow(L"KeyWatchProbeApp", appProc, L"KeyWatch probe application",
            WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 50, nullptr);
        g_bar = makeWindow(L"KeyWatchProbeBar", barProc, L"TYPLO", WS_POPUP | WS_BORDER,
            WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, 700, nullptr);
        ASSERT_NE(g_app, nullptr);
        ASSERT_NE(g_bar, nullptr);
        ASSERT_TRUE(g_entry.initHook(g_bar));
        pumpFor(500);
    }

    static void TearDownTestSuite()
    {
        if (g_entry.endHook != nullptr) {
            g_entry.endHook();
        }
        DestroyWindow(g_bar);
        DestroyWindow(g_app);
        FreeLibrary(g_library);
    }

    void SetUp() override
    {
        showBar(false);
        g_recorded = Recorded {};
        g_choiceTypes.clear();
    }
};

} // namespace

TEST_F(HookProbe, LettersWithShiftSeparatorAndBackspace)
{
    ASSERT_TRUE(typeKeys("shift+h i comma BackSpace space"));
    EXPECT_EQ(g_recorded.bar, L"char:H char:i char:, delete char: ");
    EXPECT_EQ(g_recorded.appChars, L"Hi,\b ");
}

TEST_F(HookProbe, CaretKeysAndClicksElsewhereEndTheWord)
{
    ASSERT_TRUE(typeKeys("a Home b Tab c Escape d Left"));
    EXPECT_EQ(g_recorded.bar, L"char:a reset char:b reset char:c reset char:d reset");
    EXPECT_EQ(g_recorded.appKeys, L"41 24 42 9 43 1B 44 25");

    // A click in another application's window moves its caret.
    {
        Notepad notepad;
        ASSERT_TRUE(notepad.start()) << "notepad did not open its window";
        g_recorded = Recorded {};
        ASSERT_TRUE(xdotool("mousemove " + notepad.middle() + " click 1"));
        EXPECT_EQ(g_recorded.bar, L"reset");
    }

    // A click in the program's own windows is a choice, not a caret move.
    g_recorded = Recorded {};
    RECT area {};
    GetWindowRect(g_app, &area);
    ASSERT_TRUE(xdotool(
        "mousemove " + std::to_string(area.left + 150) + " " + std::to_string(area.top + 100) + " click 1"));
    EXPECT_EQ(g_recorded.bar, L"");
}

TEST_F(HookProbe, FunctionKeysChooseOnlyWhileTheBarShows)
{
    ASSERT_TRUE(typeKeys("F1"));
    EXPECT_EQ(g_recorded.bar, L"");
    EXPECT_EQ(g_recorded.appKeys, L"70");

    showBar(true);
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("F1 F10"));
    EXPECT_EQ(g_recorded.bar, L"choose:1001/A1 choose:1010/A1");
    EXPECT_EQ(g_recorded.appKeys, L"");

    // Three suggestions shown: F4 belongs to the application.
    HWND buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | (i == 0 ? WS_VISIBLE : 0), 0, 20 * i, 100,
            20, g_bar, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_BUTTON_F3 + i)),
            GetModuleHandleW(nullptr), nullptr);
    }
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("F3 F4"));
    DestroyWindow(buttons[0]);
    DestroyWindow(buttons[1]);
    EXPECT_EQ(g_recorded.bar, L"choose:1003/A1");
    EXPECT_EQ(g_recorded.appKeys, L"73");

    g_entry.enableSelectByFunction(FALSE);
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("F2"));
    g_entry.enableSelectByFunction(TRUE);
    EXPECT_EQ(g_recorded.bar, L"");
    EXPECT_EQ(g_recorded.appKeys, L"71");
}

TEST_F(HookProbe, ArrowsAndEnterInEachMode)
{
    showBar(true);
    ASSERT_TRUE(typeKeys("Down Down Up Return"));
    EXPECT_EQ(g_recorded.bar, L"down down up reset");
    EXPECT_EQ(g_recorded.appKeys, L"D");

    // The bar moves nothing: the arrows reach the application, each in its place.
    g_focusMoves = false;
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("Down a Up"));
    g_focusMoves = true;
    EXPECT_EQ(g_recorded.bar, L"down reset char:a up reset");
    EXPECT_EQ(g_recorded.appKeys, L"28 41 26");

    g_entry.enableEnterHook(FALSE); // a suggestion holds the focus
    g_choiceTypes = L"ur";
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("Return"));
    g_choiceTypes.clear();
    EXPECT_EQ(g_recorded.bar, L"validate reset");
    EXPECT_EQ(g_recorded.appKeys, L"E7 E7 20") << "chosen, the word is typed instead of Enter";
    EXPECT_EQ(g_recorded.appChars, L"ur ");

    // A validation the bar turns down (the word changed meanwhile) gives the Enter back.
    g_entry.enableEnterHook(FALSE);
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("Return"));
    EXPECT_EQ(g_recorded.bar, L"validate reset");
    EXPECT_EQ(g_recorded.appKeys, L"D");

    g_entry.enableEnterHook(TRUE);
    g_entry.enableSelectByArrows(FALSE);
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("Down Return"));
    g_entry.enableSelectByArrows(TRUE);
    EXPECT_EQ(g_recorded.bar, L"reset reset");
    EXPECT_EQ(g_recorded.appKeys, L"28 D");

    showBar(false);
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("Up"));
    EXPECT_EQ(g_recorded.bar, L"reset");
    EXPECT_EQ(g_recorded.appKeys, L"26");
}

TEST_F(HookProbe, AcceptKeyAnswersTheOpenPrompt)
{
    HWND prompt = makeWindow(
        L"KeyWatchProbePrompt", DefWindowProcW, L"TYPLO", WS_POPUP | WS_BORDER, WS_EX_NOACTIVATE, 400, g_bar);
    CreateWindowExW(0, L"STATIC", L"bonjour", WS_CHILD | WS_VISIBLE, 5, 5, 100, 20, prompt,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_INSERT_WORD)), GetModuleHandleW(nullptr), nullptr);
    ShowWindow(prompt, SW_SHOWNOACTIVATE);
    pumpFor(200);
    ASSERT_TRUE(typeKeys("F12"));
    EXPECT_EQ(g_recorded.bar, L"insert:4");
    EXPECT_EQ(g_recorded.appKeys, L"");

    DestroyWindow(prompt);
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("F12"));
    EXPECT_EQ(g_recorded.bar, L"");
    EXPECT_EQ(g_recorded.appKeys, L"7B");
}

TEST_F(HookProbe, CharacterReportsSwitchOffAndOn)
{
    g_entry.enableCharHook(FALSE);
    ASSERT_TRUE(typeKeys("a b"));
    g_entry.enableCharHook(TRUE);
    EXPECT_EQ(g_recorded.bar, L"");
    EXPECT_EQ(g_recorded.appChars, L"ab");

    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("c"));
    EXPECT_EQ(g_recorded.bar, L"char:c");
}

TEST_F(HookProbe, OwnTypingIsSilentInjectedTypingIsNot)
{
    // An on-screen keyboard types by injecting Unicode keystrokes.
    sendInputs({ unicodeKey(L'x', false), unicodeKey(L'x', true) });
    EXPECT_EQ(g_recorded.bar, L"char:x");

    // The program types a chosen word as TYPLO does, its keystrokes marked; an
    // on-screen keyboard's keys sent meanwhile follow the word.
    g_recorded = Recorded {};
    g_entry.enableCharHook(FALSE);
    g_entry.enableOtherOption(TRUE);
    std::vector<INPUT> word = ownWord(L"y z", 1);
    word.insert(word.begin() + 4, { unicodeKey(L'q', false), unicodeKey(L'q', true) });
    sendInputs(word);
    EXPECT_EQ(g_recorded.appChars, L"\by z q");
    // The release of its final Space ends the program's word, and reports resume by themselves.
    EXPECT_EQ(g_recorded.bar, L"reset char:q");
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("r"));
    sendInputs({ unicodeKey(L'w', false), unicodeKey(L'w', true) });
    EXPECT_EQ(g_recorded.bar, L"char:r char:w");
}

// Keys typed at once after a choice reach the application after the word the
// program types for it, and the bar follows them as typing.
TEST_F(HookProbe, KeysTypedRightAfterAChoiceFollowTheWord)
{
    Notepad notepad;
    ASSERT_TRUE(notepad.start()) << "notepad did not open its window";
    showBar(true);
    g_choiceTypes = L"jour";
    SetForegroundWindow(notepad.window);
    pumpFor(300);
    std::wstring doneFile;
    ASSERT_TRUE(startXdotool("mousemove " + notepad.middle() + " type --delay 40 bon", doneFile));
    ASSERT_TRUE(finishXdotool(doneFile));
    g_recorded = Recorded {};
    ASSERT_TRUE(startXdotool("key --delay 8 F1 m a i", doneFile));
    ASSERT_TRUE(finishXdotool(doneFile));
    EXPECT_EQ(notepad.text(), L"bonjour mai");
    EXPECT_EQ(g_recorded.bar, L"choose:1001/A1 reset char:m char:a char:i");
}

// No key needed: the library's own thread ends a typing that fell silent.
TEST_F(HookProbe, TheProgramsTypingThatFallsSilentEndsByItself)
{
    g_entry.enableCharHook(FALSE);
    g_entry.enableOtherOption(TRUE);
    pumpFor(OWN_WORD_BACKSTOP_MS + 700);
    EXPECT_EQ(g_recorded.bar, L"reset");
    ASSERT_TRUE(typeKeys("q"));
    EXPECT_EQ(g_recorded.bar, L"reset char:q");
}

// The toggle is followed from the keys, and InitHook takes it from the caller's thread.
TEST_F(HookProbe, CapsLockTypesCapitals)
{
    ASSERT_TRUE(typeKeys("Caps_Lock a shift+b Caps_Lock c"));
    EXPECT_EQ(g_recorded.appChars, L"Abc");
    EXPECT_EQ(g_recorded.bar, L"char:A char:b char:c");

    ASSERT_TRUE(typeKeys("Caps_Lock"));
    g_entry.endHook();
    ASSERT_TRUE(g_entry.initHook(g_bar));
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("d Caps_Lock e"));
    EXPECT_EQ(g_recorded.appChars, L"De");
    EXPECT_EQ(g_recorded.bar, L"char:D char:e");
}

// Whatever the last watch was doing when it ended, a new one starts from the
// library's defaults; only the selection modes stay as the program set them.
TEST_F(HookProbe, InitHookAfterEndHookInTheMiddleOfAWordStartsAfresh)
{
    showBar(true);
    g_entry.enableEnterHook(FALSE);
    g_entry.enableSelectByFunction(FALSE);
    g_entry.enableCharHook(FALSE);
    g_entry.enableOtherOption(TYPE_CLICKED_WORD);
    EXPECT_TRUE(g_entry.endHook());
    ASSERT_TRUE(g_entry.initHook(g_bar));
    pumpFor(200);
    ASSERT_TRUE(typeKeys("q Return F1"));
    g_entry.enableSelectByFunction(TRUE);
    EXPECT_EQ(g_recorded.bar, L"char:q reset");
    EXPECT_EQ(g_recorded.appKeys, L"51 D 70");
}

TEST_F(HookProbe, InitHookTwiceAndEndHookAloneAreHarmless)
{
    EXPECT_TRUE(g_entry.endHook());
    EXPECT_TRUE(g_entry.endHook());
    ASSERT_TRUE(typeKeys("a"));
    EXPECT_EQ(g_recorded.bar, L"");
    EXPECT_EQ(g_recorded.appChars, L"a");

    EXPECT_FALSE(g_entry.initHook(nullptr));
    ASSERT_TRUE(g_entry.initHook(g_bar));
    ASSERT_TRUE(g_entry.initHook(g_bar));
    g_recorded = Recorded {};
    ASSERT_TRUE(typeKeys("b"));
    EXPECT_EQ(g_recorded.bar, L"char:b"); // one watch, not two
}

// What the user types never waits for the program's thread: this thread, which
// owns the window the reports go to, neither pumps nor answers for three seconds.
TEST_F(HookProbe, TypingGoesOnWhileTheProgramsThreadIsBusy)
{
    Notepad notepad;
    ASSERT_TRUE(notepad.start()) << "notepad did not open its window";
    SetForegroundWindow(notepad.window);
    pumpFor(300);
    const std::wstring sentence = L"le chat dort ici";
    std::wstring doneFile;
    ASSERT_TRUE(startXdotool("mousemove " + notepad.middle() + " type --delay 40 '"
            + std::string(sentence.begin(), sentence.end()) + "'",
        doneFile));

    struct Watcher
    {
        const Notepad* notepad;
        std::wstring sentence;
        DWORD start;
        DWORD heldAfter = 0; // ms from the start until notepad held the sentence; 0: never
    } watcher { &notepad, sentence, GetTickCount() };
    auto watch = [](void* data) -> DWORD {
        auto* w = static_cast<Watcher*>(data);
        while (GetTickCount() - w->start < 2900) {
            if (w->notepad->text() == w->sentence) {
                w->heldAfter = GetTickCount() - w->start;
                return 0;
            }
            Sleep(20);
        }
        return 0;
    };
    HANDLE watching = CreateThread(nullptr, 0, watch, &watcher, 0, nullptr);
    ASSERT_NE(watching, nullptr);
    Sleep(3000);
    const DWORD blocked = GetTickCount() - watcher.start;
    WaitForSingleObject(watching, 5000);
    CloseHandle(watching);
    EXPECT_GT(watcher.heldAfter, 0u) << "notepad holds ["
                                     << std::string(notepad.text().begin(), notepad.text().end()) << "]";
    EXPECT_LT(watcher.heldAfter, blocked);

    ASSERT_TRUE(finishXdotool(doneFile));
    std::wstring expected;
    for (wchar_t unit : sentence) {
        note(expected, std::wstring(L"char:") + unit);
    }
    EXPECT_EQ(g_recorded.bar, expected);
}

// xdotool lends a spare key code to each dead key, which Wine takes as a real
// dead key: the application must still compose. Wine's X input method composes
// the accent with the next key and hands the application the result as a key
// without a code (VK_NONAME), whose character only the focused window's own
// thread can look up; the hooks, on a thread of their own, see no character for
// it, as they never could in another application. What follows the composed
// characters is reported as usual. (The decisions' table tests dead keys as
// Windows sends them.)
TEST_F(HookProbe, DeadKeysStillComposeInTheApplication)
{
    ASSERT_TRUE(typeKeys("space dead_circumflex e dead_diaeresis shift+u dead_circumflex space a"));
    EXPECT_EQ(g_recorded.appChars, L" \u00EA\u00DC^a");
    EXPECT_EQ(g_recorded.bar, L"char:  char:a");
}

namespace {

typedef DPI_AWARENESS_CONTEXT(WINAPI* ThreadAwarenessFn)();
typedef DPI_AWARENESS(WINAPI* AwarenessOfFn)(DPI_AWARENESS_CONTEXT);
ThreadAwarenessFn g_threadAwareness = nullptr;
AwarenessOfFn g_awarenessOf = nullptr;
DPI_AWARENESS g_hookThreadAwareness = DPI_AWARENESS_INVALID; // as the hook thread itself tells it

std::vector<DWORD> threadsOfThisProcess()
{
    std::vector<DWORD> threads;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry {};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) {
            threads.push_back(entry.th32ThreadID);
        }
    }
    CloseHandle(snapshot);
    std::sort(threads.begin(), threads.end());
    return threads;
}

// Runs on the thread whose queue it watches.
LRESULT CALLBACK lookAtAwareness(int code, WPARAM removed, LPARAM message)
{
    if (code == HC_ACTION) {
        g_hookThreadAwareness = g_awarenessOf(g_threadAwareness());
    }
    return CallNextHookEx(nullptr, code, removed, message);
}

} // namespace

// The low-level mouse hook gets physical pixels: the library's thread sees the
// screen in them, per-monitor aware, so that the window found under a press
// and the virtual screen a held click goes back to agree with the point at
// any display scale; the caller's thread (the program's, this test's) keeps
// its own awareness. Told by the hook thread itself, through a hook on its
// message queue. (Wine 8 makes every process per-monitor aware: there the
// library's own call changes nothing to be seen.)
TEST_F(HookProbe, TheHookThreadSeesThePointersPhysicalPixels)
{
    HMODULE user32 = GetModuleHandleW(L"user32.dll");
    g_threadAwareness = reinterpret_cast<ThreadAwarenessFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetThreadDpiAwarenessContext")));
    g_awarenessOf = reinterpret_cast<AwarenessOfFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    if (g_threadAwareness == nullptr || g_awarenessOf == nullptr) {
        GTEST_SKIP() << "this system has no DPI awareness per thread";
    }
    const DPI_AWARENESS callers = g_awarenessOf(g_threadAwareness());

    g_entry.endHook();
    const std::vector<DWORD> before = threadsOfThisProcess();
    ASSERT_TRUE(g_entry.initHook(g_bar));
    const std::vector<DWORD> after = threadsOfThisProcess();
    std::vector<DWORD> started;
    std::set_difference(
        after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(started));
    ASSERT_EQ(started.size(), 1u) << "InitHook starts one thread";

    g_hookThreadAwareness = DPI_AWARENESS_INVALID;
    HHOOK look = SetWindowsHookExW(WH_GETMESSAGE, lookAtAwareness, nullptr, started[0]);
    ASSERT_NE(look, nullptr);
    for (int i = 0; i < 100 && g_hookThreadAwareness == DPI_AWARENESS_INVALID; ++i) {
        PostThreadMessageW(started[0], WM_NULL, 0, 0);
        pumpFor(20);
    }
    UnhookWindowsHookEx(look);
    EXPECT_EQ(g_hookThreadAwareness, DPI_AWARENESS_PER_MONITOR_AWARE);
    EXPECT_EQ(g_awarenessOf(g_threadAwareness()), callers) << "the caller's thread";
}
