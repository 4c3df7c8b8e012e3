#include "globals.h"
#include "uiText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A program folder of its own for each case, which is not the current
// directory: an open-file dialog may have moved that elsewhere.
class LanguageFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("typlo-uitext-" + std::to_string(GetCurrentProcessId()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        programFolder = g_programFolder;
        g_programFolder = folder.wstring() + L"\\";
        g_languageIndex = 0;
    }
    void TearDown() override
    {
        g_languageIndex = 0;
        g_programFolder = programFolder;
        fs::remove_all(folder);
    }
    void install(const char* fixture, const char* as)
    {
        fs::copy_file(
            fs::current_path() / "fixtures" / fixture, folder / as, fs::copy_options::overwrite_existing);
    }
    fs::path folder;
    std::wstring programFolder;
};

struct LookupCase
{
    const char* fixture; // installed as XMLSTRFR.xml; null for none
    const char* key;
    const wchar_t* expected;
};

TEST_F(LanguageFolder, LooksTextsUpByKey)
{
    const LookupCase cases[] = {
        { nullptr, "TITLE_DICO", L"NULL" },
        { "malformed.xml", "TITLE_DICO", L"NULL" },
        { "noRoot.xml", "TITLE_DICO", L"NULL" },
        { "texts.xml", "TITLE_DICO", L"Dictionnaires" }, // first of two, after children without "name"
        { "texts.xml", "title_dico", L"NULL" },
        { "texts.xml", "TITLE_DICO ", L"NULL" },
        { "texts.xml", "MISSING", L"NULL" },
        { "texts.xml", "EMPTY", L"" },
        { "texts.xml", "NESTED", L"" },
        { "texts.xml", "ACCENTS", L"D\u00e9sactiver l'\u00e9l\u00e8ve \u00e0 No\u00ebl" },
        { "texts.xml", "PERCENT", L"100 % s\u00fbr %s %d" },
        { "texts.xml", "ENTITIES", L"<b> & \"q\" \u00a0" },
        { "texts.xml", "SAVING TYPLO", L"Enregistrement..." },
    };
    for (const LookupCase& c : cases) {
        fs::remove(folder / "XMLSTRFR.xml");
        if (c.fixture)
            install(c.fixture, "XMLSTRFR.xml");
        EXPECT_EQ(uiText(c.key), c.expected) << (c.fixture ? c.fixture : "no file") << " / " << c.key;
    }
}

TEST_F(LanguageFolder, IndexChoosesTheFile)
{
    install("texts.xml", "XMLSTRFR.xml");
    install("english.xml", "XMLSTREN.xml");
    const std::pair<int, const wchar_t*> cases[]
        = { { 0, L"Dictionnaires" }, { 1, L"Dictionaries" }, { 2, L"NULL" }, { -1, L"NULL" } };
    for (auto [index, expected] : cases) {
        g_languageIndex = index;
        EXPECT_EQ(uiText("TITLE_DICO"), expected) << "index " << index;
    }
}

TEST_F(LanguageFolder, EditedFileIsReadAtTheNextLookup)
{
    install("texts.xml", "XMLSTRFR.xml");
    EXPECT_EQ(uiText("TITLE_DICO"), L"Dictionnaires");
    std::ofstream(folder / "XMLSTRFR.xml", std::ios::binary | std::ios::trunc)
        << "<t><s name=\"TITLE_DICO\">Nouveau</s></t>";
    EXPECT_EQ(uiText("TITLE_DICO"), L"Nouveau");
}

TEST(Utf8, ConvertsBothWays)
{
    const std::pair<const char*, const wchar_t*> cases[] = {
        { "", L"" },
        { "abc", L"abc" },
        { "\xc3\xa9t\xc3\xa9", L"\u00e9t\u00e9" },
        { "\xc5\x93uvre", L"\u0153uvre" },
        { "\xf0\x9f\x98\x80", L"\xd83d\xde00" },
    };
    for (auto [utf8, utf16] : cases) {
        EXPECT_EQ(fromUtf8(utf8), utf16) << utf8;
        EXPECT_EQ(toUtf8(utf16), utf8) << utf8;
    }
    EXPECT_EQ(fromUtf8("ab\0cd"), L"ab");
}

} // namespace
