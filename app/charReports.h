// The hook library's character reports while the program's own edit boxes
// are open: what the user types into them is no word of the application the
// bar serves.
#pragma once

// Switches the reports off.
void suspendCharReports();

// Switches the reports back on, unless a window with an edit box of the
// program's is still open: the configuration, dictionary or speech settings
// dialog, a name prompt, or an import's open-file dialog.
void resumeCharReports();
