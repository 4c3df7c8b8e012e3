// A stand-in for KeyWatch.dll whose InitHook fails, as the real one does when
// the system refuses its hooks: the end-to-end test of a start that cannot
// watch the keyboard. Never shipped.
#include <windows.h>

extern "C" {

__declspec(dllexport) BOOL WINAPI InitHook(HWND)
{
    return FALSE;
}

__declspec(dllexport) BOOL WINAPI EndHook()
{
    return TRUE;
}

__declspec(dllexport) void WINAPI EnableEnterHook(BOOL) { }
__declspec(dllexport) void WINAPI EnableCharHook(BOOL) { }
__declspec(dllexport) void WINAPI EnableSelectByFunction(BOOL) { }
__declspec(dllexport) void WINAPI EnableSelectByArrows(BOOL) { }
__declspec(dllexport) BOOL WINAPI EnableOtherOption(BOOL)
{
    return FALSE;
}
}
