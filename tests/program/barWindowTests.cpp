// The bar window's handling of what the keyboard library reports, with the
// library replaced by a recorder and the keystrokes typed into an edit box of
// our own that holds the foreground.
#include "barPlacement.h"
#include "globals.h"
#include "hookLibrary.h"
#include "hookMessages.h"
#include "mainWindow.h"
#include "programFolder.h"
#include "programTesting.h"
#include "quit.h"
#include "resource.h"
#include "splash.h"
#include "suggestionBar.h"
#include "suggestionFlow.h"
#include "tray.h"

#include "config/config.h"
#include "dictionary/dictionary.h"
#include "dictionary/safeFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

HWND targetWindow = nullptr;
HWND targetEdit = nullptr;

LRESULT report(WPARAM code, LPARAM lParam = 0)
{
    return SendMessageW(g_mainWindow, MAIN_PM_AFFICHERRECHERCHE, code, lParam);
}

void type(const std::wstring& text)
{
    for (wchar_t unit : text)
        report(APPENDCHAR, unit);
}

std::wstring editText()
{
    wchar_t text[256] = {};
    GetWindowTextW(targetEdit, text, 256);
    return text;
}

std::wstring promptWord()
{
    wchar_t text[512] = {};
    GetDlgItemTextW(g_autoInsertDialog, IDC_INSERT_WORD, text, 512);
    return text;
}

int promptActivations = 0;

// Counts what gives the prompt, or one of its controls, the keyboard.
LRESULT CALLBACK notePromptActivation(int code, WPARAM wParam, LPARAM lParam)
{
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    const bool activates = (sent->message == WM_ACTIVATE && LOWORD(sent->wParam) != WA_INACTIVE)
        || sent->message == WM_SETFOCUS;
    if (code == HC_ACTION && activates && GetDlgItem(GetAncestor(sent->hwnd, GA_ROOT), IDC_INSERT_WORD))
        ++promptActivations;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void focusTarget()
{
    SetForegroundWindow(targetWindow);
    SetFocus(targetEdit);
    pumpMessages(50);
}

// The program's start-up steps that the bar window needs, once per test
// program.
class ProgramEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        g_hInstance = GetModuleHandleW(nullptr);
        setWorkingDirectory();
        ASSERT_TRUE(linkHookLibrary()) << "the recording KeyWatch.dll next to the test program";

        Config defaults;
        defaults.setDefaults();
        g_config = std::move(defaults);
        g_bar.setMaxButtons(4);
        ASSERT_TRUE(openBarWindow());

        targetWindow = CreateWindowExW(0, L"STATIC", L"target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 400,
            300, 120, nullptr, nullptr, g_hInstance, nullptr);
        targetEdit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 5,
            5, 280, 24, targetWindow, nullptr, g_hInstance, nullptr);
    }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new ProgramEnvironment);

class BarWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Config defaults;
        defaults.setDefaults();
        g_config = std::move(defaults);
        g_config.setUnsigned(L"config.dialog.pos.x", 100);
        g_config.setUnsigned(L"config.dialog.pos.y", 100);
        g_dictionary.clear();
        for (const wchar_t* word : { L"bonjour", L"bonsoir", L"bonheur", L"bonbon", L"bonnet", L"maison" })
            g_dictionary.addWord(word, 1);
        g_enabled = true;
        g_currentWord.clear();
        if (g_autoInsertDialog)
            DestroyWindow(g_autoInsertDialog);
        g_autoInsertDialog = nullptr;
        focusTarget();
        report(RESETWORD);
        SetWindowTextW(targetEdit, L"");
        forgetCalls();
    }

    void TearDown() override
    {
        pumpMessages(20);
    }
};

TEST_F(BarWindow, SeparatorsEndTheWordAndEverythingElseJoinsIt)
{
    const std::wstring separators = L" !\"%&'(),/:;=?_\u00A3\u00A7\u00B5";
    for (wchar_t separator : separators) {
        type(L"bon");
        report(APPENDCHAR, separator);
        EXPECT_EQ(g_currentWord, L"") << "U+" << std::hex << static_cast<unsigned>(separator);
    }

    const std::wstring partsOfWords = L"#$*+-.<>@[\\]^`{|}~\t\x01\x1F\u00E9\u0153\u20AC\uC2A3A9";
    for (wchar_t unit : partsOfWords) {
        report(RESETWORD);
        type(L"bon");
        report(APPENDCHAR, unit);
        EXPECT_EQ(g_currentWord, std::wstring(L"bon") + unit)
            << "U+" << std::hex << static_cast<unsigned>(unit);
    }
}

TEST_F(BarWindow, OnlyTheLowWordOfACharacterCounts)
{
    report(APPENDCHAR, 0x00410000 | L'b');
    report(APPENDCHAR, 0);
    EXPECT_EQ(g_currentWord, L"b");
    report(DELETELASTCHAR);
    report(DELETELASTCHAR);
    EXPECT_EQ(g_currentWord, L"");
}

TEST_F(BarWindow, TypingShowsTheBarAndASeparatorHidesIt)
{
    type(L"bon");
    EXPECT_EQ(g_bar.getCount(), 4u);
    EXPECT_TRUE(IsWindowVisible(g_mainWindow));
    EXPECT_EQ(GetForegroundWindow(), targetWindow) << "the bar never takes the keyboard";
    EXPECT_EQ(g_targetWindow, targetWindow);
    report(APPENDCHAR, L',');
    EXPECT_EQ(g_bar.getCount(), 0u);
    EXPECT_FALSE(IsWindowVisible(g_mainWindow));
}

// The window manager gives new windows the focus when they take it: the bar
// must never, nor its buttons, while the user types on.
TEST_F(BarWindow, ShowingTheBarLeavesTheKeyboardToTheApplication)
{
    for (const wchar_t* typed : { L"b", L"bo", L"bon" }) {
        report(RESETWORD);
        pumpMessages(300);
        type(typed);
        pumpMessages(300);
        ASSERT_TRUE(IsWindowVisible(g_mainWindow)) << typed;
        EXPECT_EQ(GetForegroundWindow(), targetWindow) << typed;
        EXPECT_EQ(GetFocus(), targetEdit) << typed;
    }
}

