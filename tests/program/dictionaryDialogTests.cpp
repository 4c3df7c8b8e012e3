// The dictionary-management dialog, the new-dictionary dialog and its name
// prompt, created from their templates and driven by the messages a user's
// typing and clicks send, with the keyboard library replaced by the recorder
// and the dictionaries in the test program's own folder.
#include "dialogControls.h"
#include "dialogs/configDialog.h"
#include "dialogs/dictionaryDialog.h"
#include "dialogs/newDictionaryDialog.h"
#include "dictionaryFileChoice.h"
#include "globals.h"
#include "hookLibrary.h"
#include "hookMessages.h"
#include "mainWindow.h"
#include "programFolder.h"
#include "programTesting.h"
#include "quit.h"
#include "resource.h"
#include "splash.h"
#include "uiText.h"

#include "config/config.h"
#include "dictionary/dictionary.h"

#include "boxWatcher.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The folder the program reads its own files from, as the global holds it. Every dictionary path
// these tests build, read or remove starts here, so a test and the dialogs it drives look at the
// same files.
fs::path programFolder()
{
    return fs::path(g_programFolder);
}

// Where the dictionary `name` is kept: the Dictionnaires subfolder, with .dic appended. For
// example "Perso" gives <program folder>\Dictionnaires\Perso.dic. The name is used as given,
// blanks and letter case included. The file system's indifference to case is what lets
// "typlo_default" and "TYPLO_DEFAULT" open the same file.
fs::path dictionaryFile(const std::wstring& name)
{
    return programFolder() / L"Dictionnaires" / (name + L".dic");
}

