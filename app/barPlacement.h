// Fits the suggestion bar window to what g_bar holds: the buttons in use, the
// height for them, the configured position or the pointer's, shown or hidden.
#pragma once

// Places the bar; show only decides whether a bar with suggestions is shown.
// The first call only prepares the buttons and leaves the window where it is.
void placeBar(bool show);
