// The box at quit: which files were not saved and why, in the language of
// the user interface.
#include "globals.h"
#include "messageText.h"
#include "saveReport.h"
#include "uiText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
};

std::wstring line(const std::wstring& what, const char* whyKey)
{
    return L"\n" + joinTexts(uiText("SAVE_FAILED_LINE"), { what, uiText(whyKey) });
}

TEST(UnsavedFiles, NameEachFileNotSavedWithItsReason)
{
    constexpr auto failed = SaveOutcome::failed;
    constexpr auto kept = SaveOutcome::keptUnread;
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

} // namespace