// Missing parent folders are created first, so a test can write into a folder that SetUp or
// another test has just removed. The bytes go out in binary mode, so "\n" stays one byte and
// matches, byte for byte, the strings the tests later compare with fileBytes.
void writeFile(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The file's bytes, or "absent".
std::string fileBytes(const fs::path& path)
{
    // A missing file reads as "absent" so that it differs from an empty file: an empty dictionary
    // is saved as "", and several tests expect exactly that.
    if (!fs::exists(path))
        return "absent";
    // The whole file is read in binary through its stream buffer, so the bytes come back exactly
    // as writeFile or a save wrote them, line ends included.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// True when the current directory is the program's folder. The trailing backslash is added before
// the case-insensitive comparison, which therefore takes g_programFolder to end with one. The
// 32768-character buffer holds the longest path the call can return.
bool inProgramFolder()
{
    wchar_t current[32768] = {};
    GetCurrentDirectoryW(32768, current);
    std::wstring folder = current;
    if (!folder.empty() && folder.back() != L'\\')
        folder += L'\\';
    return lstrcmpiW(folder.c_str(), g_programFolder.c_str()) == 0;
}

std::string dictionaryBytes(const std::wstring& name)
{
    return fileBytes(dictionaryFile(name));
}

// Opened without sharing, as another program holding the file would.
HANDLE lock(const fs::path& path)
{
    // With a share mode of 0, every other open of the file fails with a sharing violation until
    // the handle is closed, the program's own reads included. OPEN_EXISTING never creates the
    // file, so a missing file gives INVALID_HANDLE_VALUE, which the callers assert against.
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// Opened by a program that lets others read it but not write it: the file
// can be read, and a save cannot replace it.
HANDLE holdForReading(const fs::path& path)
{
    // FILE_SHARE_READ lets later opens for reading succeed, while an open for writing or for
    // deletion fails. A load of the file therefore works and a save of it fails. HeldFile closes
    // the handle when it goes.
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

// A file held open until release, or until the test ends however it ends:
// one left held would fail the tests after it.
struct HeldFile
{
    // Takes the handle as it is. INVALID_HANDLE_VALUE means nothing is held, so a case with no
    // file to hold can pass lock's failure value or that constant directly.
    explicit HeldFile(HANDLE handle)
        : handle(handle)
    {
    }
    // Closing here means an ASSERT that leaves the test early still frees the file before TearDown
    // rewrites the dictionaries folder.
    ~HeldFile()
    {
        release();
    }
    // Copying is refused because two copies would close the same handle twice.
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    bool held() const
    {
        return handle != INVALID_HANDLE_VALUE;
    }
    // Calling this more than once is harmless: after the first close the handle is reset to
    // INVALID_HANDLE_VALUE, so a later call does nothing, the destructor's included.
    void release()
    {
        if (held())
            CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }
    HANDLE handle;
};

// The file the next import is given, instead of the user's choice in the open-file dialog.
std::wstring chosenFile;
// How many times the import asked for a file. Tests expect 0 to show that no import started while
// something else was waiting, or 1 for a single import.
int fileChoices = 0;
// What the user does in other windows while the open-file dialog shows.
std::function<void()> whileChoosing;

// SetUp installs this as g_chooseDictionaryFile, so it answers every import's request for a file.
// It counts the call, then runs whileChoosing, so a test can act at the moment the open-file
// dialog would be showing. It returns false when chosenFile is empty, as a cancelled choice would,
// and otherwise returns true with `path` set to chosenFile.
bool chooseTestFile(HWND, std::wstring& path)
{
    ++fileChoices;
    if (whileChoosing)
        whileChoosing();
    if (chosenFile.empty())
        return false;
    path = chosenFile;
    return true;
}

// A step of the user's, taken on this thread by a timer once `ready` holds:
// while a box or the open-file dialog waits, this thread runs only the
// messages of its windows.
struct TimedStep
{
    // Checked on every tick. The step waits until this returns true, for example once a box has
    // shown.
    std::function<bool()> ready;
    // Runs once, on the UI thread, inside whatever modal loop is dispatching the timer's messages.
    std::function<void()> act;
    // Tests check this afterwards to tell a step that ran from a wait that ended before it was
    // ready.
    bool taken = false;
};
// A single global step: each takeWhenReady call replaces the previous one, so only one timed step
// can be pending at a time.
TimedStep timedStep;

// Each tick of the timer comes here while the step is not ready, and returns at once until `ready`
// holds. Once the step has been taken, further ticks do nothing.
void CALLBACK takeTimedStep(HWND, UINT, UINT_PTR timer, DWORD)
{
    if (timedStep.taken || !timedStep.ready())
        return;
    // Before the step, which may wait for a box of its own.
    KillTimer(nullptr, timer);
    // Set before `act` runs, so the step counts as taken even when `act` stops early on a failed
    // assertion.
    timedStep.taken = true;
    timedStep.act();
}

// The timer of the step; kill it once the wait it was set for is over.
UINT_PTR takeWhenReady(std::function<bool()> ready, std::function<void()> act)
{
    // SetTimer with no window and an id of 0 makes a new thread timer and returns its id, which
    // the caller must kill. Its callback runs only when this thread dispatches messages, which it
    // also does inside a message box's or a dialog's modal loop. That is how a step gets to run
    // while a click's handling is still waiting. The timer ticks every 50 ms.
    timedStep = TimedStep { std::move(ready), std::move(act) };
    return SetTimer(nullptr, 0, 50, takeTimedStep);
}

// EnumThreadWindows callback: `windows` carries the vector to append to, and returning TRUE keeps
// the enumeration going through all of the thread's windows.
BOOL CALLBACK collectWindow(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// The top-level windows of the calling thread only, child controls excluded. This is the set the
// tests search for dialogs, count for leaks and destroy in closeAll.
std::vector<HWND> threadWindows()
{
    std::vector<HWND> windows;
    EnumThreadWindows(GetCurrentThreadId(), collectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The open windows that hold `control`, the newest first.
std::vector<HWND> windowsHolding(int control)
{
    // Only visible windows count, so a dialog that has been hidden but not destroyed is not found.
    // GetDlgItem looks only at the window's direct children.
    std::vector<HWND> found;
    for (HWND window : threadWindows()) {
        if (IsWindowVisible(window) && GetDlgItem(window, control))
            found.push_back(window);
    }
    return found;
}

// A name prompt is recognised by its name box. Several can be open at once, and the tests that
// open two rely on the order windowsHolding gives.
std::vector<HWND> namePrompts()
{
    return windowsHolding(IDC_EDIT_NOM);
}

// A new-dictionary dialog is recognised by its radio button for importing a file.
std::vector<HWND> newDictionaryDialogs()
{
    return windowsHolding(IDC_RADIO_FICHIER);
}

// The program's start-up steps that the dialogs need, once per test program.
class ProgramEnvironment : public ::testing::Environment
{
public:
    // Runs once, before the first test. COM is initialised first, then the instance handle is
    // taken, the working directory is set and the hook library is linked. Only then is the main
    // window created and handed to g_bar, whose methods the dialogs may call. The main window
    // lasts for every test: closeAll spares it.
    void SetUp() override
    {
        // As speech leaves the user-interface thread.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // The test executable's own module, which holds the dialog templates and the other
        // resources the dialogs load.
        g_hInstance = GetModuleHandleW(nullptr);
        setWorkingDirectory();
        // A failed link stops this set-up before the main window exists. The recorder's calls are
        // what recordedCalls later returns.
        ASSERT_TRUE(linkHookLibrary()) << "the recording KeyWatch.dll next to the test program";
        // Created modeless and without an owner. Later tests use it as the owner of the open-file
        // dialog and as the target of the end-of-session message.
        g_mainWindow
            = CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(IDD_MAIN), nullptr, mainDialogProc, 0);
        ASSERT_NE(g_mainWindow, nullptr);
        g_bar.setWindow(g_mainWindow);
        g_bar.setFirstButtonId(IDC_BUTTON_F1);
    }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

// As a save writes them: by first letter, the heaviest first.
const std::string persoWords = "3:bonjour\n7:maison\n5:maisonnette\n";
// The default dictionary's contents, already in the order a save writes them, so tests can compare
// a copy of the default with these bytes unchanged.
const std::string defaultWords = "40:bonjour\n30:bonsoir\n20:bonne\n";

class DictionaryDialogs : public ::testing::Test
{
protected:
    // Every test starts from the same state: default configuration with Perso named as the
    // dictionary in use, the first language, no dictionary marked unreadable, and a rebuilt
    // dictionaries folder holding Perso, Autre and the default. Perso is also loaded into memory.
    // Imports get their file from chooseTestFile, and the hook recorder starts with no calls.
    void SetUp() override
    {
        Config defaults;
        defaults.setDefaults();
        // Replacing the whole configuration, rather than changing some keys, keeps a setting
        // changed by an earlier test, such as autoinsert, from carrying over.
        g_config = std::move(defaults);
        g_config.setString(L"config.dictionnary.file.name", L"Perso");
        g_languageIndex = 0;
        // A test that locks a file and then loads it leaves that name marked unreadable. Clearing
        // the set keeps the mark from protecting the file in later tests.
        g_unreadableDictionaries.clear();
        setWorkingDirectory();
        std::error_code ignored;
        // The error_code overload reports a failure instead of throwing, so a folder that does not
        // exist yet, or that an earlier test left in a bad state, does not stop SetUp. The writes
        // below recreate the folder.
        fs::remove_all(programFolder() / L"Dictionnaires", ignored);
        writeFile(dictionaryFile(L"Perso"), persoWords);
        writeFile(dictionaryFile(L"Autre"), "2:autre\n");
        writeFile(dictionaryFile(L"TYPLO_DEFAULT"), defaultWords);
        g_dictionaryName = L"Perso";
        // Brings the dictionary in memory in line with the file just written, so weights such as
        // maison 7 are known before the test starts.
        g_dictionary.load(L"Perso", false);
        chosenFile.clear();
        fileChoices = 0;
        whileChoosing = nullptr;
        // Every import made in a test goes through chooseTestFile unless the test puts
        // chooseDictionaryFile back itself, as the open-file-dialog tests do.
        g_chooseDictionaryFile = chooseTestFile;
        // A word left over from typing elsewhere. Opening the dictionary dialog must clear it, and
        // the first test checks that it does.
        g_currentWord = L"bon";
        forgetCalls();
    }

    void TearDown() override
    {
        // Windows are destroyed before the globals they may read are reset. The messages pumped at
        // the end let anything posted while they were being destroyed be handled before the next
        // test's SetUp.
        closeAll();
        g_chooseDictionaryFile = chooseDictionaryFile;
        g_languageIndex = 0;
        setWorkingDirectory();
        pumpMessages(10);
    }

    // Every window but the bar's goes.
    static void closeAll()
    {
        // The windows are destroyed outright rather than closed by a click, so no handler of
        // theirs asks a box or saves a dictionary. The main window is kept for the tests that
        // follow.
        for (HWND window : threadWindows()) {
            if (window != g_mainWindow)
                DestroyWindow(window);
        }
        // Cleared here as well, because openDictionaryDialog does nothing while g_dictionaryDialog
        // is set. Left stale, the handle would make the next open() return a destroyed window.
        g_dictionaryDialog = nullptr;
        g_newDictionaryDialog = nullptr;
        // The function may capture locals of the test that has just ended, so it must not be run
        // by a later import.
        whileChoosing = nullptr;
    }

    // openDictionaryDialog publishes the dialog in g_dictionaryDialog, which is returned. EXPECT
    // is used because an ASSERT cannot return from a function that returns a value, so callers
    // check for null themselves.
    HWND open()
    {
        openDictionaryDialog();
        EXPECT_NE(g_dictionaryDialog, nullptr);
        return g_dictionaryDialog;
    }

    static HWND item(HWND dialog, int id)
    {
        return GetDlgItem(dialog, id);
    }
    static std::wstring text(HWND dialog, int id)
    {
        return controlText(item(dialog, id));
    }
    static bool enabled(HWND dialog, int id)
    {
        return IsWindowEnabled(item(dialog, id)) != FALSE;
    }
    static bool readOnly(HWND dialog, int id)
    {
        // The weight box is switched between read-only and editable rather than enabled and
        // disabled, so the tests read its style bit.
        return (GetWindowLongPtrW(item(dialog, id), GWL_STYLE) & ES_READONLY) != 0;
    }
    // What the user's typing does: the box's text changes, and it says so.
    static void type(HWND dialog, int id, const std::wstring& typed)
    {
        // Sets the box's text in one step. No key messages are sent, so the dialog reacts to the
        // change notification only, just as it would for a paste.
        SetDlgItemTextW(dialog, id, typed.c_str());
    }
    // A click, which a disabled button never receives.
    static void click(HWND dialog, int id)
    {
        // A failed ASSERT returns from click alone, but it records the failure, so clicking a
        // disabled button fails the test instead of doing nothing. BM_CLICK makes the button
        // notify its parent at once, so click returns only after the handler has finished,
        // including any box it waited on.
        ASSERT_TRUE(enabled(dialog, id)) << "control " << id << " is disabled";
        SendMessageW(item(dialog, id), BM_CLICK, 0, 0);
    }
    static void selectRow(int row)
    {
        // Selecting and focusing the row through LVM_SETITEMSTATE makes the list view send its
        // item-changed notification to the dialog, just as a click on the row would.
        LVITEMW state {};
        state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(
            g_wordListView, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
    }
    // Each row as its word, a space and its weight, for example "maison 7", in the order the list
    // shows them.
    static std::vector<std::wstring> rows()
    {
        std::vector<std::wstring> shown;
        const int count = static_cast<int>(SendMessageW(g_wordListView, LVM_GETITEMCOUNT, 0, 0));
        for (int row = 0; row < count; ++row)
            shown.push_back(
                listItemText(g_wordListView, row, 0) + L" " + listItemText(g_wordListView, row, 1));
        return shown;
    }
    static std::vector<std::wstring> comboNames(HWND dialog)
    {
        std::vector<std::wstring> names;
        HWND combo = item(dialog, IDC_COMBO_DICO);
        const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i)
            names.push_back(comboEntryText(combo, i));
        return names;
    }
    // "(none)" when no entry is selected, for example while the dictionary in use is the default,
    // which the list does not hold.
    static std::wstring comboSelection(HWND dialog)
    {
        HWND combo = item(dialog, IDC_COMBO_DICO);
        const LRESULT selection = SendMessageW(combo, CB_GETCURSEL, 0, 0);
        return selection == CB_ERR ? L"(none)" : comboEntryText(combo, static_cast<int>(selection));
    }
    static void selectDictionary(HWND dialog, const std::wstring& name)
    {
        HWND combo = item(dialog, IDC_COMBO_DICO);
        // CB_FINDSTRINGEXACT starting from -1 searches the whole list, ignoring case. CB_SETCURSEL
        // does not notify the dialog, so the choice only matters when a button such as Load or
        // Delete is clicked.
        const LRESULT found = SendMessageW(
            combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name.c_str()));
        ASSERT_NE(found, CB_ERR) << fs::path(name).string();
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    }
    static std::wstring status(HWND dialog)
    {
        return text(dialog, IDC_STATIC_NOTIF);
    }

    // New, then OK with `choice`: the name prompt that opens.
    HWND promptFor(HWND dialog, int choice)
    {
        // New opens the new-dictionary dialog, which is published in g_newDictionaryDialog. After
        // `choice` is checked, OK opens a name prompt. The first window holding a name box is
        // returned, or null when none shows, as happens with the file choice, which opens no
        // prompt.
        click(dialog, IDC_BOUTON_NOUVEAU);
        HWND created = g_newDictionaryDialog;
        EXPECT_NE(created, nullptr);
        click(created, choice);
        click(created, IDOK);
        std::vector<HWND> prompts = namePrompts();
        return prompts.empty() ? nullptr : prompts.front();
    }

    // Clicks `id` of `window`, whose handling waits on a box held open:
    // `whileItWaits` runs meanwhile, on this thread, and answers it. The boxes seen.
    std::vector<SeenBox> clickWhileABoxIsHeld(HWND window, int id, std::function<void()> whileItWaits)
    {
        // The watcher is told to keep the next box open. The timed step becomes ready as soon as a
        // box has been seen, so `whileItWaits` runs inside that box's message loop. It must answer
        // the box, or the click never returns. The timer is killed afterwards in case the step
        // never ran, and `taken` tells which of the two happened.
        boxes.willAnswer({ BoxWatcher::hold });
        const UINT_PTR timer
            = takeWhenReady([this] { return !boxes.boxes().empty(); }, std::move(whileItWaits));
        click(window, id);
        KillTimer(nullptr, timer);
        EXPECT_TRUE(timedStep.taken);
        return boxes.boxes();
    }

    BoxWatcher boxes;
};

TEST_F(DictionaryDialogs, OpeningShowsTheCurrentDictionaryAndSwitchesCharacterReportsOff)
{
    // The default however spelt, as the file system takes it.
    fs::remove(dictionaryFile(L"TYPLO_DEFAULT"));
    // The default dictionary's file in lower case. It must still be left out of the list, since
    // the file system treats the two spellings as one file.
    writeFile(dictionaryFile(L"typlo_default"), defaultWords);
    HWND dialog = open();
    ASSERT_NE(dialog, nullptr);
    // The first recorded call after opening must switch character reports off.
    EXPECT_EQ(recordedCalls().find(L"EnableCharHook(0) "), 0u);
    EXPECT_EQ(g_currentWord, L"") << "the word typed elsewhere ended";
    EXPECT_EQ(controlText(dialog), uiText("TITLE_DICO"));
    const std::pair<int, const char*> texts[] = {
        { IDC_GROUP_MANAGE_DICO, "DICO_MANAGE_DICO" },
        { IDC_GROUP_MANAGE_WORDS, "DICO_MANAGE_WORDS" },
        { IDC_STATIC_CHOSE_DICO, "DICO_CHOSE_DICO" },
        { IDC_BOUTON_CHARGER, "DICO_LOAD_DICO" },
        { IDC_BOUTON_NOUVEAU, "DICO_NEW_DICO" },
        { IDC_BOUTON_SUPPRIMER_DICO, "DICO_DELETE_DICO" },
        { IDC_BOUTON_RAZ_POIDS, "DICO_RAZ_DICO" },
        { IDC_BOUTON_AJOUTER, "DICO_ADD_WORD" },
        { IDC_BOUTON_MODIFIER, "DICO_MODIFY_WORD" },
        { IDC_BOUTON_SUPPRIMER, "DICO_DELETE_WORD" },
        { IDC_CHECK_INSERTION, "CONFIG_ACCESS_INSERT" },
    };
    // Every labelled control shows its text from the loaded language, and the failure message
    // names the key.
    for (auto [id, key] : texts)
        EXPECT_EQ(text(dialog, id), uiText(key)) << key;
    EXPECT_EQ(text(dialog, IDOK), L"OK");
    EXPECT_EQ(status(dialog), L"");

    wchar_t cue[128] = {};
    // EM_GETCUEBANNER takes the buffer in wParam and its size in characters in lParam.
    SendDlgItemMessageW(dialog, IDC_BOUTON_EDIT_MOT, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 128);
    EXPECT_EQ(std::wstring(cue), uiText("DICO_CUE_WORD"));
    SendDlgItemMessageW(dialog, IDC_EDIT_POIDS, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 128);
    EXPECT_EQ(std::wstring(cue), uiText("POND"));

    // Only Autre and Perso are listed, in that order; the default file is left out whatever the
    // case of its name.
    EXPECT_EQ(comboNames(dialog), (std::vector<std::wstring> { L"Autre", L"Perso" }));
    EXPECT_EQ(comboSelection(dialog), L"Perso");
    EXPECT_FALSE(isChecked(dialog, IDC_CHECK_INSERTION));

    // The dialog publishes its word list in g_wordListView, and the list starts empty until a word
    // is typed.
    EXPECT_EQ(g_wordListView, item(dialog, IDC_LISTE_MOTS));
    EXPECT_EQ(GetFocus(), g_wordListView);
    EXPECT_TRUE(rows().empty());
    // Both the list and its header are subclassed. The header's procedure is what
    // ColumnWidthsStayFixed then relies on.
    EXPECT_EQ(
        reinterpret_cast<WNDPROC>(GetWindowLongPtrW(g_wordListView, GWLP_WNDPROC)), listViewSubclassProc);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrW(g_listHeader, GWLP_WNDPROC)), headerSubclassProc);
    EXPECT_TRUE(SendMessageW(g_wordListView, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) & LVS_EX_FULLROWSELECT);
    // Column 0 holds the word, 179 pixels wide and left-aligned. Column 1 holds the weight, 47
    // pixels wide and right-aligned.
    const std::tuple<int, int, int, const char*> columns[]
        = { { 0, 179, LVCFMT_LEFT, "WORD" }, { 1, 47, LVCFMT_RIGHT, "POND" } };
    for (auto [index, width, format, key] : columns) {
        wchar_t heading[256] = {};
        LVCOLUMNW column {};
        column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
        column.pszText = heading;
        column.cchTextMax = 256;
        ASSERT_TRUE(SendMessageW(g_wordListView, LVM_GETCOLUMNW, index, reinterpret_cast<LPARAM>(&column)));
        EXPECT_EQ(column.cx, width);
        // The format field also carries flags other than alignment, so only the justification bits
        // are compared.
        EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, format);
        EXPECT_EQ(std::wstring(heading), uiText(key));
    }

    // A second open while the dialog shows makes no new window.
    openDictionaryDialog();
    EXPECT_EQ(g_dictionaryDialog, dialog) << "an open dialog is not opened again";
    // Calls recorded while opening are dropped, so that exactly one call, switching reports back
    // on, is expected from the close.
    forgetCalls();
    click(dialog, IDOK);
    EXPECT_EQ(g_dictionaryDialog, nullptr);
    EXPECT_FALSE(IsWindow(dialog)) << "an ended dialog leaves no hidden window behind";
    EXPECT_EQ(recordedCalls(), L"EnableCharHook(1) ");

    // The insertion check box reflects the setting when the dialog opens. Each click of it writes
    // the setting at once, with no OK needed.
    g_config.setBool(L"config.splash.autoinsert", true);
    g_dictionaryName = L"TYPLO_DEFAULT";
    dialog = open();
    EXPECT_TRUE(isChecked(dialog, IDC_CHECK_INSERTION));
    EXPECT_EQ(comboSelection(dialog), L"(none)") << "the default dictionary is not listed";
    click(dialog, IDC_CHECK_INSERTION);
    EXPECT_FALSE(g_config.getBool(L"config.splash.autoinsert"));
    click(dialog, IDC_CHECK_INSERTION);
    EXPECT_TRUE(g_config.getBool(L"config.splash.autoinsert"));
    // The caption's close button, sent as the system command. pumpMessages then lets anything the
    // close posted be handled before the dialog's global is checked.
    SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    pumpMessages();
    EXPECT_EQ(g_dictionaryDialog, nullptr) << "the caption's close button";
}

// The control as it paints itself.
std::vector<COLORREF> printed(HWND control, const RECT& client)
{
    // The control paints its client area into a memory bitmap compatible with the screen, through
    // WM_PRINTCLIENT. The pixels are then read row by row, so pixel (x, y) is at index y * width +
    // x. The previous bitmap is put back before the new one is deleted, since a bitmap still
    // selected into a device context cannot be deleted.
    HDC screen = GetDC(control);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(memory, picture);
    SendMessageW(control, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    std::vector<COLORREF> pixels;
    for (LONG y = 0; y < client.bottom; ++y)
        for (LONG x = 0; x < client.right; ++x)
            pixels.push_back(GetPixel(memory, x, y));
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(control, screen);
    return pixels;
}

// Push buttons lay their text out in ways of their own: what the text adds
// to the button's picture must stay inside its frame, or it is cut.
std::wstring pushButtonOverflow(HWND button, const std::wstring& shown, const RECT& client)
{
    // The button is painted twice, with its text and with none. The pixels that differ are what
    // the text adds. Any such pixel within 3 pixels of the edge counts as cut. On a 75x23 button,
    // only x 3..71 and y 3..19 are inside. The text is put back before any result is returned.
    const std::vector<COLORREF> withText = printed(button, client);
    SetWindowTextW(button, L"");
    const std::vector<COLORREF> without = printed(button, client);
    SetWindowTextW(button, shown.c_str());
    constexpr LONG frame = 3;
    for (LONG y = 0; y < client.bottom; ++y) {
        for (LONG x = 0; x < client.right; ++x) {
            const size_t at = static_cast<size_t>(y * client.right + x);
            const bool inside
                = x >= frame && y >= frame && x < client.right - frame && y < client.bottom - frame;
            if (withText[at] != without[at] && !inside)
                return L"text at " + std::to_wstring(x) + L"," + std::to_wstring(y) + L" of "
                    + std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom);
        }
    }
    return L"";
}

// Where a control's text does not fit: the text as the control's own font
// draws it, against the room the control leaves it.
std::wstring overflow(HWND control)
{
    // A control with no text fits. Push buttons are judged by their picture, since they lay out
    // their text themselves. Every other control has its text measured with its own font against
    // the room it leaves.
    const std::wstring shown = controlText(control);
    if (shown.empty())
        return L"";
    wchar_t className[32] = {};
    GetClassNameW(control, className, 32);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    RECT client {};
    GetClientRect(control, &client);
    const bool isButton = std::wstring(className) == L"Button";
    const LONG_PTR kind = style & BS_TYPEMASK;
    if (isButton && (kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON)) {
        const std::wstring problem = pushButtonOverflow(control, shown, client);
        return problem.empty()
            ? problem
            : L"control " + std::to_wstring(GetDlgCtrlID(control)) + L" \"" + shown + L"\": " + problem;
    }
    // The room starts as the full client width. The number of lines is the client height divided
    // by the font's height, at least one. A 40-pixel static with a 13-pixel font, for example, has
    // 3 lines.
    LONG room = client.right;
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics {};
    GetTextMetricsW(dc, &metrics);
    const LONG lineHeight = metrics.tmHeight;
    LONG lines = std::max(1L, client.bottom / lineHeight);
    bool wraps = false;
    // Group boxes, check boxes and radio buttons get one line. Their width loses the group box's
    // corner allowance, or the check mark and half a character. Statics wrap only when
    // left-aligned or centred, and the other styles are measured on one line.
    if (isButton) {
        // A group box's caption sits inside its corners; a box comes before a check box's or radio's text.
        room -= kind == BS_GROUPBOX ? 16 : GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2;
        wraps = (style & BS_MULTILINE) != 0;
        lines = 1;
    } else {
        wraps = (style & SS_TYPEMASK) == SS_LEFT || (style & SS_TYPEMASK) == SS_CENTER;
    }
    RECT needed { 0, 0, room, 0 };
    // DT_CALCRECT sizes the text without drawing it. With word breaks the width stays within the
    // room unless a single word is wider, in which case `right` grows past it.
    DrawTextW(dc, shown.c_str(), -1, &needed, DT_CALCRECT | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    // The text fits when both the width and the height are within the room. Otherwise, for
    // example, "needs 150x26, has 140x13" is returned with the control's id and text.
    if (needed.right <= room && needed.bottom <= lines * lineHeight)
        return L"";
    return L"control " + std::to_wstring(GetDlgCtrlID(control)) + L" \"" + shown + L"\" needs "
        + std::to_wstring(needed.right) + L"x" + std::to_wstring(needed.bottom) + L", has "
        + std::to_wstring(room) + L"x" + std::to_wstring(lines * lineHeight);
}

// EnumChildWindows callback: it visits nested children as well as direct ones, appends each
// problem found, and returns TRUE so that every control is checked.
BOOL CALLBACK collectOverflow(HWND control, LPARAM found)
{
    const std::wstring problem = overflow(control);
    if (!problem.empty())
        reinterpret_cast<std::vector<std::wstring>*>(found)->push_back(problem);
    return TRUE;
}

// A heading keeps about three edges clear on each side before it is cut short.
void collectHeadingOverflow(HWND header, std::vector<std::wstring>& found)
{
    // Each heading's text width, plus three system edges on each side, must fit its column. With
    // 2-pixel edges, a 170-pixel heading needs 182 pixels, and a 179-pixel column would report it.
    HDC dc = GetDC(header);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(header, WM_GETFONT, 0, 0)));
    const int count = static_cast<int>(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
        wchar_t heading[256] = {};
        HDITEMW item {};
        item.mask = HDI_TEXT | HDI_WIDTH;
        item.pszText = heading;
        item.cchTextMax = 256;
        SendMessageW(header, HDM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
        SIZE size {};
        GetTextExtentPoint32W(dc, heading, lstrlenW(heading), &size);
        if (size.cx + 6 * GetSystemMetrics(SM_CXEDGE) > item.cxy)
            found.push_back(L"heading \"" + std::wstring(heading) + L"\" needs " + std::to_wstring(size.cx)
                + L" in a column of " + std::to_wstring(item.cxy));
    }
    SelectObject(dc, previous);
    ReleaseDC(header, dc);
}

std::vector<std::wstring> overflows(HWND dialog)
{
    std::vector<std::wstring> found;
    EnumChildWindows(dialog, collectOverflow, reinterpret_cast<LPARAM>(&found));
    // Only the management dialog has the word list, so it alone has headings to check.
    if (dialog == g_dictionaryDialog)
        collectHeadingOverflow(g_listHeader, found);
    return found;
}

// In both languages, every text of the three dialogs and every status text fits.
TEST_F(DictionaryDialogs, EveryTextFitsItsControl)
{
    // Each language index opens all three windows afresh, so their texts are loaded in that
    // language.
    for (int language : { 0, 1 }) {
        g_languageIndex = language;
        HWND dialog = open();
        HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
        ASSERT_NE(prompt, nullptr);
        for (HWND window : { dialog, g_newDictionaryDialog, prompt }) {
            for (const std::wstring& problem : overflows(window))
                ADD_FAILURE() << "language " << language << ": " << fs::path(problem).string();
        }
        // Every status text, each one put into the status line in turn. The messages about a word
        // are built with a long word and its opening quote, as the dialog shows them.
        for (const std::wstring& line : { L"\"maisonnette" + uiText("DICO_NOTIF_ADDED"),
                 L"\"maisonnette" + uiText("DICO_NOTIF_WORD_MODIFIED"), uiText("DICO_NOTIF_WORD_DELETED"),
                 uiText("DICO_NOTIF_RAZ_POND"), uiText("DICO_NOTIF_LOADED"), uiText("DICO_NOTIF_LOAD_ERROR"),
                 uiText("DICO_NOTIF_DICO_DELETE"), uiText("DICO_NOTIF_DICO_DELETE_ERROR"),
                 uiText("DICO_NOTIF_CREATED"), uiText("DICO_NOTIF_IMPORT_ERROR"),
                 uiText("DICO_NOTIF_SAVE_ERROR"), uiText("DICO_NOTIF_DEFAULT_ERROR") }) {
            SetDlgItemTextW(dialog, IDC_STATIC_NOTIF, line.c_str());
            const std::wstring problem = overflow(item(dialog, IDC_STATIC_NOTIF));
            EXPECT_EQ(problem, L"") << "language " << language;
        }
        // The prompt is closed first, then its new-dictionary dialog, then the management dialog,
        // so the next language starts with none of them open.
        click(prompt, IDCANCEL);
        click(g_newDictionaryDialog, IDCANCEL);
        click(dialog, IDOK);
    }
}

// KeyWatch.dll takes a window of the bar's that holds control 1028 for the
// insertion prompt, and would swallow F12 while it shows.
TEST_F(DictionaryDialogs, NoControlTakesTheInsertionPromptsId)
{
    // None of the three windows may have a child with the insertion prompt's id.
    HWND dialog = open();
    HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
    ASSERT_NE(prompt, nullptr);
    for (HWND window : { dialog, g_newDictionaryDialog, prompt })
        EXPECT_EQ(GetDlgItem(window, IDC_INSERT_WORD), nullptr);
}

struct StateStep
{
    // Names the step in failure messages.
    const char* what;
    std::function<void(HWND)> act;
    // The expected state right after the step: whether the weight box is read-only, and whether
    // Add, Delete and Modify are enabled.
    bool weightReadOnly, add, remove, modify;
};

TEST_F(DictionaryDialogs, ControlsFollowTheUsersSteps)
{
    HWND dialog = open();
    // Returns a step that types `word`, captured by value so that it outlives the call.
    auto typeWord
        = [](const std::wstring& word) { return [word](HWND d) { type(d, IDC_BOUTON_EDIT_MOT, word); }; };
    // The steps run in order on one dialog, each starting from the state the one before left. A
    // word already held such as maison, in any case, disables Add, while a new word enables it. A
    // chosen row unlocks the weight box and Delete, and a typed weight then enables Modify. A word
    // beyond U+00FF and one of 255 units cannot be added, while one of 254 units can.
    const StateStep steps[] = {
        { "opening", [](HWND) {}, true, false, false, false },
        { "two letters", typeWord(L"ma"), true, false, false, false },
        { "a held word", typeWord(L"maison"), true, false, false, false },
        { "a held word in capitals", typeWord(L"MAISON"), true, false, false, false },
        { "a new word", typeWord(L"mais"), true, true, false, false },
        { "a row chosen", [](HWND) { selectRow(0); }, false, true, true, false },
        { "a weight typed", [](HWND d) { type(d, IDC_EDIT_POIDS, L"12"); }, false, true, true, true },
        { "the word changes", typeWord(L"maisonn"), true, true, false, false },
        { "a word beyond U+00FF", typeWord(L"c\u0153ur"), true, false, false, false },
        { "254 units", typeWord(std::wstring(254, L'z')), true, true, false, false },
        { "255 units", typeWord(std::wstring(255, L'z')), true, false, false, false },
        { "Add",
            [](HWND d) {
                // Adding maisons leaves it held, so Add is disabled again right after.
                type(d, IDC_BOUTON_EDIT_MOT, L"maisons");
                click(d, IDC_BOUTON_AJOUTER);
            },
            true, false, false, false },
        { "Delete",
            [](HWND d) {
                // Deleting the chosen row leaves the word typed but no longer held, so Add comes
                // back.
                selectRow(0);
                click(d, IDC_BOUTON_SUPPRIMER);
            },
            false, true, false, false },
        { "a weight with the word box emptied",
            [](HWND d) {
                // With the word box emptied, a weight typed for the chosen row enables nothing.
                type(d, IDC_BOUTON_EDIT_MOT, L"maison");
                selectRow(0);
                type(d, IDC_BOUTON_EDIT_MOT, L"");
                type(d, IDC_EDIT_POIDS, L"3");
            },
            true, false, false, false },
        { "Modify",
            [](HWND d) {
                // After Modify, Delete stays enabled while Modify is disabled and the weight box
                // is emptied and read-only again.
                type(d, IDC_BOUTON_EDIT_MOT, L"maison");
                selectRow(0);
                type(d, IDC_EDIT_POIDS, L"3");
                click(d, IDC_BOUTON_MODIFIER);
            },
            true, false, true, false },
    };
    // Each expectation is checked right after its step, so a failure names the step that caused
    // it.
    for (const StateStep& step : steps) {
        step.act(dialog);
        EXPECT_EQ(readOnly(dialog, IDC_EDIT_POIDS), step.weightReadOnly) << step.what;
        EXPECT_EQ(enabled(dialog, IDC_BOUTON_AJOUTER), step.add) << step.what;
        EXPECT_EQ(enabled(dialog, IDC_BOUTON_SUPPRIMER), step.remove) << step.what;
        EXPECT_EQ(enabled(dialog, IDC_BOUTON_MODIFIER), step.modify) << step.what;
    }
    EXPECT_EQ(text(dialog, IDC_EDIT_POIDS), L"") << "Modify empties the weight box";
}

TEST_F(DictionaryDialogs, TheListShowsFiftyMatchesInTheSearchsOrderAndTheTypedCapitals)
{
    g_dictionary.clear();
    // 80 words: "bon", then letter i % 26, then i / 26 + 1 x's, each weighing i. For example, i =
    // 0 gives "bonax" weighing 0, i = 27 gives "bonbxx" weighing 27, and i = 79 gives "bonbxxxx"
    // weighing 79.
    for (int i = 0; i < 80; ++i)
        g_dictionary.addWord(L"bon" + std::wstring(1, static_cast<wchar_t>(L'a' + i % 26))
                + std::wstring(static_cast<size_t>(i / 26 + 1), L'x'),
            static_cast<uint32_t>(i));
    // The largest 32-bit weight makes bonax the heaviest word. getWeight reads it back as signed,
    // so the list shows it as -1.
    g_dictionary.setWeight(L"bonax", 4294967295u);
    HWND dialog = open();
    type(dialog, IDC_BOUTON_EDIT_MOT, L"Bon");
    MatchList expected;
    // The rows must follow the dictionary's own search for the same typed text, limited to 50
    // entries.
    g_dictionary.search(expected, 50, L"Bon", false);
    ASSERT_EQ(expected.size(), 50u);
    const std::vector<std::wstring> shown = rows();
    ASSERT_EQ(shown.size(), 50u);
    // Row i must show the i-th match of the search, with the weight as getWeight returns it.
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], expected[i] + L" " + std::to_wstring(g_dictionary.getWeight(expected[i]))) << i;
    EXPECT_EQ(shown[0], L"Bonax -1") << "the heaviest first, capitalised as typed, its weight as signed";

    // Emptying the word box empties the list.
    type(dialog, IDC_BOUTON_EDIT_MOT, L"");
    EXPECT_TRUE(rows().empty());
}

TEST_F(DictionaryDialogs, RowsHaveAlternatingColours)
{
    struct DrawCase
    {
        // The drawing stage and row the notification carries, then the result and text background
        // expected back.
        DWORD stage;
        DWORD_PTR row;
        LRESULT result;
        COLORREF background;
    };
    // Pre-paint asks for per-item and post-paint notifications. Item pre-paint sets one colour for
    // even rows (0 and 4) and the other for odd rows (1 and 7). Post-paint leaves everything as it
    // is.
    const DrawCase cases[] = {
        { CDDS_PREPAINT, 0, CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT, 1 },
        { CDDS_ITEMPREPAINT, 0, CDRF_NEWFONT, 0xFADDCA },
        { CDDS_ITEMPREPAINT, 1, CDRF_NEWFONT, 0xFADDAF },
        { CDDS_ITEMPREPAINT, 4, CDRF_NEWFONT, 0xFADDCA },
        { CDDS_ITEMPREPAINT, 7, CDRF_NEWFONT, 0xFADDAF },
        { CDDS_POSTPAINT, 0, CDRF_DODEFAULT, 1 },
    };
    for (const DrawCase& c : cases) {
        NMLVCUSTOMDRAW draw {};
        draw.nmcd.dwDrawStage = c.stage;
        draw.nmcd.dwItemSpec = c.row;
        // Preset to 1, a value no row colour uses, so a stage that leaves the background alone
        // still shows 1 afterwards.
        draw.clrTextBk = 1;
        // The list's drawing handler is called directly, with no window involved.
        EXPECT_EQ(listCustomDraw(&draw), c.result) << c.stage << " " << c.row;
        EXPECT_EQ(draw.clrTextBk, c.background) << c.stage << " " << c.row;
    }

    // The list as painted: rows 0 and 1 on their colours, beyond the text.
    HWND dialog = open();
    type(dialog, IDC_BOUTON_EDIT_MOT, L"mai");
    ASSERT_GE(rows().size(), 2u);
    SetFocus(item(dialog, IDC_BOUTON_EDIT_MOT));
    RECT client {};
    GetClientRect(g_wordListView, &client);
    HDC screen = GetDC(g_wordListView);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP picture = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ previous = SelectObject(memory, picture);
    // The list paints into the memory bitmap through the same custom drawing a real paint uses.
    SendMessageW(
        g_wordListView, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    for (int row = 0; row < 2; ++row) {
        // LVM_GETITEMRECT takes the kind of rectangle wanted in `left`: LVIR_BOUNDS, the whole
        // row.
        RECT bounds { LVIR_BOUNDS, 0, 0, 0 };
        SendMessageW(
            g_wordListView, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
        // x = 170 lies inside column 0's 179 pixels but past the short words' text, so it samples
        // the row's background at its vertical middle.
        const COLORREF pixel = GetPixel(memory, 170, (bounds.top + bounds.bottom) / 2);
        EXPECT_EQ(pixel, row == 0 ? 0xFADDCAu : 0xFADDAFu) << "row " << row;
    }
    SelectObject(memory, previous);
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(g_wordListView, screen);
}

// Dragging a divider or double-clicking the header leaves both widths alone.
TEST_F(DictionaryDialogs, ColumnWidthsStayFixed)
{
    HWND dialog = open();
    type(dialog, IDC_BOUTON_EDIT_MOT, L"mai");
    RECT divider {};
    // Item 0's rectangle ends at the divider between the two columns.
    SendMessageW(g_listHeader, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&divider));
    const LPARAM at = MAKELPARAM(divider.right, (divider.top + divider.bottom) / 2);
    const LPARAM dragged = MAKELPARAM(divider.right + 40, (divider.top + divider.bottom) / 2);
    // The divider is pressed, dragged 40 pixels to the right and released, then double-clicked.
    // These are the two ways a header resizes a column.
    SendMessageW(g_listHeader, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(g_listHeader, WM_MOUSEMOVE, MK_LBUTTON, dragged);
    SendMessageW(g_listHeader, WM_LBUTTONUP, 0, dragged);
    SendMessageW(g_listHeader, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(g_listHeader, WM_LBUTTONUP, 0, at);
    EXPECT_EQ(SendMessageW(g_wordListView, LVM_GETCOLUMNWIDTH, 0, 0), 179);
    EXPECT_EQ(SendMessageW(g_wordListView, LVM_GETCOLUMNWIDTH, 1, 0), 47);
    // The header answers WM_SETCURSOR over its client area with TRUE, the answer of a handled
    // message.
    EXPECT_EQ(SendMessageW(g_listHeader, WM_SETCURSOR, reinterpret_cast<WPARAM>(g_listHeader),
                  MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)),
        TRUE);
}

TEST_F(DictionaryDialogs, AddDeleteAndModifyActOnTheWholeWord)
{
    HWND dialog = open();
    // The word is stored in lower case with weight 0, while the status line and the refilled list
    // keep the capitals as typed.
    type(dialog, IDC_BOUTON_EDIT_MOT, L"Maisons");
    click(dialog, IDC_BOUTON_AJOUTER);
    EXPECT_EQ(g_dictionary.getWeight(L"maisons"), 0);
    EXPECT_EQ(status(dialog), L"\"Maisons" + uiText("DICO_NOTIF_ADDED"));
    const std::vector<std::wstring> shown = rows();
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"Maisons 0"), shown.end()) << "the list is filled again";

    // Added only when added: a word the dictionary refuses leaves the line alone.
    type(dialog, IDC_BOUTON_EDIT_MOT, L"c\u0153ur");
    // Add is disabled for this word, so the command is sent directly. The status line still
    // showing the earlier message proves nothing was reported.
    SendMessageW(dialog, WM_COMMAND, IDC_BOUTON_AJOUTER, 0);
    EXPECT_FALSE(g_dictionary.contains(L"c\u0153ur"));
    EXPECT_EQ(status(dialog), L"\"Maisons" + uiText("DICO_NOTIF_ADDED"));

    // Seventy letters: past the old 63-character reads.
    const std::wstring longWord = L"anti" + std::wstring(66, L'x');
    type(dialog, IDC_BOUTON_EDIT_MOT, longWord);
    click(dialog, IDC_BOUTON_AJOUTER);
    ASSERT_TRUE(g_dictionary.contains(longWord));
    // The long word is the only match for what is typed, so it is the first row.
    ASSERT_EQ(rows().front(), longWord + L" 0");
    selectRow(0);
    type(dialog, IDC_EDIT_POIDS, L"9");
    click(dialog, IDC_BOUTON_MODIFIER);
    EXPECT_EQ(g_dictionary.getWeight(longWord), 9);
    EXPECT_EQ(status(dialog), L"\"" + longWord + uiText("DICO_NOTIF_WORD_MODIFIED"));
    selectRow(0);
    click(dialog, IDC_BOUTON_SUPPRIMER);
    EXPECT_FALSE(g_dictionary.contains(longWord));
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_WORD_DELETED"));
    EXPECT_TRUE(enabled(dialog, IDC_BOUTON_AJOUTER)) << "the word can be added again";

    // Without a chosen row, Delete and Modify do nothing.
    type(dialog, IDC_BOUTON_EDIT_MOT, L"maison");
    // Delete and Modify are disabled without a chosen row, so the commands are sent directly. The
    // weight and the status line stay as they were.
    SendMessageW(dialog, WM_COMMAND, IDC_BOUTON_SUPPRIMER, 0);
    SendMessageW(dialog, WM_COMMAND, IDC_BOUTON_MODIFIER, 0);
    EXPECT_EQ(g_dictionary.getWeight(L"maison"), 7);
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_WORD_DELETED"));
}

TEST_F(DictionaryDialogs, TypedWeightsAreReadAsNumbers)
{
    // Each typed text and the 32-bit weight it must store. Leading blanks and a plus sign are
    // accepted. Negative values wrap, so -1 gives 4294967295 and -2 gives 4294967294. Values above
    // the range, or below it by far, give 4294967295. Digits followed by letters keep the digits,
    // and text with no digits gives 0.
    const std::pair<const wchar_t*, uint32_t> weights[] = {
        { L"12", 12 },
        { L"  +15", 15 },
        { L"-1", 4294967295u },
        { L"-2", 4294967294u },
        { L"4294967295", 4294967295u },
        { L"3000000000", 3000000000u },
        { L"4294967296", 4294967295u },
        { L"99999999999999999999", 4294967295u },
        { L"-99999999999", 4294967295u },
        { L"8kg", 8 },
        { L"abc", 0 },
        { L"", 0 },
    };
    HWND dialog = open();
    type(dialog, IDC_BOUTON_EDIT_MOT, L"maison");
    for (auto [typed, stored] : weights) {
        // Each case starts from maison weighing 7, so that maison is row 0 ahead of maisonnette at
        // 5.
        g_dictionary.setWeight(L"maison", 7);
        type(dialog, IDC_BOUTON_EDIT_MOT, L"maison");
        selectRow(0);
        ASSERT_EQ(listItemText(g_wordListView, 0, 0), L"maison");
        // Typing "?" first means the typed value always replaces a different text, even when it is
        // the same as the previous case's.
        type(dialog, IDC_EDIT_POIDS, L"?");
        type(dialog, IDC_EDIT_POIDS, typed);
        click(dialog, IDC_BOUTON_MODIFIER);
        EXPECT_EQ(static_cast<uint32_t>(g_dictionary.getWeight(L"maison")), stored)
            << fs::path(typed).string();
    }
    // The last case, an empty weight, left maison at 0.
    const std::vector<std::wstring> shown = rows();
    EXPECT_NE(std::find(shown.begin(), shown.end(), L"maison 0"), shown.end());
    g_dictionary.setWeight(L"maison", 4294967295u);
    type(dialog, IDC_BOUTON_EDIT_MOT, L"maiso");
    EXPECT_EQ(rows().front(), L"maison -1") << "the heaviest weight shows as -1";
}

TEST_F(DictionaryDialogs, ResettingAllWeightsAsksFirstAndLeavesTheListAsItWas)
{
    HWND dialog = open();
    type(dialog, IDC_BOUTON_EDIT_MOT, L"maison");
    const std::vector<std::wstring> before = rows();
    // The first box is answered Cancel, the second OK.
    boxes.willAnswer({ IDCANCEL, IDOK });
    click(dialog, IDC_BOUTON_RAZ_POIDS);
    EXPECT_EQ(g_dictionary.getWeight(L"maison"), 7);
    EXPECT_EQ(status(dialog), L"");
    click(dialog, IDC_BOUTON_RAZ_POIDS);
    EXPECT_EQ(g_dictionary.getWeight(L"maison"), 0);
    EXPECT_EQ(g_dictionary.getWeight(L"bonjour"), 0);
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_RAZ_POND"));
    // The list keeps the weights it showed before the reset; it is not filled again.
    EXPECT_EQ(rows(), before);
    const std::vector<SeenBox> seen = boxes.boxes();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, uiText("DICO_WARNING_RAZ_POND_TITLE"));
    EXPECT_EQ(seen[0].body, uiText("DICO_WARNING_RAZ_POND"));
    EXPECT_EQ(seen[0].buttons, L"OK Cancel");
    // The reset changes only the dictionary in memory.
    EXPECT_EQ(dictionaryBytes(L"Perso"), persoWords) << "nothing is saved";
}

