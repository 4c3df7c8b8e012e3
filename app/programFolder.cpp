#include "programFolder.h"

#include "globals.h"

#include "dictionary/dictionary.h"
#include "dictionary/safeFile.h"

#include <shlwapi.h>
#include <windows.h>

#include <string_view>
#include <vector>

namespace {

constexpr wchar_t dictionariesInFolder[] = L"Dictionnaires\\";

// The whole path, however long: GetModuleFileNameW truncates silently when
// its buffer is too small, so the buffer grows until the path fits.
std::wstring executablePath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return std::wstring();
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        if (buffer.size() >= 32768)
            return std::wstring();
        buffer.resize(buffer.size() * 2);
    }
}

struct PathParts
{
    std::wstring_view drive;
    std::wstring_view directory;
    std::wstring_view fileName;
    std::wstring_view extension;
};

PathParts splitPath(std::wstring_view path)
{
    PathParts parts;
    if (path.size() >= 2 && path[1] == L':') {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring_view::npos) {
        parts.directory = path.substr(0, slash + 1);
        path.remove_prefix(slash + 1);
    }
    size_t dot = path.rfind(L'.');
    if (dot != std::wstring_view::npos) {
        parts.extension = path.substr(dot);
        path = path.substr(0, dot);
    }
    parts.fileName = path;
    return parts;
}

bool isKnownSelection(int which)
{
    switch (which) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 12:
    case 123:
    case 34:
    case 1234:
        return true;
    default:
        return false;
    }
}

// FindFirstFileW also matches short 8.3 names, so "*.dic" can find "words.dicx".
bool hasDicExtension(const wchar_t* fileName)
{
    return lstrcmpiW(PathFindExtensionW(fileName), L".dic") == 0;
}

} // namespace

void findProgramFolder()
{
    if (!g_programFolder.empty())
        return;
    std::wstring path = executablePath();
    if (path.empty())
        return;
    pathPart(path.c_str(), 12, g_programFolder);
    g_configFile = g_programFolder + L"TYPLO.cfg";
    g_dictionary.folder = g_programFolder + dictionariesInFolder;
}

// Without a program folder (its path could not be had) the name stays
// relative, as it always was.
std::wstring programFile(const std::wstring& name)
{
    findProgramFolder();
    return g_programFolder + name;
}

std::wstring dictionaryFolder()
{
    return programFile(dictionariesInFolder);
}

void setWorkingDirectory()
{
    findProgramFolder();
    if (!g_programFolder.empty())
        SetCurrentDirectoryW(g_programFolder.c_str());
}

void pathPart(const wchar_t* path, int which, std::wstring& out)
{
    if (!isKnownSelection(which))
        return;
    PathParts parts = splitPath(path);
    std::wstring result;
    for (wchar_t digit : std::to_wstring(which)) {
        switch (digit) {
        case L'1':
            result += parts.drive;
            break;
        case L'2':
            result += parts.directory;
            break;
        case L'3':
            result += parts.fileName;
            break;
        case L'4':
            result += parts.extension;
            break;
        }
    }
    out = std::move(result);
}

NameList listDictionaries()
{
    NameList names;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(longPathForm(dictionaryFolder() + L"*.dic").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (!hasDicExtension(found.cFileName))
            continue;
        PathRemoveExtensionW(found.cFileName);
        if (!sameDictionaryName(found.cFileName, L"TYPLO_DEFAULT"))
            names.push_back(found.cFileName);
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return names;
}

bool sameDictionaryName(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(
               a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()), TRUE)
        == CSTR_EQUAL;
}

bool dictionaryExists(const std::wstring& name)
{
    for (const std::wstring& listed : listDictionaries()) {
        if (listed == name)
            return true;
    }
    return false;
}

bool isDictionaryListed(const std::wstring& name)
{
    for (const std::wstring& listed : listDictionaries()) {
        if (sameDictionaryName(listed, name))
            return true;
    }
    return false;
}

namespace {

// ".dic" and the ".tmp" of a safe save come after the name.
constexpr size_t longestFileName = 255;
constexpr size_t addedToName = 8;

bool isForbiddenInName(wchar_t unit)
{
    return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F)
        || std::wstring_view(L"\\/:*?\"<>|").find(unit) != std::wstring_view::npos;
}

// Windows takes these for devices, even with an extension ("nul.txt") and
// with blanks before the dot.
bool isDeviceName(std::wstring_view name)
{
    std::wstring_view stem = name.substr(0, name.find(L'.'));
    while (!stem.empty() && stem.back() == L' ')
        stem.remove_suffix(1);
    std::wstring upper(stem);
    CharUpperBuffW(upper.data(), static_cast<DWORD>(upper.size()));
    for (const wchar_t* device : { L"CON", L"PRN", L"AUX", L"NUL" }) {
        if (upper == device)
            return true;
    }
    if (upper.size() != 4 || !(upper.starts_with(L"COM") || upper.starts_with(L"LPT")))
        return false;
    // Superscript one, two and three count as the digits they stand for.
    const wchar_t port = upper[3];
    return (port >= L'1' && port <= L'9') || port == L'\u00B9' || port == L'\u00B2' || port == L'\u00B3';
}

} // namespace

bool isUsableDictionaryName(const std::wstring& name)
{
    if (name.empty() || name.size() + addedToName > longestFileName)
        return false;
    for (wchar_t unit : name) {
        if (unit > 0xFF || isForbiddenInName(unit))
            return false;
    }
    return !isDeviceName(name) && !sameDictionaryName(name, L"TYPLO_DEFAULT");
}

DictionaryFile findDictionaryFile(const std::wstring& name, std::wstring& spelt)
{
    const std::wstring path = dictionaryFolder() + name + L".dic";
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(longPathForm(path).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return DictionaryFile::none;
    FindClose(search);
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || !hasDicExtension(found.cFileName))
        return DictionaryFile::other;
    PathRemoveExtensionW(found.cFileName);
    spelt = found.cFileName;
    return DictionaryFile::dictionary;
}
