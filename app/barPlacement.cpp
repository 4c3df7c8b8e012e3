#include "barPlacement.h"

#include "config.h"
#include "globals.h"
#include "resource.h"
#include "windowMove.h"

#include <cstdint>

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

// The bar's own moves, which its WM_MOVE stores as they come.
void moveBar(const RECT& wanted)
{
    g_barMoves.placing = true;
    moveWindowIfChanged(g_mainWindow, wanted);
    g_barMoves.placing = false;
}

// The position is kept as the 32-bit pattern of a signed coordinate.
POINT storedPosition()
{
    return { static_cast<std::int32_t>(g_config.getUnsigned(L"config.dialog.pos.x")),
        static_cast<std::int32_t>(g_config.getUnsigned(L"config.dialog.pos.y")) };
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

// Pointer mode: a bar that would leave the desktop ends at the pointer instead.
void keepOnDesktop(POINT pointer)
{
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT bar = {};
    GetWindowRect(g_mainWindow, &bar);
    int x = bar.left;
    int y = bar.top;
    if (bar.right > desktop.right)
        x = pointer.x - rectWidth(bar);
    if (bar.bottom > desktop.bottom)
        y = pointer.y - rectHeight(bar) - kPointerOffset;
    moveBar({ x, y, x + rectWidth(bar), y + rectHeight(bar) });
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
    const bool fixed = g_config.getBool(L"config.position.fix");
    POINT pointer = {};
    if (!fixed)
        GetCursorPos(&pointer);

    if (!g_firstLayout) {
        const POINT stored = storedPosition();
        const int x = fixed ? stored.x : pointer.x;
        const int y = fixed ? stored.y : pointer.y + kPointerOffset;
        const int buttons = g_bar.getCount() > 0 ? static_cast<int>(g_bar.getCount()) : 1;
        const int height = (rectHeight(window) - client.bottom) + buttons * buttonHeight + kMargins;
        moveBar({ x, y, x + rectWidth(window), y + height });
    } else {
        g_firstLayout = false;
        g_bar.setCount(0);
    }
    if (!fixed)
        keepOnDesktop(pointer);

    if (g_bar.getCount() > 0 && g_enabled)
        showWithoutFocus(show);
    else
        ShowWindow(g_mainWindow, SW_HIDE);
    // Repaints only the buttons whose label, colours or font changed.
    g_bar.layoutButtons();
}

bool putBackForeignMove()
{
    if (g_barMoves.placing || !g_barMoves.framing || !IsWindowVisible(g_mainWindow))
        return false;
    // Once: a window manager that keeps the bar elsewhere is not fought.
    g_barMoves.framing = false;
    RECT bar = {};
    GetWindowRect(g_mainWindow, &bar);
    const POINT place = storedPosition();
    moveBar({ place.x, place.y, place.x + rectWidth(bar), place.y + rectHeight(bar) });
    return true;
}
