// How long the user waits for the bar, and what each typed letter costs it:
// from a character posted to the bar window, as the keyboard library posts it,
// to the last paint of a suggestion button that follows, with the calls made on
// the way (button texts set, windows moved, fonts made, buttons painted). The
// bar is the program's own window, made as WinMain makes it, and the dictionary
// the one given (the default one in practice). The sentence is typed ROUNDS
// times; first letters of a word that show ten suggestions and later letters
// are counted apart.
//   bar-latency DICTIONARY_FILE [ROUNDS [SENTENCE]]
// With TYPLO_BENCH_TSV set, one tab-separated line per kind of letter instead.
#include "globals.h"
#include "hookMessages.h"
#include "mainWindow.h"
#include "resource.h"
#include "suggestionBar.h"

#include "config/config.h"
#include "dictionary/dictionary.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// The import slots of the calls counted here: every caller in this program goes
// through them, and counting there adds no work to the window system's own.
extern "C" void* __imp_SendMessageW;
extern "C" void* __imp_SetWindowTextW;
extern "C" void* __imp_MoveWindow;
extern "C" void* __imp_CreateFontW;

namespace {

const wchar_t defaultSentence[] = L"Bonjour je voudrais un petit café avec du lait chaud et deux croissants "
                                  L"pour le déjeuner de demain matin avant de partir travailler";

// Quiet for this long after a character: every paint it caused has come.
constexpr DWORD quietMs = 80;

struct Work
{
    unsigned texts = 0; // WM_SETTEXT to a suggestion button
    unsigned moves = 0; // MoveWindow, of the bar or a button
    unsigned fonts = 0; // CreateFontW
    unsigned paints = 0; // WM_DRAWITEM of a suggestion button
};

Work work;
// When the bar last finished with the character, and last painted a button.
LARGE_INTEGER handled;
LARGE_INTEGER lastPaint;

decltype(&SendMessageW) realSendMessage;
decltype(&SetWindowTextW) realSetWindowText;
decltype(&MoveWindow) realMoveWindow;
decltype(&CreateFontW) realCreateFont;

bool isButton(HWND window)
{
    const int id = GetDlgCtrlID(window);
    return GetParent(window) == g_mainWindow && id >= IDC_BUTTON_F1 && id <= IDC_BUTTON_F10;
}

LRESULT WINAPI countedSendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETTEXT && isButton(window))
        ++work.texts;
    return realSendMessage(window, message, wParam, lParam);
}

BOOL WINAPI countedSetWindowText(HWND window, LPCWSTR text)
{
    if (isButton(window))
        ++work.texts;
    return realSetWindowText(window, text);
}

BOOL WINAPI countedMoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
    ++work.moves;
    return realMoveWindow(window, x, y, width, height, repaint);
}

HFONT WINAPI countedCreateFont(int height, int width, int escapement, int orientation, int weight,
    DWORD italic, DWORD underline, DWORD strikeOut, DWORD charset, DWORD precision, DWORD clipPrecision,
    DWORD quality, DWORD pitch, LPCWSTR face)
{
    ++work.fonts;
    return realCreateFont(height, width, escapement, orientation, weight, italic, underline, strikeOut,
        charset, precision, clipPrecision, quality, pitch, face);
}

template <typename Function> void replaceImport(void** slot, Function counted, Function* real)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *real = reinterpret_cast<Function>(*slot);
    *slot = reinterpret_cast<void*>(counted);
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

// The bar's own dialog procedure, with its button paints counted and timed.
INT_PTR CALLBACK countingDialogProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    const INT_PTR result = mainDialogProc(bar, message, wParam, lParam);
    if (message == WM_DRAWITEM && wParam >= IDC_BUTTON_F1 && wParam <= IDC_BUTTON_F10) {
        ++work.paints;
        QueryPerformanceCounter(&lastPaint);
    } else if (message == MAIN_PM_AFFICHERRECHERCHE) {
        QueryPerformanceCounter(&handled);
    }
    return result;
}

// The keyboard library is not part of this measure: its switches do nothing here.
void WINAPI ignoreSwitch(BOOL) { }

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
    if (!openBarWindow())
        return false;
    // The buttons hover as in the program: each of their messages passes the subclass.
    for (int i = 0; i < 10; ++i)
        SetWindowSubclass(GetDlgItem(g_mainWindow, IDC_BUTTON_F1 + i), buttonSubclassProc,
            static_cast<UINT_PTR>(i), reinterpret_cast<DWORD_PTR>(g_mainWindow));
    SetWindowLongPtrW(g_mainWindow, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(countingDialogProc));
    return true;
}

