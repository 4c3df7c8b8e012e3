// Speech output: the process's one voice object, words spoken on a short-lived
// worker thread, and the installed voices by name.
#pragma once

#include "nameList.h"
#include "sapiIds.h"

#include <wrl/client.h>

#include <string>

// Enters the multithreaded apartment, creates g_voice and gives it the
// configured voice, volume and rate. On failure shows the speech error box
// and leaves g_voice null. Returns the result of the last step taken.
HRESULT startSpeech();

// Says `text` without waiting: its units are copied into a fresh stream and a
// worker speaks it. Dropped while another utterance is being spoken, and when
// there is no voice. User-interface thread only.
void speak(const wchar_t* text);

// The worker that speak starts: speaks g_speechStream, then clears the busy mark.
void speechThread();

// Appends the names of the installed voices to `out`: desktop voices first,
// then server voices, each in the platform's order; nothing filtered or merged.
void listVoices(NameList& out);

// The token of the first installed voice, in listVoices order, whose name is
// exactly `name` (letter case counts); empty when none is.
Microsoft::WRL::ComPtr<ISpObjectToken> findVoice(const std::wstring& name);

// Waits, for about two seconds at most, until no worker is speaking, so that
// COM is never left under a worker's feet. True when speech had ended.
bool waitForSpeechToEnd();

// The end of speech at quit: cuts short what a worker is saying, waits for it,
// and leaves COM only once no worker speaks. Leaving it under a worker still
// speaking could crash the program before the session's learning is saved.
void endSpeech();
