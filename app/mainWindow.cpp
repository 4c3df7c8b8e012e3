#include "mainWindow.h"

#include "barPlacement.h"
#include "dialogWindows.h"
#include "dialogs/autoInsertDialog.h"
#include "dialogs/configDialog.h"
#include "dialogs/dictionaryDialog.h"
#include "globals.h"
#include "hookLibrary.h"
#include "hookMessages.h"
#include "quit.h"
#include "resource.h"
#include "screenFit.h"
#include "speech.h"
#include "suggestionBar.h"
#include "suggestionFlow.h"
#include "tray.h"

#include "config/config.h"
#include "dictionary/dictionary.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <iterator>

TRACKMOUSEEVENT g_trackMouseEvent {};
ClickedChoice g_clickedChoice {};

namespace {

// Characters that end a word besides the space; every other unit, control
// characters included, belongs to the word.
constexpr wchar_t wordSeparators[] = {
    L'!', L'"', L'%', L'&', L'\'', L'(', L')', L',', L'/', L':', L';', L'=', L'?', L'_',
    L'\u00A3', // pound sign
    L'\u00A7', // section sign
    L'\u00B5', // micro sign
};

constexpr int firstButton = IDC_BUTTON_F1;
constexpr int lastButton = IDC_BUTTON_F10;
constexpr int autoInsertBottomGap = 35;
constexpr LONG minimumBarWidth = 160;

bool isWordSeparator(wchar_t unit)
{
    return std::find(std::begin(wordSeparators), std::end(wordSeparators), unit) != std::end(wordSeparators);
}

void endTypedWord()
{
    SendMessageW(g_mainWindow, MAIN_PM_AFFICHERRECHERCHE, RESETWORD, 0);
}

// The prompt opens in the bottom right-hand corner, shown as the bar is and
// never activated: the application the user writes in keeps the keyboard, and
// no key typed while it opens goes to the prompt. It stays inside the primary
// monitor's work area, clear of a taskbar on the right or a tall one below.
void openAutoInsertPrompt(HWND bar)
{
    g_autoInsertDialog
        = CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_INSERT), bar, autoInsertDialogProc, 0);
    if (!g_autoInsertDialog)
        return;
    RECT prompt {};
    GetWindowRect(g_autoInsertDialog, &prompt);
    const int width = prompt.right - prompt.left;
    const int height = prompt.bottom - prompt.top;
    const int x = GetSystemMetrics(SM_CXSCREEN) - width;
    const int y = GetSystemMetrics(SM_CYSCREEN) - (height + autoInsertBottomGap);
    const RECT place = fitInto({ x, y, x + width, y + height }, primaryWorkArea());
    MoveWindow(g_autoInsertDialog, place.left, place.top, width, height, TRUE);
    ShowWindow(g_autoInsertDialog, SW_SHOWNOACTIVATE);
}

void onResetWord(HWND bar)
{
    // The length is tested before a final full stop is dropped.
    if (g_config.getBool(L"config.splash.autoinsert") && g_currentWord.size() >= 3 && g_enabled) {
        if (g_currentWord.back() == L'.')
            g_currentWord.pop_back();
        // A word the dictionary cannot hold ("cœur") would be offered again and again, and accepting
        // it would add nothing.
        if (!g_autoInsertDialog && !g_dictionary.contains(g_currentWord)
            && g_dictionary.canHold(g_currentWord))
            openAutoInsertPrompt(bar);
    }
    g_currentWord.clear();
    g_bar.setCount(0);
    focusSuggestion(-1);
}

void onAppendChar(HWND bar, wchar_t unit)
{
    if (g_autoInsertDialog) {
        DestroyWindow(g_autoInsertDialog);
        g_autoInsertDialog = nullptr;
    }
    if (unit == L' ') {
        endTypedWord();
        return;
    }
    g_targetWindow = GetForegroundWindow();
    if (isWordSeparator(unit)) {
        SendMessageW(bar, MAIN_PM_AFFICHERRECHERCHE, RESETWORD, 0);
        return;
    }
    if (unit != L'\0')
        g_currentWord.push_back(unit);
    searchAndShow();
}

void onDeleteLastChar()
{
    if (g_currentWord.empty())
        return;
    g_currentWord.pop_back();
    searchAndShow();
}

void onFocusUp()
{
    const int focus = g_bar.getFocus();
    const int count = static_cast<int>(g_bar.getCount());
    focusSuggestion(focus == -1 || focus == 0 ? count - 1 : focus - 1);
}

void onFocusDown()
{
    const int focus = g_bar.getFocus();
    const int count = static_cast<int>(g_bar.getCount());
    if (focus == -1 || focus == count - 1)
        focusSuggestion(0);
    else if (focus < count - 1)
        focusSuggestion(focus + 1);
}