TEST_F(DictionaryDialogs, LoadSavesTheCurrentDictionaryAndLoadsTheChosenOne)
{
    HWND dialog = open();
    // A word added in memory only. It reaches the file only if the load saves first.
    g_dictionary.addWord(L"nouveau", 4);
    // Perso is both selected and in use, so Load neither saves nor loads, and the status line
    // stays empty.
    click(dialog, IDC_BOUTON_CHARGER);
    EXPECT_EQ(status(dialog), L"") << "the current dictionary is not loaded again";
    EXPECT_EQ(dictionaryBytes(L"Perso"), persoWords);

    selectDictionary(dialog, L"Autre");
    click(dialog, IDC_BOUTON_CHARGER);
    // Loading Autre first saves Perso, with the word added above.
    EXPECT_NE(dictionaryBytes(L"Perso").find("4:nouveau\n"), std::string::npos);
    EXPECT_EQ(g_dictionaryName, L"Autre");
    EXPECT_EQ(g_dictionary.getWeight(L"autre"), 2);
    EXPECT_FALSE(g_dictionary.contains(L"nouveau"));
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_LOADED"));
    EXPECT_EQ(comboSelection(dialog), L"Autre");
    // The choice of dictionary reaches the configuration only when the program quits.
    EXPECT_EQ(g_config.getString(L"config.dictionnary.file.name"), L"Perso") << "written only at quit";
    EXPECT_TRUE(boxes.boxes().empty());
}

