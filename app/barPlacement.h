// Fits the suggestion bar window to what g_bar holds: the buttons in use, the
// height for them, the configured position or the pointer's, shown or hidden.
#pragma once

// Places the bar; show only decides whether a bar with suggestions is shown.
// The first call only prepares the buttons and leaves the window where it is.
void placeBar(bool show);

// For the bar's WM_MOVE: true when the bar's new place is to be stored as the
// user's. The placement's own moves are stored only in pointer mode, the
// user's drags always. A move from elsewhere is stored too, except that
// - from a place off the monitors there are now (one gone since the bar was
//   put, dragged or brought there), the system's move is kept but not stored;
// - the first since the bar showed, unless the pointer on the bar moved it,
//   puts the bar back where it was and is not stored: a window manager
//   framing a bar just shown can have Wine report the frame's place, before
//   the frame is moved, as the bar's.
bool barMoveIsStored();

// For the bar's WM_SHOWWINDOW: a bar just shown may get the framing's move.
void noteBarShown(bool shown);
// For the bar's WM_SETCURSOR, which it gets for itself and its buttons: the
// pointer is on the bar.
void notePointerOnBar();
