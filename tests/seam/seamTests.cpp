#include "safeFile.h"
#include "textSeam.h"

#include <gtest/gtest.h>

#include <cstdio>

#ifdef _WIN32
#include "windowsFileRules.h"

#include <windows.h>
#endif

struct UnitCase
{
    wchar_t unit;
    wchar_t lower;
    wchar_t upper;
    bool isUpper;
    bool isSpace;
};

// Both implementations must agree on the letters TYPLO meets in French text.
TEST(TextSeam, MapsAndClassifiesUnits)
{
    const UnitCase cases[] = {
        { L'a', L'a', L'A', false, false }, { L'Z', L'z', L'Z', true, false },
        { 0x00C9, 0x00E9, 0x00C9, true, false }, // É
        { 0x00E0, 0x00E0, 0x00C0, false, false }, // à
        { 0x0152, 0x0153, 0x0152, true, false }, // Œ
        { 0x00FF, 0x00FF, 0x0178, false, false }, // ÿ
        { L'1', L'1', L'1', false, false }, { L' ', L' ', L' ', false, true },
        { L'\t', L'\t', L'\t', false, true },
        { 0xD83D, 0xD83D, 0xD83D, false, false }, // a lone surrogate stays itself
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        EXPECT_EQ(lowerUnit(c.unit), c.lower);
        EXPECT_EQ(upperUnit(c.unit), c.upper);
        EXPECT_EQ(isUpperUnit(c.unit), c.isUpper);
        EXPECT_EQ(isSpaceUnit(c.unit), c.isSpace);
    }
    EXPECT_EQ(toLower(L"BONJOUR Été"), L"bonjour été");
    EXPECT_EQ(toUpper(L"œuvre"), L"ŒUVRE");
}

TEST(SafeFile, ReplacesWholeFileAndReadsItBack)
{
    const std::wstring path = L"seam-test-file.txt";
    ASSERT_TRUE(replaceFileContents(path, "first\n"));
    ASSERT_TRUE(replaceFileContents(path, std::string("a\0b", 3)));
    std::string bytes;
    ASSERT_EQ(readFileContents(path, bytes), FileRead::whole);
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    std::remove("seam-test-file.txt");
}

TEST(SafeFile, FailsWithoutTouchingAnythingWhenTheFolderIsMissing)
{
    EXPECT_FALSE(replaceFileContents(L"no-such-folder/file.txt", "x"));
    std::string bytes = "old";
    EXPECT_EQ(readFileContents(L"no-such-folder/file.txt", bytes), FileRead::missing);
    EXPECT_EQ(readFileContents(L"no-such-file.txt", bytes), FileRead::missing);
    // A directory is there but is not a file: whatever it is, it may hold something.
    EXPECT_EQ(readFileContents(L".", bytes), FileRead::failed);
    EXPECT_EQ(bytes, "");
}

#ifdef _WIN32
// An editor or a backup tool that holds the file open, even for writing or
// deleting, must not make it unreadable; only a holder that shares it with
// nobody does.
TEST(SafeFile, ReadsAFileThatAnotherProgramHoldsOpen)
{
    const std::wstring path = L"seam-held-file.txt";
    ASSERT_TRUE(replaceFileContents(path, "held\n"));
    struct Holder
    {
        DWORD access;
        DWORD share;
        FileRead read;
    };
    const Holder holders[] = {
        { GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, FileRead::whole },
        { GENERIC_READ | DELETE, FILE_SHARE_READ, FileRead::whole },
        { GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, FileRead::whole },
        { GENERIC_READ | GENERIC_WRITE, 0, FileRead::failed },
        { GENERIC_READ, FILE_SHARE_WRITE, FileRead::failed },
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(testing::Message() << "access " << holder.access << ", share " << holder.share);
        HANDLE held
            = CreateFileW(path.c_str(), holder.access, holder.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        std::string bytes;
        EXPECT_EQ(readFileContents(path, bytes), holder.read);
        CloseHandle(held);
        EXPECT_EQ(bytes, holder.read == FileRead::whole ? "held\n" : "");
    }
    std::remove("seam-held-file.txt");
}

// The box at quit says why a save failed: the thread's last error is that of
// the step that failed, not of the clean-up after it, and nothing is left behind.
TEST(SafeFile, AFailedReplaceLeavesTheErrorOfTheStepThatFailed)
{
    CreateDirectoryW(L"seam-folder-in-the-way", nullptr);
    struct ReplaceCase
    {
        const wchar_t* path;
        DWORD error;
    };
    const ReplaceCase cases[] = {
        { L"no-such-folder\\file.txt", ERROR_PATH_NOT_FOUND }, // the temporary file cannot be made
        { L"seam-folder-in-the-way", ERROR_ACCESS_DENIED }, // it cannot take the place of a folder
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.path, c.path + wcslen(c.path)));
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(replaceFileContents(c.path, "new\n"));
        EXPECT_EQ(GetLastError(), c.error);
        EXPECT_EQ(GetFileAttributesW((std::wstring(c.path) + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    }
    RemoveDirectoryW(L"seam-folder-in-the-way");
}

// Windows without long paths enabled, its default, refuses a plain path of
// MAX_PATH characters or more: a dictionary with a long name in a deep
// folder is still written, read back and deleted, its temporary file too.
TEST(SafeFile, NamesAFileBeyondMaxPathInTheFormThatPasses)
{
    wchar_t here[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, here);
    const std::wstring folder = std::wstring(here) + L"\\" + std::wstring(200, L'd');
    const std::wstring path = folder + L"\\" + std::wstring(100, L'n') + L".dic";
    ASSERT_GE(path.size(), static_cast<size_t>(MAX_PATH));
    ASSERT_TRUE(
        CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    {
        WindowsFileRules rules;
        ASSERT_TRUE(rules.installed);
        EXPECT_TRUE(replaceFileContents(path, "1:mot\n")) << GetLastError();
        std::string bytes;
        EXPECT_EQ(readFileContents(path, bytes), FileRead::whole);
        EXPECT_EQ(bytes, "1:mot\n");
        EXPECT_TRUE(removeFile(path));
    }
    EXPECT_EQ(GetFileAttributesW((L"\\\\?\\" + path).c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW((L"\\\\?\\" + path + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    RemoveDirectoryW((L"\\\\?\\" + folder).c_str());
}

// A write that reports success and takes nothing leaves a last error of
// some earlier call, here the one of the temporary file found already there:
// the box at quit would give that as the reason. The failure has its own.
TEST(SafeFile, AWriteThatTakesNothingFailsWithAnErrorOfItsOwn)
{
    const std::wstring path = L"seam-nothing-written.txt";
    ASSERT_TRUE(replaceFileContents(path, "old\n"));
    HANDLE leftover
        = CreateFileW((path + L".tmp").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(leftover, INVALID_HANDLE_VALUE);
    CloseHandle(leftover);
    {
        WindowsFileRules rules;
        ASSERT_TRUE(rules.installed);
        rules.writesTakeNothing = true;
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(replaceFileContents(path, "new\n"));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_WRITE_FAULT));
    }
    std::string bytes;
    EXPECT_EQ(readFileContents(path, bytes), FileRead::whole);
    EXPECT_EQ(bytes, "old\n");
    EXPECT_EQ(GetFileAttributesW((path + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
    removeFile(path);
}
#endif
