// A text as a typist meets it: words, the white space between them and the
// other characters, each a keystroke of its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class PieceKind { word, space, mark };

struct TextPiece
{
    PieceKind kind;
    std::wstring units; // UTF-16 units; a run of white space is held as one blank
    size_t characters; // what it counts for in the text's length
};

struct TypedText
{
    std::vector<TextPiece> pieces;
    size_t characters = 0;
    size_t words = 0;
};

// Splits UTF-8 text. A word is a run of letters and digits, with hyphens
// inside it (the program does not end a word at a hyphen); a run of white
// space is one keystroke; typographic apostrophes become the keyboard's.
// Malformed bytes read as U+FFFD.
TypedText splitText(std::string_view utf8);

// UTF-16 units of UTF-8 text, malformed bytes as U+FFFD.
std::wstring utf16FromUtf8(std::string_view utf8);
