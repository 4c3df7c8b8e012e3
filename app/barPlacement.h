// Fits the suggestion bar window to what g_bar holds: the buttons in use, the
// height for them, the configured position or the pointer's, shown or hidden.
#pragma once

// Places the bar; show only decides whether a bar with suggestions is shown.
// The first call only prepares the buttons and leaves the window where it is.
void placeBar(bool show);

// For the bar's WM_MOVE: true when the move was made neither here nor by the
// user's drag, while the bar shows, and is the first such since it showed; the
// bar then goes back to its stored place and the move is not stored. A window
// manager framing a bar just shown can have Wine report the frame's place,
// before the frame is moved, as the bar's.
bool putBackForeignMove();
