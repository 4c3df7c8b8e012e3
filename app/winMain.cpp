// TYPLO.exe's entry point: start-up, the message loop, and the shutdown that
// saves what the run learned.
#include "barPlacement.h"
#include "folderWrites.h"
#include "globals.h"
#include "hookLibrary.h"
#include "mainWindow.h"
#include "programFolder.h"
#include "quit.h"
#include "resource.h"
#include "saveReport.h"
#include "speech.h"
#include "splash.h"
#include "startup.h"
#include "suggestionBar.h"
#include "tray.h"

#include "config/config.h"

#include <commctrl.h>

#include <utility>

HANDLE g_mutex = nullptr;

namespace {

bool claimSingleInstance()
{
    // Creating at once, rather than testing first, leaves no moment in which
    // two starts both see no other instance.
    g_mutex = CreateMutexW(nullptr, FALSE, L"TYPLO");
    return GetLastError() != ERROR_ALREADY_EXISTS;
}

void loadConfiguration()
{
    Config loaded(g_configFile.c_str());
    g_config = std::move(loaded);
}

void applyBarStyle()
{
    g_bar.setMaxButtons(g_config.getUnsigned(L"config.boutons.max"));
    if (g_config.getString(L"config.font.type") == L"NULL")
        return;
    g_bar.setFontFace(g_config.getString(L"config.font.type"));
    g_bar.setBold(g_config.getBool(L"config.font.bold"));
    g_bar.setItalic(g_config.getBool(L"config.font.italic"));
    g_bar.setTextColor(g_config.getUnsigned(L"config.font.text.color"));
    g_bar.setTextFocusColor(g_config.getUnsigned(L"config.font.text.focus.color"));
    g_bar.setBackgroundColor(g_config.getUnsigned(L"config.dialog.background.color"));
    g_bar.setBackgroundFocusColor(g_config.getUnsigned(L"config.dialog.background.focus.color"));
}

WPARAM runMessageLoop()
{
    MSG message {};
    while (GetMessageW(&message, nullptr, 0, 0) == 1) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return message.wParam;
}

// The closing splash stays at least a second while the hook library and the menu go.
void closeDown()
{
    runBehindSplash(closingSplashProc, [] {
        g_endHook();
        FreeLibrary(g_hookLibrary);
        DestroyMenu(g_trayMenu);
        return true;
    });
}

// What the keyboard library posted to the bar while the files were saved: a
// box's own message loop would show the bar for it.
void dropBarReports()
{
    MSG stale {};
    while (PeekMessageW(&stale, g_mainWindow, 0, 0, PM_REMOVE | PM_QS_POSTMESSAGE)) { }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES };
    InitCommonControlsEx(&controls);
    if (!claimSingleInstance())
        return 0;
    setWorkingDirectory();
    loadConfiguration();
    g_hInstance = instance;
    startSpeech();

    if (!linkHookLibrary()) {
        reportMissingHookLibrary();
        return 1;
    }
    g_enableSelectByFunction(g_config.getBool(L"config.select.function") ? TRUE : FALSE);
    g_enableSelectByArrows(g_config.getBool(L"config.select.arrows") ? TRUE : FALSE);

    applyBarStyle();
    g_languageIndex = g_config.getString(L"config.app.lang") == L"FR" ? 1 : 0;
    g_dictionaryName = g_config.getString(L"config.dictionnary.file.name");
    // Answered before the bar and the keyboard library start, so typing
    // meets nothing of TYPLO's until the user has read it.
    warnIfSavesWouldBeRefused();
    loadDictionaryWithSplash(g_dictionaryName, false);

    if (!startBarAndHook())
        return 1;

    const WPARAM exitCode = runMessageLoop();

    const SessionSave saved = saveSession(true);
    closeDown();
    // Said once the keyboard library has let go, so that nothing typed while
    // the box waits brings the bar back.
    dropBarReports();
    reportUnsavedFiles(saved, g_dictionaryName);
    return static_cast<int>(exitCode);
}
