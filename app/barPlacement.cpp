#include "barPlacement.h"

#include "config.h"
#include "globals.h"
#include "resource.h"
#include "screenFit.h"
#include "windowMove.h"

#include <cstdint>
#include <utility>

bool g_firstLayout = true;
BarMoves g_barMoves;

namespace {

constexpr int kMargins = 20; // 10 pixels above and below the stacked buttons
constexpr int kPointerOffset = 15; // the bar stays clear of the pointer by this much

int rectHeight(const RECT& r)
{
    return r.bottom - r.top;
}

int rectWidth(const RECT& r)
{
    return r.right - r.left;
}

// The bar's own moves, which its WM_MOVE tells from everyone else's.
void moveBar(const RECT& wanted)
{
    g_barMoves.placing = true;
    g_barMoves.known = wanted;
    moveWindowIfChanged(g_mainWindow, wanted);
    g_barMoves.placing = false;
}

// What a drag has and a pointer resting where a move lands has not: the
// pointer, last seen on the bar where the move started, went along with it.
// Under Wine a window manager's grab hides the button from GetAsyncKeyState,
// and the bar sees no pointer move until the grab ends.
bool pointerMovedBar(const RECT& from, const RECT& to)
{
    const POINT seen = g_barMoves.pointer;
    POINT pointer = {};
    return g_barMoves.pointerSeen && PtInRect(&from, seen) && GetCursorPos(&pointer) && PtInRect(&to, pointer)
        && (pointer.x != seen.x || pointer.y != seen.y);
}

// The position is kept as the 32-bit pattern of a signed coordinate.
POINT storedPosition()
{
    return { static_cast<std::int32_t>(g_config.getUnsigned(L"config.dialog.pos.x")),
        static_cast<std::int32_t>(g_config.getUnsigned(L"config.dialog.pos.y")) };
}

// Where a bar of that size shows: at its stored place, or beside the pointer,
// whole on a monitor either way. A stored place off every monitor (one since
// unplugged) shows on the nearest; the place itself is kept for its return.
RECT shownPlace(SIZE size, bool fixed)
{
    if (!fixed) {
        POINT pointer = {};
        GetCursorPos(&pointer);
        return besidePointer(size, pointer, kPointerOffset, workAreaAt(pointer));
    }
    const POINT place = storedPosition();
    const RECT wanted = { place.x, place.y, place.x + size.cx, place.y + size.cy };
    return fitInto(wanted, workAreaNearest(wanted));
}

// Only what changes is done: a button's window text is emptied when it is not
// empty already (what it shows comes from the owner drawing), and its
// visibility set only when it differs. Each of these repaints the button.
void showButtonsInUse()
{
    for (int i = 0; i < 10; ++i) {
        HWND button = g_bar.buttonWindow(i);
        const bool inUse = static_cast<unsigned>(i) < g_bar.getCount();
        const bool shown = (GetWindowLongW(button, GWL_STYLE) & WS_VISIBLE) != 0;
        if (inUse && GetWindowTextLengthW(button) > 0)
            SendMessageW(button, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
        if (inUse != shown)
            ShowWindow(button, inUse ? SW_SHOW : SW_HIDE);
    }
}

// Shows the bar without activating it: the application in use keeps the
// keyboard, and keys typed meanwhile go on reaching it.
void showWithoutFocus(bool show)
{
    HWND foreground = GetForegroundWindow();
    if (show)
        ShowWindow(g_mainWindow, SW_SHOWNOACTIVATE);
    if (GetForegroundWindow() != foreground)
        SetForegroundWindow(foreground);
    SetTimer(g_mainWindow, IDT_TIMER_HIDE, g_config.getUnsigned(L"config.splash.time"), nullptr);
}

} // namespace

void placeBar(bool show)
{
    if (g_firstLayout)
        g_bar.setCount(10);
    RECT buttonClient = {};
    GetClientRect(g_bar.buttonWindow(0), &buttonClient);
    const int buttonHeight = buttonClient.bottom;

    showButtonsInUse();

    RECT window = {};
    RECT client = {};
    GetWindowRect(g_mainWindow, &window);
    GetClientRect(g_mainWindow, &client);
    if (!g_firstLayout) {
        const int buttons = g_bar.getCount() > 0 ? static_cast<int>(g_bar.getCount()) : 1;
        const int height = (rectHeight(window) - client.bottom) + buttons * buttonHeight + kMargins;
        moveBar(shownPlace({ rectWidth(window), height }, g_config.getBool(L"config.position.fix")));
    } else {
        g_firstLayout = false;
        g_bar.setCount(0);
    }

    if (g_bar.getCount() > 0 && g_enabled)
        showWithoutFocus(show);
    else
        ShowWindow(g_mainWindow, SW_HIDE);
    // Repaints only the buttons whose label, colours or font changed.
    g_bar.layoutButtons();
}

bool barMoveIsStored()
{
    // Beside the pointer the stored place follows the bar; in fixed mode it
    // stays the user's, wherever the bar shows to be whole on a screen.
    if (g_barMoves.placing)
        return !g_config.getBool(L"config.position.fix");
    RECT bar = {};
    GetWindowRect(g_mainWindow, &bar);
    // Whoever moved it, the next move starts from here.
    const RECT from = std::exchange(g_barMoves.known, bar);
    if (g_barMoves.dragging)
        return true;
    // The system brought the bar back from a monitor that went away: the bar
    // stays where it was brought, and the user's place waits for that monitor.
    // Monitors, not work areas: one that a docked keyboard shrank is still there.
    if (!wholeOnMonitors(from))
        return false;
    if (!g_barMoves.framing || !IsWindowVisible(g_mainWindow))
        return true;
    // Once: a window manager that keeps the bar elsewhere is not fought.
    g_barMoves.framing = false;
    // The window manager moving the bar with the pointer is the user's move
    // through it, as IceWM's own, which no WM_ENTERSIZEMOVE announces.
    if (pointerMovedBar(from, bar))
        return true;
    moveBar({ from.left, from.top, from.left + rectWidth(bar), from.top + rectHeight(bar) });
    return false;
}

void noteBarShown(bool shown)
{
    g_barMoves.framing = shown;
    if (shown)
        g_barMoves.pointerSeen = false;
}

void notePointerOnBar()
{
    g_barMoves.pointerSeen = GetCursorPos(&g_barMoves.pointer) != FALSE;
}