TEST_F(BarWindow, FocusMovesRoundFourSuggestions)
{
    type(L"bon");
    ASSERT_EQ(g_bar.getCount(), 4u);
    struct Step
    {
        WPARAM code;
        int from;
        int to;
    };
    const Step steps[] = {
        { FOCUS_UP, -1, 3 },
        { FOCUS_UP, 0, 3 },
        { FOCUS_UP, 2, 1 },
        { FOCUS_DOWN, 3, 0 },
        { FOCUS_DOWN, -1, 0 },
        { FOCUS_DOWN, 1, 2 },
    };
    for (const Step& step : steps) {
        g_bar.setFocus(step.from);
        report(step.code);
        EXPECT_EQ(g_bar.getFocus(), step.to) << "code " << step.code << " from " << step.from;
    }
}

TEST_F(BarWindow, FocusOnAnEmptyBar)
{
    report(FOCUS_UP);
    EXPECT_EQ(g_bar.getFocus(), -1);
    report(FOCUS_DOWN);
    EXPECT_EQ(g_bar.getFocus(), 0);
    report(FOCUS_DOWN);
    EXPECT_GE(g_bar.getFocus(), -1);
    EXPECT_LE(g_bar.getFocus(), 9);
}

TEST_F(BarWindow, EnterIsHeldOnlyWhileASuggestionHasTheFocus)
{
    type(L"bon");
    forgetCalls();
    report(FOCUS_DOWN);
    report(RESETWORD);
    EXPECT_EQ(recordedCalls(), L"EnableEnterHook(0) EnableEnterHook(1) ");
}

// The arrows and Enter are a keyboard choice: with click selection off as well.
TEST_F(BarWindow, ValidatingTheFocusTypesItWithOrWithoutClickSelection)
{
    for (bool clickSelection : { false, true }) {
        g_config.setBool(L"config.select.clic", clickSelection);
        g_dictionary.setWeight(L"bonjour", 1);
        report(RESETWORD);
        type(L"bon");
        int index = -1;
        for (unsigned i = 0; i < g_bar.getCount(); ++i)
            if (g_bar.wordAt(static_cast<int>(i), L"") == L"bonjour")
                index = static_cast<int>(i);
        ASSERT_GE(index, 0);
        g_bar.setFocus(index);
        forgetCalls();
        report(VALIDATE_FOCUS, 12);
        EXPECT_EQ(g_dictionary.getWeight(L"bonjour"), 2) << "click selection " << clickSelection;
        EXPECT_EQ(recordedCalls(), L"EnableCharHook(0) EnableOtherOption(type 12) ");
        EXPECT_EQ(GetForegroundWindow(), targetWindow);
        pumpMessages();
    }
}

// Once a word is typed, nothing more is chosen until the library ends the word:
// not a second press of the key that came in meanwhile, not the second click of
// a double click, not Enter on the focus that is still shown.
TEST_F(BarWindow, AChoiceTypesTheWordOnce)
{
    g_config.setBool(L"config.select.clic", true);
    struct Second
    {
        const char* name;
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* calls; // a keyboard choice turned down lets the keys the library holds go
    };
    const Second seconds[] = {
        { "function key", MAKEWPARAM(IDC_BUTTON_F1, 4), KEYBOARD_CHOICE, L"EnableOtherOption(decline 4) " },
        { "click", IDC_BUTTON_F1, 0, L"" },
        { "double click", MAKEWPARAM(IDC_BUTTON_F1, BN_DOUBLECLICKED), 0, L"" },
        { "Enter", 0, 0, L"EnableOtherOption(decline 4) " },
    };
    for (const Second& second : seconds) {
        report(RESETWORD);
        type(L"bon");
        const std::wstring first = g_bar.wordAt(0, L"");
        const int weight = g_dictionary.getWeight(first);
        SendMessageW(g_mainWindow, WM_COMMAND, MAKEWPARAM(IDC_BUTTON_F1, 3), KEYBOARD_CHOICE);
        forgetCalls();
        if (second.wParam == 0) {
            g_bar.setFocus(0);
            report(VALIDATE_FOCUS, 4);
        } else {
            SendMessageW(g_mainWindow, WM_COMMAND, second.wParam, second.lParam);
        }
        EXPECT_EQ(g_dictionary.getWeight(first), weight + 1) << second.name;
        EXPECT_EQ(recordedCalls(), second.calls) << second.name;
        pumpMessages();
    }

    // Even alone, a double click's second message chooses nothing.
    report(RESETWORD);
    type(L"bon");
    forgetCalls();
    SendMessageW(g_mainWindow, WM_COMMAND, MAKEWPARAM(IDC_BUTTON_F1, BN_DOUBLECLICKED), 0);
    EXPECT_EQ(recordedCalls(), L"");
    EXPECT_EQ(g_currentWord, L"bon");
}

// The library's RESETWORD at the end of the program's typing empties and hides
// the bar and gives Enter back.
TEST_F(BarWindow, TheEndOfTheProgramsTypingEndsTheWord)
{
    type(L"bon");
    report(FOCUS_DOWN);
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_BUTTON_F2, KEYBOARD_CHOICE);
    forgetCalls();
    report(RESETWORD);
    EXPECT_EQ(g_bar.getCount(), 0u);
    EXPECT_EQ(g_bar.getFocus(), -1);
    EXPECT_FALSE(IsWindowVisible(g_mainWindow));
    EXPECT_EQ(recordedCalls(), L"EnableEnterHook(1) ");
    pumpMessages();
}

TEST_F(BarWindow, ValidatingWithoutFocusDoesNothing)
{
    g_config.setBool(L"config.select.clic", true);
    type(L"bon");
    g_bar.setFocus(-1);
    forgetCalls();
    report(VALIDATE_FOCUS, 9);
    EXPECT_EQ(recordedCalls(), L"EnableOtherOption(decline 9) ") << "nothing typed, the held keys let go";
    EXPECT_EQ(g_currentWord, L"bon");
}

