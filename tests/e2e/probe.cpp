// The end-to-end tests' eyes and hands inside Wine: reads what notepad holds,
// tells which TYPLO windows show, and sends the bar window what the shell
// would send it.
//   probe notepad-text       notepad's text, UTF-8, between brackets
//   probe bar-visible        1 when the suggestion bar shows, else 0; exit 2 before it exists
//   probe prompt-visible     1 when the automatic-insertion prompt shows, else 0
//   probe watch-prompt       watches until the automatic-insertion prompt has shown and gone
//                            (20 s at most): prints 1 once it watches, then the class name
//                            of each window that held the foreground meanwhile, between
//                            brackets, at each change; exit 2 when no prompt showed
//   probe type-units TEXT... types each UTF-16 unit of TEXT as an on-screen keyboard does:
//                            a Unicode key down and up, 50 ms apart; an argument U+XXXX
//                            is that one unit
//   probe window-text TITLE  the text of the top-level dialog box titled TITLE
//   probe close-box TITLE    answers OK in the dialog box titled TITLE
//   probe tray-right-click   the tray icon's right-button message to the bar window
//   probe end-session        the log-off messages to the bar window
//   probe focus-notepad      brings notepad to the foreground
//   probe bar-buttons        how many suggestion buttons the bar shows
//   probe window-visible TITLE  1 when the dialog titled TITLE shows, 0 when hidden; exit 2 when none
//   probe window-rect TITLE  the screen rectangle of the dialog titled TITLE: left top right bottom
//   probe control-rect TITLE ID [ALSO]   the screen rectangle of control ID of
//                            the dialog titled TITLE that holds it (and control
//                            ALSO, where two dialogs share a title)
//   probe control-text TITLE ID [ALSO]   the text of that control, between brackets
//   probe first-row TITLE ID "x y", a point in the first row of that list view
//   probe voice-class        the voice class's server and threading model, one a line
//   probe set-voice-class SERVER THREADING LOG   registers the voice class's server; an empty LOG
//                            removes the test voice's log value
//   probe hold-file PATH     holds PATH open, shared with nobody, as an editor
//                            might, until TYPLO's bar window exists (60 s at
//                            most); prints 1 once it holds the file
//   probe foreground         the class name of the foreground window, between brackets
//   probe edit-rect          the screen rectangle of notepad's text: left top right bottom
//   probe pause-program MS   stops TYPLO's thread (the bar window's) for MS milliseconds, as a
//                            busy or paged-out program would be; prints 1 once it is stopped
//                            and 0 once it runs again. KeyWatch.dll's own thread runs on.
//   probe pause-inside-word MS   the same, from the first keystroke of the next word TYPLO
//                            types: prints 1 once it watches, then 0 once TYPLO runs again
// Exit code 0 on success, 2 when a window is missing.
#include "hookMessages.h"
#include "uiText.h"
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

constexpr wchar_t dialogClass[] = L"#32770";

HWND notepadEdit() {
  HWND notepad = FindWindowW(L"Notepad", nullptr);
  return notepad ? FindWindowExW(notepad, nullptr, L"Edit", nullptr) : nullptr;
}

HWND barWindow() { return FindWindowW(dialogClass, L"TYPLO"); }


std::wstring windowText(HWND window) {
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const LRESULT copied =
      SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(length + 1),
                   reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(copied));
  return text;
}

// A message box keeps its text in a static control; every child text is
// printed.
BOOL CALLBACK appendChildText(HWND child, LPARAM collected) {
  std::wstring &texts = *reinterpret_cast<std::wstring *>(collected);
  texts += windowText(child);
  texts += L'\n';
  return TRUE;
}

struct DialogSearch {
  const wchar_t *title;
  int control;
  int also;
  HWND found;
};