// A dictionary that cannot be read replaces nothing: the current one stays in
// use with what it learned, and the box and the status line say so.
TEST_F(DictionaryDialogs, AFailedLoadSaysSoAndKeepsTheCurrentDictionary)
{
    HWND dialog = open();
    // Adds ajout with weight 0, so the save made before the failed load has something new to
    // write.
    type(dialog, IDC_BOUTON_EDIT_MOT, L"ajout");
    click(dialog, IDC_BOUTON_AJOUTER);
    HANDLE locked = lock(dictionaryFile(L"Autre"));
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    selectDictionary(dialog, L"Autre");
    click(dialog, IDC_BOUTON_CHARGER);
    // Closed only after the click has returned, that is, after the box was answered.
    CloseHandle(locked);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, uiText("ERROR_LOAD_DICO_TITLE"));
    EXPECT_EQ(boxes.boxes()[0].body,
        uiText("ERROR_LOAD_DICO_1") + uiText("ERROR_LOAD_DICO_2") + L"\n" + uiText("ERROR_LOAD_DICO_KEPT"));
    EXPECT_EQ(g_dictionaryName, L"Perso");
    EXPECT_EQ(comboSelection(dialog), L"Perso");
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_LOAD_ERROR"));
    EXPECT_EQ(g_dictionary.getWeight(L"ajout"), 0);
    EXPECT_EQ(g_dictionary.getWeight(L"maison"), 7);
    // The save before the load wrote ajout first, since a save sorts words by their first letter.
    EXPECT_EQ(dictionaryBytes(L"Perso"), "0:ajout\n" + persoWords) << "saved before the load";

    // Once the file is free again, it loads as it was.
    selectDictionary(dialog, L"Autre");
    click(dialog, IDC_BOUTON_CHARGER);
    EXPECT_EQ(g_dictionaryName, L"Autre");
    EXPECT_EQ(g_dictionary.getWeight(L"autre"), 2);
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_LOADED"));
    EXPECT_EQ(dictionaryBytes(L"Autre"), "2:autre\n");
}

TEST_F(DictionaryDialogs, DeletingADictionary)
{
    HWND dialog = open();
    // The current dictionary, however its name is spelt, stays.
    g_dictionaryName = L"perso";
    selectDictionary(dialog, L"Perso");
    click(dialog, IDC_BOUTON_SUPPRIMER_DICO);
    EXPECT_EQ(dictionaryBytes(L"Perso"), persoWords);
    g_dictionaryName = L"Perso";

    selectDictionary(dialog, L"Autre");
    // No to the deletion question keeps the file and leaves the status line empty.
    boxes.willAnswer({ IDNO });
    click(dialog, IDC_BOUTON_SUPPRIMER_DICO);
    EXPECT_EQ(dictionaryBytes(L"Autre"), "2:autre\n");
    EXPECT_EQ(status(dialog), L"");

    // A file another program holds open cannot go: the line says so.
    HANDLE locked = lock(dictionaryFile(L"Autre"));
    // Yes, but the file is locked: the deletion fails, the status line says so and Autre stays
    // listed.
    boxes.willAnswer({ IDYES });
    click(dialog, IDC_BOUTON_SUPPRIMER_DICO);
    CloseHandle(locked);
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_DICO_DELETE_ERROR"));
    EXPECT_EQ(comboNames(dialog), (std::vector<std::wstring> { L"Autre", L"Perso" }));

    selectDictionary(dialog, L"Autre");
    boxes.willAnswer({ IDYES });
    click(dialog, IDC_BOUTON_SUPPRIMER_DICO);
    EXPECT_EQ(dictionaryBytes(L"Autre"), "absent");
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_DICO_DELETE"));
    EXPECT_EQ(comboNames(dialog), (std::vector<std::wstring> { L"Perso" }));
    EXPECT_EQ(comboSelection(dialog), L"Perso");

    const std::vector<SeenBox> seen = boxes.boxes();
    // One warning and three Yes/No questions, the first of them owned by the management dialog.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].caption, uiText("TITLE_WARNING"));
    EXPECT_EQ(seen[0].body, uiText("DICO_WARNING_NOTTHISONE"));
    EXPECT_EQ(seen[0].buttons, L"OK");
    EXPECT_EQ(seen[1].caption, uiText("DICO_WARNING_DELETE_DICO_TITLE"));
    EXPECT_EQ(seen[1].body, uiText("DICO_WARNING_DELETE_DICO"));
    EXPECT_EQ(seen[1].buttons, L"Yes No");
    EXPECT_EQ(seen[1].owner, dialog);
}

TEST_F(DictionaryDialogs, TheNewDictionaryDialogOffersFourChoices)
{
    HWND dialog = open();
    click(dialog, IDC_BOUTON_NOUVEAU);
    HWND created = g_newDictionaryDialog;
    ASSERT_NE(created, nullptr);
    EXPECT_TRUE(IsWindowVisible(created));
    EXPECT_EQ(GetWindow(created, GW_OWNER), dialog);
    EXPECT_EQ(controlText(created), uiText("TITLE_NEW_DICO"));
    const std::pair<int, const char*> texts[] = {
        { IDC_STATIC_NEW_DICO, "NEW_DICO_STATIC" },
        { IDC_RADIO_VIERGE, "NEW_DICO_VIRGIN" },
        { IDC_RADIO_ACTUEL, "NEW_DICO_FROM_ACTUAL" },
        { IDC_RADIO_DEFAUT, "NEW_DICO_FROM_DEFAULT" },
        { IDC_RADIO_FICHIER, "NEW_DICO_FROM_FILE" },
        { IDCANCEL, "CANCEL" },
    };
    for (auto [id, key] : texts)
        EXPECT_EQ(text(created, id), uiText(key)) << key;
    EXPECT_EQ(text(created, IDOK), L"OK");

    const int choices[] = { IDC_RADIO_VIERGE, IDC_RADIO_DEFAUT, IDC_RADIO_ACTUEL, IDC_RADIO_FICHIER };
    // Checks that exactly `wanted` is checked among the four choices.
    auto onlyChecked = [&](int wanted) {
        for (int choice : choices)
            EXPECT_EQ(isChecked(created, choice), choice == wanted) << "wanted " << wanted << ", " << choice;
    };
    // Copying the default is the choice checked when the dialog opens.
    onlyChecked(IDC_RADIO_DEFAUT);
    // Each click leaves only the clicked choice checked.
    for (int choice : { IDC_RADIO_FICHIER, IDC_RADIO_VIERGE, IDC_RADIO_ACTUEL, IDC_RADIO_DEFAUT }) {
        click(created, choice);
        onlyChecked(choice);
    }

    // New while the dialog is already open keeps the same window.
    click(dialog, IDC_BOUTON_NOUVEAU);
    EXPECT_EQ(g_newDictionaryDialog, created) << "New while it is open does nothing";
    click(created, IDCANCEL);
    EXPECT_EQ(g_newDictionaryDialog, nullptr);
    EXPECT_FALSE(IsWindow(created));
    EXPECT_EQ(dictionaryBytes(L"Perso"), persoWords) << "Cancel alone saves nothing";
}

struct CreationCase
{
    int choice;
    const wchar_t* name;
    std::string written;
};