bool canChoose(int index)
{
    return index >= 0 && index < static_cast<int>(g_bar.getCount()) && g_enabled;
}

// Types suggestion index, as the library is told with typing. Until the
// library's RESETWORD ends the word, the bar offers nothing more: a second press
// of the key, queued while the word was being typed, must not type it again.
// Refused, a late click leaves the bar to what the whole typed word offers.
void chooseSuggestion(int index, BOOL typing, size_t typedAfter = 0)
{
    if (writeWord(index, typing, typedAfter))
        g_bar.setCount(0);
    else if (typedAfter > 0)
        searchAndShow();
}

// The library numbers each choice it sees made and holds the user's keys for
// it until its word is typed; a choice that types nothing lets them go at once.
void chooseFromKeyboard(int index, WORD choice)
{
    if (canChoose(index))
        chooseSuggestion(index, typeChosenWord(choice));
    else
        g_enableOtherOption(declineChoice(choice));
}

void declineNumbered(WORD number)
{
    if (number != 0)
        g_enableOtherOption(declineChoice(number));
}

// The bar shows again what it showed for the word as the click found it.
void showSuggestionsBefore(size_t typedAfter)
{
    const std::wstring after = g_currentWord.substr(g_currentWord.size() - typedAfter);
    g_currentWord.resize(g_currentWord.size() - typedAfter);
    searchAndShow();
    g_currentWord += after;
}

// A numbered click that types nothing: the bar shows again what the whole typed word offers.
void turnDownClick(const ClickedChoice& clicked)
{
    declineNumbered(clicked.number);
    if (clicked.typedAfter > 0)
        searchAndShow();
}

// The library numbers a click on a suggestion as the button is released, before
// the click reaches the button, and holds the keys typed after it: the word is
// the one the button showed for what was typed before the click. Where the
// library saw the click late, typedAfter units typed after it end the word.
void onClickedChoice(WORD choice, int button, size_t typedAfter)
{
    turnDownClick(g_clickedChoice);
    g_clickedChoice = ClickedChoice { button, 0, 0 };
    if (choice == 0)
        return;
    if (typedAfter > g_currentWord.size()) { // the word ended after the click
        declineNumbered(choice);
        return;
    }
    if (typedAfter > 0)
        showSuggestionsBefore(typedAfter);
    const ClickedChoice clicked { button, choice, typedAfter };
    if (canChoose(button))
        g_clickedChoice = clicked;
    else
        turnDownClick(clicked);
}

// What the library said of the click that made this button's command; button
// -1 for a click it did not number.
ClickedChoice takeClickedChoice(int index)
{
    const ClickedChoice clicked = g_clickedChoice;
    g_clickedChoice = {};
    if (clicked.button == index)
        return clicked;
    turnDownClick(clicked);
    return {};
}

// An arrow the library kept from the application for the bar: the focus moves
// only while the keys typed after the arrow still wait, and with nothing to
// move (the word ended, the bar hidden) the arrow goes back to the application.
// Unnumbered, it moves the focus as it comes.
void onFocusKey(HWND bar, WPARAM code, WORD key)
{
    if (!g_enabled) {
        onResetWord(bar);
        declineNumbered(key);
        return;
    }
    if (key != 0 && (g_bar.getCount() == 0 || !IsWindowVisible(bar))) {
        declineNumbered(key);
        return;
    }
    if (key != 0 && !g_enableOtherOption(beginFocusMove(key)))
        return;
    if (code == FOCUS_UP)
        onFocusUp();
    else
        onFocusDown();
    if (key != 0)
        g_enableOtherOption(endFocusMove(key));
}

// Enter on a suggestion focused with the arrows is a keyboard choice, whether
// click selection is on or not. While suggestions are off it only ends the word.
void onValidateFocus(HWND bar, WORD choice)
{
    if (!g_enabled)
        onResetWord(bar);
    chooseFromKeyboard(g_bar.getFocus(), choice);
}

