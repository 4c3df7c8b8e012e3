#include "quit.h"

#include "barPlacement.h"
#include "dictionaryFileChoice.h"
#include "globals.h"
#include "resource.h"
#include "speech.h"
#include "splash.h"
#include "suggestionBar.h"
#include "tray.h"

#include "config/config.h"

#include <cstdint>

namespace {

// A TYPLO.cfg that was there but could not be read still holds the user's
// settings; this run only had the defaults to write over them.
FileSave saveSettings()
{
    if (g_config.readFailed)
        return { SaveOutcome::keptUnread };
    return fileSaveOf(g_config.save(g_configFile.c_str()), g_configFile);
}

} // namespace

void storeBarInConfig()
{
    ShowWindow(g_mainWindow, SW_HIDE);
    g_bar.setCount(10);
    g_enabled = true;
    placeBar(true);
    RECT bar {};
    GetWindowRect(g_mainWindow, &bar);

    g_config.setString(L"config.font.type", g_bar.getFontFace());
    g_config.setUnsigned(L"config.font.text.color", g_bar.getTextColor());
    g_config.setUnsigned(L"config.font.text.focus.color", g_bar.getTextFocusColor());
    g_config.setUnsigned(L"config.dialog.background.color", g_bar.getBackgroundColor());
    g_config.setUnsigned(L"config.dialog.background.focus.color", g_bar.getBackgroundFocusColor());
    g_config.setBool(L"config.font.bold", g_bar.isBold());
    g_config.setBool(L"config.font.italic", g_bar.isItalic());
    // The place is the bar's WM_MOVE's to keep: the bar may show elsewhere, whole
    // on a screen, while the place the user gave waits for its monitor.
    g_config.setUnsigned(L"config.dialog.size.x", static_cast<std::uint32_t>(bar.right - bar.left));
    g_config.setUnsigned(L"config.dialog.size.y", static_cast<std::uint32_t>(bar.bottom - bar.top));

    // placeBar showed the ten-button bar and armed its hide timer.
    KillTimer(g_mainWindow, IDT_TIMER_HIDE);
    ShowWindow(g_mainWindow, SW_HIDE);
}

// Once the session's files are written nothing may change the dictionary:
// an import waiting in its open-file dialog is cancelled first.
SessionSave saveSession(bool withSplash)
{
    cancelDictionaryFileChoice();
    g_config.setString(L"config.dictionnary.file.name", g_dictionaryName);
    SessionSave result;
    result.dictionary = saveDictionary(g_dictionaryName, withSplash);
    result.settings = saveSettings();
    return result;
}

void quitApplication()
{
    storeBarInConfig();
    removeTrayIcon();
    endSpeech();
    KillTimer(g_mainWindow, IDT_TIMER_HIDE);
    EndDialog(g_mainWindow, 0);
    PostQuitMessage(0);
}
