// The ".dic" format: one byte per character (ISO 8859-1), one entry per line
// (weight, one separator character, word), lines ended by LF.
#pragma once

#include "dictionary.h"
#include "safeFile.h"

#include <cstdint>
#include <string>
#include <string_view>

struct DicLine
{
    uint32_t weight;
    std::string_view word; // the word's bytes, inside the line
};

// Which bytes count as white space, from the platform's space class.
struct SpaceBytes
{
    bool isSpace[256];
};
SpaceBytes spaceBytes();

// Reads one line leniently; false when it gives no entry.
bool readDicLine(std::string_view line, const SpaceBytes& spaces, DicLine& entry);

// Adds every entry of a file's bytes to the dictionary (which the caller has
// emptied): a heavier duplicate replaces a lighter one, every bucket ends
// heaviest first.
void addDicBytes(Dictionary& dictionary, std::string_view bytes);

// Adds what a read of a ".dic" file gave. A read that failed after some lines
// keeps the whole lines before the error, yet counts as a failed load: true
// only when the file was read to its end.
bool addReadBytes(Dictionary& dictionary, FileRead read, std::string_view bytes);

// Whether every character of the word has a byte of its own (U+0000 to U+00FF).
bool fitsDicFile(std::wstring_view word);

// The bytes of the file for the dictionary: its first-letter index in key
// order, each bucket front to back. Words that the format cannot hold are left out.
std::string dicBytes(const Dictionary& dictionary);
