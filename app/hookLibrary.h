// The link with "KeyWatch.dll", the keyboard library that reports typing to
// the bar window. Its seven entry points are in globals.h beside g_hookLibrary.
#pragma once

// Loads "KeyWatch.dll" from the program's folder and resolves its seven entry
// points; false, with the entry points left null, when any is missing.
bool linkHookLibrary();

// The start-up error box for a library that could not be linked.
void reportMissingHookLibrary();
