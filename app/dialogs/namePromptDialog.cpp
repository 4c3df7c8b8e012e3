#include "dialogs/namePromptDialog.h"

#include "dialogControls.h"
#include "dialogWindows.h"
#include "dialogs/newDictionaryDialog.h"
#include "globals.h"
#include "programFolder.h"
#include "resource.h"
#include "uiText.h"

namespace {

INT_PTR onInitDialog(HWND prompt, LPARAM opener)
{
    SetWindowLongPtrW(prompt, DWLP_USER, opener);
    setControlTexts(prompt, uiText("TITLE_NEW_DICO"), { { IDC_STATIC_NOM, uiText("NEW_DICO_NAME") } });
    return FALSE;
}

// The name is taken as typed, blanks included. Only the dialog that opened
// this prompt, while it is still open, makes the dictionary: a prompt left
// over from an ended one only changes the current name.
INT_PTR onOk(HWND prompt)
{
    const std::wstring name = controlText(GetDlgItem(prompt, IDC_EDIT_NOM));
    if (!confirmDictionaryName(prompt, name))
        return FALSE;
    g_dictionaryName = name;
    HWND opener = reinterpret_cast<HWND>(GetWindowLongPtrW(prompt, DWLP_USER));
    if (opener && opener == g_newDictionaryDialog)
        SendMessageW(opener, NEWDICO_PM_NAMECHOSEN, 0, 0);
    endModelessDialog(prompt);
    return TRUE;
}

INT_PTR onCommand(HWND prompt, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        return onOk(prompt);
    case IDCANCEL:
        endModelessDialog(prompt);
        return TRUE;
    default:
        return FALSE;
    }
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

bool confirmDictionaryName(HWND owner, const std::wstring& name)
{
    if (!isUsableDictionaryName(name)) {
        MessageBoxW(owner, uiText("NEW_DICO_WARNING_NAME").c_str(), uiText("TITLE_WARNING").c_str(),
            MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    return !isDictionaryListed(name)
        || MessageBoxW(owner, uiText("NEW_DICO_WARNING_ALREADY_EXIST").c_str(),
               uiText("TITLE_WARNING").c_str(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2)
        == IDYES;
}
