// A stand-in for KeyWatch.dll that only writes down how it was called, so the
// tests can check what the bar window asks of the keyboard library.
#include "hookMessages.h"

#include <windows.h>

#include <string>

namespace {

std::wstring calls;
BOOL initHookAnswer = TRUE;
BOOL chosenWordAnswer = TRUE;

void record(const wchar_t* name, BOOL value)
{
    calls += name;
    calls += value ? L"(1) " : L"(0) ";
}

} // namespace

extern "C" {

__declspec(dllexport) BOOL WINAPI InitHook(HWND)
{
    calls += L"InitHook ";
    return initHookAnswer;
}

__declspec(dllexport) BOOL WINAPI EndHook()
{
    calls += L"EndHook ";
    return TRUE;
}

__declspec(dllexport) void WINAPI EnableEnterHook(BOOL enterPasses)
{
    record(L"EnableEnterHook", enterPasses);
}

__declspec(dllexport) void WINAPI EnableCharHook(BOOL reportChars)
{
    record(L"EnableCharHook", reportChars);
}

__declspec(dllexport) void WINAPI EnableSelectByFunction(BOOL on)
{
    record(L"EnableSelectByFunction", on);
}

__declspec(dllexport) void WINAPI EnableSelectByArrows(BOOL on)
{
    record(L"EnableSelectByArrows", on);
}

// "EnableOtherOption(click) ", "EnableOtherOption(type 7) ", "EnableOtherOption(decline 7) ",
// "EnableOtherOption(move 7) ", "EnableOtherOption(moved 7) ".
__declspec(dllexport) BOOL WINAPI EnableOtherOption(BOOL typing)
{
    const WORD choice = LOWORD(typing);
    calls += L"EnableOtherOption(";
    if (typing == TYPE_CLICKED_WORD) {
        calls += L"click) ";
        return TRUE;
    }
    if (typing == typeChosenWord(choice)) {
        calls += L"type " + std::to_wstring(choice) + L") ";
        return chosenWordAnswer;
    }
    if (typing == beginFocusMove(choice)) {
        calls += L"move " + std::to_wstring(choice) + L") ";
        return chosenWordAnswer;
    }
    if (typing == endFocusMove(choice)) {
        calls += L"moved " + std::to_wstring(choice) + L") ";
        return FALSE;
    }
    calls += (typing == declineChoice(choice) ? L"decline " : L"other ") + std::to_wstring(choice) + L") ";
    return FALSE;
}

// The calls since the last forgetCalls, each as "Name(0|1) ".
__declspec(dllexport) const wchar_t* WINAPI recordedCalls()
{
    return calls.c_str();
}

__declspec(dllexport) void WINAPI forgetCalls()
{
    calls.clear();
}

// What EnableOtherOption answers for a numbered choice's word or arrow from now
// on: FALSE as when the library has given the user's keys back already.
__declspec(dllexport) void WINAPI answerChosenWord(BOOL answer)
{
    chosenWordAnswer = answer;
}

// What InitHook answers from now on: FALSE as when the hooks cannot be set.
__declspec(dllexport) void WINAPI answerInitHook(BOOL answer)
{
    initHookAnswer = answer;
}
}