// Each creation first saves the current dictionary, then writes the new one
// and makes it the current one.
TEST_F(DictionaryDialogs, CreationsFromATypedName)
{
    // " Vide " is kept with its blanks. The empty choice writes "", the default's copy writes the
    // default's words, and the copy of the current dictionary includes ajout, added in memory
    // only.
    const CreationCase cases[] = {
        { IDC_RADIO_VIERGE, L" Vide ", "" },
        { IDC_RADIO_DEFAUT, L"Copie", defaultWords },
        { IDC_RADIO_ACTUEL, L"Double", "1:ajout\n" + persoWords },
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(fs::path(c.name).string());
        g_dictionaryName = L"Perso";
        // Reloaded for each case, since the previous case made its own dictionary the one in use.
        g_dictionary.load(L"Perso", false);
        g_dictionary.addWord(L"ajout", 1);
        HWND dialog = open();
        HWND prompt = promptFor(dialog, c.choice);
        ASSERT_NE(prompt, nullptr);
        // The new-dictionary dialog's OK, before any name is given, has already saved Perso with
        // ajout.
        EXPECT_NE(dictionaryBytes(L"Perso").find("1:ajout\n"), std::string::npos)
            << "OK saved the current one";
        EXPECT_EQ(GetWindow(prompt, GW_OWNER), g_newDictionaryDialog);
        EXPECT_EQ(controlText(prompt), uiText("TITLE_NEW_DICO"));
        EXPECT_EQ(text(prompt, IDC_STATIC_NOM), uiText("NEW_DICO_NAME"));
        HWND created = g_newDictionaryDialog;
        type(prompt, IDC_EDIT_NOM, c.name);
        click(prompt, IDOK);
        EXPECT_EQ(dictionaryBytes(c.name), c.written);
        EXPECT_EQ(g_dictionaryName, c.name) << "blanks kept";
        EXPECT_EQ(g_config.getString(L"config.dictionnary.file.name"), c.name);
        EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_CREATED"));
        EXPECT_EQ(comboSelection(dialog), c.name);
        EXPECT_EQ(g_newDictionaryDialog, nullptr);
        EXPECT_FALSE(IsWindow(created));
        EXPECT_FALSE(IsWindow(prompt));
        click(dialog, IDOK);
        // Perso's file is restored, since the OK above rewrote it with ajout.
        writeFile(dictionaryFile(L"Perso"), persoWords);
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

struct ChoiceCase
{
    // Marks the case by the choice the prompt opened with.
    int opened; // selected when the prompt opened
    int shown; // selected when the name is accepted
    const wchar_t* name;
    std::string made;
};

// The choice shown when the name is accepted counts, not the one of OK; the
// file choice, which makes nothing of a typed name, leaves it to the choice
// the prompt was opened for.
TEST_F(DictionaryDialogs, TheChoiceIsReadWhenTheNameIsAccepted)
{
    // Switching to the current dictionary after the prompt opened copies Perso. Switching to the
    // file choice falls back to the choice the prompt was opened for: empty, which replaces the
    // listed Autre after Yes, or a copy of the default.
    const ChoiceCase cases[] = {
        { IDC_RADIO_VIERGE, IDC_RADIO_ACTUEL, L"Copie", persoWords },
        { IDC_RADIO_VIERGE, IDC_RADIO_FICHIER, L"Autre", "" }, // a listed name, replaced after Yes
        { IDC_RADIO_DEFAUT, IDC_RADIO_FICHIER, L"Neuf", defaultWords },
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(fs::path(c.name).string());
        g_dictionaryName = L"Perso";
        g_dictionary.load(L"Perso", false);
        boxes.forget();
        // Yes answers the only question asked, the one about replacing the listed Autre.
        boxes.willAnswer({ IDYES });
        HWND dialog = open();
        HWND prompt = promptFor(dialog, c.opened);
        ASSERT_NE(prompt, nullptr);
        click(g_newDictionaryDialog, c.shown);
        type(prompt, IDC_EDIT_NOM, c.name);
        click(prompt, IDOK);
        EXPECT_FALSE(IsWindow(prompt));
        EXPECT_EQ(g_newDictionaryDialog, nullptr);
        EXPECT_EQ(dictionaryBytes(c.name), c.made);
        EXPECT_EQ(dictionaryBytes(L"Perso"), persoWords);
        EXPECT_EQ(g_dictionaryName, c.name);
        EXPECT_EQ(g_config.getString(L"config.dictionnary.file.name"), c.name);
        EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_CREATED"));
        EXPECT_EQ(comboSelection(dialog), c.name);
        click(dialog, IDOK);
    }
    // No case opened a file choice, the ones shown as the file choice included.
    EXPECT_EQ(fileChoices, 0);
}

TEST_F(DictionaryDialogs, NamesThatCannotBeADictionaryAreRefused)
{
    HWND dialog = open();
    HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
    ASSERT_NE(prompt, nullptr);
    HWND created = g_newDictionaryDialog;
    // Each refused name: empty, with a slash, a device name, the default in another case, and 248
    // letters. Each gets a warning owned by the prompt, and the prompt stays open.
    for (const std::wstring& name : { std::wstring(), std::wstring(L"a/b"), std::wstring(L"nul"),
             std::wstring(L"Typlo_Default"), std::wstring(248, L'n') }) {
        boxes.forget();
        type(prompt, IDC_EDIT_NOM, name);
        click(prompt, IDOK);
        EXPECT_TRUE(IsWindowVisible(prompt)) << fs::path(name).string();
        const std::vector<SeenBox> seen = boxes.boxes();
        ASSERT_EQ(seen.size(), 1u) << fs::path(name).string();
        EXPECT_EQ(seen[0].caption, uiText("TITLE_WARNING"));
        EXPECT_EQ(seen[0].body, uiText("NEW_DICO_WARNING_NAME"));
        EXPECT_EQ(seen[0].buttons, L"OK");
        EXPECT_EQ(seen[0].owner, prompt);
    }
    EXPECT_EQ(g_dictionaryName, L"Perso");
    EXPECT_EQ(dictionaryBytes(L"TYPLO_DEFAULT"), defaultWords);

    // A listed name, in any letter case, replaces that dictionary only when the user agrees.
    boxes.forget();
    // A listed name in capitals: the first question is answered No, which keeps the prompt open
    // and Autre unchanged, and the second Yes.
    boxes.willAnswer({ IDNO, IDYES });
    type(prompt, IDC_EDIT_NOM, L"AUTRE");
    click(prompt, IDOK);
    EXPECT_TRUE(IsWindowVisible(prompt));
    EXPECT_EQ(dictionaryBytes(L"Autre"), "2:autre\n");
    click(prompt, IDOK);
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_FALSE(IsWindow(created));
    EXPECT_EQ(dictionaryBytes(L"Autre"), "") << "replaced by the empty dictionary";
    // The dictionary in use takes the name as typed, capitals included.
    EXPECT_EQ(g_dictionaryName, L"AUTRE");
    const std::vector<SeenBox> seen = boxes.boxes();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].caption, uiText("TITLE_WARNING"));
    EXPECT_EQ(seen[0].body, uiText("NEW_DICO_WARNING_ALREADY_EXIST"));
    EXPECT_EQ(seen[0].buttons, L"Yes No");
    // No is the question's default button.
    EXPECT_EQ(seen[0].defaultButton, IDNO);
}

// Ending the management dialog leaves its new-dictionary dialog and prompt
// open, and the creation runs all the same.
TEST_F(DictionaryDialogs, ClosingTheManagementDialogKeepsACreationGoing)
{
    HWND dialog = open();
    HWND prompt = promptFor(dialog, IDC_RADIO_DEFAUT);
    ASSERT_NE(prompt, nullptr);
    HWND created = g_newDictionaryDialog;
    // Closing the management dialog leaves its new-dictionary dialog and prompt on screen.
    click(dialog, IDOK);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(IsWindowVisible(created));
    EXPECT_TRUE(IsWindowVisible(prompt));
    type(prompt, IDC_EDIT_NOM, L"Tard");
    click(prompt, IDOK);
    EXPECT_EQ(dictionaryBytes(L"Tard"), defaultWords);
    EXPECT_EQ(g_dictionaryName, L"Tard");
    EXPECT_FALSE(IsWindow(created));
    EXPECT_FALSE(IsWindow(prompt));
}

// A prompt left over from a new-dictionary dialog that ended makes the
// dictionary it was opened for, and leaves another new-dictionary dialog open
// as it is.
TEST_F(DictionaryDialogs, ALeftOverPromptMakesTheDictionaryItWasOpenedFor)
{
    HWND dialog = open();
    HWND early = promptFor(dialog, IDC_RADIO_DEFAUT);
    ASSERT_NE(early, nullptr);
    // Cancelling the new-dictionary dialog leaves its prompt open.
    click(g_newDictionaryDialog, IDCANCEL);
    EXPECT_TRUE(IsWindowVisible(early));
    // A second new-dictionary dialog, with the empty choice checked, must not decide what the
    // earlier prompt makes.
    click(dialog, IDC_BOUTON_NOUVEAU);
    HWND later = g_newDictionaryDialog;
    click(later, IDC_RADIO_VIERGE);
    type(early, IDC_EDIT_NOM, L"Orphelin");
    click(early, IDOK);
    EXPECT_FALSE(IsWindow(early));
    EXPECT_EQ(g_dictionaryName, L"Orphelin");
    EXPECT_EQ(dictionaryBytes(L"Orphelin"), defaultWords);
    // The copy of the default is also the dictionary in memory now.
    EXPECT_EQ(g_dictionary.getWeight(L"bonsoir"), 30);
    EXPECT_EQ(g_config.getString(L"config.dictionnary.file.name"), L"Orphelin");
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_CREATED"));
    EXPECT_EQ(comboSelection(dialog), L"Orphelin");
    EXPECT_EQ(dictionaryBytes(L"Perso"), persoWords);
    EXPECT_EQ(g_newDictionaryDialog, later);
    EXPECT_TRUE(IsWindowVisible(later));
    EXPECT_TRUE(isChecked(later, IDC_RADIO_VIERGE));
}

// Opening and closing the dialogs all day must not use up window handles.
TEST_F(DictionaryDialogs, EndedDialogsLeaveNoWindows)
{
    // Twenty rounds alternate between OK on odd rounds and the caption's close on even ones. Each
    // round ends by pumping messages, so posted destruction has finished before the windows are
    // counted again.
    const size_t before = threadWindows().size();
    for (int i = 0; i < 20; ++i) {
        HWND dialog = open();
        click(dialog, IDC_BOUTON_NOUVEAU);
        click(g_newDictionaryDialog, IDCANCEL);
        if (i % 2)
            click(dialog, IDOK);
        else
            SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        pumpMessages(10);
    }
    EXPECT_EQ(threadWindows().size(), before);
}

TEST_F(DictionaryDialogs, AnImportFromAnotherFolder)
{
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import" / L"Voyage.dic";
    // A file outside the program's folder, whose name without .dic becomes the dictionary's name.
    writeFile(elsewhere, "6:valise\n2:train\n");
    chosenFile = elsewhere.wstring();
    HWND dialog = open();
    click(dialog, IDC_BOUTON_NOUVEAU);
    HWND created = g_newDictionaryDialog;
    click(created, IDC_RADIO_FICHIER);
    click(created, IDOK);
    EXPECT_EQ(fileChoices, 1);
    EXPECT_EQ(g_dictionaryName, L"Voyage");
    EXPECT_EQ(g_dictionary.getWeight(L"valise"), 6);
    EXPECT_FALSE(g_dictionary.contains(L"maison"));
    // The copy in the program's folder is written in sorted order: train comes before valise.
    EXPECT_EQ(dictionaryBytes(L"Voyage"), "2:train\n6:valise\n");
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_LOADED"));
    EXPECT_EQ(comboSelection(dialog), L"Voyage");
    EXPECT_EQ(g_config.getString(L"config.dictionnary.file.name"), L"Perso") << "written only at quit";
    EXPECT_FALSE(IsWindow(created));
    EXPECT_TRUE(inProgramFolder());
    fs::remove_all(elsewhere.parent_path());
}

// A failed import puts the previous dictionary back, so no later save writes
// an empty dictionary over it.
TEST_F(DictionaryDialogs, AFailedImportKeepsThePreviousDictionary)
{
    // A path under a folder that does not exist, so reading the file fails.
    chosenFile = (programFolder() / L"absent" / L"Perdu.dic").wstring();
    g_dictionary.addWord(L"ajout", 1);
    HWND dialog = open();
    click(dialog, IDC_BOUTON_NOUVEAU);
    HWND created = g_newDictionaryDialog;
    click(created, IDC_RADIO_FICHIER);
    click(created, IDOK);
    EXPECT_FALSE(IsWindow(created));
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, uiText("ERROR_LOAD_DICO_TITLE"));
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_IMPORT_ERROR"));
    EXPECT_EQ(comboSelection(dialog), L"Perso");
    EXPECT_EQ(g_dictionaryName, L"Perso");
    EXPECT_EQ(g_dictionary.getWeight(L"ajout"), 1);
    EXPECT_EQ(g_dictionary.getWeight(L"maison"), 7);
    EXPECT_EQ(dictionaryBytes(L"Perdu"), "absent");
    // A later save, as at quit, writes Perso with both its old words and the one added before the
    // failed import.
    saveDictionaryWithSplash(g_dictionaryName);
    EXPECT_NE(dictionaryBytes(L"Perso").find("7:maison\n"), std::string::npos);
    EXPECT_NE(dictionaryBytes(L"Perso").find("1:ajout\n"), std::string::npos);
}

TEST_F(DictionaryDialogs, AnImportAsksBeforeReplacingAListedDictionary)
{
    // Cancelled in the open-file dialog: the dialog stays open.
    HWND dialog = open();
    // chosenFile is empty, so the choice reads as cancelled and the dialog stays open.
    click(dialog, IDC_BOUTON_NOUVEAU);
    HWND created = g_newDictionaryDialog;
    click(created, IDC_RADIO_FICHIER);
    click(created, IDOK);
    EXPECT_TRUE(IsWindowVisible(created));
    EXPECT_EQ(g_newDictionaryDialog, created);

    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import";
    writeFile(elsewhere / L"autre.dic", "8:remplace\n");
    // A file named like the default in lower case: importing it is refused with the name warning
    // and the default is kept.
    writeFile(elsewhere / L"typlo_default.dic", "8:remplace\n");
    chosenFile = (elsewhere / L"typlo_default.dic").wstring();
    click(created, IDOK);
    EXPECT_EQ(dictionaryBytes(L"TYPLO_DEFAULT"), defaultWords) << "the default is never replaced";

    chosenFile = (elsewhere / L"autre.dic").wstring();
    // autre.dic matches the listed Autre in another case: the first attempt is answered No, the
    // second Yes.
    boxes.willAnswer({ IDNO });
    click(created, IDOK);
    EXPECT_TRUE(IsWindowVisible(created));
    EXPECT_EQ(dictionaryBytes(L"Autre"), "2:autre\n");
    EXPECT_EQ(g_dictionaryName, L"Perso");

    boxes.willAnswer({ IDYES });
    click(created, IDOK);
    EXPECT_FALSE(IsWindow(created));
    // The name comes from the chosen file as spelt, while its bytes land in the same file as
    // Autre's.
    EXPECT_EQ(g_dictionaryName, L"autre");
    EXPECT_EQ(dictionaryBytes(L"Autre"), "8:remplace\n");
    const std::vector<SeenBox> seen = boxes.boxes();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].body, uiText("NEW_DICO_WARNING_NAME"));
    EXPECT_EQ(seen[0].owner, created);
    EXPECT_EQ(seen[1].body, uiText("NEW_DICO_WARNING_ALREADY_EXIST"));
    EXPECT_EQ(seen[2].body, uiText("NEW_DICO_WARNING_ALREADY_EXIST"));
    fs::remove_all(elsewhere);
}

