#include "startup.h"

#include "globals.h"
#include "mainWindow.h"
#include "messageText.h"
#include "resource.h"
#include "tray.h"
#include "uiText.h"

#include <commctrl.h>

#include <string>

namespace {

void subclassButtons()
{
    for (int i = 0; i < 10; ++i)
        SetWindowSubclass(GetDlgItem(g_mainWindow, IDC_BUTTON_F1 + i), buttonSubclassProc,
            static_cast<UINT_PTR>(i), reinterpret_cast<DWORD_PTR>(g_mainWindow));
}

// Like the hook library's box: error icon, no owner, in front until answered.
void reportStartFailure(const std::wstring& cause)
{
    const std::wstring body = joinTexts(L"%s\n%s", { cause, uiText("ERROR_START_END") });
    MessageBoxW(
        nullptr, body.c_str(), uiText("ERROR_START_TITLE").c_str(), MB_ICONERROR | mustAnswerBoxStyle);
}

} // namespace

bool startBarAndHook()
{
    g_taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    if (!openBarWindow()) {
        reportStartFailure(uiText("ERROR_START_BAR"));
        return false;
    }
    g_trayMenu = GetSubMenu(LoadMenuW(g_hInstance, MAKEINTRESOURCEW(IDR_TRAY_MENU)), 0);
    addTrayIcon();
    if (!g_initHook(g_mainWindow)) {
        // An icon left behind would belong to a program that has ended.
        removeTrayIcon();
        reportStartFailure(uiText("ERROR_START_HOOK"));
        return false;
    }
    subclassButtons();
    return true;
}
