#include "dialogs/namePromptDialog.h"

#include "charReports.h"
#include "dialogControls.h"
#include "dialogWindows.h"
#include "dialogs/newDictionaryDialog.h"
#include "dictionaryBoxes.h"
#include "globals.h"
#include "programFolder.h"
#include "resource.h"
#include "splash.h"
#include "uiText.h"

#include <functional>

namespace {

// lParam of the prompt's creation.
struct PromptOpening
{
    HWND opener;
    int choice;
};

// The opener in the dialog's own slot, the choice in the window's.
HWND openerOf(HWND prompt)
{
    return reinterpret_cast<HWND>(GetWindowLongPtrW(prompt, DWLP_USER));
}

int choiceOf(HWND prompt)
{
    return static_cast<int>(GetWindowLongPtrW(prompt, GWLP_USERDATA));
}

// The dictionary dialog, which kept the reports off, may have closed before this prompt opened.
INT_PTR onInitDialog(HWND prompt, LPARAM lParam)
{
    const PromptOpening& opening = *reinterpret_cast<const PromptOpening*>(lParam);
    SetWindowLongPtrW(prompt, DWLP_USER, reinterpret_cast<LONG_PTR>(opening.opener));
    SetWindowLongPtrW(prompt, GWLP_USERDATA, opening.choice);
    setControlTexts(prompt, uiText("TITLE_NEW_DICO"), { { IDC_STATIC_NOM, uiText("NEW_DICO_NAME") } });
    suspendCharReports();
    return FALSE;
}

void endPrompt(HWND prompt)
{
    endModelessDialog(prompt);
    resumeCharReports();
}

// The name is taken as typed, blanks included. The creation saves the
// current dictionary once more before the new one takes its place: what the
// user did while the prompt waited belongs to it. The dialog that opened
// this prompt, while it is still open, makes the dictionary and ends; a
// prompt left over from an ended one makes the dictionary it was opened for
// itself. After No the prompt stays open.
INT_PTR onOk(HWND prompt)
{
    if (g_importRunning || dictionaryBoxOpen())
        return FALSE;
    std::wstring name = controlText(GetDlgItem(prompt, IDC_EDIT_NOM));
    if (!confirmDictionaryName(prompt, name))
        return FALSE;
    NameChosen chosen { name, prompt };
    HWND opener = openerOf(prompt);
    if (opener && opener == g_newDictionaryDialog)
        SendMessageW(opener, NEWDICO_PM_NAMECHOSEN, static_cast<WPARAM>(choiceOf(prompt)),
            reinterpret_cast<LPARAM>(&chosen));
    else
        chosen.outcome = createNamedDictionary(prompt, name, choiceOf(prompt));
    if (chosen.outcome == SwitchOutcome::declined)
        return FALSE;
    endPrompt(prompt);
    return TRUE;
}

INT_PTR onCommand(HWND prompt, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        return onOk(prompt);
    case IDCANCEL:
        endPrompt(prompt);
        return TRUE;
    default:
        return FALSE;
    }
}

void warnUnusableName(HWND owner)
{
    showDictionaryBox(
        owner, uiText("NEW_DICO_WARNING_NAME"), uiText("TITLE_WARNING"), MB_OK | MB_ICONEXCLAMATION);
}

bool askToReplace(HWND owner)
{
    return showDictionaryBox(owner, uiText("NEW_DICO_WARNING_ALREADY_EXIST"), uiText("TITLE_WARNING"),
               MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
        == IDYES;
}

BOOL CALLBACK visitNamePrompt(HWND window, LPARAM visit)
{
    if (reinterpret_cast<DLGPROC>(GetWindowLongPtrW(window, DWLP_DLGPROC)) == namePromptDialogProc)
        (*reinterpret_cast<const std::function<void(HWND)>*>(visit))(window);
    return TRUE;
}

void forEachNamePrompt(const std::function<void(HWND)>& visit)
{
    EnumThreadWindows(GetCurrentThreadId(), visitNamePrompt, reinterpret_cast<LPARAM>(&visit));
}

} // namespace

void openNamePrompt(HWND opener, int choice)
{
    PromptOpening opening { opener, choice };
    HWND prompt = CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_NEW_DICO_NAME), opener,
        namePromptDialogProc, reinterpret_cast<LPARAM>(&opening));
    if (prompt)
        ShowWindow(prompt, SW_SHOW);
}

INT_PTR CALLBACK namePromptDialogProc(HWND prompt, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(prompt, lParam);
    case WM_COMMAND:
        return onCommand(prompt, wParam);
    default:
        return FALSE;
    }
}

// The file a save would write decides, however the name is spelt: a short
// alias stands for its file's own name, which the dictionary then takes.
bool confirmDictionaryName(HWND owner, std::wstring& name)
{
    std::wstring onDisk;
    const DictionaryFile found
        = isUsableDictionaryName(name) ? findDictionaryFile(name, onDisk) : DictionaryFile::other;
    if (found == DictionaryFile::other
        || (found == DictionaryFile::dictionary && !isUsableDictionaryName(onDisk))) {
        warnUnusableName(owner);
        return false;
    }
    if (found == DictionaryFile::none && !isDictionaryListed(name))
        return true;
    if (!askToReplace(owner))
        return false;
    if (found == DictionaryFile::dictionary && !sameDictionaryName(onDisk, name))
        name = onDisk;
    return true;
}

bool anyNamePromptOpen()
{
    bool open = false;
    forEachNamePrompt([&](HWND) { open = true; });
    return open;
}

void enableNamePrompts(bool enabled)
{
    forEachNamePrompt([&](HWND prompt) { EnableWindow(prompt, enabled ? TRUE : FALSE); });
}
