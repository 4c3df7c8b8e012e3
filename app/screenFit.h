// Keeping a window whole on a screen. The arithmetic takes the work areas as
// plain rectangles, so it can be tried on monitors that are not there; the
// work areas themselves come from the window system.
#pragma once

#include <windows.h>

// wanted, moved as little as it takes to lie whole inside area; a window
// larger than area keeps its top-left corner on area's, so its caption shows.
RECT fitInto(const RECT& wanted, const RECT& area);

// A window of size beside the pointer in area: offset pixels below the pointer
// and starting at its x, or ending at the pointer (and offset pixels above it)
// on the side where it would cross area's right or bottom edge; then fitted.
RECT besidePointer(SIZE size, POINT pointer, int offset, const RECT& area);

// True when no part of rect lies off the monitors there are now, whatever of
// them a taskbar or a docked keyboard takes.
bool wholeOnMonitors(const RECT& rect);

// The work area of the monitor that rect mostly lies on, or of the nearest one.
RECT workAreaNearest(const RECT& rect);
// The work area of the monitor the point is on, or of the nearest one.
RECT workAreaAt(POINT point);
// The work area of the primary monitor.
RECT primaryWorkArea();