// Runs the message loop until nothing has come for quietMs.
void pumpUntilQuiet()
{
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, quietMs, QS_ALLINPUT) == WAIT_TIMEOUT)
            return;
    }
}

double elapsedMs(LARGE_INTEGER from, LARGE_INTEGER to, LARGE_INTEGER frequency)
{
    return static_cast<double>(to.QuadPart - from.QuadPart) * 1000.0
        / static_cast<double>(frequency.QuadPart);
}

struct Letter
{
    double ms;
    Work work;
};

// One character as the library reports it, until the last paint it causes, or
// until its handling ends when it repaints nothing.
Letter typeCharacter(wchar_t unit, LARGE_INTEGER frequency)
{
    work = Work();
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    handled = start;
    lastPaint = start;
    PostMessageW(g_mainWindow, MAIN_PM_AFFICHERRECHERCHE, APPENDCHAR, unit);
    pumpUntilQuiet();
    const LARGE_INTEGER end = lastPaint.QuadPart > handled.QuadPart ? lastPaint : handled;
    return { elapsedMs(start, end, frequency), work };
}

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void report(const char* kind, const std::vector<Letter>& letters, bool tsv)
{
    if (letters.empty()) {
        std::printf(tsv ? "%s\t0\n" : "%s: none\n", kind);
        return;
    }
    std::vector<double> ms;
    Work total;
    for (const Letter& letter : letters) {
        ms.push_back(letter.ms);
        total.texts += letter.work.texts;
        total.moves += letter.work.moves;
        total.fonts += letter.work.fonts;
        total.paints += letter.work.paints;
    }
    const double n = static_cast<double>(letters.size());
    const char* format = tsv ? "%s\t%zu\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\t%.1f\n"
                             : "%s, %zu letters: median %.1f ms, 90th percentile %.1f ms, max %.1f ms;\n"
                               "    per letter: %.1f button texts set, %.1f windows moved, %.1f fonts made, "
                               "%.1f buttons painted\n";
    std::printf(format, kind, letters.size(), percentile(ms, 0.5), percentile(ms, 0.9), percentile(ms, 1.0),
        total.texts / n, total.moves / n, total.fonts / n, total.paints / n);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: bar-latency DICTIONARY_FILE [ROUNDS [SENTENCE]]\n");
        return 2;
    }
    if (!g_dictionary.load(argv[1], true)) {
        std::fprintf(stderr, "cannot load the dictionary\n");
        return 2;
    }
    replaceImport(&__imp_SendMessageW, &countedSendMessage, &realSendMessage);
    replaceImport(&__imp_SetWindowTextW, &countedSetWindowText, &realSetWindowText);
    replaceImport(&__imp_MoveWindow, &countedMoveWindow, &realMoveWindow);
    replaceImport(&__imp_CreateFontW, &countedCreateFont, &realCreateFont);
    if (!createBar()) {
        std::fprintf(stderr, "cannot create the bar window\n");
        return 2;
    }
    const int rounds = argc > 2 ? std::max(1, _wtoi(argv[2])) : 3;
    const std::wstring sentence = argc > 3 ? argv[3] : defaultSentence;
    const bool tsv = std::getenv("TYPLO_BENCH_TSV") != nullptr;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    pumpUntilQuiet();

    std::vector<Letter> firstLetters;
    std::vector<Letter> laterLetters;
    for (int round = 0; round < rounds; ++round) {
        for (wchar_t unit : sentence + L' ') {
            const bool wasShown = IsWindowVisible(g_mainWindow) && g_bar.getCount() > 0;
            const Letter letter = typeCharacter(unit, frequency);
            // A space ends the word and hides the bar: only the letters that show it count.
            if (unit == L' ' || !IsWindowVisible(g_mainWindow) || g_bar.getCount() == 0)
                continue;
            if (!wasShown && g_bar.getCount() == 10)
                firstLetters.push_back(letter);
            else if (wasShown)
                laterLetters.push_back(letter);
        }
    }
    if (firstLetters.empty() && laterLetters.empty()) {
        std::fprintf(stderr, "the bar never showed\n");
        return 1;
    }
    if (!tsv)
        std::printf(
            "from a typed character to the last button painted, %d rounds of the sentence:\n", rounds);
    report("first letter, ten suggestions", firstLetters, tsv);
    report("later letters", laterLetters, tsv);
    return 0;
}