TEST_F(BarWindow, KeyboardChoiceTypesEvenWithoutClickSelection)
{
    g_config.setBool(L"config.select.clic", false);
    type(L"bo");
    g_bar.setCount(2);
    forgetCalls();
    SendMessageW(g_mainWindow, WM_COMMAND, MAKEWPARAM(IDC_BUTTON_F3, 21), KEYBOARD_CHOICE);
    EXPECT_EQ(recordedCalls(), L"EnableOtherOption(decline 21) ") << "button 3 while two suggestions show";

    report(RESETWORD);
    type(L"bon");
    ASSERT_GE(g_bar.getCount(), 3u);
    const std::wstring third = g_bar.wordAt(2, L"");
    const int weight = g_dictionary.getWeight(third);
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_BUTTON_F3, KEYBOARD_CHOICE);
    EXPECT_EQ(g_dictionary.getWeight(third), weight + 1);
    EXPECT_EQ(g_currentWord, L"");
    pumpMessages();
}

// An arrow the library kept for the bar and numbered: the focus moves between
// the two answers that keep the keys after it waiting; with nothing to move,
// the arrow is handed back to the application; one the library no longer holds
// moves nothing.
TEST_F(BarWindow, ANumberedArrowMovesTheFocusOrGoesBackToTheApplication)
{
    struct Case
    {
        const char* name;
        const wchar_t* typed;
        bool barHidden; // by its timer
        bool suggestionsOff;
        BOOL libraryAnswer;
        int focus; // after
        const wchar_t* calls;
    };
    const Case cases[] = {
        { "on a shown bar", L"bon", false, false, TRUE, 0,
            L"EnableOtherOption(move 5) EnableEnterHook(0) EnableOtherOption(moved 5) " },
        { "the word ended", L"", false, false, TRUE, -1, L"EnableOtherOption(decline 5) " },
        { "the bar hidden", L"bon", true, false, TRUE, -1, L"EnableOtherOption(decline 5) " },
        { "suggestions off", L"bon", false, true, TRUE, -1,
            L"EnableEnterHook(1) EnableOtherOption(decline 5) " },
        { "let go by the library", L"bon", false, false, FALSE, -1, L"EnableOtherOption(move 5) " },
    };
    for (const Case& c : cases) {
        report(RESETWORD);
        type(c.typed);
        if (c.barHidden)
            ShowWindow(g_mainWindow, SW_HIDE);
        g_enabled = !c.suggestionsOff;
        setChosenWordAnswer(c.libraryAnswer);
        forgetCalls();
        report(FOCUS_DOWN, 5);
        setChosenWordAnswer(TRUE);
        g_enabled = true;
        EXPECT_EQ(recordedCalls(), c.calls) << c.name;
        EXPECT_EQ(g_bar.getFocus(), c.focus) << c.name;
    }
}

// A click numbered by the library as it was released types the word its button
// showed. Where the library saw it only after a letter typed after it, the
// word is the one shown before that letter, which is taken back with the
// word's Backspaces (the library types it again after the word).
TEST_F(BarWindow, AClickNumberedByTheLibraryTypesTheWordItsButtonShowed)
{
    g_config.setBool(L"config.select.clic", true);
    type(L"bon");
    const std::wstring shownForBon = g_bar.wordAt(1, L"");
    SetWindowTextW(targetEdit, L"bon");
    SendMessageW(targetEdit, EM_SETSEL, 100, 100);
    report(CLICKED_CHOICE, MAKELPARAM(7, 1));
    forgetCalls();
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_BUTTON_F2, 0);
    pumpMessages(300);
    EXPECT_EQ(recordedCalls(), L"EnableCharHook(0) EnableOtherOption(type 7) ");
    EXPECT_EQ(editText(), shownForBon + L" ");

    report(RESETWORD);
    g_dictionary.setWeight(L"bonjour", 50);
    type(L"bon");
    const std::wstring shownBeforeS = g_bar.wordAt(0, L"");
    type(L"s");
    ASSERT_NE(g_bar.wordAt(0, L""), shownBeforeS);
    SetWindowTextW(targetEdit, L"bons");
    SendMessageW(targetEdit, EM_SETSEL, 100, 100);
    report(CLICKED_CHOICE, MAKELPARAM(8, MAKEWORD(0, 1)));
    EXPECT_EQ(g_bar.wordAt(0, L""), shownBeforeS) << "the bar as the click found it";
    forgetCalls();
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_BUTTON_F1, 0);
    pumpMessages(300);
    EXPECT_EQ(recordedCalls(), L"EnableCharHook(0) EnableOtherOption(type 8) ");
    EXPECT_EQ(editText(), shownBeforeS + L" ");
}

// A click the library numbered that cannot type its word lets the keys after
// it go; one it says came before keys it could not take back chooses nothing.
TEST_F(BarWindow, ANumberedClickThatTypesNothing)
{
    struct Case
    {
        const char* name;
        bool clickSelection;
        LPARAM clicked;
        WPARAM command;
        const wchar_t* calls;
    };
    const Case cases[] = {
        { "click selection off", false, MAKELPARAM(9, 0), IDC_BUTTON_F1, L"EnableOtherOption(decline 9) " },
        { "a button not shown", true, MAKELPARAM(9, 3), IDC_BUTTON_F4, L"" },
        { "a double click's second", true, MAKELPARAM(9, 0), MAKEWPARAM(IDC_BUTTON_F1, BN_DOUBLECLICKED),
            L"EnableOtherOption(decline 9) " },
        { "the word ended after it", true, MAKELPARAM(9, MAKEWORD(0, 4)), IDC_BUTTON_F1, L"" },
        { "made before other keys", true, MAKELPARAM(0, 0), IDC_BUTTON_F1, L"" },
    };
    for (const Case& c : cases) {
        g_config.setBool(L"config.select.clic", c.clickSelection);
        report(RESETWORD);
        type(L"bon");
        g_bar.setCount(2);
        const bool turnedDownAtOnce = LOWORD(c.clicked) != 0 && c.calls[0] == L'\0';
        forgetCalls();
        report(CLICKED_CHOICE, c.clicked);
        EXPECT_EQ(recordedCalls(), turnedDownAtOnce ? L"EnableOtherOption(decline 9) " : L"") << c.name;
        forgetCalls();
        SendMessageW(g_mainWindow, WM_COMMAND, c.command, 0);
        EXPECT_EQ(recordedCalls(), c.calls) << c.name;
        EXPECT_EQ(g_currentWord, L"bon") << c.name << ": nothing typed";
    }
}

