#include "boxWatcher.h"
#include "dictionary.h"
#include "globals.h"
#include "resource.h"
#include "splash.h"
#include "uiText.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct SplashSeen
{
    bool found = false;
    std::wstring text;
    HWND owner = nullptr;
    bool visible = false;
    bool topmost = false;
    bool painted = false;
};

BOOL CALLBACK findSplash(HWND window, LPARAM seen)
{
    HWND text = GetDlgItem(window, IDC_SPLASH_TEXT);
    if (!text)
        return TRUE;
    auto* result = reinterpret_cast<SplashSeen*>(seen);
    wchar_t buffer[256];
    GetWindowTextW(text, buffer, 256);
    result->found = true;
    result->text = buffer;
    result->owner = GetWindow(window, GW_OWNER);
    result->visible = IsWindowVisible(window);
    result->topmost = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    // Nothing pumps messages while the task runs: what is not painted now stays blank.
    result->painted = !GetUpdateRect(window, nullptr, FALSE) && !GetUpdateRect(text, nullptr, FALSE);
    return FALSE;
}

SplashSeen splashOnScreen()
{
    SplashSeen seen;
    EnumThreadWindows(GetCurrentThreadId(), findSplash, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

// The program folder of these tests: the executable's, with the language
// files beside it and a ".\Dictionnaires\" folder emptied for each test.
class SplashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_hInstance = GetModuleHandleW(nullptr);
        g_mainWindow = nullptr;
        g_languageIndex = 0;
        g_unreadableDictionaries.clear();
        g_dictionary.clear();
        wchar_t path[MAX_PATH];
        GetModuleFileNameW(nullptr, path, MAX_PATH);
        dictionaries = fs::path(path).parent_path() / L"Dictionnaires";
        fs::remove_all(dictionaries);
        fs::create_directories(dictionaries);
    }
    void TearDown() override
    {
        g_dictionaryName.clear();
        g_unreadableDictionaries.clear();
        g_dictionary.clear();
        fs::remove_all(dictionaries);
    }
    fs::path file(const std::wstring& name)
    {
        return dictionaries / (name + L".dic");
    }
    void write(const std::wstring& name, const std::string& content)
    {
        std::ofstream(file(name), std::ios::binary) << content;
    }
    std::string read(const std::wstring& name)
    {
        std::ifstream in(file(name), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        return content.str();
    }
    fs::path dictionaries;
};

double secondsOf(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// What showing and removing the window costs by itself, with no wait: under
// Wine without a window manager, removing a shown window can take seconds.
std::chrono::steady_clock::duration bareSplashCost()
{
    auto start = std::chrono::steady_clock::now();
    HWND splash
        = CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_SPLASH), nullptr, loadingSplashProc, 0);
    DestroyWindow(splash);
    return std::chrono::steady_clock::now() - start;
}

TEST_F(SplashTest, StaysAtLeastOneSecondAndAddsNoWaitToALongTask)
{
    const std::pair<std::chrono::milliseconds, std::chrono::milliseconds> cases[]
        = { // the task, and the least the whole call may take
              { 0ms, 1000ms }, { 300ms, 1000ms }, { 1500ms, 1500ms }
          };
    for (auto [task, least] : cases) {
        auto overhead = bareSplashCost();
        SplashSeen during;
        auto start = std::chrono::steady_clock::now();
        bool result = runBehindSplash(loadingSplashProc, [&] {
            during = splashOnScreen();
            std::this_thread::sleep_for(task);
            return true;
        });
        auto took = std::chrono::steady_clock::now() - start;
        EXPECT_TRUE(result);
        EXPECT_GE(took, least) << secondsOf(took);
        EXPECT_LT(took, least + overhead + 300ms) << secondsOf(took) << " with " << secondsOf(overhead);
        EXPECT_TRUE(during.found && during.visible && during.topmost && during.painted);
        EXPECT_FALSE(splashOnScreen().found) << "the splash outlived its task";
    }
}