// A dictionary whose file failed to load is protected; replacing it on
// purpose, by a creation or an import under its name, lifts that.
TEST_F(DictionaryDialogs, ACreationOrImportWritesANameThatFailedToLoad)
{
    // A load made while the file is locked fails and marks Autre unreadable.
    HANDLE locked = lock(dictionaryFile(L"Autre"));
    EXPECT_FALSE(loadDictionaryWithSplash(L"Autre", false));
    CloseHandle(locked);
    ASSERT_TRUE(isDictionaryUnreadable(L"Autre"));
    // Perso is made the dictionary in use again before the import.
    g_dictionaryName = L"Perso";
    g_dictionary.load(L"Perso", false);

    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import" / L"Autre.dic";
    writeFile(elsewhere, "8:remplace\n");
    chosenFile = elsewhere.wstring();
    HWND dialog = open();
    click(dialog, IDC_BOUTON_NOUVEAU);
    click(g_newDictionaryDialog, IDC_RADIO_FICHIER);
    boxes.willAnswer({ IDYES });
    click(g_newDictionaryDialog, IDOK);
    EXPECT_EQ(dictionaryBytes(L"Autre"), "8:remplace\n");
    fs::remove_all(elsewhere.parent_path());
}

// A dictionary file another program holds cannot be replaced: the status line
// says so instead of reporting a creation or an import.
TEST_F(DictionaryDialogs, ACreationOrImportThatCannotBeWrittenSaysSo)
{
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import" / L"Autre.dic";
    writeFile(elsewhere, "8:remplace\n");
    chosenFile = elsewhere.wstring();
    // One round creates an empty Autre from the prompt, the other imports a file named Autre. Both
    // meet Autre's file locked.
    for (bool import : { false, true }) {
        SCOPED_TRACE(import ? "import" : "creation");
        // From Perso each time: the creation left the unwritten Autre current.
        g_dictionaryName = L"Perso";
        g_dictionary.load(L"Perso", false);
        HWND dialog = open();
        HANDLE locked = lock(dictionaryFile(L"Autre"));
        // Yes to replacing the listed Autre, so the failure comes from writing the file, not from
        // the question.
        boxes.willAnswer({ IDYES });
        if (import) {
            click(dialog, IDC_BOUTON_NOUVEAU);
            click(g_newDictionaryDialog, IDC_RADIO_FICHIER);
            click(g_newDictionaryDialog, IDOK);
        } else {
            HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
            ASSERT_NE(prompt, nullptr);
            type(prompt, IDC_EDIT_NOM, L"Autre");
            click(prompt, IDOK);
        }
        CloseHandle(locked);
        EXPECT_EQ(g_newDictionaryDialog, nullptr);
        EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_SAVE_ERROR"));
        // Autre's file is left as it was.
        EXPECT_EQ(dictionaryBytes(L"Autre"), "2:autre\n");
        click(dialog, IDOK);
    }
    fs::remove_all(elsewhere.parent_path());
}

// Words added and weights learnt while a new dictionary waits for its name
// or its file belong to the dictionary in use then: they reach its file
// before the new one takes its place.
TEST_F(DictionaryDialogs, WhatIsDoneWhileANewDictionaryWaitsReachesThePreviousOne)
{
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import" / L"Voyage.dic";
    writeFile(elsewhere, "6:valise\n");
    const int choices[] = { IDC_RADIO_VIERGE, IDC_RADIO_DEFAUT, IDC_RADIO_ACTUEL, IDC_RADIO_FICHIER };
    for (int choice : choices) {
        SCOPED_TRACE(choice);
        writeFile(dictionaryFile(L"Perso"), persoWords);
        fs::remove(dictionaryFile(L"Neuf"));
        g_dictionaryName = L"Perso";
        g_dictionary.load(L"Perso", false);
        HWND dialog = open();
        // Adds zorglub with weight 0 and raises maison from 7 to 8. For an import this runs inside
        // the file choice; otherwise it runs between the prompt opening and its OK.
        auto meanwhile = [dialog] {
            type(dialog, IDC_BOUTON_EDIT_MOT, L"zorglub");
            click(dialog, IDC_BOUTON_AJOUTER);
            g_dictionary.incrementWeight(L"maison");
        };
        if (choice == IDC_RADIO_FICHIER) {
            chosenFile = elsewhere.wstring();
            whileChoosing = meanwhile;
            click(dialog, IDC_BOUTON_NOUVEAU);
            click(g_newDictionaryDialog, IDC_RADIO_FICHIER);
            click(g_newDictionaryDialog, IDOK);
            EXPECT_EQ(g_dictionaryName, L"Voyage");
        } else {
            HWND prompt = promptFor(dialog, choice);
            ASSERT_NE(prompt, nullptr);
            meanwhile();
            type(prompt, IDC_EDIT_NOM, L"Neuf");
            click(prompt, IDOK);
            EXPECT_EQ(g_dictionaryName, L"Neuf");
        }
        const std::string saved = dictionaryBytes(L"Perso");
        // Both changes must be found in Perso's file once the new dictionary is in use.
        EXPECT_NE(saved.find("0:zorglub\n"), std::string::npos) << saved;
        EXPECT_NE(saved.find("8:maison\n"), std::string::npos) << saved;
        click(dialog, IDOK);
    }
    EXPECT_TRUE(boxes.boxes().empty());
    fs::remove_all(elsewhere.parent_path());
}

struct SwitchCase
{
    // Names the case in the trace.
    const char* what;
    // Locks Perso.dic once the steps before the failing save are done, and gives the box's expected owner.
    std::function<HWND(HWND dialog, HANDLE& locked)> act;
};

// When the dictionary in use cannot be saved, a box says so and asks whether
// to switch anyway; after No, no other one takes its place, and its words
// stay in memory, what was added since included.
TEST_F(DictionaryDialogs, AFailedSaveAnsweredNoSwitchesNothing)
{
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import" / L"Voyage.dic";
    writeFile(elsewhere, "6:valise\n");
    // Perso is locked first, then ajout is added, so the save that comes next fails with something
    // unsaved in memory.
    auto lockPerso = [](HWND dialog, HANDLE& locked) {
        locked = lock(dictionaryFile(L"Perso"));
        type(dialog, IDC_BOUTON_EDIT_MOT, L"ajout");
        click(dialog, IDC_BOUTON_AJOUTER);
    };
    const SwitchCase cases[] = {
        { "Load",
            [&](HWND dialog, HANDLE& locked) {
                lockPerso(dialog, locked);
                selectDictionary(dialog, L"Autre");
                click(dialog, IDC_BOUTON_CHARGER);
                // After No, Load reports nothing: the status line still shows the added word.
                EXPECT_EQ(status(dialog), L"\"ajout" + uiText("DICO_NOTIF_ADDED"));
                return dialog;
            } },
        { "the new-dictionary dialog's OK, which asks nothing, then the prompt's",
            [&](HWND dialog, HANDLE& locked) {
                // Locked before the new-dictionary dialog opens: its OK saves nothing and asks
                // nothing, and the question comes from the prompt's OK.
                lockPerso(dialog, locked);
                HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
                EXPECT_NE(prompt, nullptr);
                EXPECT_TRUE(boxes.boxes().empty());
                type(prompt, IDC_EDIT_NOM, L"Neuf");
                click(prompt, IDOK);
                EXPECT_TRUE(IsWindowVisible(prompt));
                EXPECT_EQ(dictionaryBytes(L"Neuf"), "absent");
                return prompt;
            } },
        { "OK of the name prompt",
            [&](HWND dialog, HANDLE& locked) {
                // The prompt opens before the lock, so the question comes from its OK alone.
                HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
                lockPerso(dialog, locked);
                type(prompt, IDC_EDIT_NOM, L"Neuf");
                click(prompt, IDOK);
                EXPECT_TRUE(IsWindowVisible(prompt));
                EXPECT_EQ(dictionaryBytes(L"Neuf"), "absent");
                return prompt;
            } },
        { "an import once its file is chosen",
            [&](HWND dialog, HANDLE& locked) {
                chosenFile = elsewhere.wstring();
                // The lock is taken inside the file choice, so the failing save follows the chosen
                // file.
                whileChoosing = [&] { lockPerso(dialog, locked); };
                click(dialog, IDC_BOUTON_NOUVEAU);
                HWND created = g_newDictionaryDialog;
                click(created, IDC_RADIO_FICHIER);
                click(created, IDOK);
                EXPECT_EQ(dictionaryBytes(L"Voyage"), "absent");
                EXPECT_TRUE(IsWindowVisible(created));
                return created;
            } },
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_dictionaryName = L"Perso";
        g_dictionary.load(L"Perso", false);
        boxes.forget();
        // Every case answers its single question No.
        boxes.willAnswer({ IDNO });
        HWND dialog = open();
        HANDLE locked = INVALID_HANDLE_VALUE;
        HWND owner = c.act(dialog, locked);
        ASSERT_NE(locked, INVALID_HANDLE_VALUE);
        CloseHandle(locked);
        const std::vector<SeenBox> seen = boxes.boxes();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].caption, uiText("ERROR_LOAD_DICO_TITLE"));
        EXPECT_EQ(seen[0].body, uiText("ERROR_SAVE_DICO"));
        EXPECT_EQ(seen[0].buttons, L"Yes No");
        EXPECT_EQ(seen[0].defaultButton, IDNO);
        EXPECT_EQ(seen[0].owner, owner);
        EXPECT_EQ(g_dictionaryName, L"Perso");
        EXPECT_EQ(g_dictionary.getWeight(L"ajout"), 0);
        EXPECT_EQ(g_dictionary.getWeight(L"maison"), 7);
        EXPECT_EQ(dictionaryBytes(L"Perso"), persoWords);
        EXPECT_EQ(g_config.getString(L"config.dictionnary.file.name"), L"Perso");
        // Any prompt or dialog the case left open goes before the next case.
        closeAll();
    }
    fs::remove_all(elsewhere.parent_path());
}

struct AgreedSwitchCase
{
    // Names the case in the trace.
    const char* what;
    // The user's step under test, taken on the open management dialog.
    std::function<void(HWND dialog)> act;
    fs::path unreadable; // held open with no sharing during the act; empty for none
    const wchar_t* current; // the dictionary in use afterwards
    std::string written; // its file, once Perso's is free and the dictionary in use is saved
    const char* question; // the one box asking to switch anyway, or nullptr when none is asked
    const char* status;
};

// The dictionary in use can be read but not written (another program holds
// its file, sharing only reads), and every question is answered Yes. A switch
// asks once, as the new dictionary is about to take its place, in words that
// say what is lost; a dictionary that cannot be read replaces nothing, so
// what the current one learned stays in memory and reaches its file once
// that is free.
TEST_F(DictionaryDialogs, AFailedSaveAsksOnceAndLosesNothingWhenNothingSwitches)
{
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import";
    writeFile(elsewhere / L"Voyage.dic", "6:valise\n");
    writeFile(elsewhere / L"Bloque.dic", "9:bloque\n");
    // Selects `name` and clicks Load.
    auto load = [](const wchar_t* name) {
        return [name](HWND dialog) {
            selectDictionary(dialog, name);
            click(dialog, IDC_BOUTON_CHARGER);
        };
    };
    // Creates Neuf from the prompt opened for `choice`. The prompt must close.
    auto create = [this](int choice) {
        return [this, choice](HWND dialog) {
            HWND prompt = promptFor(dialog, choice);
            ASSERT_NE(prompt, nullptr);
            type(prompt, IDC_EDIT_NOM, L"Neuf");
            click(prompt, IDOK);
            EXPECT_FALSE(IsWindow(prompt));
        };
    };
    // Imports `file` through the file choice. The new-dictionary dialog must close.
    auto import = [](const fs::path& file) {
        return [file](HWND dialog) {
            chosenFile = file.wstring();
            click(dialog, IDC_BOUTON_NOUVEAU);
            click(g_newDictionaryDialog, IDC_RADIO_FICHIER);
            click(g_newDictionaryDialog, IDOK);
            EXPECT_EQ(g_newDictionaryDialog, nullptr);
        };
    };
    // Perso's file as it would be with ajout, weight 0, sorted first.
    const std::string learnt = "0:ajout\n" + persoWords;
    // A switch that can read its new dictionary asks once, with its own words for a copy of the
    // current dictionary. A source that cannot be read asks nothing, keeps Perso with ajout and
    // reports its own status.
    const AgreedSwitchCase cases[] = {
        { "Load", load(L"Autre"), {}, L"Autre", "2:autre\n", "ERROR_SAVE_DICO", "DICO_NOTIF_LOADED" },
        { "New, empty", create(IDC_RADIO_VIERGE), {}, L"Neuf", "", "ERROR_SAVE_DICO", "DICO_NOTIF_CREATED" },
        { "New, from the default", create(IDC_RADIO_DEFAUT), {}, L"Neuf", defaultWords, "ERROR_SAVE_DICO",
            "DICO_NOTIF_CREATED" },
        { "New, from the current one", create(IDC_RADIO_ACTUEL), {}, L"Neuf", learnt, "ERROR_SAVE_DICO_COPY",
            "DICO_NOTIF_CREATED" },
        { "an import", import(elsewhere / L"Voyage.dic"), {}, L"Voyage", "6:valise\n", "ERROR_SAVE_DICO",
            "DICO_NOTIF_LOADED" },
        { "an import of a file that cannot be read", import(elsewhere / L"Bloque.dic"),
            elsewhere / L"Bloque.dic", L"Perso", learnt, nullptr, "DICO_NOTIF_IMPORT_ERROR" },
        { "a Load of a dictionary that cannot be read", load(L"Autre"), dictionaryFile(L"Autre"), L"Perso",
            learnt, nullptr, "DICO_NOTIF_LOAD_ERROR" },
        { "New from a default that cannot be read", create(IDC_RADIO_DEFAUT),
            dictionaryFile(L"TYPLO_DEFAULT"), L"Perso", learnt, nullptr, "DICO_NOTIF_DEFAULT_ERROR" },
    };
    for (const AgreedSwitchCase& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dictionaryFile(L"Perso"), persoWords);
        fs::remove(dictionaryFile(L"Neuf"));
        g_dictionaryName = L"Perso";
        g_dictionary.load(L"Perso", false);
        boxes.forget();
        // More Yes answers than any case needs, so an unexpected extra question would still be
        // answered and show up in `questions`.
        boxes.willAnswer({ IDYES, IDYES, IDYES });
        HWND dialog = open();
        // Perso can be read but not saved for the whole of the step.
        HeldFile held(holdForReading(dictionaryFile(L"Perso")));
        ASSERT_TRUE(held.held());
        // The unreadable file is held with no sharing only in the cases that name one.
        HeldFile locked(c.unreadable.empty() ? INVALID_HANDLE_VALUE : lock(c.unreadable));
        ASSERT_EQ(locked.held(), !c.unreadable.empty());
        type(dialog, IDC_BOUTON_EDIT_MOT, L"ajout");
        click(dialog, IDC_BOUTON_AJOUTER);
        c.act(dialog);
        // Freed before the checks, so a failure below cannot leave it held.
        locked.release();

        // The bodies of the boxes that asked Yes or No, compared below with the single question
        // expected.
        std::vector<std::wstring> questions;
        for (const SeenBox& box : boxes.boxes()) {
            if (box.buttons == L"Yes No")
                questions.push_back(box.body);
            // None of the boxes may carry the text announcing an empty dictionary.
            EXPECT_EQ(box.body.find(uiText("ERROR_LOAD_DICO_3")), std::wstring::npos)
                << "no box announces an empty dictionary";
        }
        EXPECT_EQ(questions,
            c.question ? std::vector<std::wstring> { uiText(c.question) } : std::vector<std::wstring> {});
        EXPECT_EQ(g_dictionaryName, c.current);
        EXPECT_EQ(comboSelection(dialog), c.current);
        EXPECT_EQ(status(dialog), uiText(c.status));
        // ajout is still in memory exactly when nothing switched.
        EXPECT_EQ(g_dictionary.contains(L"ajout"), c.written == learnt);

        // Perso's file is free again; the dictionary in use is saved, as at quit.
        held.release();
        // With Perso free again, saving the dictionary in use writes `written` to its file.
        saveDictionaryWithSplash(g_dictionaryName);
        EXPECT_EQ(dictionaryBytes(c.current), c.written);
        // After a switch, Perso's failed save leaves its file as it was before the step.
        if (std::wstring(c.current) != L"Perso") {
            EXPECT_EQ(dictionaryBytes(L"Perso"), persoWords) << "as last saved";
        }
        closeAll();
    }
    fs::remove_all(elsewhere);
}

