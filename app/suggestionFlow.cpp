#include "suggestionFlow.h"

#include "barPlacement.h"
#include "globals.h"
#include "hookLibrary.h"
#include "keystrokes.h"
#include "resource.h"
#include "speech.h"
#include "suggestionBar.h"

#include "config/config.h"
#include "dictionary/dictionary.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>

namespace {

// Ten are asked for whatever the bar shows; setCount keeps what fits.
constexpr int wantedMatches = 10;

size_t commonBeginning(const std::wstring& first, const std::wstring& second)
{
    size_t length = 0;
    while (length < first.size() && length < second.size() && first[length] == second[length])
        ++length;
    return length;
}

// Waits, at most a fifth of a second by the clock, until the thread of window
// has taken the keyboard back: keys sent before reach no window of it. A count
// of sleeps would not do: on Windows each lasts a scheduler tick or more.
void waitForKeyboard(HWND window)
{
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    for (;;) {
        GUITHREADINFO info {};
        info.cbSize = sizeof info;
        if (GetForegroundWindow() == window && GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr)
            return;
        if (std::chrono::steady_clock::now() >= deadline)
            return;
        Sleep(5);
    }
}

} // namespace

void searchAndShow()
{
    if (g_config.getUnsigned(L"config.splash.nbletters") > g_currentWord.size()) {
        g_bar.setCount(0);
    } else {
        MatchList matches;
        unsigned found = g_dictionary.searchWithAccents(matches, wantedMatches, g_currentWord);
        g_bar.setCount(found);
        for (unsigned i = 0; i < g_bar.getCount() && i < matches.size(); ++i)
            g_bar.setLabel(static_cast<int>(i), matches[i]);
    }
    focusSuggestion(-1);
}

void focusSuggestion(int index)
{
    g_bar.setFocus(index);
    if (index != -1 && g_enabled) {
        g_enableEnterHook(FALSE);
        SetTimer(g_mainWindow, IDT_TIMER_SAY, 1000, nullptr);
    } else {
        KillTimer(g_mainWindow, IDT_TIMER_SAY);
        g_enableEnterHook(TRUE);
    }
    placeBar(g_enabled);
}

bool writeWord(int index, BOOL typing, size_t typedAfter)
{
    // The library must not report our own keystrokes as typing, and holds the
    // keys the user types from now on until our final Space: they must land
    // after the word, not among its Backspaces. A choice it has already given
    // the keys back for is answered too late: what stands before the caret is
    // no longer what the choice was made on.
    g_enableCharHook(FALSE);
    if (!g_enableOtherOption(typing))
        return false;
    if (g_targetWindow && g_targetWindow != GetForegroundWindow()) {
        SetForegroundWindow(g_targetWindow);
        waitForKeyboard(g_targetWindow);
    }

    // Letters that differ from the chosen word, from the first difference on,
    // are taken back; case and accents count as differences. The whole word
    // goes in one call, so nothing the user types can come in between.
    Keystrokes keys;
    const std::wstring word = g_bar.wordAt(index, L"");
    const size_t common = commonBeginning(
        word, g_currentWord.substr(0, g_currentWord.size() - std::min(typedAfter, g_currentWord.size())));
    for (size_t i = common; i < g_currentWord.size(); ++i)
        pressBackspace(keys);
    g_currentWord.resize(common);

    const std::wstring rest = g_bar.wordAt(index, g_currentWord);
    sendText(keys, rest.c_str());
    g_currentWord.clear();
    pressKey(keys, VK_SPACE);
    sendKeystrokes(keys);

    // After the Space: the user's keys wait only for the keystrokes.
    g_dictionary.incrementWeight(word);
    if (g_config.getBool(L"config.voice.activation.insert"))
        speak(word.c_str());
    return true;
}
