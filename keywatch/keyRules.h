// What the keyboard and mouse hooks decide about one event: which reports go to
// the bar window and whether the event is kept from the application. Kept apart
// from the hook procedures so that it runs without a keyboard in the tests.
#pragma once

#include "heldEvents.h"

#include <windows.h>

// The key that accepts the automatic-insertion prompt while it is open.
constexpr DWORD ACCEPT_PROMPT_KEY = VK_F12;

// The program's own typing begins at a choice made from the keyboard, or at
// EnableOtherOption for a click, and ends at the release of the final Space it
// types. Until the program says it types the choice, this silence, in
// milliseconds since the choice, ends it too, so that a choice the program
// never answers cannot leave the reports off or the user's keys held; a choice
// not answered by then no longer stands: its word is never typed.
constexpr DWORD OWN_TYPING_TIMEOUT_MS = 1000;
// Once the program has said it types (EnableOtherOption), its word comes in one
// SendInput call, however long its thread takes to get there: the user's keys
// wait for its final Space, and only this much silence since that answer or
// the last of its keystrokes (the program ended before or in the middle of the
// call) frees them.
constexpr DWORD OWN_WORD_BACKSTOP_MS = 5000;

// A press on a window of another application may give that window the
// foreground, which ends the word, or leave it where it is, as an on-screen
// keyboard or a dwell-click tool's panel does. Only what follows tells: the
// foreground on another window, or a key typed into the application while it
// still has it. Without either, the foreground is looked at this long after
// the press, and then, while no window has it, this often until one has.
constexpr DWORD PRESS_SETTLE_MS = 250;
constexpr DWORD PRESS_LOOK_AGAIN_MS = 100;

// A release the hook never saw (the secure desktop of Ctrl+Alt+Del or of a
// locked session takes it) must not leave a modifier down for ever: once no
// modifier has moved for this long, the system's view of them is believed.
constexpr DWORD MODIFIER_RESYNC_MS = 500;

// The switches the program sets through the entry points, at the program's defaults.
struct WatchOptions
{
    bool enterPasses = true; // EnableEnterHook: FALSE makes Enter validate the focused suggestion
    bool reportChars = true; // EnableCharHook
    bool reportCharsBefore = true; // reportChars before the last EnableCharHook
    bool selectByFunction = true; // EnableSelectByFunction: F1 to F10 choose a suggestion
    bool selectByArrows = true; // EnableSelectByArrows: Up and Down move the focus
};

// Everything the hooks remember between two events.
struct WatchState
{
    Modifiers modifiers;
    DWORD lastModifierMs = 0; // tick of the last modifier key event
    bool keyDown[256] = {}; // to tell a key's automatic repeat from a new press
    bool swallowed[256]
        = {}; // keys whose press was kept from the application: so are their repeats and release
    bool ownTyping = false; // the program is typing a chosen word, or about to
    bool programTyping = false; // EnableOtherOption said it types now: not only a choice
    bool movingFocus = false; // the bar moves its focus for an arrow: until it says it has
    // The held events follow a word the program typed: they are decided as
    // typed right after it. Otherwise (a choice turned down or never answered,
    // an arrow) as the bar stands when they come back.
    bool heldAfterWord = false;
    WORD lastChoice = 0; // number of the last keyboard choice
    WORD awaitedChoice = 0; // the keyboard choice that the held events wait for, until the program types it
    bool reportsAfterTyping = true; // what reportChars returns to when it ends
    DWORD ownTypingLastMs = 0; // tick of its beginning or of the last own keystroke since
    HeldEvents held; // the user's events waiting for the program's word to be typed
    bool pressHeld[MOUSE_BUTTONS] = {}; // a button press held, not come back yet: so is its release
    int pressedSuggestion = -1; // the suggestion button under the last left press, or -1
    RecentKeys recent; // the last keys and clicks that reached the applications
    wchar_t pendingDeadChar = 0; // a dead key waiting for the key it accents
    wchar_t pendingHighSurrogate = 0; // first half of a character injected as VK_PACKET
    // A press outside the application typed in, until the foreground shows
    // that it took the keyboard from that application, or a key typed there
    // shows that it did not.
    bool pressAwaitsForeground = false;
    HWND foregroundAtPress = nullptr;
    // While it waits, timed looks at the foreground are due, until one finds a window there.
    bool pressLooks = false;
    DWORD pressLookFromMs = 0; // the next look comes pressLookAfterMs after this
    DWORD pressLookAfterMs = 0;
};

