// The start-up steps from the bar window to the keyboard library, and the box
// of a start that cannot go on.
#pragma once

// Opens the bar window, sets up the tray menu and icon, hands the bar window
// to KeyWatch.dll and subclasses the suggestion buttons. False, after an error
// box, when the bar window cannot be made or InitHook fails: without them the
// user would have no suggestions and no tray icon to quit by, and the program
// ends with exit code 1.
bool startBarAndHook();
