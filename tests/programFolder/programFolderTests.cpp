#include "globals.h"
#include "programFolder.h"

#include "dictionary/safeFile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct PathPartCase
{
    const wchar_t* path;
    int which;
    const wchar_t* expected; // null: out stays untouched
};

TEST(PathPart, SplitsAPath)
{
    const std::wstring deep = L"C:\\" + std::wstring(300, L'd') + L"\\TYPLO.exe";
    const PathPartCase cases[] = {
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 1, L"C:" },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 2, L"\\Programmes\\TYPLO\\" },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 3, L"TYPLO" },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 4, L".exe" },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 12, L"C:\\Programmes\\TYPLO\\" },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 123, L"C:\\Programmes\\TYPLO\\TYPLO" },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 34, L"TYPLO.exe" },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 1234, L"C:\\Programmes\\TYPLO\\TYPLO.exe" },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 5, nullptr },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 13, nullptr },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", 0, nullptr },
        { L"C:\\Programmes\\TYPLO\\TYPLO.exe", -12, nullptr },
        { L"D:/mes dicos/fran\u00e7ais.v2.dic", 3, L"fran\u00e7ais.v2" },
        { L"D:/mes dicos/fran\u00e7ais.v2.dic", 2, L"/mes dicos/" },
        { L"\\\\serveur\\partage\\mots.dic", 12, L"\\\\serveur\\partage\\" },
        { L"C:\\dossier.ext\\sansextension", 4, L"" },
        { L"C:\\dossier.ext\\sansextension", 3, L"sansextension" }, { L"TYPLO.exe", 12, L"" },
        { L"", 1234, L"" }, { L"C:", 12, L"C:" },
        { deep.c_str(), 12, nullptr }, // checked below: the whole folder, however long
    };
    for (const PathPartCase& c : cases) {
        std::wstring out = L"untouched";
        pathPart(c.path, c.which, out);
        if (c.path == deep.c_str())
            EXPECT_EQ(out, deep.substr(0, deep.size() - 9));
        else
            EXPECT_EQ(out, c.expected ? c.expected : L"untouched") << c.which;
    }
}

// A program folder of its own, holding a "Dictionnaires" folder; the current
// directory is elsewhere, as an open-file dialog may leave it.
class DictionaryFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        previous = fs::current_path();
        folder = fs::temp_directory_path() / ("typlo-folder-" + std::to_string(GetCurrentProcessId()));
        removeFolder();
        fs::create_directories(folder);
        programFolder = g_programFolder;
        g_programFolder = folder.wstring() + L"\\";
    }
    void TearDown() override
    {
        fs::current_path(previous);
        g_programFolder = programFolder;
        removeFolder();
    }
    void removeFolder()
    {
        std::error_code ignored;
        fs::remove_all(fs::path(L"\\\\?\\" + folder.wstring()), ignored);
    }
    void touch(const wchar_t* name)
    {
        std::ofstream(folder / L"Dictionnaires" / name) << "1:mot\n";
    }
    fs::path previous;
    fs::path folder;
    std::wstring programFolder;
};

TEST_F(DictionaryFolder, ListsDictionaryFiles)
{
    fs::create_directories(folder / L"Dictionnaires" / L"dossier.dic");
    for (const wchar_t* name : { L"fran\u00e7ais.dic", L"TYPLO_DEFAULT.dic", L"Anglais.DIC", L"v2.ancien.dic",
             L"notes.txt", L"mots.dicx" })
        touch(name);
    NameList names = listDictionaries();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (NameList { L"Anglais", L"dossier", L"fran\u00e7ais", L"v2.ancien" }));

    const std::pair<const wchar_t*, bool> exists[] = {
        { L"fran\u00e7ais", true },
        { L"FRAN\u00c7AIS", false },
        { L"TYPLO_DEFAULT", false },
        { L"dossier", true },
        { L"v2.ancien", true },
        { L"notes", false },
        { L"mots", false },
        { L"", false },
    };
    for (auto [name, expected] : exists)
        EXPECT_EQ(dictionaryExists(name), expected) << fs::path(name).string();
}

TEST_F(DictionaryFolder, MissingOrEmptyFolderListsNothing)
{
    EXPECT_TRUE(listDictionaries().empty());
    EXPECT_FALSE(dictionaryExists(L"fran\u00e7ais"));
    fs::create_directories(folder / L"Dictionnaires");
    touch(L"TYPLO_DEFAULT.dic");
    EXPECT_TRUE(listDictionaries().empty());
}

// The file system takes any spelling of the default's name for its file.
TEST_F(DictionaryFolder, TheDefaultIsLeftOutInAnyLetterCase)
{
    fs::create_directories(folder / L"Dictionnaires");
    for (const wchar_t* name : { L"typlo_default.dic", L"Perso.dic" })
        touch(name);
    EXPECT_EQ(listDictionaries(), NameList { L"Perso" });
}

// The file system takes a name that differs only in letter case for the same file.
TEST_F(DictionaryFolder, ListedNamesAreFoundLetterCaseAside)
{
    fs::create_directories(folder / L"Dictionnaires");
    for (const wchar_t* name : { L"fran\u00e7ais.dic", L"TYPLO_DEFAULT.dic" })
        touch(name);
    const std::pair<const wchar_t*, bool> listed[] = {
        { L"fran\u00e7ais", true },
        { L"FRAN\u00c7AIS", true },
        { L"francais", false },
        { L"TYPLO_DEFAULT", false },
        { L"", false },
    };
    for (auto [name, expected] : listed)
        EXPECT_EQ(isDictionaryListed(name), expected) << fs::path(name).string();
}

