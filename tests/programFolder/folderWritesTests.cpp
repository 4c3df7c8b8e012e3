// Whether a folder takes writes, told by writing there, and the box at start
// that names what would refuse the saves at the end of the run.
#include "boxWatcher.h"
#include "folderTree.h"
#include "folderWrites.h"
#include "globals.h"
#include "programFolder.h"
#include "uiText.h"
#include "windowsFileRules.h"

#include "config/config.h"
#include "dictionary/dictionary.h"
#include "dictionary/safeFile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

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

// A program folder as the saves at quit find it: TYPLO.cfg, and the current
// dictionary "perso" in Dictionnaires. `deep` puts it near MAX_PATH: the
// program runs from there, TYPLO.cfg reads in the plain form, but the
// temporary file of its save and every dictionary need the other one.
struct LaidOutFolder
{
    explicit LaidOutFolder(bool deep)
    {
        std::wstring base = fs::absolute(L"saves-folder").wstring() + L"\\";
        if (deep)
            base += std::wstring(248 - base.size() - 1, L'p') + L"\\";
        places.folder = base;
        places.dictionaries = base + L"Dictionnaires\\";
        places.settingsFile = base + L"TYPLO.cfg";
        places.dictionaryFile = places.dictionaries + L"perso.dic";
        remove();
        fs::create_directories(longPathForm(places.dictionaries));
        EXPECT_TRUE(replaceFileContents(places.settingsFile, "[string]\r\n"));
        EXPECT_TRUE(replaceFileContents(places.dictionaryFile, "1:bonjour\n"));
    }
    ~LaidOutFolder()
    {
        remove();
    }
    static void remove()
    {
        removeFolderTree(fs::absolute(L"saves-folder").wstring());
    }
    SavePlaces places;
};

struct Saved
{
    bool settings;
    bool dictionary;
};

// The saves of the end of a run, as the program makes them.
Saved saveBoth(const SavePlaces& places)
{
    Config settings;
    settings.setDefaults();
    Dictionary words;
    words.folder = places.dictionaries;
    words.addWord(L"bonjour", 2);
    return { settings.save(places.settingsFile.c_str()), words.save(L"perso") };
}

enum class Denied { none, dictionaries, folder };

struct CheckCase
{
    const char* what;
    bool deep;
    Denied denied;
    bool settingsReadOnly;
    bool dictionaryReadOnly;
    WriteCheck found;
    // The box: each place named by the key of the line before its path; what
    // is lost; what helps. No lead: no box.
    std::vector<std::pair<const char*, std::wstring SavePlaces::*>> named;
    const char* lost;
    std::vector<const char*> help;
};

// What the start finds is what the saves meet: a place it names refuses its
// save, and one it does not name takes it, on Windows without long paths
// enabled and in a folder a user may not write to.
TEST(StartCheck, FindsWhatTheSavesMeet)
{
    const CheckCase cases[] = {
        { "every place takes writes", false, Denied::none, false, false, {}, {}, nullptr, {} },
        { "near MAX_PATH", true, Denied::none, false, false, {}, {}, nullptr, {} },
        { "Dictionnaires takes no writes", false, Denied::dictionaries, false, false,
            { true, false, false, false }, { { "FOLDER_NO_WRITES_DICO", &SavePlaces::dictionaries } },
            "FOLDER_NO_WRITES_WORDS", { "FOLDER_NO_WRITES_3" } },
        { "Dictionnaires near MAX_PATH takes no writes", true, Denied::dictionaries, false, false,
            { true, false, false, false }, { { "FOLDER_NO_WRITES_DICO", &SavePlaces::dictionaries } },
            "FOLDER_NO_WRITES_WORDS", { "FOLDER_NO_WRITES_3" } },
        { "the whole folder takes no writes", false, Denied::folder, false, false,
            { false, false, false, false }, { { "FOLDER_NO_WRITES_1", &SavePlaces::folder } },
            "FOLDER_NO_WRITES_2", { "FOLDER_NO_WRITES_3" } },
        { "a read-only TYPLO.cfg", false, Denied::none, true, false, { true, true, true, false },
            { { "FILE_READ_ONLY", &SavePlaces::settingsFile } }, "FOLDER_NO_WRITES_SETTINGS",
            { "FILE_READ_ONLY_HELP" } },
        { "a read-only dictionary near MAX_PATH", true, Denied::none, false, true,
            { true, true, false, true }, { { "FILE_READ_ONLY", &SavePlaces::dictionaryFile } },
            "FOLDER_NO_WRITES_WORDS", { "FILE_READ_ONLY_HELP" } },
        { "Dictionnaires takes no writes, TYPLO.cfg read-only", false, Denied::dictionaries, true, false,
            { true, false, true, false },
            { { "FOLDER_NO_WRITES_DICO", &SavePlaces::dictionaries },
                { "FILE_READ_ONLY", &SavePlaces::settingsFile } },
            "FOLDER_NO_WRITES_2", { "FOLDER_NO_WRITES_3", "FILE_READ_ONLY_HELP" } },
    };
    for (int language : { 0, 1 }) {
        g_languageIndex = language;
        for (const CheckCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", language " << language);
            LaidOutFolder laidOut(c.deep);
            const SavePlaces& places = laidOut.places;
            if (c.settingsReadOnly)
                SetFileAttributesW(longPathForm(places.settingsFile).c_str(), FILE_ATTRIBUTE_READONLY);
            if (c.dictionaryReadOnly)
                SetFileAttributesW(longPathForm(places.dictionaryFile).c_str(), FILE_ATTRIBUTE_READONLY);
            WindowsFileRules rules;
            ASSERT_TRUE(rules.installed);
            if (c.denied == Denied::dictionaries)
                rules.deniedFolders.push_back(places.dictionaries);
            if (c.denied == Denied::folder)
                rules.deniedFolders.push_back(places.folder);

            const WriteCheck found = checkWrites(places);
            EXPECT_EQ(found.folderTakesWrites, c.found.folderTakesWrites);
            EXPECT_EQ(found.dictionariesTakeWrites, c.found.dictionariesTakeWrites);
            EXPECT_EQ(found.settingsReadOnly, c.found.settingsReadOnly);
            EXPECT_EQ(found.dictionaryReadOnly, c.found.dictionaryReadOnly);
            const Saved saved = saveBoth(places);
            EXPECT_EQ(saved.settings, found.folderTakesWrites && !found.settingsReadOnly);
            EXPECT_EQ(saved.dictionary, found.dictionariesTakeWrites && !found.dictionaryReadOnly);

            std::wstring expected;
            if (!c.named.empty()) {
                for (const auto& [lead, path] : c.named)
                    expected += (expected.empty() ? L"" : L"\n") + uiText(lead) + L"\n" + places.*path;
                expected += L"\n\n" + uiText(c.lost) + L"\n\n";
                for (const char* help : c.help)
                    expected += uiText(help) + (help == c.help.back() ? L" " : L"\n");
                expected += uiText("FOLDER_NO_WRITES_GOES_ON");
            }
            const std::wstring text = noWritesText(places, found);
            EXPECT_EQ(text, expected);
            EXPECT_EQ(text.find(L"NULL"), std::wstring::npos);
        }
    }
    g_languageIndex = 0;
}

