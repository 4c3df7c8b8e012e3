#include "dictionary.h"

// Alone in its file so that a program defining its own never pulls in a second.
Dictionary g_dictionary;
