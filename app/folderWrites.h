// Whether the places that TYPLO's saves write to take writes, and the box at
// start that says which do not: TYPLO keeps what it learns and TYPLO.cfg there.
#pragma once

#include <string>

// True when a file can be made in `folder` and taken away again. Only a write
// tells: access rights, a read-only drive or a file system mounted without
// writes all look alike to a reader. The file is named in the form the saves
// name theirs, so that a path near MAX_PATH is judged as they meet it.
bool folderTakesWrites(const std::wstring& folder);

// True when `file` is there and bears the read-only attribute: Windows then
// lets no save replace it, and moving its folder keeps the attribute.
bool isReadOnlyFile(const std::wstring& file);

// Where the saves at the end of a run write.
struct SavePlaces
{
    std::wstring folder; // the program's folder, where TYPLO.cfg is replaced
    std::wstring dictionaries; // the dictionaries' folder, where the dictionaries are
    std::wstring settingsFile; // TYPLO.cfg
    std::wstring dictionaryFile; // the current dictionary's file; empty when there is none
};

// What of those places would refuse the saves.
struct WriteCheck
{
    bool folderTakesWrites = true;
    bool dictionariesTakeWrites = true;
    bool settingsReadOnly = false;
    bool dictionaryReadOnly = false;
};

WriteCheck checkWrites(const SavePlaces& places);

// The box's text: each place that would refuse the saves, by its path, what
// is then lost and what helps; empty when none would.
std::wstring noWritesText(const SavePlaces& places, const WriteCheck& check);

// Once at start, with the language and the current dictionary known: one box
// when a save at the end of the run would be refused. The start goes on once
// it is answered.
void warnIfSavesWouldBeRefused();
