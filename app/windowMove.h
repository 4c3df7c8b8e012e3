// Moving a window only when it is not where it should be already: the bar
// places itself and its buttons at every typed letter, and a move to the same
// place still costs the window system its round of messages.
#pragma once

#include <windows.h>

// Moves window to wanted, in its parent's client coordinates (the screen's for
// a top-level window), and repaints it; nothing when it is there already.
void moveWindowIfChanged(HWND window, const RECT& wanted);
