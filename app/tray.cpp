#include "tray.h"

#include "globals.h"
#include "resource.h"
#include "uiText.h"

#include <string>

NOTIFYICONDATAW g_trayIconData {};
UINT g_taskbarCreatedMessage = 0;

namespace {

constexpr UINT trayIconId = 6;

void setMenuText(UINT command, const std::wstring& text)
{
    MENUITEMINFOW info {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_STRING;
    std::wstring copy = text;
    info.dwTypeData = copy.data();
    SetMenuItemInfoW(g_trayMenu, command, FALSE, &info);
}

} // namespace

// No version is set, so the shell reports mouse events in the old form that
// the bar window's WM_COMMAND handling expects: the icon id in wParam, the
// mouse message in lParam.
void addTrayIcon()
{
    g_trayIconData = NOTIFYICONDATAW {};
    g_trayIconData.cbSize = sizeof(NOTIFYICONDATAW);
    g_trayIconData.hWnd = g_mainWindow;
    g_trayIconData.uID = trayIconId;
    g_trayIconData.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    g_trayIconData.uCallbackMessage = WM_COMMAND;
    g_trayIconData.hIcon = LoadIconW(g_hInstance, MAKEINTRESOURCEW(IDI_TRAY));
    lstrcpynW(g_trayIconData.szTip, L"TYPLO", ARRAYSIZE(g_trayIconData.szTip));
    Shell_NotifyIconW(NIM_ADD, &g_trayIconData);
    updateTrayMenuTexts();
}

void removeTrayIcon()
{
    Shell_NotifyIconW(NIM_DELETE, &g_trayIconData);
}

void updateTrayMenuTexts()
{
    setMenuText(ID_POPUP_DESACTIVER, uiText(g_enabled ? "CTX_DEACTIVATE" : "CTX_ACTIVATE"));
    setMenuText(ID_POPUP_CONFIGURER, uiText("CTX_CONFIG"));
    setMenuText(ID_POPUP_DICTIONNAIRE, uiText("CTX_DICO"));
    setMenuText(ID_POPUP_QUITTER, uiText("CTX_QUIT"));
}