// Dialogs may share a title (the new-dictionary dialog and its name prompt):
// the control tells them apart.
BOOL CALLBACK findDialogWithControl(HWND window, LPARAM search) {
  auto &s = *reinterpret_cast<DialogSearch *>(search);
  wchar_t className[32] = {};
  GetClassNameW(window, className, 32);
  if (std::wstring(className) == dialogClass && windowText(window) == s.title && GetDlgItem(window, s.control) &&
      (s.also == 0 || GetDlgItem(window, s.also))) {
    s.found = GetDlgItem(window, s.control);
    return FALSE;
  }
  return TRUE;
}

HWND dialogControl(const wchar_t *title, const wchar_t *id,
                   const wchar_t *also) {
  DialogSearch search{title, _wtoi(id), also ? _wtoi(also) : 0, nullptr};
  EnumWindows(findDialogWithControl, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

int printPoint(LONG x, LONG y) {
  std::printf("%ld %ld\n", static_cast<long>(x), static_cast<long>(y));
  return 0;
}

// A few pixels below the list's header, in the word column.
int printFirstRow(HWND list) {
  RECT box{};
  GetWindowRect(list, &box);
  RECT header{};
  HWND heading = FindWindowExW(list, nullptr, L"SysHeader32", nullptr);
  if (heading)
    GetWindowRect(heading, &header);
  return printPoint(box.left + 40, (heading ? header.bottom : box.top) + 7);
}

int printVisible(HWND window) {
  std::printf("%d\n", window && IsWindowVisible(window) ? 1 : 0);
  return 0;
}

int printRect(HWND window) {
  RECT rect{};
  if (!window || !GetWindowRect(window, &rect))
    return 2;
  std::printf("%ld %ld %ld %ld\n", rect.left, rect.top, rect.right, rect.bottom);
  return 0;
}

int printText(const std::wstring &text) {
  std::printf("[%s]\n", toUtf8(text).c_str());
  return 0;
}

HWND promptWindow()
{
    return FindWindowW(dialogClass, L"Insertion automatique");
}

// Polled every millisecond: a window that holds the foreground for a moment as
// the prompt opens shows too.
int watchPrompt()
{
    std::printf("1\n");
    std::fflush(stdout);
    bool shown = false;
    bool first = true;
    HWND last = nullptr;
    for (const DWORD start = GetTickCount(); GetTickCount() - start < 20000; Sleep(1)) {
        HWND foreground = GetForegroundWindow();
        if (first || foreground != last) {
            wchar_t name[256] = {};
            if (foreground)
                GetClassNameW(foreground, name, 256);
            printText(name);
            std::fflush(stdout);
            first = false;
            last = foreground;
        }
        if (IsWindowVisible(promptWindow()))
            shown = true;
        else if (shown)
            return 0;
    }
    return shown ? 0 : 2;
}

int typeUnits(int count, wchar_t** arguments)
{
    std::wstring units;
    for (int i = 0; i < count; ++i) {
        const std::wstring argument = arguments[i];
        if (argument.size() == 6 && argument.compare(0, 2, L"U+") == 0)
            units += static_cast<wchar_t>(std::wcstoul(argument.c_str() + 2, nullptr, 16));
        else
            units += argument;
    }
    for (wchar_t unit : units) {
        INPUT keys[2] = {};
        for (INPUT& key : keys) {
            key.type = INPUT_KEYBOARD;
            key.ki.wScan = unit;
            key.ki.dwFlags = KEYEVENTF_UNICODE;
        }
        keys[1].ki.dwFlags |= KEYEVENTF_KEYUP;
        if (SendInput(2, keys, sizeof(INPUT)) != 2)
            return 2;
        Sleep(50);
    }
    return 0;
}

constexpr wchar_t voiceClassKey[] =
    L"SOFTWARE\\Classes\\CLSID\\{96749377-3391-11D2-9EE3-00C04F797396}";
constexpr wchar_t voiceServerKey[] =
    L"SOFTWARE\\Classes\\CLSID\\{96749377-3391-11D2-9EE3-00C04F797396}"
    L"\\InprocServer32";
constexpr wchar_t testVoiceLogValue[] = L"TyploTestVoiceLog";

std::wstring registryText(const wchar_t *key, const wchar_t *value) {
  wchar_t text[MAX_PATH] = {};
  DWORD bytes = sizeof text - sizeof(wchar_t);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, key, value, RRF_RT_REG_SZ, nullptr,
                   text, &bytes) != ERROR_SUCCESS)
    return L"";
  return text;
}

