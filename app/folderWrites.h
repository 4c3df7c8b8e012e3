// Whether the program's folder takes writes, and the box at start that says
// when it does not: TYPLO keeps what it learns and TYPLO.cfg there.
#pragma once

#include <string>

// True when a file can be made in `folder` and taken away again. Only a write
// tells: access rights, a read-only drive or a file system mounted without
// writes all look alike to a reader.
bool folderTakesWrites(const std::wstring& folder);

// The box's text for a program folder `folder` that takes no writes.
std::wstring folderWithoutWritesText(const std::wstring& folder);

// Once at start, with the language known: when the program's folder takes no
// writes, a box says so and what to do. The start goes on once it is answered.
void warnIfProgramFolderTakesNoWrites();
