// Replays a text through the dictionary as a user of the suggestion bar would
// type it, and counts the keystrokes.
#pragma once

#include "typedText.h"

#include <dictionary.h>

#include <cstddef>

struct ReplayCount
{
    size_t keystrokes = 0;
    size_t chosenWords = 0;
};

// Each word is typed letter by letter; after each letter the bar's search asks
// for 10 completions and the word is chosen, for one keystroke, as soon as it
// is among the first `shown`; the program then types the space after it.
// A word never offered is typed whole. Learning raises a chosen word's weight
// as the program does.
ReplayCount replayText(Dictionary& dictionary, const TypedText& text, size_t shown, bool learning);

// Holds every word of the text that a dictionary file can hold, lower-cased and
// weighted by how often the text uses it.
void weightByOwnCounts(Dictionary& dictionary, const TypedText& text);

// Keystroke savings rate: 1 - keystrokes / characters of the text.
double savingsRate(const TypedText& text, const ReplayCount& count);