TEST(DictionaryNames, OnlyNamesThatMakeAFileOfTheirOwn)
{
    const std::pair<std::wstring, bool> names[] = {
        { L"Perso", true },
        { L" blancs autour ", true },
        { L"\u00e9l\u00e8ve", true },
        { L"v2.ancien", true },
        { L"CONSOLE", true },
        { L"COM10", true },
        { L"COM0", true },
        { L"NULLE", true },
        { std::wstring(247, L'x'), true },
        { L"", false },
        { std::wstring(248, L'x'), false },
        { L"a\\b", false },
        { L"a/b", false },
        { L"a:b", false },
        { L"a*b", false },
        { L"a?b", false },
        { L"a\"b", false },
        { L"a<b", false },
        { L"a>b", false },
        { L"a|b", false },
        { L"a\tb", false },
        { std::wstring(L"a\0b", 3), false },
        { L"a\x7Fb", false },
        { L"c\u0153ur", false },
        { L"CON", false },
        { L"con", false },
        { L"Prn", false },
        { L"aux", false },
        { L"NUL", false },
        { L"nul.txt", false },
        { L"con .v2", false },
        { L"COM1", false },
        { L"com9", false },
        { L"LPT1", false },
        { L"lpt9", false },
        { L"COM\u00B9", false },
        { L"com\u00B2", false },
        { L"LPT\u00B3.txt", false },
        { L"TYPLO_DEFAULT", false },
        { L"typlo_default", false },
    };
    for (const auto& [name, usable] : names)
        EXPECT_EQ(isUsableDictionaryName(name), usable)
            << fs::path(name).string() << " (" << name.size() << ")";
}

TEST(LongPaths, TakeTheFormThatPassesMaxPath)
{
    const std::wstring deep = L"C:\\" + std::wstring(300, L'd') + L"\\mots.dic";
    const std::wstring share = L"\\\\serveur\\" + std::wstring(300, L'd') + L"\\mots.dic";
    const std::pair<std::wstring, std::wstring> paths[] = {
        { L"C:\\dicos\\mots.dic", L"C:\\dicos\\mots.dic" },
        { deep, L"\\\\?\\" + deep },
        { L"\\\\?\\" + deep, L"\\\\?\\" + deep },
        { share, L"\\\\?\\UNC\\" + share.substr(2) },
    };
    for (const auto& [path, expected] : paths)
        EXPECT_EQ(longPathForm(path), expected);
}

std::wstring currentDirectory()
{
    wchar_t current[32768];
    DWORD length = GetCurrentDirectoryW(32768, current);
    std::wstring directory(current, length);
    if (!directory.empty() && directory.back() != L'\\')
        directory += L'\\';
    return directory;
}

std::wstring executableFolder()
{
    wchar_t path[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

TEST_F(DictionaryFolder, WorkingDirectoryComesBackToTheProgramFolder)
{
    g_programFolder.clear();
    setWorkingDirectory();
    EXPECT_EQ(g_programFolder, executableFolder());
    EXPECT_EQ(currentDirectory(), g_programFolder);

    fs::current_path(folder);
    setWorkingDirectory();
    EXPECT_EQ(currentDirectory(), g_programFolder);

    // Found once: later calls only return to it.
    std::wstring found = g_programFolder;
    g_programFolder = folder.wstring() + L"\\";
    setWorkingDirectory();
    EXPECT_EQ(currentDirectory(), g_programFolder);
    g_programFolder = found;
}

// Run as a child from a folder whose program path is longer than 255
// characters: it writes the program folder it found and the current
// directory into the file named by TYPLO_REPORT.
TEST(ProgramFolderChild, ReportsItsFolder)
{
    wchar_t report[1024];
    if (!GetEnvironmentVariableW(L"TYPLO_REPORT", report, 1024))
        GTEST_SKIP() << "only run as a child";
    setWorkingDirectory();
    wchar_t current[32768];
    DWORD length = GetCurrentDirectoryW(32768, current);
    std::wofstream(fs::path(report)) << g_programFolder << L"\n" << std::wstring(current, length) << L"\n";
}

TEST_F(DictionaryFolder, LongProgramPathIsTakenWhole)
{
    // 258 characters in all: too long for a 256-character buffer, short
    // enough for every way of starting a program.
    const size_t wanted = 258 - std::wstring(L"\\child.exe").size();
    fs::path deep = folder / std::wstring(wanted - folder.wstring().size() - 1, L'p');
    std::error_code error;
    fs::create_directories(fs::path(L"\\\\?\\" + deep.wstring()), error);
    ASSERT_FALSE(error) << error.message();
    std::wstring copy = L"\\\\?\\" + deep.wstring() + L"\\child.exe";
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    ASSERT_TRUE(CopyFileW(self, copy.c_str(), FALSE));
    ASSERT_EQ(deep.wstring().size() + 10, 258u);

    std::wstring report = (folder / L"report.txt").wstring();
    SetEnvironmentVariableW(L"TYPLO_REPORT", report.c_str());
    std::wstring command = L"\"" + deep.wstring() + L"\\child.exe\" --gtest_filter=ProgramFolderChild.*";
    STARTUPINFOW startup {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process {};
    BOOL started = CreateProcessW(
        nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableW(L"TYPLO_REPORT", nullptr);
    if (!started)
        FAIL() << "the copy did not start: " << GetLastError();
    WaitForSingleObject(process.hProcess, 60000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    std::wifstream in { fs::path(report) };
    std::wstring programFolder, currentDirectory;
    std::getline(in, programFolder);
    std::getline(in, currentDirectory);
    EXPECT_EQ(programFolder, deep.wstring() + L"\\");
    EXPECT_TRUE(
        fs::equivalent(fs::path(L"\\\\?\\" + currentDirectory), fs::path(L"\\\\?\\" + deep.wstring())))
        << fs::path(currentDirectory).string();
}

} // namespace
