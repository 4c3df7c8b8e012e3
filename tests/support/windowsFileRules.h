// Makes this test program follow rules of the Windows file functions that
// Wine, run as root, does not keep, so that a test meets what a user of
// Windows meets:
// - a plain path of MAX_PATH characters or more is refused, as by Windows
//   without long paths enabled (its default); the "\\?\" form passes;
// - no file may be made, written, replaced or deleted under a denied folder,
//   as in C:\Program Files for a user who is not an administrator;
// - a file with the read-only attribute is neither written nor replaced
//   (Wine lets root do both);
// - on demand, WriteFile reports success with nothing written.
// The program's code linked into the test calls the file functions through
// the test program's import table, where the rules stand in for them while
// the object lives. One at a time.
#pragma once

#include <string>
#include <vector>

struct WindowsFileRules
{
    WindowsFileRules();
    ~WindowsFileRules();
    WindowsFileRules(const WindowsFileRules&) = delete;
    WindowsFileRules& operator=(const WindowsFileRules&) = delete;

    // False when none of the functions was found in the import table, or
    // other rules are in place already.
    bool installed = false;
    std::vector<std::wstring> deniedFolders; // full paths, with or without their final backslash
    bool writesTakeNothing = false;
};
