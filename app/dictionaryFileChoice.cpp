#include "dictionaryFileChoice.h"

#include "globals.h"
#include "programFolder.h"

#include <commdlg.h>
#include <objbase.h>

#include <vector>

DictionaryFileChoice g_chooseDictionaryFile = chooseDictionaryFile;
DWORD g_fileDialogThread = 0;
bool g_fileChoiceCancelled = false;

namespace {

// The longest path the file functions take.
constexpr DWORD longestPath = 32768;
// How often a cancelled dialog is told again: it may not have been made yet,
// or a box of its own may have been in the way.
constexpr DWORD cancelRepeatMs = 100;

struct FileDialogRequest
{
    OPENFILENAMEW dialog {};
    std::vector<wchar_t> path = std::vector<wchar_t>(longestPath, L'\0');
    BOOL chosen = FALSE;
};

// The common file dialogs need a single-threaded apartment (shell
// extensions, folder views), and speech has put the user-interface thread in
// the multithreaded one: the dialog runs on a thread of its own.
DWORD WINAPI fileDialogThread(void* parameter)
{
    auto* request = static_cast<FileDialogRequest*>(parameter);
    const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    request->chosen = GetOpenFileNameW(&request->dialog);
    if (SUCCEEDED(com))
        CoUninitialize();
    return 0;
}

BOOL CALLBACK pressCancel(HWND window, LPARAM)
{
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") == 0)
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
}

// As the Cancel button would: the dialog, and any box of its own in front of it.
void pressCancelInFileDialog()
{
    EnumThreadWindows(g_fileDialogThread, pressCancel, 0);
}

// The user-interface thread keeps answering its windows (the dialog's owner
// among them) until the dialog's thread ends. A quit asked for meanwhile
// cancels the dialog, and is passed on once the dialog has gone.
void pumpUntilEnded(HANDLE thread)
{
    bool quit = false;
    WPARAM exitCode = 0;
    for (;;) {
        const DWORD woken = MsgWaitForMultipleObjects(
            1, &thread, FALSE, g_fileChoiceCancelled ? cancelRepeatMs : INFINITE, QS_ALLINPUT);
        if (woken == WAIT_TIMEOUT) {
            pressCancelInFileDialog();
            continue;
        }
        if (woken != WAIT_OBJECT_0 + 1)
            break;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                exitCode = message.wParam;
                cancelDictionaryFileChoice();
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    // The request the thread writes into lives on this thread's stack.
    WaitForSingleObject(thread, INFINITE);
    if (quit)
        PostQuitMessage(static_cast<int>(exitCode));
}

} // namespace

bool chooseDictionaryFile(HWND owner, std::wstring& path)
{
    static constexpr wchar_t filter[] = L"*.dic\0*.dic\0";
    FileDialogRequest request;
    request.dialog.lStructSize = sizeof(OPENFILENAMEW);
    request.dialog.hwndOwner = owner;
    request.dialog.lpstrFilter = filter;
    request.dialog.nFilterIndex = 1;
    request.dialog.lpstrFile = request.path.data();
    request.dialog.nMaxFile = longestPath;
    request.dialog.Flags = OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;

    EnableWindow(owner, FALSE);
    g_fileChoiceCancelled = false;
    DWORD threadId = 0;
    HANDLE thread = CreateThread(nullptr, 0, fileDialogThread, &request, 0, &threadId);
    if (thread) {
        g_fileDialogThread = threadId;
        pumpUntilEnded(thread);
        g_fileDialogThread = 0;
        CloseHandle(thread);
    }
    EnableWindow(owner, TRUE);
    setWorkingDirectory();
    if (!thread || !request.chosen || g_fileChoiceCancelled)
        return false;
    path = request.path.data();
    return true;
}

void cancelDictionaryFileChoice()
{
    if (!g_fileDialogThread)
        return;
    g_fileChoiceCancelled = true;
    pressCancelInFileDialog();
}
