#include "splash.h"

#include "dictionary.h"
#include "dictionaryBoxes.h"
#include "globals.h"
#include "messageText.h"
#include "programFolder.h"
#include "resource.h"
#include "safeFile.h"
#include "uiText.h"

#include <chrono>

namespace {

constexpr std::chrono::milliseconds minimumSplashTime { 1000 };

void onInitSplash(HWND splash, const char* textKey)
{
    SetDlgItemTextW(splash, IDC_SPLASH_TEXT, uiText(textKey).c_str());
}

// FALSE for every message, so the dialog manager never moves the focus.
INT_PTR splashProc(HWND splash, UINT message, const char* textKey)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitSplash(splash, textKey);
        return FALSE;
    default:
        return FALSE;
    }
}

} // namespace

bool isDictionaryUnreadable(const std::wstring& name)
{
    for (const std::wstring& unreadable : g_unreadableDictionaries) {
        if (sameDictionaryName(unreadable, name))
            return true;
    }
    return false;
}

namespace {

void markUnreadable(const std::wstring& name)
{
    if (!name.empty() && !isDictionaryUnreadable(name))
        g_unreadableDictionaries.push_back(name);
}

// Only "no such file" proves there is nothing to lose; any other answer
// (a locked or unreadable file, a folder we may not look into) is kept safe.
bool dictionaryFileMayExist(const std::wstring& name)
{
    std::wstring path = dictionaryFolder() + name + L".dic";
    if (GetFileAttributesW(longPathForm(path).c_str()) != INVALID_FILE_ATTRIBUTES)
        return true;
    DWORD error = GetLastError();
    return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

// After a load, g_dictionary holds only what that load read: a failed one
// leaves it empty, and an empty dictionary must not replace a file it never read.
void noteLoadResult(const std::wstring& name, bool isPath, bool loaded)
{
    if (isPath) {
        if (!loaded)
            markUnreadable(g_dictionaryName);
        return;
    }
    if (!loaded && dictionaryFileMayExist(name))
        markUnreadable(name);
    else
        allowDictionarySave(name);
}

// The box's last line says what the program goes on with.
void showLoadError(const std::wstring& outcome, UINT style)
{
    std::wstring body
        = joinTexts(L"%s%s\n%s", { uiText("ERROR_LOAD_DICO_1"), uiText("ERROR_LOAD_DICO_2"), outcome });
    showDictionaryBox(nullptr, body, uiText("ERROR_LOAD_DICO_TITLE"), MB_ICONERROR | style);
}

// A read that failed part way keeps the words before the error: the box says
// so rather than announce an empty dictionary. At start it holds the keyboard
// library back until it is answered.
void showStartLoadError()
{
    showLoadError(
        g_dictionary.oneLetter.empty() ? uiText("ERROR_LOAD_DICO_3") : uiText("ERROR_LOAD_DICO_PART"),
        mustAnswerBoxStyle);
}

// Reads into a dictionary of its own, which takes the current one's place
// only once the whole file was read: the current one then stays as it was.
bool readDictionaryWithSplash(Dictionary& into, const std::wstring& name, bool isPath)
{
    setWorkingDirectory();
    into.folder = g_dictionary.folder;
    bool read = runBehindSplash(loadingSplashProc, [&] { return into.load(name, isPath); });
    if (!read)
        showLoadError(uiText("ERROR_LOAD_DICO_KEPT"), MB_TASKMODAL);
    return read;
}

} // namespace

INT_PTR CALLBACK loadingSplashProc(HWND splash, UINT message, WPARAM, LPARAM)
{
    return splashProc(splash, message, "LOADING_TYPLO");
}

INT_PTR CALLBACK savingSplashProc(HWND splash, UINT message, WPARAM, LPARAM)
{
    return splashProc(splash, message, "SAVING TYPLO");
}

INT_PTR CALLBACK closingSplashProc(HWND splash, UINT message, WPARAM, LPARAM)
{
    return splashProc(splash, message, "CLOSING_TYPLO");
}

HWND showSplash(DLGPROC splashProc)
{
    HWND splash = CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_SPLASH), g_mainWindow, splashProc, 0);
    if (splash)
        RedrawWindow(splash, nullptr, nullptr,
            RDW_ERASE | RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return splash;
}

bool runBehindSplash(DLGPROC splashProc, const std::function<bool()>& work)
{
    auto start = std::chrono::steady_clock::now();
    HWND splash = showSplash(splashProc);
    bool result = work();
    // Sleep may wake a little early; the splash must not go before its second is up.
    for (;;) {
        auto elapsed = std::chrono::steady_clock::now() - start;
        if (elapsed >= minimumSplashTime)
            break;
        auto rest = std::chrono::ceil<std::chrono::milliseconds>(minimumSplashTime - elapsed);
        Sleep(static_cast<DWORD>(rest.count()));
    }
    if (splash)
        DestroyWindow(splash);
    return result;
}

bool loadDictionaryWithSplash(const std::wstring& name, bool isPath)
{
    setWorkingDirectory();
    bool loaded = runBehindSplash(loadingSplashProc, [&] { return g_dictionary.load(name, isPath); });
    noteLoadResult(name, isPath, loaded);
    if (!loaded)
        showStartLoadError();
    return loaded;
}

// The error is taken inside the save, before the splash's own calls can change it.
FileSave saveDictionary(const std::wstring& name, bool withSplash)
{
    setWorkingDirectory();
    if (g_dictionaryName.empty() || name.empty())
        return {};
    if (isDictionaryUnreadable(name))
        return { SaveOutcome::keptUnread };
    // Named before the save, so that nothing runs between its failure and
    // the reading of its error.
    const std::wstring file = g_dictionary.fileOf(name);
    FileSave result;
    auto save = [&] {
        result = fileSaveOf(g_dictionary.save(name), file);
        return result.outcome == SaveOutcome::saved;
    };
    if (withSplash)
        runBehindSplash(savingSplashProc, save);
    else
        save();
    return result;
}

bool saveDictionaryWithSplash(const std::wstring& name)
{
    return saveDictionary(name, true).outcome != SaveOutcome::failed;
}

// A dictionary that can be read but not written (a locked file, a folder
// that takes no writes) must not keep the user from every other one: the
// user decides, and No, or no answer at all, changes nothing.
bool mayReplaceCurrent(HWND owner, bool saved, const char* question)
{
    return saved
        || showDictionaryBox(owner, uiText(question), uiText("ERROR_LOAD_DICO_TITLE"),
               MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2)
        == IDYES;
}

// Saved first, so that a file read under another spelling of the current
// dictionary's name holds what it learned; asked last, once the switch can
// happen, since only then does the answer decide anything.
SwitchOutcome switchToDictionary(
    HWND owner, const std::wstring& source, bool isPath, const std::wstring& newName)
{
    const bool saved = saveDictionaryWithSplash(g_dictionaryName);
    Dictionary incoming;
    if (!readDictionaryWithSplash(incoming, source, isPath))
        return SwitchOutcome::unreadable;
    if (!mayReplaceCurrent(owner, saved, "ERROR_SAVE_DICO"))
        return SwitchOutcome::declined;
    g_dictionary.swapWords(incoming);
    g_dictionaryName = newName;
    allowDictionarySave(newName);
    return SwitchOutcome::switched;
}

void allowDictionarySave(const std::wstring& name)
{
    std::erase_if(g_unreadableDictionaries,
        [&](const std::wstring& unreadable) { return sameDictionaryName(unreadable, name); });
}
