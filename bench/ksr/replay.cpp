/*
 * Walks a TypedText piece by piece, charging keystrokes as the suggestion bar would let them be
 * saved: each word goes through keystrokesWhenOffered, which searches the dictionary prefix by
 * prefix and, with learning, raises the chosen word's weight so later words meet the changed
 * weights.
 */
#include "replay.h"

#include <textSeam.h>

#include <algorithm>
#include <unordered_map>

static bool isLeadSurrogate(wchar_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// Keystrokes for one word, or 0 when it was never offered.
static size_t keystrokesWhenOffered(
    Dictionary& dictionary, const std::wstring& word, size_t shown, bool learning)
{
    size_t typed = 0;
    size_t end = 0;
    while (end < word.size()) {
        // A surrogate pair is one typed character, so the prefix grows by two units.
        end += isLeadSurrogate(word[end]) && end + 1 < word.size() ? 2 : 1;
        ++typed;
        MatchList matches;
        dictionary.searchWithAccents(matches, 10, word.substr(0, end));
        // Only the first shown of the 10 results count; fewer results shorten the range.
        const auto last = matches.begin() + static_cast<std::ptrdiff_t>(std::min(shown, matches.size()));
        if (std::find(matches.begin(), last, word) != last) {
            if (learning)
                dictionary.incrementWeight(word);
            // The typed letters plus one keystroke to choose: "chat" offered after "ch" costs 3;
            // offered only once whole, a word costs one more than its length, though its space is
            // then free.
            return typed + 1;
        }
    }
    return 0;
}

ReplayCount replayText(Dictionary& dictionary, const TypedText& text, size_t shown, bool learning)
{
    ReplayCount count;
    bool spaceTyped = false; // by the program, after a chosen word
    for (const TextPiece& piece : text.pieces) {
        switch (piece.kind) {
        case PieceKind::word: {
            const size_t keystrokes = keystrokesWhenOffered(dictionary, piece.units, shown, learning);
            count.keystrokes += keystrokes ? keystrokes : piece.characters;
            count.chosenWords += keystrokes ? 1 : 0;
            spaceTyped = keystrokes != 0;
            break;
        }
        case PieceKind::space:
            // The space after a chosen word costs nothing; any other space costs one.
            count.keystrokes += spaceTyped ? 0 : 1;
            spaceTyped = false;
            break;
        case PieceKind::mark:
            count.keystrokes += piece.characters;
            spaceTyped = false;
            break;
        }
    }
    return count;
}

void weightByOwnCounts(Dictionary& dictionary, const TypedText& text)
{
    std::unordered_map<std::wstring, uint32_t> counts;
    for (const TextPiece& piece : text.pieces) {
        if (piece.kind == PieceKind::word)
            ++counts[toLower(piece.units)];
    }
    dictionary.clear();
    // addWord leaves out what a dictionary file cannot hold.
    for (const auto& [word, uses] : counts)
        dictionary.addWord(word, uses);
}

double savingsRate(const TypedText& text, const ReplayCount& count)
{
    if (text.characters == 0)
        return 0.0;
    // For example, 1000 characters typed in 600 keystrokes give 0.4.
    return 1.0 - static_cast<double>(count.keystrokes) / static_cast<double>(text.characters);
}