std::vector<std::wstring> shownWords()
{
    std::vector<std::wstring> words;
    for (unsigned i = 0; i < g_bar.getCount(); ++i)
        words.push_back(g_bar.wordAt(static_cast<int>(i), L""));
    return words;
}

// A click the library heard late, after letters typed after it: the bar shows
// again what it showed as the click was made. When the click then types
// nothing, the bar shows what the text as it stands offers, letters and all.
TEST_F(BarWindow, ALateClickThatTypesNothingShowsTheTextAsItStands)
{
    struct Case
    {
        const char* name;
        bool clickSelection;
        LPARAM clicked; // "s" typed after the click
        WPARAM command;
        BOOL libraryAnswer;
    };
    const Case cases[] = {
        { "the library no longer holds it", true, MAKELPARAM(9, MAKEWORD(0, 1)), IDC_BUTTON_F1, FALSE },
        { "a button not shown", true, MAKELPARAM(9, MAKEWORD(5, 1)), IDC_BUTTON_F6, TRUE },
        { "click selection off", false, MAKELPARAM(9, MAKEWORD(0, 1)), IDC_BUTTON_F1, TRUE },
        { "a double click's second", true, MAKELPARAM(9, MAKEWORD(0, 1)),
            MAKEWPARAM(IDC_BUTTON_F1, BN_DOUBLECLICKED), TRUE },
        { "made before other keys", true, MAKELPARAM(0, 0), IDC_BUTTON_F1, TRUE },
    };
    for (const Case& c : cases) {
        g_config.setBool(L"config.select.clic", c.clickSelection);
        report(RESETWORD);
        SetWindowTextW(targetEdit, L"bons");
        SendMessageW(targetEdit, EM_SETSEL, 100, 100);
        type(L"bons");
        const std::vector<std::wstring> forBons = shownWords();
        ASSERT_EQ(forBons.size(), 1u);
        report(CLICKED_CHOICE, c.clicked);
        setChosenWordAnswer(c.libraryAnswer);
        SendMessageW(g_mainWindow, WM_COMMAND, c.command, 0);
        setChosenWordAnswer(TRUE);
        pumpMessages(100);
        EXPECT_EQ(editText(), L"bons") << c.name << ": nothing typed";
        EXPECT_EQ(g_currentWord, L"bons") << c.name;
        EXPECT_EQ(shownWords(), forBons) << c.name;
    }
}

TEST_F(BarWindow, ClickWithoutClickSelectionOnlyGivesTheForegroundBack)
{
    g_config.setBool(L"config.select.clic", false);
    type(L"bon");
    forgetCalls();
    SetForegroundWindow(g_mainWindow);
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_BUTTON_F1, 0);
    EXPECT_EQ(recordedCalls(), L"");
    EXPECT_EQ(GetForegroundWindow(), targetWindow);
}

TEST_F(BarWindow, WhileSuggestionsAreOffChoicesDoNothingAndArrowsEndTheWord)
{
    g_config.setBool(L"config.select.clic", true);
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_RACCOURCI_DISABLE, 0);
    ASSERT_FALSE(g_enabled);
    for (WPARAM code : { FOCUS_UP, FOCUS_DOWN, VALIDATE_FOCUS }) {
        type(L"bon");
        EXPECT_EQ(g_currentWord, L"bon") << "the word is followed while off";
        EXPECT_FALSE(IsWindowVisible(g_mainWindow));
        report(code);
        EXPECT_EQ(g_currentWord, L"") << "code " << code;
    }
    type(L"bon");
    g_bar.setCount(4);
    forgetCalls();
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_BUTTON_F1, KEYBOARD_CHOICE);
    EXPECT_EQ(g_currentWord, L"bon");
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_RACCOURCI_DISABLE, 0);
    EXPECT_TRUE(g_enabled);
}

TEST_F(BarWindow, WrittenWordTakesBackOnlyTheLettersThatDiffer)
{
    struct Example
    {
        const wchar_t* typed;
        const wchar_t* chosen;
        const wchar_t* result;
    };
    const Example examples[] = {
        { L"bon", L"bonjour", L"bonjour " },
        { L"Bon", L"bonjour", L"bonjour " },
        { L"ecol", L"\u00E9cole", L"\u00E9cole " },
        { L"bonjoru", L"bonjour", L"bonjour " },
        { L"bonjourr", L"bonjour", L"bonjour " },
        { L"c", L"c\u0153ur", L"c\u0153ur " },
    };
    for (const Example& example : examples) {
        focusTarget();
        SetWindowTextW(targetEdit, example.typed);
        SendMessageW(targetEdit, EM_SETSEL, 100, 100);
        g_targetWindow = targetWindow;
        g_currentWord = example.typed;
        g_bar.setCount(1);
        g_bar.setLabel(0, example.chosen);
        forgetCalls();
        EXPECT_TRUE(writeWord(0, TYPE_CLICKED_WORD));
        pumpMessages(300);
        EXPECT_EQ(editText(), example.result) << "typed " << example.typed;
        EXPECT_EQ(g_currentWord, L"");
        EXPECT_EQ(recordedCalls(), L"EnableCharHook(0) EnableOtherOption(click) ");
    }
}

