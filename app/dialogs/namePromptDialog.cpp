#include "dialogs/namePromptDialog.h"

#include "charReports.h"
#include "dialogControls.h"
#include "dialogWindows.h"
#include "dialogs/newDictionaryDialog.h"
#include "globals.h"
#include "programFolder.h"
#include "resource.h"
#include "splash.h"
#include "uiText.h"

#include <functional>

namespace {

// The dictionary dialog, which kept the reports off, may have closed before this prompt opened.
INT_PTR onInitDialog(HWND prompt, LPARAM opener)
{
    SetWindowLongPtrW(prompt, DWLP_USER, opener);
    setControlTexts(prompt, uiText("TITLE_NEW_DICO"), { { IDC_STATIC_NOM, uiText("NEW_DICO_NAME") } });
    suspendCharReports();
    return FALSE;
}

void endPrompt(HWND prompt)
{
    endModelessDialog(prompt);
    resumeCharReports();
}

// The name is taken as typed, blanks included. The current dictionary is
// saved once more before the name changes: what the user did while the
// prompt waited belongs to it. Only the dialog that opened this prompt, while
// it is still open, makes the dictionary: a prompt left over from an ended
// one only changes the current name.
INT_PTR onOk(HWND prompt)
{
    if (g_importRunning)
        return FALSE;
    std::wstring name = controlText(GetDlgItem(prompt, IDC_EDIT_NOM));
    if (!confirmDictionaryName(prompt, name) || !saveBeforeSwitching(prompt))
        return FALSE;
    g_dictionaryName = name;
    HWND opener = reinterpret_cast<HWND>(GetWindowLongPtrW(prompt, DWLP_USER));
    if (opener && opener == g_newDictionaryDialog)
        SendMessageW(opener, NEWDICO_PM_NAMECHOSEN, 0, 0);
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
    MessageBoxW(owner, uiText("NEW_DICO_WARNING_NAME").c_str(), uiText("TITLE_WARNING").c_str(),
        MB_OK | MB_ICONEXCLAMATION);
}

bool askToReplace(HWND owner)
{
    return MessageBoxW(owner, uiText("NEW_DICO_WARNING_ALREADY_EXIST").c_str(),
               uiText("TITLE_WARNING").c_str(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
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
