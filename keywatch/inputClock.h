// Whether the time stamps of input read by this process compare with those of
// the applications' input, on which the order of a click on the bar among the
// keys typed around it rests.
#pragma once

#include <windows.h>

// Under Wine each process turns the X server's event times into ticks with an
// offset it sets at the first timed event it reads, as it reads it: a first
// pointer event on the bar read late, after the program's thread was busy,
// would stamp every later click on the bar that much late. A tiny window under
// the pointer, for an instant, has this thread read its first event at once.
// True when the stamps compare: on Windows always (one clock); under Wine once
// that event came. Called on the hook thread, which goes on answering the hooks.
bool alignInputClock(HINSTANCE module);
