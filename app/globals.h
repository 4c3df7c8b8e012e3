// The process-wide objects of TYPLO.exe, all used on the user-interface
// thread only. Defined in globals.cpp, in the order they must be built.
#pragma once

#include <windows.h>

#include <objidl.h>
#include <shellapi.h>
#include <wrl/client.h>

#include "hookMessages.h"
#include "nameList.h"
#include "suggestionBar.h"

#include <atomic>
#include <string>

// Start-up: written once by WinMain.
extern HINSTANCE g_hInstance; // the module that holds the dialog templates, menu and icons
extern HWND g_mainWindow; // the suggestion bar window (IDD_MAIN); null until it is created
extern HMENU g_trayMenu; // the tray icon's pop-up menu, submenu 0 of IDR_TRAY_MENU
extern int g_buttonHeight; // height in pixels of one suggestion button
extern HMODULE g_hookLibrary; // KeyWatch.dll once loaded
extern int g_languageIndex; // 0 selects XMLSTRFR.xml, 1 XMLSTREN.xml, other values no file

// The suggestion bar: defined in suggestionBar.cpp and barPlacement.cpp.
extern SuggestionBar g_bar; // labels, style, count and focus of the bar's buttons
extern bool g_firstLayout; // true until placeBar has run once
// Where the bar's moves come from, for its WM_MOVE.
struct BarMoves
{
    bool placing = false; // placeBar is moving the bar
    bool framing = false; // shown, and moved by placeBar alone since: a move may be the framing's
    bool dragging = false; // between the bar's WM_ENTERSIZEMOVE and WM_EXITSIZEMOVE
    RECT known = {}; // where the bar was last put, moved by the user or brought by the system
    bool pointerSeen = false; // the pointer was on the bar since it showed, last at pointer
    POINT pointer = {};
};
extern BarMoves g_barMoves;

// Typing and suggestions.
extern bool g_enabled; // suggestions on; every start begins on
extern std::wstring g_currentWord; // the word being typed in the target application
extern HWND g_targetWindow; // the foreground window at the last reported character

// Dictionaries and files.
extern std::wstring g_dictionaryName; // bare name of the current dictionary
extern std::wstring
    g_programFolder; // drive and folder of TYPLO.exe with its final backslash; empty until known
extern std::wstring g_configFile; // TYPLO.cfg, by its full path once the program's folder is known
extern NameList
    g_unreadableDictionaries; // dictionaries whose file exists but failed to load: never saved over

// Open modeless dialogs, null while closed.
extern HWND g_configDialog;
extern HWND g_dictionaryDialog;
extern HWND g_newDictionaryDialog;
extern HWND g_autoInsertDialog;
extern HWND g_speechDialog;

// The dictionary dialogs: defined in dialogs/dictionaryDialog.cpp, dialogs/newDictionaryDialog.cpp,
// dictionaryFileChoice.cpp and dictionaryBoxes.cpp.
extern HWND g_wordListView; // the word list of the dictionary dialog opened last
extern WNDPROC g_listViewProc; // that list view's own window procedure
extern HWND g_listHeader; // that list view's header control
extern WNDPROC g_headerProc; // the header's own window procedure
// True while an import runs, from its open-file dialog to the end of its load
// and save: meanwhile no name prompt ends and no other creation starts.
extern bool g_importRunning;
// The message boxes of the dictionary dialogs open now, nested one in another's wait.
extern int g_dictionaryBoxesOpen;
// The thread of the open-file dialog while it shows; 0 otherwise.
extern DWORD g_fileDialogThread;
// The program's end closed that open-file dialog: the file chosen is not imported.
extern bool g_fileChoiceCancelled;
// Asks the user for a ".dic" file to import, modal to `owner`; false when none was chosen.
using DictionaryFileChoice = bool (*)(HWND owner, std::wstring& path);
extern DictionaryFileChoice g_chooseDictionaryFile; // the open-file dialog; tests put their own choice here

// Speech output: defined in speech.cpp.
struct ISpVoice;
extern ISpVoice* g_voice; // the voice object; null when speech could not start; never released
extern Microsoft::WRL::ComPtr<IStream> g_speechStream; // the latest utterance, read by the worker
extern std::atomic_flag g_speakingFlag; // set from an accepted request until its worker has spoken it
extern std::wstring g_selectedVoice; // the voice picked in the speech settings dialog, stored by its OK

// Running program: start-up, hook library, tray icon, bar window events.
// Defined in winMain.cpp, hookLibrary.cpp, tray.cpp and mainWindow.cpp.
extern HANDLE g_mutex; // the single-instance mutex "TYPLO", held until the process ends
extern InitHookFn g_initHook; // the seven entry points of KeyWatch.dll, null until linked
extern EndHookFn g_endHook;
extern EnableEnterHookFn g_enableEnterHook;
extern EnableCharHookFn g_enableCharHook;
extern EnableSelectByFunctionFn g_enableSelectByFunction;
extern EnableSelectByArrowsFn g_enableSelectByArrows;
extern EnableOtherOptionFn g_enableOtherOption;
extern NOTIFYICONDATAW g_trayIconData; // the tray icon as added, kept for its removal
extern UINT g_taskbarCreatedMessage; // Explorer's "TaskbarCreated", registered at start
extern TRACKMOUSEEVENT g_trackMouseEvent; // hover tracking shared by the ten buttons
// A click on a suggestion that the library has numbered, until the button's own command comes.
struct ClickedChoice
{
    int button = -1; // 0 to 9; -1 for none
    WORD number = 0; // 0: the click chooses nothing
    size_t typedAfter = 0; // units at the end of the typed word that were typed after the click
};
extern ClickedChoice g_clickedChoice;