// The dictionaries folder's short (8.3) name of the dictionary `name`, without its extension.
std::wstring shortName(const std::wstring& name)
{
    // GetShortPathNameW gives the file's 8.3 alias when the volume keeps one. The stem drops the
    // extension, so the result can be typed or imported as a name.
    const std::wstring file = dictionaryFile(name).wstring();
    wchar_t alias[MAX_PATH] = {};
    GetShortPathNameW(file.c_str(), alias, MAX_PATH);
    return fs::path(alias).stem().wstring();
}

struct SpellingCase
{
    std::wstring name;
    bool imported;
    const char* warning; // the box's text, "NEW_DICO_WARNING_NAME" or "NEW_DICO_WARNING_ALREADY_EXIST"
};

// A name that opens an existing file is that file's dictionary, however it
// is spelt; Windows takes COM and LPT with a superscript digit for devices.
TEST_F(DictionaryDialogs, ANameIsTheDictionaryWhoseFileItOpens)
{
    writeFile(dictionaryFile(L"Vocabulaire"), "4:vocable\n");
    const std::wstring defaultAlias = shortName(L"TYPLO_DEFAULT");
    const std::wstring vocabularyAlias = shortName(L"Vocabulaire");
    // Both aliases must differ from the long names, which holds only where the volume makes short
    // names; otherwise the cases below would prove nothing.
    ASSERT_NE(defaultAlias, L"TYPLO_DEFAULT");
    ASSERT_NE(vocabularyAlias, L"Vocabulaire");
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import";
    // The default's alias is refused whether typed or imported, and so are COM and LPT followed by
    // a superscript digit, with or without an extension. The alias of Vocabulaire is recognised as
    // that listed dictionary and asks before replacing it.
    const SpellingCase cases[] = {
        { defaultAlias, false, "NEW_DICO_WARNING_NAME" },
        { defaultAlias, true, "NEW_DICO_WARNING_NAME" },
        { L"COM\u00B9", false, "NEW_DICO_WARNING_NAME" },
        { L"com\u00B2", false, "NEW_DICO_WARNING_NAME" },
        { L"LPT\u00B3.v2", false, "NEW_DICO_WARNING_NAME" },
        { vocabularyAlias, false, "NEW_DICO_WARNING_ALREADY_EXIST" },
        { vocabularyAlias, true, "NEW_DICO_WARNING_ALREADY_EXIST" },
    };
    for (const SpellingCase& c : cases) {
        SCOPED_TRACE(fs::path(c.name).string() + (c.imported ? ", imported" : ", typed"));
        boxes.forget();
        const bool asked = std::string(c.warning) == "NEW_DICO_WARNING_ALREADY_EXIST";
        // No to the replacement question, so nothing is written.
        if (asked)
            boxes.willAnswer({ IDNO });
        HWND dialog = open();
        if (c.imported) {
            writeFile(elsewhere / (c.name + L".dic"), "8:remplace\n");
            chosenFile = (elsewhere / (c.name + L".dic")).wstring();
            click(dialog, IDC_BOUTON_NOUVEAU);
            click(g_newDictionaryDialog, IDC_RADIO_FICHIER);
            click(g_newDictionaryDialog, IDOK);
        } else {
            HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
            ASSERT_NE(prompt, nullptr);
            type(prompt, IDC_EDIT_NOM, c.name);
            click(prompt, IDOK);
            // After the warning the prompt stays; it is cancelled before the checks.
            EXPECT_TRUE(IsWindowVisible(prompt));
            click(prompt, IDCANCEL);
        }
        const std::vector<SeenBox> seen = boxes.boxes();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].body, uiText(c.warning));
        EXPECT_EQ(g_dictionaryName, L"Perso");
        EXPECT_EQ(dictionaryBytes(L"TYPLO_DEFAULT"), defaultWords);
        EXPECT_EQ(dictionaryBytes(L"Vocabulaire"), "4:vocable\n");
        // The new-dictionary dialog is still open in both ways of naming the file, so it is
        // cancelled here.
        click(g_newDictionaryDialog, IDCANCEL);
        click(dialog, IDOK);
        fs::remove_all(elsewhere);
    }

    // Replacing it on purpose writes the file under its own name.
    boxes.forget();
    // Yes replaces Vocabulaire under its long name: the name in use, the file and the list all
    // show Vocabulaire, never the alias.
    boxes.willAnswer({ IDYES });
    HWND dialog = open();
    HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
    ASSERT_NE(prompt, nullptr);
    type(prompt, IDC_EDIT_NOM, vocabularyAlias);
    click(prompt, IDOK);
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_EQ(g_dictionaryName, L"Vocabulaire");
    EXPECT_EQ(dictionaryBytes(L"Vocabulaire"), "");
    EXPECT_EQ(comboSelection(dialog), L"Vocabulaire");
    NameList listed = listDictionaries();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, (NameList { L"Autre", L"Perso", L"Vocabulaire" }));
}

// While an import waits for its file, a name prompt left open cannot end it
// or replace the dictionary under it, and no second new-dictionary dialog opens.
TEST_F(DictionaryDialogs, AnImportRunsToItsEndAlone)
{
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import" / L"Voyage.dic";
    writeFile(elsewhere, "6:valise\n");
    chosenFile = elsewhere.wstring();
    HWND dialog = open();
    HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
    ASSERT_NE(prompt, nullptr);
    HWND importing = g_newDictionaryDialog;
    // Runs while the file is being chosen. The prompt is disabled, so its OK is sent directly, as
    // is the importing dialog's Cancel. Neither, nor a second New, ends the import, opens a second
    // new-dictionary dialog or writes Neuf.
    whileChoosing = [&] {
        EXPECT_FALSE(IsWindowEnabled(prompt)) << "the prompt waits";
        type(prompt, IDC_EDIT_NOM, L"Neuf");
        SendMessageW(prompt, WM_COMMAND, IDOK, 0);
        SendMessageW(importing, WM_COMMAND, IDCANCEL, 0);
        click(dialog, IDC_BOUTON_NOUVEAU);
        EXPECT_TRUE(IsWindow(importing));
        EXPECT_EQ(g_newDictionaryDialog, importing);
        EXPECT_EQ(newDictionaryDialogs(), std::vector<HWND> { importing });
        EXPECT_EQ(g_dictionaryName, L"Perso");
        EXPECT_EQ(dictionaryBytes(L"Neuf"), "absent");
    };
    click(importing, IDC_RADIO_FICHIER);
    click(importing, IDOK);
    EXPECT_EQ(g_dictionaryName, L"Voyage");
    EXPECT_EQ(dictionaryBytes(L"Voyage"), "6:valise\n");
    EXPECT_FALSE(IsWindow(importing));
    EXPECT_EQ(g_newDictionaryDialog, nullptr);
    EXPECT_TRUE(newDictionaryDialogs().empty());
    // Once the import has finished, the prompt is enabled again.
    ASSERT_TRUE(IsWindow(prompt)) << "the prompt outlives the dialog that opened it";
    EXPECT_TRUE(IsWindowEnabled(prompt));
    fs::remove_all(elsewhere.parent_path());
}

// While a box waits for its answer the user can still reach the other
// dictionary dialogs: they start no import or creation meanwhile, whose
// outcome the box's question did not foresee, and the prompt stays held
// under its box.
TEST_F(DictionaryDialogs, NothingIsMadeWhileABoxWaits)
{
    HWND dialog = open();
    // The first prompt is kept aside, and the same dialog's OK then opens a second.
    HWND other = promptFor(dialog, IDC_RADIO_VIERGE);
    ASSERT_NE(other, nullptr);
    HWND created = g_newDictionaryDialog;
    click(created, IDOK);
    // The newest prompt is the one that asks about replacing Autre.
    HWND prompt = namePrompts().front();
    ASSERT_NE(prompt, other);
    type(other, IDC_EDIT_NOM, L"Second");
    type(prompt, IDC_EDIT_NOM, L"Autre");
    // While the replacement question is held, the new-dictionary dialog is switched to the file
    // choice and OK is clicked, and the other prompt's OK is clicked. None of these starts
    // anything. The question is then answered Yes.
    const std::vector<SeenBox> seen = clickWhileABoxIsHeld(prompt, IDOK, [&] {
        click(created, IDC_RADIO_FICHIER);
        click(created, IDOK);
        click(other, IDOK);
        EXPECT_EQ(fileChoices, 0) << "an import started";
        EXPECT_EQ(dictionaryBytes(L"Second"), "absent") << "a creation started";
        EXPECT_EQ(g_dictionaryName, L"Perso");
        EXPECT_FALSE(IsWindowEnabled(prompt)) << "the prompt is enabled under its box";
        boxes.answerHeld(IDYES);
    });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, uiText("NEW_DICO_WARNING_ALREADY_EXIST"));
    EXPECT_EQ(seen[0].answer, IDYES);
    // Its dialog shows the file choice: the prompt makes what it was opened for.
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_EQ(g_dictionaryName, L"Autre");
    // Autre is replaced by an empty dictionary, the choice the prompt was opened for.
    EXPECT_EQ(dictionaryBytes(L"Autre"), "");
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_CREATED"));
    EXPECT_TRUE(IsWindowEnabled(other));
}

// The question of a failed save waits in the prompt while the dialog that
// opened it stays within reach: cancelled meanwhile, it ends, and the
// prompt's Yes then makes the dictionary it was opened for.
TEST_F(DictionaryDialogs, TheNewDictionaryDialogCancelledWhileThePromptAsks)
{
    HWND dialog = open();
    // Perso can be read but not saved, so the prompt's OK asks whether to switch anyway.
    HeldFile held(holdForReading(dictionaryFile(L"Perso")));
    ASSERT_TRUE(held.held());
    HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
    ASSERT_NE(prompt, nullptr);
    HWND created = g_newDictionaryDialog;
    type(prompt, IDC_EDIT_NOM, L"Neuf");
    // The new-dictionary dialog is cancelled while the question waits; the answer Yes then still
    // creates Neuf.
    const std::vector<SeenBox> seen = clickWhileABoxIsHeld(prompt, IDOK, [&] {
        click(created, IDCANCEL);
        EXPECT_FALSE(IsWindow(created));
        EXPECT_EQ(g_dictionaryName, L"Perso");
        boxes.answerHeld(IDYES);
    });
    held.release();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].body, uiText("ERROR_SAVE_DICO"));
    EXPECT_EQ(seen[0].owner, prompt);
    EXPECT_FALSE(IsWindow(prompt));
    EXPECT_EQ(g_newDictionaryDialog, nullptr);
    EXPECT_EQ(g_dictionaryName, L"Neuf");
    EXPECT_EQ(dictionaryBytes(L"Neuf"), "");
    EXPECT_EQ(status(dialog), uiText("DICO_NOTIF_CREATED"));
}

// Character reports stay off while a name prompt or the open-file dialog of
// an import is open, whichever other dialog closes first.
TEST_F(DictionaryDialogs, TypingIntoThePromptsNeverReachesTheBar)
{
    // Closing the management dialog, or opening and cancelling the configuration dialog, must not
    // switch character reports on while a prompt is open.
    const std::pair<const char*, std::function<void(HWND)>> closings[] = {
        { "the dictionary dialog", [](HWND dialog) { click(dialog, IDOK); } },
        { "the configuration dialog",
            [](HWND) {
                openConfigDialog();
                ASSERT_NE(g_configDialog, nullptr);
                click(g_configDialog, IDCANCEL);
            } },
    };
    for (const auto& [what, closeOther] : closings) {
        SCOPED_TRACE(what);
        HWND dialog = open();
        HWND prompt = promptFor(dialog, IDC_RADIO_VIERGE);
        ASSERT_NE(prompt, nullptr);
        forgetCalls();
        closeOther(dialog);
        EXPECT_EQ(recordedCalls().find(L"EnableCharHook(1)"), std::wstring::npos);
        click(prompt, IDCANCEL);
        // The configuration case left the management dialog open, so it is closed here.
        if (g_dictionaryDialog)
            click(g_dictionaryDialog, IDOK);
        // Once everything has closed, the last recorded call switches reports back on.
        EXPECT_TRUE(recordedCalls().ends_with(L"EnableCharHook(1) ")) << fs::path(recordedCalls()).string();
        click(g_newDictionaryDialog, IDCANCEL);
    }

    // A prompt opened once the dictionary dialog has closed.
    HWND dialog = open();
    // The management dialog is closed before its new-dictionary dialog opens a prompt. The prompt
    // switches reports off on its own, and back on when cancelled.
    click(dialog, IDC_BOUTON_NOUVEAU);
    HWND created = g_newDictionaryDialog;
    click(dialog, IDOK);
    forgetCalls();
    click(created, IDC_RADIO_VIERGE);
    click(created, IDOK);
    ASSERT_EQ(namePrompts().size(), 1u);
    EXPECT_EQ(recordedCalls(), L"EnableCharHook(0) ");
    click(namePrompts().front(), IDCANCEL);
    EXPECT_EQ(recordedCalls(), L"EnableCharHook(0) EnableCharHook(1) ");

    // The open-file dialog's file name, once the dictionary dialog has closed.
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-import" / L"Voyage.dic";
    writeFile(elsewhere, "6:valise\n");
    chosenFile = elsewhere.wstring();
    dialog = open();
    click(dialog, IDC_BOUTON_NOUVEAU);
    created = g_newDictionaryDialog;
    // Closing the management dialog during the file choice records no call; the one call comes
    // when the import has finished.
    whileChoosing = [&] {
        forgetCalls();
        click(dialog, IDOK);
        EXPECT_EQ(recordedCalls(), L"");
    };
    click(created, IDC_RADIO_FICHIER);
    click(created, IDOK);
    EXPECT_EQ(g_dictionaryName, L"Voyage");
    EXPECT_EQ(recordedCalls(), L"EnableCharHook(1) ");
    fs::remove_all(elsewhere.parent_path());
}

