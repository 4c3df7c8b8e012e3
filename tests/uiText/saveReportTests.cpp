// The box at quit: which files were not saved and why, in the language of
// the user interface.
#include "folderTree.h"
#include "globals.h"
#include "messageText.h"
#include "programFolder.h"
#include "quit.h"
#include "saveReport.h"
#include "uiText.h"
#include "windowsFileRules.h"

#include "config/config.h"
#include "dictionary/dictionary.h"
#include "dictionary/safeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// What the user reads, in French, for a folder that takes no writes.
TEST(UnsavedFiles, SayWhatWasNotSavedAndWhatToDo)
{
    g_languageIndex = 0;
    const SessionSave save { { SaveOutcome::failed, ERROR_ACCESS_DENIED },
        { SaveOutcome::failed, ERROR_WRITE_PROTECT } };
    EXPECT_EQ(unsavedFilesText(save, L"perso"),
        L"TYPLO n'a pas pu enregistrer\u00a0:\n"
        L"- le dictionnaire \u00ab\u00a0perso\u00a0\u00bb\u00a0: son dossier ou son fichier est "
        L"prot\u00e9g\u00e9 en "
        L"\u00e9criture.\n"
        L"- les r\u00e9glages (TYPLO.cfg)\u00a0: son dossier ou son fichier est prot\u00e9g\u00e9 en "
        L"\u00e9criture.\n"
        L"\n"
        L"Ces fichiers sont rest\u00e9s tels qu'ils \u00e9taient\u00a0: ce qu'ils auraient gard\u00e9 de "
        L"cette "
        L"s\u00e9ance est perdu.\n"
        L"Pour que TYPLO garde ce qu'il apprend, d\u00e9placez le dossier de TYPLO dans un dossier o\u00f9 "
        L"vous "
        L"pouvez \u00e9crire, par exemple l'un des v\u00f4tres comme Documents.");
}

struct UnsavedCase
{
    const char* what;
    FileSave dictionary;
    FileSave settings;
    const char* dictionaryWhy; // the key of the reason given; null: not named
    const char* settingsWhy;
    bool saysMove; // the advice to move the folder
    std::vector<std::wstring> readOnly {}; // the files named in the advice to clear their attribute
};

std::wstring line(const std::wstring& what, const char* whyKey)
{
    return L"\n" + joinTexts(uiText("SAVE_FAILED_LINE"), { what, uiText(whyKey) });
}

