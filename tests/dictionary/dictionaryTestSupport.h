// What the dictionary tests share: a private working folder, file bytes, and
// a check of the invariants that tie the three indexes together.
#pragma once

#include "dictionary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Makes a fresh folder with a "Dictionnaires" folder inside, and makes it the
// current directory for the life of the object.
struct WorkingFolder
{
    WorkingFolder();
    ~WorkingFolder();
    std::filesystem::path previous;
    std::filesystem::path folder;
};

std::filesystem::path fixturePath(const std::string& name);
std::filesystem::path dictionaryFile(const std::wstring& name);
void writeBytes(const std::filesystem::path& path, const std::string& bytes);
std::string readBytes(const std::filesystem::path& path);

// Loads the bytes through a file, as the program would.
bool loadBytes(Dictionary& dictionary, const std::string& bytes);

std::vector<std::pair<uint32_t, std::wstring>> entriesOf(const WordList& bucket);

// Every word once in each index under its first units, the copies' weights
// equal, every bucket heaviest first.
::testing::AssertionResult indexesAgree(const Dictionary& dictionary);

// Every entry can be reached through the word positions without a scan.
::testing::AssertionResult positionsAgree(const Dictionary& dictionary);

std::wstring repeated(wchar_t unit, size_t count);
