#include "programTesting.h"

#include "globals.h"

namespace {

typedef const wchar_t*(WINAPI* RecordedCallsFn)();
typedef void(WINAPI* ForgetCallsFn)();
typedef void(WINAPI* AnswerFn)(BOOL);

} // namespace

std::wstring recordedCalls()
{
    auto calls = reinterpret_cast<RecordedCallsFn>(
        reinterpret_cast<void*>(GetProcAddress(g_hookLibrary, "recordedCalls")));
    return calls();
}

void forgetCalls()
{
    reinterpret_cast<ForgetCallsFn>(reinterpret_cast<void*>(GetProcAddress(g_hookLibrary, "forgetCalls")))();
}

void setChosenWordAnswer(BOOL answer)
{
    reinterpret_cast<AnswerFn>(reinterpret_cast<void*>(GetProcAddress(g_hookLibrary, "answerChosenWord")))(
        answer);
}

void pumpMessages(DWORD forMs)
{
    const ULONGLONG until = GetTickCount64() + forMs;
    MSG message;
    while (GetTickCount64() < until) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}