struct BoxCase
{
    const char* what;
    Denied denied;
    const char* lead;
    std::wstring SavePlaces::*named;
};

// One box at start names what would refuse the saves: the dictionaries'
// folder alone, or the whole folder once, not the dictionaries' folder again.
TEST(StartCheck, SaysItInOneBox)
{
    findProgramFolder();
    const std::wstring configFile = g_configFile;
    const std::wstring dictionaries = g_dictionary.folder;
    const std::wstring dictionaryName = g_dictionaryName;
    const BoxCase cases[] = {
        { "only Dictionnaires takes no writes", Denied::dictionaries, "FOLDER_NO_WRITES_DICO",
            &SavePlaces::dictionaries },
        { "the whole folder takes no writes", Denied::folder, "FOLDER_NO_WRITES_1", &SavePlaces::folder },
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.what);
        LaidOutFolder laidOut(false);
        const SavePlaces& places = laidOut.places;
        g_configFile = places.settingsFile;
        g_dictionary.folder = places.dictionaries;
        g_dictionaryName = L"perso";
        BoxWatcher watcher(uiText("FOLDER_NO_WRITES_TITLE"));
        {
            WindowsFileRules rules;
            ASSERT_TRUE(rules.installed);
            rules.deniedFolders.push_back(c.denied == Denied::folder ? places.folder : places.dictionaries);
            warnIfSavesWouldBeRefused();
        }
        Sleep(200);
        const std::vector<SeenBox> boxes = watcher.boxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].body.find(uiText(c.lead) + L"\n" + places.*c.named + L"\n"), std::wstring::npos)
            << boxes[0].body;
        if (c.denied == Denied::folder) {
            EXPECT_EQ(boxes[0].body.find(places.dictionaries), std::wstring::npos) << boxes[0].body;
        }
    }
    g_configFile = configFile;
    g_dictionary.folder = dictionaries;
    g_dictionaryName = dictionaryName;
}

// In either language the box names the folder on a line of its own, and
// every text it is made of is in the language file.
TEST(FolderWithoutWrites, NamesTheFolderInEitherLanguage)
{
    const std::wstring folder = L"C:\\Program Files\\TYPLO\\";
    const SavePlaces places { folder, folder + L"Dictionnaires\\", folder + L"TYPLO.cfg",
        folder + L"Dictionnaires\\TYPLO_DEFAULT.dic" };
    for (int language : { 0, 1 }) {
        SCOPED_TRACE(language);
        g_languageIndex = language;
        const std::wstring text = noWritesText(places, { false, false, false, false });
        EXPECT_NE(text.find(L"\n" + folder + L"\n"), std::wstring::npos) << text;
        EXPECT_EQ(text.find(L"NULL"), std::wstring::npos) << text;
    }
    g_languageIndex = 0;
}

} // namespace
