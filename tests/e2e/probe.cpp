// The end-to-end tests' eyes and hands inside Wine: reads what notepad holds,
// tells which TYPLO windows show, and sends the bar window what the shell
// would send it.
//   probe notepad-text       notepad's text, UTF-8, between brackets
//   probe bar-visible        1 when the suggestion bar shows, else 0; exit 2 before it exists
//   probe prompt-visible     1 when the automatic-insertion prompt shows, else 0
//   probe window-text TITLE  the text of the top-level dialog box titled TITLE
//   probe close-box TITLE    answers OK in the dialog box titled TITLE
//   probe tray-right-click   the tray icon's right-button message to the bar window
//   probe end-session        the log-off messages to the bar window
//   probe focus-notepad      brings notepad to the foreground
//   probe foreground         the class name of the foreground window, between brackets
// Exit code 0 on success, 2 when a window is missing.
#include "uiText.h"
#include <windows.h>

#include <cstdio>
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

int printVisible(HWND window) {
  std::printf("%d\n", window && IsWindowVisible(window) ? 1 : 0);
  return 0;
}

int printText(const std::wstring &text) {
  std::printf("[%s]\n", toUtf8(text).c_str());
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
  if (command == L"bar-visible")
    return barWindow() ? printVisible(barWindow()) : 2;
  if (command == L"prompt-visible")
    return printVisible(FindWindowW(dialogClass, L"Insertion automatique"));
  if (command == L"window-text" && argc > 2) {
    HWND box = FindWindowW(dialogClass, argv[2]);
    if (!box)
      return 2;
    std::wstring texts;
    EnumChildWindows(box, appendChildText, reinterpret_cast<LPARAM>(&texts));
    return printText(texts);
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
  if (command == L"end-session") {
    if (!bar)
      return 2;
    const LRESULT agreed =
        SendMessageW(bar, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF);
    SendMessageW(bar, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    std::printf("%d\n", agreed ? 1 : 0);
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
