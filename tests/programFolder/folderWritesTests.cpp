// Whether a folder takes writes, told by writing there, and the box's text
// for a program folder that does not.
#include "folderWrites.h"
#include "globals.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

struct FolderCase
{
    const char* what;
    std::wstring folder;
    bool takesWrites;
};

// By the file functions themselves: the folder beyond MAX_PATH is named in the "\\?\" form.
bool isEmptyFolder(const std::wstring& folder)
{
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((L"\\\\?\\" + folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    bool empty = true;
    do {
        const std::wstring name = found.cFileName;
        empty = empty && (name == L"." || name == L"..");
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return empty;
}

TEST(FolderTakesWrites, TellsByWritingAndLeavesNothingBehind)
{
    const std::wstring here = fs::absolute(L"folder-writes").wstring();
    const std::wstring readOnly = here + L"\\read-only";
    const std::wstring deep = here + L"\\" + std::wstring(150, L'd') + L"\\" + std::wstring(150, L'e');
    std::error_code error;
    fs::remove_all(here, error);
    fs::create_directories(readOnly);
    fs::create_directories(L"\\\\?\\" + deep);
    HANDLE file
        = CreateFileW((here + L"\\a-file").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    // Windows leaves writes into a folder with this attribute alone; only
    // reading the attribute would call it closed.
    ASSERT_TRUE(SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));

    const FolderCase cases[] = {
        { "with its final backslash", readOnly + L"\\", true },
        { "without it", readOnly, true },
        { "with a slash", readOnly + L"/", true },
        { "beyond MAX_PATH", deep + L"\\", true },
        { "missing", here + L"\\missing\\", false },
        { "a file, not a folder", here + L"\\a-file\\", false },
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(folderTakesWrites(c.folder), c.takesWrites);
    }
    EXPECT_TRUE(isEmptyFolder(readOnly)) << "the file written to tell is taken away";
    EXPECT_TRUE(isEmptyFolder(deep));
    EXPECT_FALSE(fs::exists(here + L"\\missing"));
    SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryW((L"\\\\?\\" + deep).c_str());
    RemoveDirectoryW((L"\\\\?\\" + deep.substr(0, deep.rfind(L'\\'))).c_str());
    fs::remove_all(here, error);
}

// In either language the box names the folder on a line of its own, and
// every text it is made of is in the language file.
TEST(FolderWithoutWrites, NamesTheFolderInEitherLanguage)
{
    const std::wstring folder = L"C:\\Program Files\\TYPLO\\";
    for (int language : { 0, 1 }) {
        SCOPED_TRACE(language);
        g_languageIndex = language;
        const std::wstring text = folderWithoutWritesText(folder);
        EXPECT_NE(text.find(L"\n" + folder + L"\n"), std::wstring::npos) << text;
        EXPECT_EQ(text.find(L"NULL"), std::wstring::npos) << text;
    }
    g_languageIndex = 0;
}

} // namespace