// The library gave back the keys it held for the choice: the text before the
// caret may hold more than the typed word, and the choice types nothing.
TEST_F(BarWindow, AChoiceTheLibraryNoLongerHoldsTypesNothing)
{
    struct Choice
    {
        const char* name;
        WPARAM wParam;
        LPARAM lParam;
        bool validation;
    };
    const Choice choices[] = {
        { "function key", MAKEWPARAM(IDC_BUTTON_F1, 30), KEYBOARD_CHOICE, false },
        { "Enter", 30, 0, true },
    };
    for (const Choice& choice : choices) {
        report(RESETWORD);
        SetWindowTextW(targetEdit, L"bon");
        SendMessageW(targetEdit, EM_SETSEL, 100, 100);
        type(L"bon");
        g_bar.setFocus(0);
        const std::wstring first = g_bar.wordAt(0, L"");
        const int weight = g_dictionary.getWeight(first);
        const unsigned shown = g_bar.getCount();
        setChosenWordAnswer(FALSE);
        forgetCalls();
        if (choice.validation)
            report(VALIDATE_FOCUS, static_cast<LPARAM>(choice.wParam));
        else
            SendMessageW(g_mainWindow, WM_COMMAND, choice.wParam, choice.lParam);
        setChosenWordAnswer(TRUE);
        pumpMessages(300);
        EXPECT_EQ(recordedCalls(), L"EnableCharHook(0) EnableOtherOption(type 30) ") << choice.name;
        EXPECT_EQ(editText(), L"bon") << choice.name;
        EXPECT_EQ(g_currentWord, L"bon") << choice.name;
        EXPECT_EQ(g_dictionary.getWeight(first), weight) << choice.name;
        EXPECT_EQ(g_bar.getCount(), shown) << choice.name << ": the next choice can be made";
    }
}

TEST_F(BarWindow, AutomaticInsertionOffersTheEndedWord)
{
    g_config.setBool(L"config.splash.autoinsert", true);
    type(L"Bonjourr.");
    report(RESETWORD);
    ASSERT_NE(g_autoInsertDialog, nullptr);
    EXPECT_EQ(promptWord(), L"Bonjourr") << "one final full stop is dropped";
    EXPECT_EQ(GetForegroundWindow(), targetWindow) << "the application keeps the keyboard";
    HWND prompt = g_autoInsertDialog;
    SendMessageW(g_mainWindow, MAIN_PM_AUTOINSERT, INSERTWORD, 0);
    EXPECT_EQ(g_autoInsertDialog, nullptr);
    EXPECT_FALSE(IsWindow(prompt)) << "a closed prompt leaves no hidden window behind";
    EXPECT_EQ(g_dictionary.getWeight(L"bonjourr"), 0);
}

// The prompt shows in the bottom right-hand corner as the bar does, never
// activated: the application keeps the keyboard, and the keys typed next.
TEST_F(BarWindow, ThePromptLeavesTheKeyboardToTheApplication)
{
    g_config.setBool(L"config.splash.autoinsert", true);
    promptActivations = 0;
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, notePromptActivation, nullptr, GetCurrentThreadId());
    type(L"zorglub");
    report(APPENDCHAR, L' ');
    pumpMessages(300);
    UnhookWindowsHookEx(hook);
    ASSERT_NE(g_autoInsertDialog, nullptr);
    EXPECT_TRUE(IsWindowVisible(g_autoInsertDialog));
    EXPECT_EQ(promptActivations, 0) << "the prompt was activated or given the focus";
    EXPECT_EQ(GetForegroundWindow(), targetWindow);
    EXPECT_EQ(GetFocus(), targetEdit);
    RECT prompt {};
    GetWindowRect(g_autoInsertDialog, &prompt);
    EXPECT_EQ(prompt.right, GetSystemMetrics(SM_CXSCREEN));
    EXPECT_EQ(prompt.bottom, GetSystemMetrics(SM_CYSCREEN) - 35);
}

// The Wine server keeps a work area set in a test for the tests after it.
struct KeptWorkArea
{
    RECT area {};
    ~KeptWorkArea()
    {
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0);
    }
};

// A taskbar on the right, or one below taller than the prompt's gap, leaves
// the prompt inside what the primary monitor's work area keeps free.
TEST_F(BarWindow, ThePromptStaysInsideThePrimaryWorkArea)
{
    g_config.setBool(L"config.splash.autoinsert", true);
    KeptWorkArea before;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &before.area, 0));
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    for (RECT work : { RECT { 0, 0, width - 60, height }, RECT { 0, 0, width, height - 80 } }) {
        SCOPED_TRACE(work.right);
        ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &work, 0));
        type(L"zorglub");
        report(APPENDCHAR, L' ');
        ASSERT_NE(g_autoInsertDialog, nullptr);
        RECT prompt {};
        GetWindowRect(g_autoInsertDialog, &prompt);
        EXPECT_EQ(prompt.right, work.right);
        EXPECT_EQ(prompt.bottom, std::min<LONG>(work.bottom, height - 35));
        report(APPENDCHAR, L'x');
        report(RESETWORD);
    }
}

// A word the dictionary cannot hold was offered each time it was typed, and
// accepting it added nothing.
TEST_F(BarWindow, AutomaticInsertionOffersOnlyWordsTheDictionaryCanHold)
{
    g_config.setBool(L"config.splash.autoinsert", true);
    struct Case
    {
        std::wstring typed;
        bool offered;
    };
    const Case cases[] = {
        { L"ab.", false }, // two letters once the full stop goes
        { L"c\u0153ur", false }, // beyond what a dictionary file holds
        { L"aujourd\u2019hui", false },
        { std::wstring(255, L'z'), false },
        { std::wstring(254, L'z'), true },
        { L"\u0178vonne", true }, // lower-cased it is \u00FFvonne, which a file holds
        { L"abc.", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.substr(0, 12));
        type(c.typed);
        report(APPENDCHAR, L' ');
        EXPECT_EQ(g_autoInsertDialog != nullptr, c.offered);
        if (!g_autoInsertDialog)
            continue;
        SendMessageW(g_mainWindow, MAIN_PM_AUTOINSERT, INSERTWORD, 0);
        std::wstring added = c.typed;
        if (added.back() == L'.')
            added.pop_back();
        EXPECT_TRUE(g_dictionary.contains(added)) << "what is offered is added";
    }
}

