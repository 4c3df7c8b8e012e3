// How long the user waits for the bar: from the moment a typed character
// reaches the bar window to the moment the bar shows its new suggestions,
// painted. The bar is the program's own window, made as WinMain makes it, and
// the dictionary the one given (the default one in practice).
//   bar-latency DICTIONARY_FILE [SENTENCE]
#include "barPlacement.h"
#include "globals.h"
#include "hookMessages.h"
#include "mainWindow.h"
#include "resource.h"
#include "suggestionBar.h"

#include "config/config.h"
#include "dictionary/dictionary.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t defaultSentence[] = L"Bonjour je voudrais un petit café avec du lait chaud et deux croissants "
                                  L"pour le déjeuner de demain matin avant de partir travailler";

// The keyboard library is not part of this measure: its switches do nothing here.
void WINAPI ignoreSwitch(BOOL) { }

void pumpMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

bool createBar()
{
    g_hInstance = GetModuleHandleW(nullptr);
    g_enableEnterHook = ignoreSwitch;
    g_enableCharHook = ignoreSwitch;
    g_enableOtherOption = ignoreSwitch;
    Config defaults;
    defaults.setDefaults();
    g_config = std::move(defaults);
    g_config.setUnsigned(L"config.dialog.pos.x", 200);
    g_config.setUnsigned(L"config.dialog.pos.y", 200);
    g_bar.setMaxButtons(g_config.getUnsigned(L"config.boutons.max"));

    return openBarWindow();
}

double elapsedMs(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency)
{
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0
        / static_cast<double>(frequency.QuadPart);
}

// One character as the library reports it, until the bar and its buttons are painted.
double measureCharacter(wchar_t unit, LARGE_INTEGER frequency)
{
    LARGE_INTEGER start;
    LARGE_INTEGER end;
    QueryPerformanceCounter(&start);
    SendMessageW(g_mainWindow, MAIN_PM_AFFICHERRECHERCHE, APPENDCHAR, unit);
    RedrawWindow(g_mainWindow, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    QueryPerformanceCounter(&end);
    return elapsedMs(start, end, frequency);
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bar-latency DICTIONARY_FILE [SENTENCE]\n");
        return 2;
    }
    if (!g_dictionary.load(argv[1], true)) {
        std::fprintf(stderr, "cannot load the dictionary\n");
        return 2;
    }
    if (!createBar()) {
        std::fprintf(stderr, "cannot create the bar window\n");
        return 2;
    }
    const std::wstring sentence = argc > 2 ? argv[2] : defaultSentence;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);

    std::vector<double> shown;
    for (wchar_t unit : sentence) {
        const double ms = measureCharacter(unit, frequency);
        // A space ends the word and hides the bar: only the characters that show it count.
        if (unit != L' ' && IsWindowVisible(g_mainWindow) && g_bar.getCount() > 0)
            shown.push_back(ms);
        pumpMessages();
    }
    if (shown.empty()) {
        std::fprintf(stderr, "the bar never showed\n");
        return 1;
    }
    std::printf(
        "character reported to bar shown, over %zu characters: median %.2f ms, 90th percentile %.2f ms, "
        "max %.2f ms\n",
        shown.size(), percentile(shown, 0.5), percentile(shown, 0.9), percentile(shown, 1.0));
    return 0;
}