bool setRegistryText(const wchar_t *key, const wchar_t *value,
                     const std::wstring &text) {
  if (text.empty())
    return RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key, value) == ERROR_SUCCESS;
  return RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, value, REG_SZ, text.c_str(),
                         static_cast<DWORD>((text.size() + 1) *
                                            sizeof(wchar_t))) == ERROR_SUCCESS;
}

int countBarButtons(HWND bar) {
  int shown = 0;
  for (int id = 1001; id <= 1010; ++id)
    shown += IsWindowVisible(GetDlgItem(bar, id)) ? 1 : 0;
  std::printf("%d\n", shown);
  return 0;
}

// The thread that owns the bar window runs everything of TYPLO but the hooks.
int pauseProgram(HWND bar, DWORD milliseconds) {
  const DWORD threadId = GetWindowThreadProcessId(bar, nullptr);
  HANDLE thread = OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId);
  if (!thread)
    return 2;
  if (SuspendThread(thread) == static_cast<DWORD>(-1)) {
    CloseHandle(thread);
    return 2;
  }
  std::printf("1\n");
  std::fflush(stdout);
  Sleep(milliseconds);
  ResumeThread(thread);
  CloseHandle(thread);
  std::printf("0\n");
  return 0;
}

HANDLE wordTypist = nullptr;
bool wordBegun = false;

// Called before KeyWatch.dll's hook, which it hands the keystroke to before it
// returns: once the first keystroke of TYPLO's word has gone by, TYPLO's
// thread is stopped, outside any hook, while it sends the rest.
LRESULT CALLBACK noteOwnKeystroke(int code, WPARAM message, LPARAM data) {
  const auto *key = reinterpret_cast<const KBDLLHOOKSTRUCT *>(data);
  const LRESULT result = CallNextHookEx(nullptr, code, message, data);
  if (code == HC_ACTION && key->dwExtraInfo == OWN_KEYSTROKE_MARK)
    wordBegun = true;
  return result;
}

// Hooks are called through this thread's messages.
void pumpUntil(DWORD deadline, const bool *done) {
  while (static_cast<LONG>(GetTickCount() - deadline) < 0 &&
         !(done && *done)) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageW(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  }
}

int pauseInsideWord(HWND bar, DWORD milliseconds) {
  wordTypist = OpenThread(THREAD_SUSPEND_RESUME, FALSE,
                          GetWindowThreadProcessId(bar, nullptr));
  HHOOK hook = wordTypist ? SetWindowsHookExW(WH_KEYBOARD_LL, noteOwnKeystroke,
                                              GetModuleHandleW(nullptr), 0)
                          : nullptr;
  if (!hook)
    return 2;
  std::printf("1\n");
  std::fflush(stdout);
  pumpUntil(GetTickCount() + 20000, &wordBegun);
  const bool stopped =
      wordBegun && SuspendThread(wordTypist) != static_cast<DWORD>(-1);
  if (stopped) {
    pumpUntil(GetTickCount() + milliseconds, nullptr);
    ResumeThread(wordTypist);
  }
  UnhookWindowsHookEx(hook);
  CloseHandle(wordTypist);
  if (!stopped)
    return 2;
  std::printf("0\n");
  return 0;
}

} // namespace