TEST_F(BarWindow, AutomaticInsertionAddsALongWordWhole)
{
    g_config.setBool(L"config.splash.autoinsert", true);
    const std::wstring longWord(70, L'z');
    type(longWord);
    report(RESETWORD);
    ASSERT_NE(g_autoInsertDialog, nullptr);
    SendMessageW(g_mainWindow, MAIN_PM_AUTOINSERT, INSERTWORD, 0);
    EXPECT_TRUE(g_dictionary.contains(longWord));
    EXPECT_FALSE(g_dictionary.contains(longWord.substr(0, 63)));
}

TEST_F(BarWindow, NoPromptWhenOneIsOpenOrSuggestionsAreOffOrTheWordIsKnown)
{
    g_config.setBool(L"config.splash.autoinsert", true);
    type(L"premier");
    report(RESETWORD);
    HWND first = g_autoInsertDialog;
    ASSERT_NE(first, nullptr);
    g_currentWord = L"second";
    report(RESETWORD);
    EXPECT_EQ(g_autoInsertDialog, first);
    EXPECT_EQ(promptWord(), L"premier");

    report(APPENDCHAR, L'x');
    EXPECT_EQ(g_autoInsertDialog, nullptr) << "typing on closes the prompt unanswered";
    EXPECT_FALSE(g_dictionary.contains(L"premier"));

    for (const wchar_t* known : { L"bonjour", L"ab" }) {
        report(RESETWORD);
        type(known);
        report(RESETWORD);
        EXPECT_EQ(g_autoInsertDialog, nullptr) << known;
    }

    SendMessageW(g_mainWindow, WM_COMMAND, IDC_RACCOURCI_DISABLE, 0);
    type(L"inconnu");
    report(RESETWORD);
    EXPECT_EQ(g_autoInsertDialog, nullptr);
    EXPECT_EQ(g_currentWord, L"");
    SendMessageW(g_mainWindow, MAIN_PM_AUTOINSERT, INSERTWORD, 0);
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_RACCOURCI_DISABLE, 0);
}

TEST_F(BarWindow, SizingKeepsRoomForTheSuggestions)
{
    g_bar.setCount(3);
    const int savedHeight = g_buttonHeight;
    g_buttonHeight = 21;
    RECT window {};
    RECT client {};
    GetWindowRect(g_mainWindow, &window);
    GetClientRect(g_mainWindow, &client);
    const LONG frame = window.bottom - window.top - client.bottom;

    RECT dragged { 50, 60, 70, 80 };
    SendMessageW(g_mainWindow, WM_SIZING, WMSZ_TOP, reinterpret_cast<LPARAM>(&dragged));
    EXPECT_EQ(dragged.bottom - dragged.top, frame + 3 * 21 + 20);
    EXPECT_EQ(dragged.right - dragged.left, 160);
    EXPECT_EQ(dragged.left, 50);
    EXPECT_EQ(dragged.top, 60);

    RECT roomy { 0, 0, 400, 500 };
    SendMessageW(g_mainWindow, WM_SIZING, WMSZ_BOTTOMRIGHT, reinterpret_cast<LPARAM>(&roomy));
    EXPECT_EQ(roomy.right, 400);
    EXPECT_EQ(roomy.bottom, 500);
    g_buttonHeight = savedHeight;
}

TEST_F(BarWindow, MovingTheBarStoresItsPlace)
{
    MoveWindow(g_mainWindow, -8, 120, 200, 100, TRUE);
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.x"), 4294967288u);
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.y"), 120u);
}

RECT barRect()
{
    RECT bar {};
    GetWindowRect(g_mainWindow, &bar);
    return bar;
}

void moveBarTo(int x, int y)
{
    const RECT bar = barRect();
    MoveWindow(g_mainWindow, x, y, bar.right - bar.left, bar.bottom - bar.top, TRUE);
}

void expectBarAt(int x, int y, const char* what)
{
    const RECT bar = barRect();
    EXPECT_EQ(bar.left, x) << what;
    EXPECT_EQ(bar.top, y) << what;
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.x"), static_cast<unsigned>(x)) << what;
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.y"), static_cast<unsigned>(y)) << what;
}

// A move that neither the placement nor the user made, on a bar just shown, is
// the window manager's framing: the bar goes back and keeps its stored place.
// A second one in the same showing is the window manager keeping it there.
TEST_F(BarWindow, AMoveTheBarDidNotMakeIsUndoneOnceEachShowing)
{
    SetCursorPos(1200, 1000);
    type(L"bon");
    ASSERT_TRUE(IsWindowVisible(g_mainWindow));
    expectBarAt(100, 100, "placed");
    moveBarTo(0, 0);
    expectBarAt(100, 100, "after a first move from elsewhere");
    moveBarTo(30, 40);
    expectBarAt(30, 40, "after a second move from elsewhere");
    report(RESETWORD);
    g_config.setUnsigned(L"config.dialog.pos.x", 100);
    g_config.setUnsigned(L"config.dialog.pos.y", 100);
    type(L"bon");
    moveBarTo(0, 0);
    expectBarAt(100, 100, "after a first move from elsewhere, shown again");
}

// What the user drags is where the bar stays, from the first move on.
TEST_F(BarWindow, DraggingTheShownBarStoresItsPlace)
{
    type(L"bon");
    ASSERT_TRUE(IsWindowVisible(g_mainWindow));
    SendMessageW(g_mainWindow, WM_ENTERSIZEMOVE, 0, 0);
    moveBarTo(30, 40);
    SendMessageW(g_mainWindow, WM_EXITSIZEMOVE, 0, 0);
    expectBarAt(30, 40, "dragged");
}

// The pointer moved onto the bar, where the bar sees it (its WM_SETCURSOR).
void pointOnBar(int x, int y)
{
    SetCursorPos(x, y);
    pumpMessages(50);
}

// A window manager's drag, as IceWM's with Alt: the pointer was on the bar and
// moves with it. Under Wine the bar sees neither the button nor the pointer
// until the drag ends, so nothing is pumped between.
void dragWithWindowManager(POINT from, POINT to, int x, int y)
{
    pointOnBar(from.x, from.y);
    SetCursorPos(to.x, to.y);
    moveBarTo(x, y);
}

