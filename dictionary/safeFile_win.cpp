#include "safeFile.h"

#include <windows.h>

static bool writeAll(HANDLE file, std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            return false;
        // A write that took nothing and says nothing: the last error is some
        // earlier call's, and would be given as the reason.
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

std::wstring longPathForm(const std::wstring& path)
{
    if (path.size() < MAX_PATH || path.starts_with(L"\\\\?\\"))
        return path;
    if (path.size() >= 3 && path[1] == L':' && path[2] == L'\\')
        return L"\\\\?\\" + path;
    if (path.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + path.substr(2);
    return path;
}

bool replaceFileContents(const std::wstring& path, std::string_view bytes)
{
    const std::wstring target = longPathForm(path);
    const std::wstring temporary = longPathForm(path + L".tmp");
    HANDLE file = CreateFileW(
        temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // The caller tells the user why a save failed: the error of the step that
    // failed is kept through the steps and the clean-up after it.
    bool done = writeAll(file, bytes) && FlushFileBuffers(file);
    DWORD error = done ? ERROR_SUCCESS : GetLastError();
    if (!CloseHandle(file) && done) {
        done = false;
        error = GetLastError();
    }
    if (done
        && !MoveFileExW(
            temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        done = false;
        error = GetLastError();
    }
    if (!done) {
        DeleteFileW(temporary.c_str());
        SetLastError(error);
        return false;
    }
    return true;
}

FileRead readFileContents(const std::wstring& path, std::string& bytes)
{
    bytes.clear();
    // An editor or a backup tool that holds the file open must not make it unreadable.
    HANDLE file = CreateFileW(longPathForm(path).c_str(), GENERIC_READ,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
        nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? FileRead::missing
                                                                              : FileRead::failed;
    }
    FileRead result = FileRead::whole;
    char buffer[65536];
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            result = FileRead::failed;
            break;
        }
        if (got == 0)
            break;
        bytes.append(buffer, got);
    }
    CloseHandle(file);
    return result;
}

bool removeFile(const std::wstring& path)
{
    return DeleteFileW(longPathForm(path).c_str()) != 0;
}
