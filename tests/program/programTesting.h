// What the Windows tests of the running program share: the recording
// KeyWatch.dll's log and a message pump.
#pragma once

#include <windows.h>

#include <string>

// The entry-point calls the recording library has seen since forgetCalls, each
// as "Name(0|1) ", EnableOtherOption's as "EnableOtherOption(click|type N|decline N) ".
std::wstring recordedCalls();
void forgetCalls();
// What the recording library's EnableOtherOption answers for a keyboard choice's word.
void setChosenWordAnswer(BOOL answer);

// Dispatches this thread's messages for about forMs milliseconds.
void pumpMessages(DWORD forMs = 150);
