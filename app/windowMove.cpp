/*
 * Moves the window only when its rectangle, in its parent's coordinates, differs from the wanted
 * one.
 */
#include "windowMove.h"

void moveWindowIfChanged(HWND window, const RECT& wanted)
{
    RECT now = {};
    GetWindowRect(window, &now);
    // The RECT's two corners are mapped as two POINTs.
    MapWindowPoints(HWND_DESKTOP, GetAncestor(window, GA_PARENT), reinterpret_cast<POINT*>(&now), 2);
    if (EqualRect(&now, &wanted))
        return;
    MoveWindow(window, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top, TRUE);
}
