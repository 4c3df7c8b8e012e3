#include "barWindow.h"

#include "globals.h"
#include "resource.h"

#include <utility>

namespace {

std::vector<UINT_PTR> timers;
std::vector<int> paints;

INT_PTR CALLBACK testBarProc(HWND bar, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item->CtlID < IDC_BUTTON_F1 || item->CtlID > IDC_BUTTON_F10)
            return FALSE;
        g_bar.drawButton(item, item->CtlID - IDC_BUTTON_F1);
        paints.push_back(static_cast<int>(item->CtlID - IDC_BUTTON_F1));
        return TRUE;
    }
    case WM_SIZE:
        g_bar.layoutButtons();
        return TRUE;
    case WM_TIMER:
        timers.push_back(wParam);
        KillTimer(bar, wParam);
        return FALSE;
    }
    return FALSE;
}

} // namespace

HWND createBarWindow()
{
    timers.clear();
    paints.clear();
    g_bar = SuggestionBar();
    HWND bar
        = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_MAIN), nullptr, testBarProc, 0);
    // Never activated, as the program's bar window.
    SetWindowLongW(bar, GWL_EXSTYLE, GetWindowLongW(bar, GWL_EXSTYLE) | WS_EX_NOACTIVATE);
    g_mainWindow = bar;
    g_bar.setWindow(bar);
    g_bar.setFirstButtonId(IDC_BUTTON_FX);
    return bar;
}

void destroyBarWindow(HWND bar)
{
    DestroyWindow(bar);
    g_mainWindow = nullptr;
    g_bar = SuggestionBar();
}

void pumpMessages(DWORD milliseconds)
{
    const DWORD start = GetTickCount();
    do {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(10);
    } while (GetTickCount() - start < milliseconds);
}

const std::vector<UINT_PTR>& firedTimers()
{
    return timers;
}

std::vector<int> takePaintedButtons()
{
    return std::exchange(paints, {});
}

RECT buttonRect(HWND bar, int i)
{
    RECT r = {};
    GetWindowRect(GetDlgItem(bar, IDC_BUTTON_FX + i), &r);
    MapWindowPoints(nullptr, bar, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
