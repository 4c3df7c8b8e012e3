#include "dictionaryFileChoice.h"

#include "globals.h"
#include "programFolder.h"

#include <commdlg.h>
#include <objbase.h>

#include <vector>

DictionaryFileChoice g_chooseDictionaryFile = chooseDictionaryFile;

namespace {

// The longest path the file functions take.
constexpr DWORD longestPath = 32768;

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

// The user-interface thread keeps answering its windows (the dialog's owner
// among them) until the dialog's thread ends. A quit asked for meanwhile is
// passed on once the dialog has gone.
void pumpUntilEnded(HANDLE thread)
{
    bool quit = false;
    WPARAM exitCode = 0;
    while (MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quit = true;
                exitCode = message.wParam;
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
    HANDLE thread = CreateThread(nullptr, 0, fileDialogThread, &request, 0, nullptr);
    if (thread) {
        pumpUntilEnded(thread);
        CloseHandle(thread);
    }
    EnableWindow(owner, TRUE);
    // Every later load and save names its file relative to the current directory.
    setWorkingDirectory();
    if (!thread || !request.chosen)
        return false;
    path = request.path.data();
    return true;
}
