// The program's folder, from which every file of the program is named by its
// full path, and the dictionaries that folder holds.
#pragma once

#include "nameList.h"

#include <string>

// Finds the program's folder once, and names from it TYPLO.cfg
// (g_configFile) and the dictionaries' folder of g_dictionary. The current
// directory decides nothing afterwards: an open-file dialog moves it while
// the user browses.
void findProgramFolder();

// The full path of the file `name` in the program's folder.
std::wstring programFile(const std::wstring& name);

// The full path of the dictionaries' folder, "Dictionnaires\" in the
// program's folder, with its final backslash.
std::wstring dictionaryFolder();

// Makes the program's folder the current directory; the folder is found once.
void setWorkingDirectory();

// The parts of `path` that the digits of `which` name, in order: 1 drive,
// 2 directory, 3 file name, 4 extension. Only 1, 2, 3, 4, 12, 123, 34 and
// 1234 are known; any other value leaves `out` untouched.
void pathPart(const wchar_t* path, int which, std::wstring& out);

// Names of the dictionaries' files "*.dic" without their extension, in the
// order the file search gives them; the default dictionary, in any letter
// case, is left out.
NameList listDictionaries();

// True when `name` is listed, compared exactly (case counts).
bool dictionaryExists(const std::wstring& name);

// True when `a` and `b` name the same dictionary file: compared as the file
// system compares names, letter case aside.
bool sameDictionaryName(const std::wstring& a, const std::wstring& b);

// True when `name` is listed, letter case aside: the file system takes such a
// name for the listed dictionary's file.
bool isDictionaryListed(const std::wstring& name);

// True when `name` can become a dictionary of its own: not empty; none of
// \ / : * ? " < > | nor a control character; no reserved device name (CON,
// PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, COM¹ to COM³, LPT¹ to LPT³, any
// letter case, with or without an extension); short enough for its file and
// the temporary file beside it (255 characters); every character within
// U+00FF, as TYPLO.cfg stores names; and not the default dictionary, from
// which new dictionaries are copied.
bool isUsableDictionaryName(const std::wstring& name);

// What a save of the dictionary `name` would replace: the file system takes
// a name in another letter case, or a short (8.3) alias, for the file it
// stands for.
enum class DictionaryFile {
    none, // no file of that name
    dictionary, // a dictionary; `spelt` is its name as the folder spells it
    other, // a folder, or a file that is no ".dic" file
};
DictionaryFile findDictionaryFile(const std::wstring& name, std::wstring& spelt);