// While suggestions are off, the focus and validation codes only end the word.
INT_PTR onSearchMessage(HWND bar, WPARAM code, LPARAM lParam)
{
    switch (code) {
    case RESETWORD:
        onResetWord(bar);
        return TRUE;
    case APPENDCHAR:
        onAppendChar(bar, static_cast<wchar_t>(LOWORD(lParam)));
        return TRUE;
    case DELETELASTCHAR:
        onDeleteLastChar();
        return TRUE;
    case FOCUS_UP:
    case FOCUS_DOWN:
        onFocusKey(bar, code, LOWORD(lParam));
        return TRUE;
    case VALIDATE_FOCUS:
        onValidateFocus(bar, LOWORD(lParam));
        return TRUE;
    case CLICKED_CHOICE:
        onClickedChoice(LOWORD(lParam), LOBYTE(HIWORD(lParam)), HIBYTE(HIWORD(lParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR onAutoInsert(WPARAM code)
{
    if (code == INSERTWORD && g_autoInsertDialog && g_enabled)
        SendMessageW(g_autoInsertDialog, WM_COMMAND, IDOK, 0);
    return TRUE;
}

// The second click of a double click is not a second choice.
void onSuggestionButton(int index, WPARAM wParam, LPARAM lParam)
{
    if (lParam == KEYBOARD_CHOICE) {
        chooseFromKeyboard(index, HIWORD(wParam));
        return;
    }
    const ClickedChoice clicked = takeClickedChoice(index);
    if (clicked.button == index && clicked.number == 0)
        return; // it came before keys that took the text elsewhere
    if (!canChoose(index) || HIWORD(wParam) == BN_DOUBLECLICKED) {
        turnDownClick(clicked);
        return;
    }
    if (g_config.getBool(L"config.select.clic")) {
        const BOOL typing = clicked.number != 0 ? typeChosenWord(clicked.number) : TYPE_CLICKED_WORD;
        chooseSuggestion(index, typing, clicked.typedAfter);
    } else {
        turnDownClick(clicked);
        SetForegroundWindow(g_targetWindow);
    }
}

void onToggleSuggestions()
{
    g_enabled = !g_enabled;
    updateTrayMenuTexts();
    focusSuggestion(g_bar.getFocus());
}

INT_PTR onTrayMenu(HWND bar)
{
    POINT pointer {};
    GetCursorPos(&pointer);
    // The menu closes on a click elsewhere only when its owner is in front.
    SetForegroundWindow(bar);
    const UINT command
        = static_cast<UINT>(TrackPopupMenu(g_trayMenu, TPM_RETURNCMD, pointer.x, pointer.y, 0, bar, nullptr));
    PostMessageW(bar, WM_NULL, 0, 0);
    switch (command) {
    case ID_POPUP_CONFIGURER:
        openConfigDialog();
        return TRUE;
    case ID_POPUP_DICTIONNAIRE:
        openDictionaryDialog();
        return TRUE;
    case ID_POPUP_DESACTIVER:
        SendMessageW(bar, WM_COMMAND, IDC_RACCOURCI_DISABLE, 0);
        return TRUE;
    case ID_POPUP_QUITTER:
        quitApplication();
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR onCommand(HWND bar, WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    if (id >= firstButton && id <= lastButton) {
        onSuggestionButton(id - firstButton, wParam, lParam);
        return TRUE;
    }
    if (id == IDC_RACCOURCI_DISABLE) {
        onToggleSuggestions();
        return TRUE;
    }
    if (id == IDCANCEL) {
        ShowWindow(g_mainWindow, SW_HIDE);
        return TRUE;
    }
    if (lParam == WM_RBUTTONDOWN)
        return onTrayMenu(bar);
    return FALSE;
}

void onTimer(HWND bar, WPARAM timer)
{
    if (timer == IDT_TIMER_HIDE) {
        ShowWindow(g_mainWindow, SW_HIDE);
        g_enableEnterHook(TRUE);
        KillTimer(bar, IDT_TIMER_HIDE);
    } else if (timer == IDT_TIMER_SAY) {
        if (g_config.getBool(L"config.voice.activation.hover")) {
            speak(g_bar.wordAt(g_bar.getFocus(), L"").c_str());
            KillTimer(bar, IDT_TIMER_SAY);
        }
    }
}

INT_PTR onDrawItem(WPARAM control, LPARAM lParam)
{
    const int id = static_cast<int>(control);
    if (id < firstButton || id > lastButton)
        return FALSE;
    g_bar.drawButton(
        reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), static_cast<unsigned>(id - firstButton));
    return TRUE;
}

// Both position modes keep the last place of the bar; negative edges are kept
// as their 32-bit pattern.
void onMove(HWND bar)
{
    RECT window {};
    GetWindowRect(bar, &window);
    g_config.setUnsigned(L"config.dialog.pos.x", static_cast<std::uint32_t>(window.left));
    g_config.setUnsigned(L"config.dialog.pos.y", static_cast<std::uint32_t>(window.top));
}

// The bottom and right edges move, whichever edge is dragged.
void onSizing(HWND bar, LPARAM lParam)
{
    RECT* dragged = reinterpret_cast<RECT*>(lParam);
    RECT window {};
    RECT client {};
    GetWindowRect(bar, &window);
    GetClientRect(bar, &client);
    const LONG buttons = g_bar.getCount() == 0 ? 1 : static_cast<LONG>(g_bar.getCount());
    const LONG minimumHeight = (window.bottom - window.top - client.bottom) + buttons * g_buttonHeight + 20;
    if (dragged->bottom - dragged->top < minimumHeight)
        dragged->bottom = dragged->top + minimumHeight;
    if (dragged->right - dragged->left < minimumBarWidth)
        dragged->right = dragged->left + minimumBarWidth;
}

// A session that ends without the tray's quit keeps what it learned.
void onEndSession(WPARAM ending)
{
    if (!ending)
        return;
    storeBarInConfig();
    saveSession(false);
}

} // namespace

INT_PTR CALLBACK mainDialogProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_TIMER:
        onTimer(bar, wParam);
        return FALSE;
    case WM_DRAWITEM:
        return onDrawItem(wParam, lParam);
    case WM_MOUSEACTIVATE:
        // A click chooses, and the application typed in keeps the keyboard.
        return answer(bar, MA_NOACTIVATE);
    case WM_COMMAND:
        return onCommand(bar, wParam, lParam);
    case MAIN_PM_AFFICHERRECHERCHE:
        return onSearchMessage(bar, wParam, lParam);
    case MAIN_PM_AUTOINSERT:
        return onAutoInsert(wParam);
    case WM_SHOWWINDOW:
        noteBarShown(wParam != FALSE);
        return FALSE;
    case WM_SETCURSOR:
        notePointerOnBar();
        return FALSE;
    case WM_ENTERSIZEMOVE:
        // The user drags the bar: what follows is theirs.
        g_barMoves.framing = false;
        g_barMoves.dragging = true;
        return FALSE;
    case WM_EXITSIZEMOVE:
        g_barMoves.dragging = false;
        return FALSE;
    case WM_MOVE:
        if (barMoveIsStored())
            onMove(bar);
        return FALSE;
    case WM_SIZING:
        onSizing(bar, lParam);
        return TRUE;
    case WM_SIZE:
        g_bar.layoutButtons();
        return TRUE;
    case WM_QUERYENDSESSION:
        return answer(bar, TRUE);
    case WM_ENDSESSION:
        onEndSession(wParam);
        return answer(bar, 0);
    default:
        // Explorer made a new taskbar: without the icon the user could not quit.
        if (g_taskbarCreatedMessage != 0 && message == g_taskbarCreatedMessage) {
            addTrayIcon();
            return TRUE;
        }
        return FALSE;
    }
}

LRESULT CALLBACK buttonSubclassProc(
    HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index, DWORD_PTR barWindow)
{
    const int i = static_cast<int>(index);
    switch (message) {
    case WM_MOUSEMOVE:
        g_trackMouseEvent = TRACKMOUSEEVENT { sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE,
            GetDlgItem(reinterpret_cast<HWND>(barWindow), firstButton + i), 0 };
        TrackMouseEvent(&g_trackMouseEvent);
        break;
    case WM_MOUSEHOVER:
        if (g_config.getBool(L"config.voice.activation.hover")) {
            speak(g_bar.wordAt(i, L"").c_str());
            SetTimer(g_mainWindow, IDT_TIMER_HIDE, g_config.getUnsigned(L"config.splash.time"), nullptr);
        }
        break;
    default:
        break;
    }
    return DefSubclassProc(button, message, wParam, lParam);
}

// A file that lacks the key reads as 0: the bar would vanish for good.
void setBarOpacity(std::uint32_t opacity)
{
    const std::uint32_t alpha = std::clamp<std::uint32_t>(opacity, minimumBarOpacity, 255);
    SetLayeredWindowAttributes(g_mainWindow, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
}

bool openBarWindow()
{
    g_mainWindow = CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, mainDialogProc, 0);
    if (!g_mainWindow)
        return false;
    // Never activated, not even by a click on a button: the application the
    // user types in keeps the keyboard. The template's topmost style stays.
    const LONG extended = GetWindowLongW(g_mainWindow, GWL_EXSTYLE);
    SetWindowLongW(g_mainWindow, GWL_EXSTYLE, extended | WS_EX_LAYERED | WS_EX_NOACTIVATE);
    setBarOpacity(g_config.getUnsigned(L"config.dialog.opacity"));
    RECT button {};
    GetClientRect(GetDlgItem(g_mainWindow, IDC_BUTTON_F1), &button);
    g_buttonHeight = button.bottom;
    g_bar.setWindow(g_mainWindow);
    g_bar.setFirstButtonId(IDC_BUTTON_F1);
    placeBar(false);
    placeBar(true);
    return true;
}
