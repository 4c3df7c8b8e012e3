// The program's folder, made the current directory before every file is
// opened by its relative name, and the dictionaries that folder holds.
#pragma once

#include "nameList.h"

#include <string>

// Makes the program's folder the current directory; the folder is found once.
void setWorkingDirectory();

// The parts of `path` that the digits of `which` name, in order: 1 drive,
// 2 directory, 3 file name, 4 extension. Only 1, 2, 3, 4, 12, 123, 34 and
// 1234 are known; any other value leaves `out` untouched.
void pathPart(const wchar_t* path, int which, std::wstring& out);

// Names of the files ".\Dictionnaires\*.dic" without their extension, in the
// order the file search gives them; the default dictionary is left out.
NameList listDictionaries();

// True when `name` is listed, compared exactly (case counts).
bool dictionaryExists(const std::wstring& name);
