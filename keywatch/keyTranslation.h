// From a key to the characters it types in the foreground application.
#pragma once

#include "keyRules.h"

// The foreground window's keyboard layout applied to the key with the given
// modifiers, without touching the keyboard state that the application's own
// translation, dead keys included, depends on. Follows TranslateKeyFn.
int translateKey(const KeyEvent& event, const Modifiers& modifiers, wchar_t* units, int capacity);

// Translates a key that types nothing, so that the calling thread's first
// translation of a real key is as quick as the later ones.
void prepareTranslation();

// The units that a dead key followed by a key typing base gives: the accented
// character when one exists, the accent alone before a space, else both as
// typed; base left as it is when it already carries the accent. Returns the
// count written to out (at most capacity).
int composeDeadKey(wchar_t deadChar, const wchar_t* base, int baseCount, wchar_t* out, int capacity);
