#include "windowsFileRules.h"

#include <windows.h>

#include <string_view>

namespace {

WindowsFileRules* g_rules = nullptr;

decltype(&CreateFileW) realCreateFile = nullptr;
decltype(&MoveFileExW) realMoveFile = nullptr;
decltype(&DeleteFileW) realDeleteFile = nullptr;
decltype(&GetFileAttributesW) realGetFileAttributes = nullptr;
decltype(&FindFirstFileW) realFindFirstFile = nullptr;
decltype(&WriteFile) realWriteFile = nullptr;

bool isLongForm(std::wstring_view path)
{
    return path.starts_with(L"\\\\?\\");
}

bool refusedAsTooLong(const wchar_t* path)
{
    return path && !isLongForm(path) && wcslen(path) >= MAX_PATH;
}

// The path as the file system sees it: no "\\?\", backslashes, no final one.
std::wstring plainPath(std::wstring_view path)
{
    if (path.starts_with(L"\\\\?\\UNC\\"))
        path.remove_prefix(8);
    else if (isLongForm(path))
        path.remove_prefix(4);
    std::wstring plain(path);
    for (wchar_t& unit : plain) {
        if (unit == L'/')
            unit = L'\\';
    }
    while (!plain.empty() && plain.back() == L'\\')
        plain.pop_back();
    return plain;
}

bool isUnderDeniedFolder(const wchar_t* path)
{
    const std::wstring file = plainPath(path);
    for (const std::wstring& denied : g_rules->deniedFolders) {
        const std::wstring folder = plainPath(denied) + L"\\";
        if (file.size() > folder.size()
            && CompareStringOrdinal(file.c_str(), static_cast<int>(folder.size()), folder.c_str(),
                   static_cast<int>(folder.size()), TRUE)
                == CSTR_EQUAL)
            return true;
    }
    return false;
}

bool isReadOnly(const wchar_t* path)
{
    const DWORD attributes = realGetFileAttributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)
        && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool changesTheFile(DWORD access, DWORD disposition)
{
    return (access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA | DELETE))
        || disposition != OPEN_EXISTING;
}

template <typename Result> Result refuse(DWORD error, Result result)
{
    SetLastError(error);
    return result;
}

HANDLE WINAPI createFile(const wchar_t* path, DWORD access, DWORD share, SECURITY_ATTRIBUTES* security,
    DWORD disposition, DWORD flags, HANDLE model)
{
    if (refusedAsTooLong(path))
        return refuse(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    if (changesTheFile(access, disposition)) {
        if (isUnderDeniedFolder(path))
            return refuse(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
        if ((access & (GENERIC_WRITE | GENERIC_ALL | FILE_WRITE_DATA | FILE_APPEND_DATA)) && isReadOnly(path))
            return refuse(ERROR_ACCESS_DENIED, INVALID_HANDLE_VALUE);
    }
    return realCreateFile(path, access, share, security, disposition, flags, model);
}

BOOL WINAPI moveFile(const wchar_t* from, const wchar_t* to, DWORD flags)
{
    if (refusedAsTooLong(from) || refusedAsTooLong(to))
        return refuse(ERROR_PATH_NOT_FOUND, FALSE);
    if (isUnderDeniedFolder(from) || (to && isUnderDeniedFolder(to)))
        return refuse(ERROR_ACCESS_DENIED, FALSE);
    if (to && (flags & MOVEFILE_REPLACE_EXISTING) && isReadOnly(to))
        return refuse(ERROR_ACCESS_DENIED, FALSE);
    return realMoveFile(from, to, flags);
}

BOOL WINAPI deleteFile(const wchar_t* path)
{
    if (refusedAsTooLong(path))
        return refuse(ERROR_PATH_NOT_FOUND, FALSE);
    if (isUnderDeniedFolder(path) || isReadOnly(path))
        return refuse(ERROR_ACCESS_DENIED, FALSE);
    return realDeleteFile(path);
}

DWORD WINAPI getFileAttributes(const wchar_t* path)
{
    if (refusedAsTooLong(path))
        return refuse(ERROR_PATH_NOT_FOUND, INVALID_FILE_ATTRIBUTES);
    return realGetFileAttributes(path);
}

HANDLE WINAPI findFirstFile(const wchar_t* pattern, WIN32_FIND_DATAW* found)
{
    if (refusedAsTooLong(pattern))
        return refuse(ERROR_PATH_NOT_FOUND, INVALID_HANDLE_VALUE);
    return realFindFirstFile(pattern, found);
}

// Success, nothing written, and the last error left as it was.
BOOL WINAPI writeFile(HANDLE file, const void* bytes, DWORD count, DWORD* written, OVERLAPPED* overlapped)
{
    if (!g_rules->writesTakeNothing)
        return realWriteFile(file, bytes, count, written, overlapped);
    if (written)
        *written = 0;
    return TRUE;
}

// Every slot of the program's import table that holds `function`.
std::vector<void**> slotsOf(void* function)
{
    std::vector<void**> slots;
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* headers = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = headers->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.Size == 0)
        return slots;
    for (auto* library = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress);
         library->Name; ++library) {
        for (auto** slot = reinterpret_cast<void**>(base + library->FirstThunk); *slot; ++slot) {
            if (*slot == function)
                slots.push_back(slot);
        }
    }
    return slots;
}

void put(void** slot, void* function)
{
    DWORD protection = 0;
    VirtualProtect(slot, sizeof(void*), PAGE_READWRITE, &protection);
    *slot = function;
    VirtualProtect(slot, sizeof(void*), protection, &protection);
}

struct Swap
{
    void* real;
    void* rule;
};

// Taken while the import table still holds the real functions.
template <typename Function> Swap swapOf(Function real, Function& keep, Function rule)
{
    keep = real;
    return { reinterpret_cast<void*>(real), reinterpret_cast<void*>(rule) };
}

std::vector<Swap> g_swaps;

} // namespace

WindowsFileRules::WindowsFileRules()
{
    if (g_rules)
        return;
    const std::vector<Swap> all {
        swapOf(&CreateFileW, realCreateFile, &createFile),
        swapOf(&MoveFileExW, realMoveFile, &moveFile),
        swapOf(&DeleteFileW, realDeleteFile, &deleteFile),
        swapOf(&GetFileAttributesW, realGetFileAttributes, &getFileAttributes),
        swapOf(&FindFirstFileW, realFindFirstFile, &findFirstFile),
        swapOf(&WriteFile, realWriteFile, &writeFile),
    };
    // A function the program does not import is one its code never calls.
    g_rules = this;
    g_swaps = all;
    for (const Swap& swap : g_swaps) {
        for (void** slot : slotsOf(swap.real)) {
            put(slot, swap.rule);
            installed = true;
        }
    }
}

WindowsFileRules::~WindowsFileRules()
{
    if (g_rules != this)
        return;
    for (const Swap& swap : g_swaps) {
        for (void** slot : slotsOf(swap.rule))
            put(slot, swap.real);
    }
    g_swaps.clear();
    g_rules = nullptr;
}