TEST(UnsavedFiles, NameEachFileNotSavedWithItsReason)
{
    constexpr auto failed = SaveOutcome::failed;
    constexpr auto kept = SaveOutcome::keptUnread;
    constexpr auto readOnly = SaveOutcome::readOnly;
    const UnsavedCase cases[] = {
        { "both saved", {}, {}, nullptr, nullptr, false },
        { "the dictionary's folder denied", { failed, ERROR_ACCESS_DENIED }, {}, "SAVE_WHY_DENIED", nullptr,
            true },
        { "TYPLO.cfg on a read-only drive", {}, { failed, ERROR_WRITE_PROTECT }, nullptr, "SAVE_WHY_DENIED",
            true },
        { "a full disk, a file held", { failed, ERROR_DISK_FULL }, { failed, ERROR_SHARING_VIOLATION },
            "SAVE_WHY_FULL", "SAVE_WHY_IN_USE", false },
        { "a full disk by the handle, a locked range", { failed, ERROR_HANDLE_DISK_FULL },
            { failed, ERROR_LOCK_VIOLATION }, "SAVE_WHY_FULL", "SAVE_WHY_IN_USE", false },
        { "both unreadable at start", { kept }, { kept }, "SAVE_WHY_UNREAD", "SAVE_WHY_UNREAD", false },
        { "no error told, an error the system cannot name", { failed, ERROR_SUCCESS }, { failed, 0xDEADBEEF },
            "SAVE_WHY_UNKNOWN", "SAVE_WHY_UNKNOWN", false },
        { "a read-only TYPLO.cfg", {}, { readOnly, ERROR_ACCESS_DENIED, L"C:\\TYPLO\\TYPLO.cfg" }, nullptr,
            "SAVE_WHY_READ_ONLY", false, { L"C:\\TYPLO\\TYPLO.cfg" } },
        { "a read-only dictionary, TYPLO.cfg's folder denied",
            { readOnly, ERROR_ACCESS_DENIED, L"C:\\TYPLO\\Dictionnaires\\perso.dic" },
            { failed, ERROR_ACCESS_DENIED }, "SAVE_WHY_READ_ONLY", "SAVE_WHY_DENIED", true,
            { L"C:\\TYPLO\\Dictionnaires\\perso.dic" } },
        { "both read-only", { readOnly, ERROR_ACCESS_DENIED, L"D:\\perso.dic" },
            { readOnly, ERROR_ACCESS_DENIED, L"D:\\TYPLO.cfg" }, "SAVE_WHY_READ_ONLY", "SAVE_WHY_READ_ONLY",
            false, { L"D:\\perso.dic", L"D:\\TYPLO.cfg" } },
    };
    for (int language : { 0, 1 }) {
        g_languageIndex = language;
        for (const UnsavedCase& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", language " << language);
            const std::wstring text = unsavedFilesText({ c.dictionary, c.settings }, L"perso");
            if (!c.dictionaryWhy && !c.settingsWhy) {
                EXPECT_EQ(text, L"");
                continue;
            }
            std::wstring lines;
            if (c.dictionaryWhy)
                lines += line(joinTexts(uiText("SAVE_FAILED_DICO"), { L"perso" }), c.dictionaryWhy);
            if (c.settingsWhy)
                lines += line(uiText("SAVE_FAILED_CONFIG"), c.settingsWhy);
            std::wstring expected = uiText("SAVE_FAILED_1") + lines + L"\n\n" + uiText("SAVE_FAILED_2");
            if (c.saysMove)
                expected += L"\n" + uiText("SAVE_FAILED_MOVE");
            if (!c.readOnly.empty())
                expected += L"\n" + uiText("SAVE_FAILED_READ_ONLY");
            for (const std::wstring& file : c.readOnly)
                expected += L"\n" + file;
            EXPECT_EQ(text, expected);
            EXPECT_EQ(text.find(L"NULL"), std::wstring::npos);
        }
    }
    g_languageIndex = 0;
}

// Any other cause in the system's own words, on the file's line: one line,
// one full stop.
TEST(UnsavedFiles, GiveOtherCausesInTheSystemsWords)
{
    g_languageIndex = 1;
    const std::wstring text = unsavedFilesText({ {}, { SaveOutcome::failed, ERROR_FILE_CORRUPT } }, L"perso");
    const std::wstring lead = L"\n- the settings (TYPLO.cfg): ";
    const size_t at = text.find(lead);
    ASSERT_NE(at, std::wstring::npos) << text;
    const size_t from = at + lead.size();
    const std::wstring reason = text.substr(from, text.find(L'\n', from) - from);
    ASSERT_GT(reason.size(), 2u) << text;
    EXPECT_EQ(reason.find(L'\r'), std::wstring::npos) << reason;
    EXPECT_EQ(reason.back(), L'.');
    EXPECT_NE(reason[reason.size() - 2], L'.') << reason;
    EXPECT_NE(reason, uiText("SAVE_WHY_UNKNOWN") + L".");
    g_languageIndex = 0;
}

enum class Trouble { none, deep, dictionariesDenied, settingsReadOnly };

struct RealSaveCase
{
    const char* what;
    Trouble trouble;
    const char* dictionaryWhy; // as in UnsavedCase
    const char* settingsWhy;
    bool saysMove;
    bool settingsNamedReadOnly;
};