// A window manager that moves the bar itself, as IceWM does at a drag with
// Alt, announces no WM_ENTERSIZEMOVE: the bar moved by the pointer that was
// on it is the user's move, kept from the first on.
TEST_F(BarWindow, AWindowManagersMoveWithThePointerIsTheUsers)
{
    SetCursorPos(1200, 1000);
    type(L"bon");
    ASSERT_TRUE(IsWindowVisible(g_mainWindow));
    dragWithWindowManager({ 160, 110 }, { 400, 320 }, 340, 310);
    expectBarAt(340, 310, "moved with the pointer");
    report(RESETWORD);
    type(L"bon");
    expectBarAt(340, 310, "at the next word");
}

// A pointer resting where the first move of a showing lands, with no button
// down, did not move the bar: that is the window manager's framing, undone.
TEST_F(BarWindow, AMoveUnderARestingPointerIsUndone)
{
    struct Case
    {
        const char* what;
        POINT pointer;
        bool seenOnBar; // moved onto the bar after it showed, and resting there since
        POINT landing;
    };
    const Case cases[] = {
        { "resting where the framing puts the bar", { 20, 20 }, false, { 0, 0 } },
        { "resting on the bar, the framing a few pixels off", { 160, 110 }, true, { 92, 81 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report(RESETWORD);
        SetCursorPos(c.pointer.x, c.pointer.y);
        type(L"bon");
        ASSERT_TRUE(IsWindowVisible(g_mainWindow));
        if (c.seenOnBar) {
            pointOnBar(c.pointer.x + 5, c.pointer.y);
            pointOnBar(c.pointer.x, c.pointer.y);
        }
        moveBarTo(c.landing.x, c.landing.y);
        expectBarAt(100, 100, "after the first move of the showing");
    }
}

// The bar placed on a monitor since removed, the system brings it onto
// another: that move stays, and the user's place stays stored for the
// monitor's return. The user's next move is stored as usual.
TEST_F(BarWindow, TheSystemsMoveOffARemovedMonitorStaysAndIsNotStored)
{
    SetCursorPos(1200, 1000);
    type(L"bon");
    ASSERT_TRUE(IsWindowVisible(g_mainWindow));
    const RECT bar = barRect();
    g_barMoves.known = { 3000, 100, 3000 + (bar.right - bar.left), 100 + (bar.bottom - bar.top) };
    g_config.setUnsigned(L"config.dialog.pos.x", 3000);
    moveBarTo(500, 400);
    EXPECT_EQ(barRect().left, 500) << "not put back";
    EXPECT_EQ(barRect().top, 400) << "not put back";
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.x"), 3000u);
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.y"), 100u);
    SendMessageW(g_mainWindow, WM_ENTERSIZEMOVE, 0, 0);
    moveBarTo(30, 40);
    SendMessageW(g_mainWindow, WM_EXITSIZEMOVE, 0, 0);
    expectBarAt(30, 40, "dragged by the user then");
}

// The user drags the bar onto a second monitor (here a place off the one
// there is, as it is once that monitor is unplugged), which goes before the
// next word: the system's move of the bar onto the remaining monitor is not
// taken for the user's.
TEST_F(BarWindow, TheSystemsMoveAfterADragIsNotStoredOverIt)
{
    SetCursorPos(1200, 1000);
    type(L"bon");
    ASSERT_TRUE(IsWindowVisible(g_mainWindow));
    SendMessageW(g_mainWindow, WM_ENTERSIZEMOVE, 0, 0);
    moveBarTo(3000, 100);
    SendMessageW(g_mainWindow, WM_EXITSIZEMOVE, 0, 0);
    ASSERT_EQ(barRect().left, 3000);
    expectBarAt(3000, 100, "dragged");
    moveBarTo(500, 400);
    EXPECT_EQ(barRect().left, 500) << "not put back";
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.x"), 3000u) << "the system's move";
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.y"), 100u) << "the system's move";
}

// A work area shrunk under the bar, as by an on-screen keyboard docked above
// it: the monitor is still there, and a window manager's move is the user's.
TEST_F(BarWindow, AShrunkWorkAreaLeavesAWindowManagersMoveStored)
{
    SetCursorPos(1200, 1000);
    type(L"bon");
    ASSERT_TRUE(IsWindowVisible(g_mainWindow));
    KeptWorkArea before;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &before.area, 0));
    RECT docked = before.area;
    docked.top = 300;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &docked, 0));
    dragWithWindowManager({ 160, 110 }, { 400, 520 }, 340, 510);
    expectBarAt(340, 510, "moved with the pointer");
}

// A place off every monitor (one since unplugged) shows the bar whole on the
// nearest, and stays in the settings, quitting included, for when that monitor
// is back.
TEST_F(BarWindow, APlaceOffTheScreenShowsTheBarWholeAndIsKept)
{
    MONITORINFO monitor {};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT screen = monitor.rcWork;
    SetCursorPos(1200, 1000);
    for (const POINT place : { POINT { 3000, 2500 }, POINT { -3000, -2500 } }) {
        SCOPED_TRACE(place.x);
        g_config.setUnsigned(L"config.dialog.pos.x", static_cast<unsigned>(place.x));
        g_config.setUnsigned(L"config.dialog.pos.y", static_cast<unsigned>(place.y));
        type(L"bon");
        ASSERT_TRUE(IsWindowVisible(g_mainWindow));
        const RECT bar = barRect();
        EXPECT_TRUE(bar.left >= screen.left && bar.top >= screen.top && bar.right <= screen.right
            && bar.bottom <= screen.bottom)
            << bar.left << "," << bar.top << " " << bar.right << "," << bar.bottom;
        EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.x"), static_cast<unsigned>(place.x));
        EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.y"), static_cast<unsigned>(place.y));
        report(RESETWORD);
        storeBarInConfig();
        EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.x"), static_cast<unsigned>(place.x)) << "quitting";
        EXPECT_EQ(g_config.getUnsigned(L"config.dialog.pos.y"), static_cast<unsigned>(place.y)) << "quitting";
    }
}

