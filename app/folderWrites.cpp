#include "folderWrites.h"

#include "globals.h"
#include "messageText.h"
#include "programFolder.h"
#include "uiText.h"

#include <windows.h>

namespace {

// A name no other file has: this process's id and the time, tried a few
// times should such a file be there already.
std::wstring probeName(int attempt)
{
    return L"TYPLO-write-check-" + std::to_wstring(GetCurrentProcessId()) + L"-"
        + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(attempt) + L".tmp";
}

} // namespace

bool folderTakesWrites(const std::wstring& folder)
{
    std::wstring withSlash = folder;
    if (!withSlash.empty() && withSlash.back() != L'\\' && withSlash.back() != L'/')
        withSlash += L'\\';
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::wstring path = longPathForm(withSlash + probeName(attempt));
        // Deleted as it closes, so that not even a crash can leave it behind.
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            const bool wrote = WriteFile(file, "TYPLO", 5, &written, nullptr) && written == 5;
            CloseHandle(file);
            return wrote;
        }
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            return false;
    }
    return false;
}

std::wstring folderWithoutWritesText(const std::wstring& folder)
{
    return joinTexts(L"%s\n%s\n\n%s\n\n%s",
        { uiText("FOLDER_NO_WRITES_1"), folder, uiText("FOLDER_NO_WRITES_2"), uiText("FOLDER_NO_WRITES_3") });
}

// Without a known folder there is nothing to name, and the saves at quit say
// for themselves whether they failed.
void warnIfProgramFolderTakesNoWrites()
{
    if (g_programFolder.empty() || folderTakesWrites(g_programFolder))
        return;
    const std::wstring body = folderWithoutWritesText(g_programFolder);
    MessageBoxW(
        nullptr, body.c_str(), uiText("FOLDER_NO_WRITES_TITLE").c_str(), MB_ICONWARNING | MB_TASKMODAL);
}
