#include "dialogs/newDictionaryDialog.h"

#include "charReports.h"
#include "dialogControls.h"
#include "dialogWindows.h"
#include "dialogs/dictionaryDialog.h"
#include "dialogs/namePromptDialog.h"
#include "dictionaryBoxes.h"
#include "globals.h"
#include "programFolder.h"
#include "resource.h"
#include "splash.h"
#include "uiText.h"

#include "config/config.h"
#include "dictionary/dictionary.h"

#include <string>

bool g_importRunning = false;

namespace {

// A dialog that ends late must not forget the one that is open now.
void endNewDictionaryDialog(HWND dialog)
{
    if (g_newDictionaryDialog == dialog)
        g_newDictionaryDialog = nullptr;
    endModelessDialog(dialog);
}

// The dictionary-management dialog may have closed meanwhile.
void setManagementStatus(const std::wstring& text)
{
    if (g_dictionaryDialog)
        SetDlgItemTextW(g_dictionaryDialog, IDC_STATIC_NOTIF, text.c_str());
}

INT_PTR onInitDialog(HWND dialog)
{
    setControlTexts(dialog, uiText("TITLE_NEW_DICO"),
        {
            { IDC_STATIC_NEW_DICO, uiText("NEW_DICO_STATIC") },
            { IDC_RADIO_VIERGE, uiText("NEW_DICO_VIRGIN") },
            { IDC_RADIO_ACTUEL, uiText("NEW_DICO_FROM_ACTUAL") },
            { IDC_RADIO_DEFAUT, uiText("NEW_DICO_FROM_DEFAULT") },
            { IDC_RADIO_FICHIER, uiText("NEW_DICO_FROM_FILE") },
            { IDCANCEL, uiText("CANCEL") },
        });
    check(dialog, IDC_RADIO_DEFAUT, true);
    return FALSE;
}

// The file's name becomes the dictionary's name, checked as a typed one. The
// current dictionary is saved once more just before the file replaces it:
// the user may have changed it while the open-file dialog showed. A file
// that cannot be read replaces nothing; after No the dialog stays open.
void importChosenFile(HWND dialog)
{
    std::wstring path;
    if (!g_chooseDictionaryFile(dialog, path))
        return;
    std::wstring name;
    pathPart(path.c_str(), 3, name);
    if (!confirmDictionaryName(dialog, name))
        return;
    const SwitchOutcome outcome = switchToDictionary(dialog, path, true, name);
    if (outcome == SwitchOutcome::declined)
        return;
    const bool loaded = outcome == SwitchOutcome::switched;
    bool written = true;
    if (loaded) {
        setWorkingDirectory();
        written = saveDictionaryWithSplash(g_dictionaryName);
    }
    SendMessageW(g_dictionaryDialog, DICO_PM_CREATED, 0, 0);
    if (!loaded)
        setManagementStatus(uiText("DICO_NOTIF_IMPORT_ERROR"));
    else
        setManagementStatus(written ? uiText("DICO_NOTIF_LOADED") : uiText("DICO_NOTIF_SAVE_ERROR"));
    endNewDictionaryDialog(dialog);
}

// The boxes and the open-file dialog of an import let other windows work
// meanwhile: no name prompt may replace the dictionary or end this dialog
// under it, and the open-file dialog's edit box keeps the character reports
// off even once the dictionary dialog has closed.
void importDictionary(HWND dialog)
{
    g_importRunning = true;
    enableNamePrompts(false);
    suspendCharReports();
    importChosenFile(dialog);
    g_importRunning = false;
    enableNamePrompts(true);
    resumeCharReports();
}

// The choice of the three that name their dictionary which the dialog shows,
// or `otherwise` while it shows the file choice.
int shownNamedChoice(HWND dialog, int otherwise)
{
    for (int choice : { IDC_RADIO_VIERGE, IDC_RADIO_ACTUEL, IDC_RADIO_DEFAUT }) {
        if (isChecked(dialog, choice))
            return choice;
    }
    return otherwise;
}

// The current dictionary is saved first. Whether a failed save may be left
// behind is asked only where the new dictionary takes its place: the name
// prompt's OK, or the import's file. No creation or import starts under an
// open box, whose question was asked of the dictionaries as they stood.
INT_PTR onOk(HWND dialog)
{
    if (dictionaryBoxOpen())
        return TRUE;
    saveDictionaryWithSplash(g_dictionaryName);
    if (isChecked(dialog, IDC_RADIO_FICHIER)) {
        importDictionary(dialog);
        return TRUE;
    }
    openNamePrompt(dialog, shownNamedChoice(dialog, IDC_RADIO_DEFAUT));
    return TRUE;
}

// The name the user accepted is written anew, even where its file failed to load.
bool writeNewDictionary()
{
    allowDictionarySave(g_dictionaryName);
    return saveDictionaryWithSplash(g_dictionaryName);
}

// The choice shown when the name is accepted decides; the file choice,
// selected meanwhile, makes nothing of a name, so the prompt's own does.
// After No the dialog stays, as the prompt does.
INT_PTR onNameChosen(HWND dialog, WPARAM promptsChoice, LPARAM lParam)
{
    NameChosen& chosen = *reinterpret_cast<NameChosen*>(lParam);
    chosen.outcome = createNamedDictionary(
        chosen.prompt, chosen.name, shownNamedChoice(dialog, static_cast<int>(promptsChoice)));
    if (chosen.outcome != SwitchOutcome::declined)
        endNewDictionaryDialog(dialog);
    return TRUE;
}

// A dialog whose import runs neither starts another nor ends.
INT_PTR onCommand(HWND dialog, WPARAM wParam)
{
    const int command = LOWORD(wParam);
    if (g_importRunning && (command == IDOK || command == IDCANCEL))
        return TRUE;
    switch (command) {
    case IDOK:
        return onOk(dialog);
    case IDCANCEL:
        endNewDictionaryDialog(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

// The default is read before anything is asked, and without splash or box.
// "Created" only once the new dictionary is on disk; otherwise its words are
// still in memory and the next save may yet write them.
SwitchOutcome createNamedDictionary(HWND owner, const std::wstring& name, int choice)
{
    const bool saved = saveDictionaryWithSplash(g_dictionaryName);
    Dictionary defaults;
    if (choice == IDC_RADIO_DEFAUT) {
        setWorkingDirectory();
        defaults.folder = g_dictionary.folder;
        if (!defaults.load(L"TYPLO_DEFAULT", false)) {
            setManagementStatus(uiText("DICO_NOTIF_DEFAULT_ERROR"));
            return SwitchOutcome::unreadable;
        }
    }
    // A copy of the current dictionary takes what it learned along.
    if (!mayReplaceCurrent(
            owner, saved, choice == IDC_RADIO_ACTUEL ? "ERROR_SAVE_DICO_COPY" : "ERROR_SAVE_DICO"))
        return SwitchOutcome::declined;
    if (choice == IDC_RADIO_VIERGE)
        g_dictionary.clear();
    else if (choice == IDC_RADIO_DEFAUT)
        g_dictionary.swapWords(defaults);
    g_dictionaryName = name;
    const bool written = writeNewDictionary();
    g_config.setString(L"config.dictionnary.file.name", g_dictionaryName);
    if (written) {
        SendMessageW(g_dictionaryDialog, DICO_PM_CREATED, 0, 0);
    } else {
        SendMessageW(g_dictionaryDialog, DICO_PM_REFRESH, 0, 0);
        setManagementStatus(uiText("DICO_NOTIF_SAVE_ERROR"));
    }
    return SwitchOutcome::switched;
}

INT_PTR CALLBACK newDictionaryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(dialog);
    case WM_COMMAND:
        return onCommand(dialog, wParam);
    case NEWDICO_PM_NAMECHOSEN:
        return onNameChosen(dialog, wParam, lParam);
    default:
        return FALSE;
    }
}