// TYPLO.cfg was there but could not be read: the run has only the defaults,
// and neither quitting nor the end of the session writes them over it.
TEST_F(BarWindow, SettingsThatCouldNotBeReadAreNeverSavedOver)
{
    const std::string mine = "[string]\r\nconfig.font.type = Mine\r\n";
    const std::wstring savedName = g_dictionaryName;
    g_dictionaryName.clear();
    for (bool readFailed : { true, false }) {
        SCOPED_TRACE(readFailed);
        ASSERT_TRUE(replaceFileContents(L"TYPLO.cfg", mine));
        g_config.readFailed = readFailed;
        EXPECT_EQ(
            saveSession(false).settings.outcome, readFailed ? SaveOutcome::keptUnread : SaveOutcome::saved);
        std::string bytes;
        ASSERT_EQ(readFileContents(L"TYPLO.cfg", bytes), FileRead::whole);
        EXPECT_EQ(bytes == mine, readFailed);
    }
    g_config.readFailed = false;
    removeFile(L"TYPLO.cfg");
    g_dictionaryName = savedName;
}

struct SessionSaveCase
{
    const char* what;
    bool dictionaryFolderThere;
    bool dictionaryUnreadable;
    bool configFolderThere;
    bool configReadFailed;
    bool withSplash;
    SaveOutcome dictionary;
    DWORD dictionaryError;
    SaveOutcome settings;
    DWORD settingsError;
};

// The box at quit names what was not saved and why: each save says how it
// went, with the system's error, the splash shown or not.
TEST_F(BarWindow, TheSavesOfASessionSayHowEachWent)
{
    constexpr auto saved = SaveOutcome::saved;
    constexpr auto kept = SaveOutcome::keptUnread;
    constexpr auto failed = SaveOutcome::failed;
    const SessionSaveCase cases[] = {
        { "both written", true, false, true, false, false, saved, 0, saved, 0 },
        { "no dictionaries' folder, behind the splash", false, false, true, false, true, failed,
            ERROR_PATH_NOT_FOUND, saved, 0 },
        { "no dictionaries' folder, no splash", false, false, true, false, false, failed,
            ERROR_PATH_NOT_FOUND, saved, 0 },
        { "no folder for TYPLO.cfg", true, false, false, false, false, saved, 0, failed,
            ERROR_PATH_NOT_FOUND },
        { "both unreadable at start", true, true, true, true, false, kept, 0, kept, 0 },
    };
    const std::wstring savedName = g_dictionaryName;
    const std::wstring savedFolder = g_dictionary.folder;
    const std::wstring savedConfigFile = g_configFile;
    CreateDirectoryW(L"session-saves", nullptr);
    for (const SessionSaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        g_dictionaryName = L"session";
        g_dictionary.folder = c.dictionaryFolderThere ? L"session-saves\\" : L"no-such-folder\\";
        g_configFile = c.configFolderThere ? L"session-saves\\TYPLO.cfg" : L"no-such-folder\\TYPLO.cfg";
        g_config.readFailed = c.configReadFailed;
        if (c.dictionaryUnreadable)
            g_unreadableDictionaries.push_back(g_dictionaryName);
        const SessionSave save = saveSession(c.withSplash);
        EXPECT_EQ(save.dictionary.outcome, c.dictionary);
        EXPECT_EQ(save.dictionary.error, c.dictionaryError);
        EXPECT_EQ(save.settings.outcome, c.settings);
        EXPECT_EQ(save.settings.error, c.settingsError);
        allowDictionarySave(g_dictionaryName);
        removeFile(L"session-saves\\session.dic");
        removeFile(L"session-saves\\TYPLO.cfg");
    }
    RemoveDirectoryW(L"session-saves");
    g_config.readFailed = false;
    g_dictionaryName = savedName;
    g_dictionary.folder = savedFolder;
    g_configFile = savedConfigFile;
}

TEST_F(BarWindow, TheEndOfTheSessionIsAgreedTo)
{
    EXPECT_EQ(SendMessageW(g_mainWindow, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF), TRUE);
}

std::wstring menuText(UINT command)
{
    wchar_t text[128] = {};
    GetMenuStringW(g_trayMenu, command, text, 128, MF_BYCOMMAND);
    return text;
}

TEST_F(BarWindow, TrayMenuTextsFollowTheToggle)
{
    g_trayMenu = GetSubMenu(LoadMenuW(g_hInstance, MAKEINTRESOURCEW(IDR_TRAY_MENU)), 0);
    ASSERT_NE(g_trayMenu, nullptr);
    updateTrayMenuTexts();
    EXPECT_EQ(menuText(ID_POPUP_CONFIGURER), L"Configurer...");
    EXPECT_EQ(menuText(ID_POPUP_DESACTIVER), L"D\u00E9sactiver TYPLO");
    EXPECT_EQ(menuText(ID_POPUP_QUITTER), L"Quitter");
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_RACCOURCI_DISABLE, 0);
    EXPECT_EQ(menuText(ID_POPUP_DESACTIVER), L"Activer TYPLO");
    SendMessageW(g_mainWindow, WM_COMMAND, IDC_RACCOURCI_DISABLE, 0);
    EXPECT_EQ(menuText(ID_POPUP_DESACTIVER), L"D\u00E9sactiver TYPLO");
}

// Explorer restarted: the icon comes back, or the user could no longer quit.
TEST_F(BarWindow, ANewTaskbarGetsTheIconAgain)
{
    g_taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
    SendMessageW(g_mainWindow, g_taskbarCreatedMessage, 0, 0);
    EXPECT_EQ(g_trayIconData.hWnd, g_mainWindow);
    EXPECT_EQ(g_trayIconData.uID, 6u);
    EXPECT_EQ(g_trayIconData.uCallbackMessage, static_cast<UINT>(WM_COMMAND));
    EXPECT_STREQ(g_trayIconData.szTip, L"TYPLO");
    EXPECT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &g_trayIconData)) << "the icon is there";
    removeTrayIcon();
}

} // namespace