int wmain(int argc, wchar_t **argv) {
  if (argc < 2)
    return 2;
  const std::wstring command = argv[1];
  if (command == L"notepad-text") {
    HWND edit = notepadEdit();
    return edit ? printText(windowText(edit)) : 2;
  }
  if (command == L"edit-rect")
    return printRect(notepadEdit());
  if (command == L"bar-visible")
    return barWindow() ? printVisible(barWindow()) : 2;
  if (command == L"prompt-visible")
    return printVisible(FindWindowW(dialogClass, L"Insertion automatique"));
  if (command == L"watch-prompt")
    return watchPrompt();
  if (command == L"type-units" && argc > 2)
    return typeUnits(argc - 2, argv + 2);
  if (command == L"window-text" && argc > 2) {
    HWND box = FindWindowW(dialogClass, argv[2]);
    if (!box)
      return 2;
    std::wstring texts;
    EnumChildWindows(box, appendChildText, reinterpret_cast<LPARAM>(&texts));
    return printText(texts);
  }
  if (command == L"window-visible" && argc > 2) {
    HWND window = FindWindowW(dialogClass, argv[2]);
    return window ? printVisible(window) : 2;
  }
  if (command == L"window-rect" && argc > 2)
    return printRect(FindWindowW(dialogClass, argv[2]));
  if ((command == L"control-rect" || command == L"control-text" ||
       command == L"first-row") &&
      argc > 3) {
    HWND control = dialogControl(argv[2], argv[3], argc > 4 ? argv[4] : nullptr);
    if (!control)
      return 2;
    if (command == L"first-row")
      return printFirstRow(control);
    return command == L"control-rect" ? printRect(control)
                                      : printText(windowText(control));
  }
  if (command == L"voice-class") {
    std::printf("%s\n%s\n",
                toUtf8(registryText(voiceServerKey, nullptr)).c_str(),
                toUtf8(registryText(voiceServerKey, L"ThreadingModel")).c_str());
    return 0;
  }
  if (command == L"set-voice-class" && argc > 4) {
    const bool written = setRegistryText(voiceServerKey, nullptr, argv[2]) &&
                         setRegistryText(voiceServerKey, L"ThreadingModel", argv[3]);
    setRegistryText(voiceClassKey, testVoiceLogValue, argv[4]);
    return written ? 0 : 2;
  }
  if (command == L"close-box" && argc > 2) {
    HWND box = FindWindowW(dialogClass, argv[2]);
    return box && PostMessageW(box, WM_COMMAND, IDOK, 0) ? 0 : 2;
  }
  HWND bar = barWindow();
  if (command == L"tray-right-click") {
    // What the shell sends for a right-button press on icon 6.
    return bar && PostMessageW(bar, WM_COMMAND, 6, WM_RBUTTONDOWN) ? 0 : 2;
  }
  if (command == L"pause-program" && argc > 2)
    return bar ? pauseProgram(bar, static_cast<DWORD>(_wtoi(argv[2]))) : 2;
  if (command == L"pause-inside-word" && argc > 2)
    return bar ? pauseInsideWord(bar, static_cast<DWORD>(_wtoi(argv[2]))) : 2;
  if (command == L"bar-buttons")
    return bar ? countBarButtons(bar) : 2;
  if (command == L"end-session") {
    if (!bar)
      return 2;
    const LRESULT agreed =
        SendMessageW(bar, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    SendMessageW(bar, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    std::printf("%d\n", agreed ? 1 : 0);
    return 0;
  }
  if (command == L"hold-file" && argc > 2) {
    HANDLE file = CreateFileW(argv[2], GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      return 2;
    std::printf("1\n");
    std::fflush(stdout);
    for (int waited = 0; !barWindow() && waited < 60000; waited += 100)
      Sleep(100);
    CloseHandle(file);
    return 0;
  }
  if (command == L"foreground") {
    wchar_t name[256] = {};
    HWND foreground = GetForegroundWindow();
    return foreground && GetClassNameW(foreground, name, 256) ? printText(name)
                                                              : 2;
  }
  if (command == L"focus-notepad") {
    HWND notepad = FindWindowW(L"Notepad", nullptr);
    return notepad && SetForegroundWindow(notepad) ? 0 : 2;
  }
  return 2;
}
