#include "folderWrites.h"

#include "globals.h"
#include "messageText.h"
#include "programFolder.h"
#include "uiText.h"

#include "dictionary/dictionary.h"
#include "dictionary/safeFile.h"

#include <windows.h>

namespace {

// A name no other file has: this process's id and the time, tried a few
// times should such a file be there already.
std::wstring probeName(int attempt)
{
    return L"TYPLO-write-check-" + std::to_wstring(GetCurrentProcessId()) + L"-"
        + std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(attempt) + L".tmp";
}

void name(std::wstring& named, const std::wstring& lead, const std::wstring& path)
{
    named += (named.empty() ? L"" : L"\n") + lead + L"\n" + path;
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

bool isReadOnlyFile(const std::wstring& file)
{
    const DWORD attributes = GetFileAttributesW(longPathForm(file).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)
        && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

WriteCheck checkWrites(const SavePlaces& places)
{
    WriteCheck check;
    check.folderTakesWrites = folderTakesWrites(places.folder);
    check.dictionariesTakeWrites = folderTakesWrites(places.dictionaries);
    check.settingsReadOnly = isReadOnlyFile(places.settingsFile);
    check.dictionaryReadOnly = !places.dictionaryFile.empty() && isReadOnlyFile(places.dictionaryFile);
    return check;
}

std::wstring noWritesText(const SavePlaces& places, const WriteCheck& check)
{
    std::wstring named;
    // The dictionaries' folder lies in the program's: naming that one says it all.
    if (!check.folderTakesWrites)
        name(named, uiText("FOLDER_NO_WRITES_1"), places.folder);
    else if (!check.dictionariesTakeWrites)
        name(named, uiText("FOLDER_NO_WRITES_DICO"), places.dictionaries);
    if (check.settingsReadOnly)
        name(named, uiText("FILE_READ_ONLY"), places.settingsFile);
    if (check.dictionaryReadOnly)
        name(named, uiText("FILE_READ_ONLY"), places.dictionaryFile);
    if (named.empty())
        return named;

    const bool wordsLost = !check.dictionariesTakeWrites || check.dictionaryReadOnly;
    const bool settingsLost = !check.folderTakesWrites || check.settingsReadOnly;
    const std::wstring lost = !settingsLost ? uiText("FOLDER_NO_WRITES_WORDS")
        : !wordsLost                        ? uiText("FOLDER_NO_WRITES_SETTINGS")
                                            : uiText("FOLDER_NO_WRITES_2");
    // Moving the folder leaves a file's read-only attribute as it was.
    std::wstring help;
    if (!check.folderTakesWrites || !check.dictionariesTakeWrites)
        help += uiText("FOLDER_NO_WRITES_3");
    if (check.settingsReadOnly || check.dictionaryReadOnly)
        help += (help.empty() ? L"" : L"\n") + uiText("FILE_READ_ONLY_HELP");
    return joinTexts(L"%s\n\n%s\n\n%s %s", { named, lost, help, uiText("FOLDER_NO_WRITES_GOES_ON") });
}

// The places are the saves' own: the folder of TYPLO.cfg and that of the
// dictionaries. Without a known program folder there is nothing to name,
// and the saves at quit say for themselves whether they failed.
void warnIfSavesWouldBeRefused()
{
    if (g_programFolder.empty())
        return;
    SavePlaces places;
    pathPart(g_configFile.c_str(), 12, places.folder);
    places.dictionaries = g_dictionary.folder;
    places.settingsFile = g_configFile;
    if (!g_dictionaryName.empty())
        places.dictionaryFile = g_dictionary.fileOf(g_dictionaryName);
    const std::wstring body = noWritesText(places, checkWrites(places));
    if (body.empty())
        return;
    MessageBoxW(
        nullptr, body.c_str(), uiText("FOLDER_NO_WRITES_TITLE").c_str(), MB_ICONWARNING | mustAnswerBoxStyle);
}