// What the hook procedure asks of the system for one event.
struct KeyContext
{
    DWORD nowMs = 0; // GetTickCount
    bool barVisible = false; // the window given to InitHook is visible
    bool promptOpen = false; // the automatic-insertion prompt is open (only asked for ACCEPT_PROMPT_KEY)
    bool buttonShown = true; // the bar shows the button of this function key (only asked for F1 to F10)
    Modifiers systemModifiers; // held as GetAsyncKeyState says, asked only while one is thought held
    // GetForegroundWindow, asked only while a press awaits it; null otherwise,
    // and while no window has the foreground.
    HWND foreground = nullptr;
};

// What the mouse hook asks of the system for one click.
struct ClickContext
{
    DWORD nowMs = 0;
    bool inOwnWindow = false; // on a window of the program (the bar, its dialogs): a choice, never held
    // On a window of the foreground window's thread: the application typed in,
    // whose caret the press may move.
    bool inTypedApplication = false;
    // GetForegroundWindow as a press comes, on any window; null for a release,
    // and while no window has the foreground.
    HWND foreground = nullptr;
    int suggestionButton = -1; // the shown suggestion button (0 to 9) under the pointer, or -1
    // The click's time stamp compares with the keys' (see alignInputClock):
    // without that, a click heard late cannot be placed among them.
    bool stampsCompare = true;
};

// One message for the bar window.
struct Report
{
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

constexpr int MAX_REPORTS = 10;
constexpr int MAX_KEY_UNITS = 8; // UTF-16 units one key may give

struct KeyDecision
{
    bool swallow = false; // keep the event from the application
    int reportCount = 0;
    Report reports[MAX_REPORTS];
};

// The character(s) a key gives with the given modifiers, as ToUnicodeEx answers
// without changing the keyboard state: -1 and the dead character in units[0] for
// a dead key, 0 for none, else the count of units written (at most capacity).
typedef int (*TranslateKeyFn)(
    const KeyEvent& event, const Modifiers& modifiers, wchar_t* units, int capacity);

// EnableCharHook. What the program asks once it types its word (a dialog that
// opens meanwhile) is also what the reports return to when the word is typed.
void setCharReports(WatchState& state, WatchOptions& options, bool on);

// EnableOtherOption(typing): TYPE_CLICKED_WORD and typeChosenWord begin the
// program's typing of a word, declineChoice and FALSE call a choice off,
// beginFocusMove and endFocusMove frame the bar's use of an arrow. True when
// the program may type its word or move the focus: the choice's or the arrow's
// hold must still wait for it. A word refused, the EnableCharHook(FALSE) that
// came just before it is undone.
bool answerOtherOption(WatchState& state, WatchOptions& options, BOOL typing, DWORD nowMs);

// The program's typing is over, or called off (also as the hooks go): reports
// return to what they were before the EnableCharHook(FALSE) that came with it,
// or before the choice: off while a dialog of the program keeps them off.
void endOwnTyping(WatchState& state, WatchOptions& options);

// Decides one keyboard event and updates the state; may end the program's own
// typing, which turns the character reports back on. A user's key that comes
// while the program types is held (swallowed), to be given back after.
KeyDecision decideKey(const KeyEvent& event, WatchState& state, WatchOptions& options,
    const KeyContext& context, TranslateKeyFn translate);

// The same for a mouse button event: a press in the application typed in ends
// the typed word; one on another application's window ends it once that
// window turns out to have taken the foreground, and leaves it to an
// on-screen keyboard or a dwell-click panel that never takes it. Clicks wait
// with the keys while the program types.
KeyDecision decideClick(
    const ClickEvent& click, WatchState& state, WatchOptions& options, const ClickContext& context);

// With no event at all: ends the program's own typing once its silence is over,
// stops waiting for held events given back that never came through, and looks
// at where a press outside the application left the foreground (foreground:
// GetForegroundWindow, asked while pressLooks).
KeyDecision decideSilence(WatchState& state, WatchOptions& options, DWORD nowMs, HWND foreground);

// How long from nowMs until decideSilence has something to do; INFINITE while
// the program is not typing, no held event is on its way back and no look at
// the foreground is due.
DWORD msUntilSilenceEnds(const WatchState& state, DWORD nowMs);

// The held events due back in the input, written to out (MAX_HELD_EVENTS at
// least) in order and counted as on their way: all of them once the program's
// typing is over and none given back earlier is still on its way; else none.
int takeEventsToGiveBack(WatchState& state, HeldEvent* out, DWORD nowMs);

// As the hooks go: every held event not given back yet, whatever the program does.
int takeEventsLeftHeld(WatchState& state, HeldEvent* out);

// SendInput inserted only the first of the events just given back: the
// `refused` after them will never come through and are not waited for.
void forgetRefusedEvents(WatchState& state, int refused);
