#include "dialogs/autoInsertDialog.h"

#include "dialogControls.h"
#include "dialogWindows.h"
#include "globals.h"
#include "resource.h"

#include "config/config.h"
#include "dictionary/dictionary.h"

#include <string>

namespace {

// The next prompt is a new window, so this one is destroyed: one left behind
// per unknown word would use up the process's window handles in a long
// session. Not ended first: once a click on "Ajouter" has made the prompt the
// active window of the program's thread, EndDialog gives the foreground to its
// owner, the hidden bar, and the keys typed next would go nowhere.
void closePrompt(HWND prompt)
{
    KillTimer(prompt, IDT_TIMER_INSERT);
    g_autoInsertDialog = nullptr;
    DestroyWindow(prompt);
}

// No control takes the focus: giving it would activate the prompt, which
// never takes the keyboard.
INT_PTR onInitDialog(HWND prompt)
{
    SetTimer(prompt, IDT_TIMER_INSERT, g_config.getUnsigned(L"config.splash.time"), nullptr);
    SetDlgItemTextW(prompt, IDC_INSERT_WORD, g_currentWord.c_str());
    return FALSE;
}

INT_PTR onTimer(HWND prompt, WPARAM timer)
{
    if (timer != IDT_TIMER_INSERT)
        return FALSE;
    closePrompt(prompt);
    return TRUE;
}

// The word is read back from the control: by now the bar window has cleared g_currentWord.
void acceptWord(HWND prompt)
{
    // The whole text: the dictionary's own length rule decides what is added.
    const std::wstring word = controlText(GetDlgItem(prompt, IDC_INSERT_WORD));
    if (!g_dictionary.contains(word))
        g_dictionary.addWord(word, 0);
    closePrompt(prompt);
}

INT_PTR onCommand(HWND prompt, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        acceptWord(prompt);
        return TRUE;
    case IDCANCEL:
        closePrompt(prompt);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK autoInsertDialogProc(HWND prompt, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(prompt);
    case WM_TIMER:
        return onTimer(prompt, wParam);
    case WM_COMMAND:
        return onCommand(prompt, wParam);
    case WM_MOUSEACTIVATE:
        // A click on "Ajouter" adds the word, and the application keeps the keyboard.
        return answer(prompt, MA_NOACTIVATE);
    default:
        return FALSE;
    }
}