// A file deep in a folder tree, its path longer than MAX_PATH.
TEST_F(DictionaryDialogs, AnImportFromALongPath)
{
    // Folders nested under a temporary folder, each adding 60 letters, until the path has at least
    // 300 characters.
    const std::wstring top = (fs::temp_directory_path() / L"typlo-deep").wstring();
    std::vector<std::wstring> folders { top };
    while (folders.back().size() < 300)
        folders.push_back(folders.back() + L"\\" + std::wstring(60, L'd'));
    for (const std::wstring& folder : folders)
        CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr);
    const std::wstring file = folders.back() + L"\\Profond.dic";
    HANDLE written = CreateFileW((L"\\\\?\\" + file).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(written, INVALID_HANDLE_VALUE);
    DWORD count = 0;
    // Writes the 10 bytes of "5:profond\n".
    WriteFile(written, "5:profond\n", 10, &count, nullptr);
    CloseHandle(written);
    chosenFile = file;
    HWND dialog = open();
    click(dialog, IDC_BOUTON_NOUVEAU);
    click(g_newDictionaryDialog, IDC_RADIO_FICHIER);
    click(g_newDictionaryDialog, IDOK);
    EXPECT_EQ(g_dictionaryName, L"Profond");
    EXPECT_EQ(dictionaryBytes(L"Profond"), "5:profond\n");
    DeleteFileW((L"\\\\?\\" + file).c_str());
    // The deepest folder is removed first, since a folder must be empty before it can go.
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder)
        RemoveDirectoryW((L"\\\\?\\" + *folder).c_str());
}

struct FileDialogSearch
{
    // The UI thread, whose windows own the wanted dialog.
    DWORD uiThread;
    HWND found = nullptr;
};

BOOL CALLBACK findFileDialog(HWND window, LPARAM search)
{
    // A match is a visible window of this process, made by a thread other than the UI thread,
    // whose owner belongs to the UI thread. Returning FALSE ends the enumeration at the first
    // match.
    auto& wanted = *reinterpret_cast<FileDialogSearch*>(search);
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    HWND owner = GetWindow(window, GW_OWNER);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && thread != wanted.uiThread && owner
        && GetWindowThreadProcessId(owner, nullptr) == wanted.uiThread) {
        wanted.found = window;
        return FALSE;
    }
    return TRUE;
}

// The open-file dialog that a thread of its own shows for a window of `uiThread`; null while none shows.
HWND openFileDialog(DWORD uiThread)
{
    // EnumWindows goes over top-level windows only, which is where the dialog shows.
    FileDialogSearch search { uiThread };
    EnumWindows(findFileDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

BOOL CALLBACK findEdit(HWND child, LPARAM result)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    // EnumChildWindows also visits nested children, so a file-name box inside a combo box is
    // found. Only the first visible, enabled one is taken.
    if (std::wstring(className) == L"Edit" && IsWindowVisible(child) && IsWindowEnabled(child)) {
        *reinterpret_cast<HWND*>(result) = child;
        return FALSE;
    }
    return TRUE;
}

// As the user would: `typed` into the dialog's file-name box, then its button.
void answerFileDialog(HWND dialog, const std::wstring& typed, int button)
{
    HWND edit = nullptr;
    EnumChildWindows(dialog, findEdit, reinterpret_cast<LPARAM>(&edit));
    // Sent with a 5-second timeout, so a dialog that stops answering cannot hold this thread for
    // ever.
    if (edit)
        SendMessageTimeoutW(
            edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str()), SMTO_BLOCK, 5000, nullptr);
    // Posted, so this thread does not wait while the dialog closes. The button's handle goes in
    // lParam, as with a real click.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
        reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
}

// Drives Wine's own open-file dialog from another thread: types a path into
// its file-name box and presses its OK or Cancel.
class FileDialogDriver
{
public:
    // The members are built in the order they are declared, so `thread` comes last and starts only
    // once typed, button, uiThread and stop are set. Moving its declaration up would start drive
    // on unset fields.
    FileDialogDriver(std::wstring typed, int button)
        : typed(std::move(typed))
        , button(button)
        , thread([this] { drive(); })
    {
    }
    // `stop` ends the search at its next poll when no dialog has shown, so join does not wait the
    // full 20 seconds.
    ~FileDialogDriver()
    {
        stop = true;
        thread.join();
    }
    // Read by the test thread while drive may still be writing, hence atomic.
    std::atomic<bool> found { false };
    std::atomic<bool> ownerDisabled { false };

private:
    void drive()
    {
        // Polls every 50 ms for up to 20 seconds. The first dialog found is answered once, after a
        // 300 ms pause, and the thread ends.
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (!stop && std::chrono::steady_clock::now() < until) {
            HWND dialog = openFileDialog(uiThread);
            if (dialog) {
                found = true;
                // A modal dialog disables its owner, so a disabled main window shows the dialog is
                // modal to it.
                ownerDisabled = !IsWindowEnabled(g_mainWindow);
                std::this_thread::sleep_for(300ms);
                answerFileDialog(dialog, typed, button);
                return;
            }
            std::this_thread::sleep_for(50ms);
        }
    }
    std::wstring typed;
    int button;
    // Set by the thread that builds the driver, which is the UI thread, before drive starts.
    DWORD uiThread = GetCurrentThreadId();
    std::atomic<bool> stop { false };
    std::thread thread;
};

// The platform's dialog, from a thread in the multithreaded apartment as
// speech leaves it: the file is chosen, and the program's folder is current
// again afterwards whatever the outcome.
TEST_F(DictionaryDialogs, TheOpenFileDialogWorksFromTheMultithreadedApartment)
{
    APTTYPE apartment {};
    APTTYPEQUALIFIER qualifier {};
    // The environment's set-up must have put this thread in the multithreaded apartment.
    ASSERT_EQ(CoGetApartmentType(&apartment, &qualifier), S_OK);
    ASSERT_EQ(apartment, APTTYPE_MTA);
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-open";
    writeFile(elsewhere / L"Choisi.dic", "1:choisi\n");

    std::wstring path;
    {
        FileDialogDriver driver((elsewhere / L"Choisi.dic").wstring(), IDOK);
        // Another folder is made current, so the check below shows that choosing a file puts the
        // program's folder back.
        SetCurrentDirectoryW(elsewhere.c_str());
        EXPECT_TRUE(chooseDictionaryFile(g_mainWindow, path));
        EXPECT_TRUE(driver.found);
        EXPECT_TRUE(driver.ownerDisabled) << "the dialog is modal to its owner";
    }
    // Compared as files, since the returned path need not be spelt the same way.
    EXPECT_TRUE(fs::equivalent(fs::path(path), elsewhere / L"Choisi.dic")) << fs::path(path).string();
    EXPECT_TRUE(inProgramFolder());
    EXPECT_TRUE(IsWindowEnabled(g_mainWindow));

    {
        FileDialogDriver driver(L"", IDCANCEL);
        SetCurrentDirectoryW(elsewhere.c_str());
        path.clear();
        // Cancel gives false and leaves the path empty.
        EXPECT_FALSE(chooseDictionaryFile(g_mainWindow, path));
        EXPECT_TRUE(driver.found);
    }
    EXPECT_EQ(path, L"");
    EXPECT_TRUE(inProgramFolder());
    fs::remove_all(elsewhere);
}

bool inFolder(const fs::path& folder)
{
    std::error_code ignored;
    // The error_code overload returns false instead of throwing when a path cannot be compared.
    return fs::equivalent(fs::current_path(), folder, ignored);
}

// As the user browses, the open-file dialog makes the folder it shows the
// current directory. Meanwhile the dictionary dialog lists, deletes and reads
// only the program's own files, here with a backup copy of the program's
// folder on show, holding an "Autre" of its own and no language files.
TEST_F(DictionaryDialogs, WhileTheOpenFileDialogBrowsesTheProgramsOwnFilesAreUsed)
{
    const fs::path backup = fs::temp_directory_path() / L"typlo-copie";
    fs::remove_all(backup);
    writeFile(backup / L"Dictionnaires" / L"Autre.dic", "9:copie\n");
    // As the program's language file gives them, read before the browsing.
    const std::wstring title = uiText("TITLE_DICO");
    // Read before browsing starts, while the program's folder is current.
    const std::wstring question = uiText("DICO_WARNING_DELETE_DICO");
    const std::wstring questionTitle = uiText("DICO_WARNING_DELETE_DICO_TITLE");
    const std::wstring deleted = uiText("DICO_NOTIF_DICO_DELETE");
    // The platform's open-file dialog is used, not chooseTestFile.
    g_chooseDictionaryFile = chooseDictionaryFile;
    HWND dialog = open();
    click(dialog, IDC_BOUTON_NOUVEAU);
    HWND created = g_newDictionaryDialog;
    click(created, IDC_RADIO_FICHIER);
    // The user opens the backup's folder: its path typed, then the dialog's OK.
    FileDialogDriver browsing(backup.wstring(), IDOK);
    const DWORD uiThread = GetCurrentThreadId();
    const auto until = std::chrono::steady_clock::now() + 20s;
    // The step is ready once the dialog shows and the backup folder has become current, or after
    // 20 seconds. Without this deadline, a dialog that never browsed would keep the click waiting.
    const UINT_PTR timer = takeWhenReady(
        [&] {
            return (openFileDialog(uiThread) && inFolder(backup)) || std::chrono::steady_clock::now() > until;
        },
        [&] {
            // If the folder never became current, the choice is cancelled so the click can return.
            if (!inFolder(backup)) {
                ADD_FAILURE() << "the open-file dialog never showed the backup's folder";
                cancelDictionaryFileChoice();
                return;
            }
            // The dictionary dialog, closed and opened again from the tray, then Delete.
            click(dialog, IDOK);
            // Reopened, the dialog still lists only the program's own dictionaries.
            HWND again = open();
            EXPECT_EQ(controlText(again), title);
            EXPECT_EQ(comboNames(again), (std::vector<std::wstring> { L"Autre", L"Perso" }));
            selectDictionary(again, L"Autre");
            boxes.willAnswer({ IDYES });
            // Deletes the program's Autre; the backup's copy is untouched.
            click(again, IDC_BOUTON_SUPPRIMER_DICO);
            EXPECT_EQ(dictionaryBytes(L"Autre"), "absent");
            EXPECT_EQ(fileBytes(backup / L"Dictionnaires" / L"Autre.dic"), "9:copie\n");
            EXPECT_EQ(status(again), deleted);
            EXPECT_EQ(comboNames(again), (std::vector<std::wstring> { L"Perso" }));
            EXPECT_TRUE(inFolder(backup)) << "the dialog still shows the backup";
            // Cancelling the choice lets the click below return.
            cancelDictionaryFileChoice();
        });
    click(created, IDOK);
    KillTimer(nullptr, timer);
    EXPECT_TRUE(timedStep.taken);
    const std::vector<SeenBox> seen = boxes.boxes();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].caption, questionTitle);
    EXPECT_EQ(seen[0].body, question);
    EXPECT_EQ(g_dictionaryName, L"Perso");
    EXPECT_TRUE(IsWindowVisible(created)) << "a cancelled choice leaves the dialog open";
    EXPECT_TRUE(inProgramFolder());
    fs::remove_all(backup);
}

struct EndCase
{
    // Names the case in the trace.
    const char* what;
    // Ends the program while the file is being chosen.
    std::function<void()> end;
    // Whether a WM_QUIT must then be waiting in the queue.
    bool quitPosted;
};

// Quitting, or the end of the Windows session, closes an import's open-file
// dialog as its Cancel would: a file the user picks afterwards is not imported.
TEST_F(DictionaryDialogs, TheProgramsEndCancelsTheOpenFileDialog)
{
    const fs::path elsewhere = fs::temp_directory_path() / L"typlo-open";
    writeFile(elsewhere / L"Choisi.dic", "1:choisi\n");
    // Quitting posts WM_QUIT. The end of the session posts none but saves the configuration file.
    const EndCase cases[] = {
        { "quit", [] { quitApplication(); }, true },
        { "end of the session", [] { SendMessageW(g_mainWindow, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF); },
            false },
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_chooseDictionaryFile = chooseDictionaryFile;
        // Set by the timed step once the program has ended; the user thread waits for it.
        std::atomic<bool> programEnded { false };
        HWND dialog = open();
        click(dialog, IDC_BOUTON_NOUVEAU);
        HWND created = g_newDictionaryDialog;
        click(created, IDC_RADIO_FICHIER);
        // The user, who picks the file unless the dialog has gone within two seconds of the end.
        std::atomic<bool> picked { false };
        // The user thread waits for the end, for at most 20 seconds, then gives the dialog 2
        // seconds to go. It picks the file only if the dialog is still there, and that file must
        // not be imported.
        const DWORD uiThread = GetCurrentThreadId();
        std::thread user([&] {
            const auto until = std::chrono::steady_clock::now() + 20s;
            while (!programEnded && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(50ms);
            const auto gone = std::chrono::steady_clock::now() + 2s;
            while (openFileDialog(uiThread) && std::chrono::steady_clock::now() < gone)
                std::this_thread::sleep_for(50ms);
            if (HWND still = openFileDialog(uiThread)) {
                picked = true;
                answerFileDialog(still, (elsewhere / L"Choisi.dic").wstring(), IDOK);
            }
        });
        // The end is sent from inside the click, as soon as the open-file dialog shows.
        const UINT_PTR timer = takeWhenReady([&] { return openFileDialog(uiThread) != nullptr; },
            [&] {
                c.end();
                programEnded = true;
            });
        // Returns once the file choice has given up.
        click(created, IDOK);
        KillTimer(nullptr, timer);
        // Joined before the checks, so `picked` is final when it is read.
        user.join();
        EXPECT_TRUE(programEnded);
        EXPECT_FALSE(picked) << "the open-file dialog stayed after the end";
        EXPECT_EQ(openFileDialog(uiThread), nullptr);
        EXPECT_EQ(g_dictionaryName, L"Perso");
        EXPECT_EQ(dictionaryBytes(L"Choisi"), "absent");
        MSG quit {};
        // The quit message is taken out of the queue, so it cannot end a later test's message
        // pump.
        EXPECT_EQ(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != FALSE, c.quitPosted)
            << "the quit is passed on to the message loop";
        if (!c.quitPosted) {
            EXPECT_TRUE(fs::exists(programFolder() / L"TYPLO.cfg")) << "the session was saved";
        }
        // Removes the configuration file the end of the session wrote.
        fs::remove(programFolder() / L"TYPLO.cfg");
        // Quitting leaves COM, which the other tests' thread still needs.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        // Closes the dialogs the end left, before the next case.
        closeAll();
    }
    fs::remove_all(elsewhere);
}

} // namespace
