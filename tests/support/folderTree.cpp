#include "folderTree.h"

#include <windows.h>

namespace {

bool removeBelow(const std::wstring& folder)
{
    WIN32_FIND_DATAW found = {};
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool removed = true;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = folder + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            removed = removeBelow(path) && RemoveDirectoryW(path.c_str()) && removed;
        } else {
            SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
            removed = DeleteFileW(path.c_str()) && removed;
        }
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return removed;
}

} // namespace

bool removeFolderTree(const std::wstring& folder)
{
    std::wstring path = folder.starts_with(L"\\\\?\\") ? folder : L"\\\\?\\" + folder;
    while (path.ends_with(L'\\'))
        path.pop_back();
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES)
        return true;
    return removeBelow(path) && RemoveDirectoryW(path.c_str());
}