TEST_F(SplashTest, ShowsItsTextAndBelongsToTheBar)
{
    HWND bar
        = CreateWindowExW(0, L"STATIC", L"bar", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const struct
    {
        DLGPROC proc;
        const char* key;
        HWND owner;
    } cases[]
        = { { loadingSplashProc, "LOADING_TYPLO", nullptr }, { loadingSplashProc, "LOADING_TYPLO", bar },
              { savingSplashProc, "SAVING TYPLO", bar }, { closingSplashProc, "CLOSING_TYPLO", bar } };
    for (const auto& c : cases) {
        g_mainWindow = c.owner;
        SplashSeen seen;
        runBehindSplash(c.proc, [&] {
            seen = splashOnScreen();
            return false;
        });
        EXPECT_NE(uiText(c.key), L"NULL");
        EXPECT_EQ(seen.text, uiText(c.key)) << c.key;
        EXPECT_EQ(seen.owner, c.owner) << c.key;
    }
    g_mainWindow = nullptr;
    DestroyWindow(bar);
}

// Opened without sharing, as another program holding the file would.
HANDLE lock(const fs::path& path)
{
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

TEST_F(SplashTest, FailedLoadOfAnExistingFileNeverOverwritesIt)
{
    const std::string words = "7:maison\n3:voiture\n";
    write(L"Perso", words);
    g_dictionaryName = L"Perso";
    BoxWatcher watcher;

    HANDLE locked = lock(file(L"Perso"));
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(loadDictionaryWithSplash(L"Perso", false));
    CloseHandle(locked);
    EXPECT_EQ(watcher.boxes().size(), 1u);
    EXPECT_EQ(watcher.boxes().back().caption, uiText("ERROR_LOAD_DICO_TITLE"));
    EXPECT_EQ(watcher.boxes().back().body,
        uiText("ERROR_LOAD_DICO_1") + uiText("ERROR_LOAD_DICO_2") + L"\n" + uiText("ERROR_LOAD_DICO_3"));

    // The empty dictionary in memory, and whatever is added to it, stays out of the file.
    g_dictionary.addWord(L"nouveau", 1);
    saveDictionaryWithSplash(g_dictionaryName);
    saveDictionaryWithSplash(L"perso");
    EXPECT_EQ(read(L"Perso"), words);

    // Once it loads again, it is saved again.
    EXPECT_TRUE(loadDictionaryWithSplash(L"Perso", false));
    EXPECT_EQ(g_dictionary.getWeight(L"maison"), 7);
    g_dictionary.addWord(L"nouveau", 1);
    saveDictionaryWithSplash(g_dictionaryName);
    EXPECT_NE(read(L"Perso").find("1:nouveau\n"), std::string::npos);
    EXPECT_EQ(watcher.boxes().size(), 1u);
}

TEST_F(SplashTest, MissingFileIsCreatedBySaving)
{
    BoxWatcher watcher;
    g_dictionaryName = L"Neuf";
    EXPECT_FALSE(loadDictionaryWithSplash(L"Neuf", false));
    EXPECT_EQ(watcher.boxes().size(), 1u);
    g_dictionary.addWord(L"premier", 2);
    saveDictionaryWithSplash(g_dictionaryName);
    EXPECT_EQ(read(L"Neuf"), "2:premier\n");
}

TEST_F(SplashTest, FailedImportKeepsTheCurrentDictionaryFile)
{
    const std::string words = "4:bonjour\n";
    write(L"Courant", words);
    write(L"Import", "9:importé\n");
    g_dictionaryName = L"Courant";
    BoxWatcher watcher;
    HANDLE locked = lock(file(L"Import"));
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(loadDictionaryWithSplash(file(L"Import").wstring(), true));
    CloseHandle(locked);
    saveDictionaryWithSplash(g_dictionaryName);
    EXPECT_EQ(read(L"Courant"), words);
}

TEST_F(SplashTest, CreationWritesANameAnewAfterAFailedLoad)
{
    write(L"Ancien", "5:ancien\n");
    g_dictionaryName = L"Ancien";
    BoxWatcher watcher;
    HANDLE locked = lock(file(L"Ancien"));
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    EXPECT_FALSE(loadDictionaryWithSplash(L"Ancien", false));
    CloseHandle(locked);
    g_dictionary.addWord(L"remplace", 0);
    allowDictionarySave(L"Ancien");
    saveDictionaryWithSplash(g_dictionaryName);
    EXPECT_EQ(read(L"Ancien"), "0:remplace\n");
}

TEST_F(SplashTest, MissingLanguageFileShowsNull)
{
    g_languageIndex = 5;
    BoxWatcher watcher;
    g_dictionaryName = L"Absent";
    EXPECT_FALSE(loadDictionaryWithSplash(L"Absent", false));
    EXPECT_EQ(watcher.boxes().back().caption, L"NULL");
    EXPECT_EQ(watcher.boxes().back().body, L"NULLNULL\nNULL");
}

TEST_F(SplashTest, SaveWithoutANameWritesNothingButResetsTheFolder)
{
    g_dictionaryName.clear();
    SetCurrentDirectoryW(fs::temp_directory_path().c_str());
    auto start = std::chrono::steady_clock::now();
    saveDictionaryWithSplash(g_dictionaryName);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms) << "no splash without a name";
    EXPECT_TRUE(fs::equivalent(fs::current_path(), dictionaries.parent_path()));
    EXPECT_TRUE(fs::is_empty(dictionaries));
}

} // namespace
