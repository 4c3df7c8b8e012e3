// What TYPLO.exe and KeyWatch.dll say to each other: the private messages the
// library posts to the bar window, their codes, and the types of the library's
// seven entry points as the program resolves them with GetProcAddress.
#pragma once

#include <windows.h>

// Private messages to the bar window, both below WM_USER.
constexpr UINT MAIN_PM_AFFICHERRECHERCHE = 1001; // wParam: one of the codes below
constexpr UINT MAIN_PM_AUTOINSERT = 1002; // wParam: INSERTWORD

// Codes of MAIN_PM_AFFICHERRECHERCHE (and INSERTWORD of MAIN_PM_AUTOINSERT).
// The focus codes are message codes, not virtual keys: VK_UP and VK_DOWN are
// already the virtual keys 0x26 and 0x28, hence FOCUS_UP and FOCUS_DOWN.
constexpr WPARAM RESETWORD = 1; // the typed word ended, or the word the program typed itself
constexpr WPARAM APPENDCHAR = 2; // lParam's low word: one typed UTF-16 unit
constexpr WPARAM DELETELASTCHAR = 3; // Backspace
constexpr WPARAM INSERTWORD = 4; // accept the automatic-insertion prompt
constexpr WPARAM FOCUS_UP = 5; // move the focus to the previous suggestion; lParam: the key's number
constexpr WPARAM FOCUS_DOWN = 6; // move the focus to the next suggestion; lParam: the key's number
constexpr WPARAM VALIDATE_FOCUS = 7; // choose the focused suggestion; lParam: the choice's number
// A click made on a suggestion button: lParam's low word is the choice's
// number, its high word's low byte the button (0 to 9). Posted as the button
// is released, so it comes before the click itself, with the bar as the user
// saw it. Where the hook saw the click only after keys typed after it had
// reached the application, the high word's high byte counts the characters
// they gave: they are the end of the typed word, and come again after the
// click's word. Number 0: the click came before other keys that did more than
// type (a Ctrl, Alt or Win among them), and chooses nothing.
constexpr WPARAM CLICKED_CHOICE = 8;

// lParam of the WM_COMMAND (button 1001 to 1010) that a function key sends;
// nothing else sends it.
constexpr LPARAM KEYBOARD_CHOICE = 0xA1;

// The library numbers each choice it sees made (1 to 0xFFFF, then 1 again), and
// each arrow it keeps from the application for the bar: the number is the high
// word of a function key's WM_COMMAND wParam, the low word of CLICKED_CHOICE's
// lParam and the lParam of VALIDATE_FOCUS, FOCUS_UP and FOCUS_DOWN. The user's
// keys wait from then on. The program hands the number back through
// EnableOtherOption, which answers FALSE once that choice no longer stands: the
// library held the user's keys for it only so long, then gave them back, and
// the text before the caret is no longer what the choice was made on. Such a
// choice types nothing.
constexpr BOOL TYPE_CLICKED_WORD
    = TRUE; // a word chosen with the mouse, unnumbered: the keys are held from now
constexpr BOOL typeChosenWord(WORD choice) // the word of that choice is typed now
{
    return 0x10000 | choice;
}
// That choice types nothing, or that arrow moves nothing: its keys go at once,
// and an Enter or an arrow kept for it reaches the application in its place.
constexpr BOOL declineChoice(WORD choice)
{
    return 0x20000 | choice;
}
// The bar moves its focus for that arrow now; its keys wait until endFocusMove.
constexpr BOOL beginFocusMove(WORD key)
{
    return 0x30000 | key;
}
constexpr BOOL endFocusMove(WORD key) // the focus has moved: the keys typed after the arrow go on
{
    return 0x40000 | key;
}

// dwExtraInfo of every keystroke the program types itself. The library tells
// them from the user's keys, which other injectors (on-screen keyboards) send
// as well, and holds the user's keys back until the program's word is typed.
constexpr ULONG_PTR OWN_KEYSTROKE_MARK = 0x54504C4F;

// The entry points of KeyWatch.dll, exported undecorated under these names.
// Their results are informative only, but for EnableOtherOption's: the program types a word only on TRUE.
typedef BOOL(WINAPI* InitHookFn)(HWND barWindow); // "InitHook": install the hooks, report to barWindow
typedef BOOL(WINAPI* EndHookFn)(void); // "EndHook": remove the hooks
typedef void(WINAPI* EnableEnterHookFn)(BOOL enterPasses); // "EnableEnterHook": FALSE makes Enter validate
typedef void(WINAPI* EnableCharHookFn)(BOOL reportChars); // "EnableCharHook": character reports on/off
typedef void(WINAPI* EnableSelectByFunctionFn)(BOOL on); // "EnableSelectByFunction": F1 to F10 choose
typedef void(WINAPI* EnableSelectByArrowsFn)(BOOL on); // "EnableSelectByArrows": Up and Down move the focus
// "EnableOtherOption": before TYPLO types a word (or declines a choice); FALSE back: type nothing.
typedef BOOL(WINAPI* EnableOtherOptionFn)(BOOL typing);