// The saves of a session as the quit makes them, on Windows without long
// paths enabled and with a folder a user may not write to: the box says
// what each one met, and what helps.
TEST(UnsavedFiles, GiveTheReasonThatTheSaveMet)
{
    const RealSaveCase cases[] = {
        { "both take writes", Trouble::none, nullptr, nullptr, false, false },
        { "a folder near MAX_PATH", Trouble::deep, nullptr, nullptr, false, false },
        { "Dictionnaires takes no writes", Trouble::dictionariesDenied, "SAVE_WHY_DENIED", nullptr, true,
            false },
        { "a read-only TYPLO.cfg", Trouble::settingsReadOnly, nullptr, "SAVE_WHY_READ_ONLY", false, true },
    };
    findProgramFolder();
    const std::wstring configFile = g_configFile;
    const std::wstring dictionaries = g_dictionary.folder;
    const std::wstring dictionaryName = g_dictionaryName;
    const std::wstring root = fs::absolute(L"real-saves").wstring() + L"\\";
    g_languageIndex = 1;
    for (const RealSaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Near MAX_PATH the program still runs from its folder; the
        // temporary file of TYPLO.cfg and every dictionary lie beyond.
        const std::wstring folder
            = c.trouble == Trouble::deep ? root + std::wstring(248 - root.size() - 1, L'p') + L"\\" : root;
        fs::create_directories(longPathForm(folder + L"Dictionnaires"));
        g_configFile = folder + L"TYPLO.cfg";
        g_dictionary.folder = folder + L"Dictionnaires\\";
        g_dictionaryName = L"perso";
        ASSERT_TRUE(replaceFileContents(g_configFile, "[string]\r\n"));
        if (c.trouble == Trouble::settingsReadOnly)
            SetFileAttributesW(g_configFile.c_str(), FILE_ATTRIBUTE_READONLY);
        SessionSave save;
        {
            WindowsFileRules rules;
            ASSERT_TRUE(rules.installed);
            if (c.trouble == Trouble::dictionariesDenied)
                rules.deniedFolders.push_back(g_dictionary.folder);
            save = saveSession(false);
        }
        std::wstring lines;
        if (c.dictionaryWhy)
            lines += line(joinTexts(uiText("SAVE_FAILED_DICO"), { L"perso" }), c.dictionaryWhy);
        if (c.settingsWhy)
            lines += line(uiText("SAVE_FAILED_CONFIG"), c.settingsWhy);
        std::wstring expected;
        if (!lines.empty()) {
            expected = uiText("SAVE_FAILED_1") + lines + L"\n\n" + uiText("SAVE_FAILED_2");
            if (c.saysMove)
                expected += L"\n" + uiText("SAVE_FAILED_MOVE");
            if (c.settingsNamedReadOnly)
                expected += L"\n" + uiText("SAVE_FAILED_READ_ONLY") + L"\n" + g_configFile;
        }
        EXPECT_EQ(unsavedFilesText(save, L"perso"), expected);
        EXPECT_TRUE(removeFolderTree(root));
    }
    g_languageIndex = 0;
    g_configFile = configFile;
    g_dictionary.folder = dictionaries;
    g_dictionaryName = dictionaryName;
}

// A write that reports success and takes nothing, where a temporary file
// was left behind: the reason given is that write's, not "the file exists"
// of the call before it.
TEST(UnsavedFiles, GiveAWriteThatTookNothingItsOwnReason)
{
    findProgramFolder();
    const std::wstring configFile = g_configFile;
    g_configFile = fs::absolute(L"nothing-written.cfg").wstring();
    ASSERT_TRUE(replaceFileContents(g_configFile + L".tmp", "left behind"));
    Config settings;
    settings.setDefaults();
    FileSave save;
    {
        WindowsFileRules rules;
        ASSERT_TRUE(rules.installed);
        rules.writesTakeNothing = true;
        save = fileSaveOf(settings.save(g_configFile.c_str()), g_configFile);
    }
    EXPECT_EQ(save.outcome, SaveOutcome::failed);
    EXPECT_EQ(save.error, static_cast<DWORD>(ERROR_WRITE_FAULT));
    const std::wstring text = unsavedFilesText({ {}, save }, L"perso");
    EXPECT_EQ(text.find(uiText("SAVE_WHY_UNKNOWN")), std::wstring::npos) << text;
    removeFile(g_configFile);
    removeFile(g_configFile + L".tmp");
    g_configFile = configFile;
}

} // namespace
