// The configuration and speech settings dialogs, created from their templates
// and driven by the messages a user's clicks, keys and choices send: buttons
// are clicked with BM_CLICK, trackbars get their keys, combo boxes report a
// choice as they do. KeyWatch.dll is the recording stand-in, g_voice a
// recording voice, and the voices come from a token category of our own.
#include "barPlacement.h"
#include "boxWatcher.h"
#include "dialogs/configDialog.h"
#include "globals.h"
#include "hookLibrary.h"
#include "mainWindow.h"
#include "programFolder.h"
#include "programTesting.h"
#include "resource.h"
#include "speech.h"
#include "suggestionBar.h"
#include "uiText.h"

#include "config/config.h"
#include "fakeTokenCategory.h"
#include "recordingVoice.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Every byte of the four colours differs, so a slider or radio that reached the wrong colour or
// channel shows up in the checks. A COLORREF keeps red in its low byte, so textColour is red 0x33
// (51), green 0x22 (34) and blue 0x11 (17), the values the opening test reads off the sliders and
// edits.
constexpr COLORREF textColour = 0x112233;
constexpr COLORREF backgroundColour = 0x445566;
constexpr COLORREF textFocusColour = 0x778899;
constexpr COLORREF backgroundFocusColour = 0xAABBCC;

// Filled once by the environment right after the bar opens with a stored opacity of 0. The
// BarOpacity test expects 127 here, and the dialog tests compare against it to show that only OK
// changes the bar's alpha.
BYTE barAlphaAtStart = 0;

// Reads back the alpha the main window holds as a layered window, the value that setBarOpacity and
// the dialog's OK are expected to set.
BYTE barAlpha()
{
    BYTE alpha = 0;
    DWORD flags = 0;
    GetLayeredWindowAttributes(g_mainWindow, nullptr, &alpha, &flags);
    return alpha;
}

// A fresh defaulted Config replaces the global one whole, so nothing a test stored survives into
// the next. The dialog position keys get fixed values so each dialog is given the same stored
// place.
void useDefaults()
{
    Config defaults;
    defaults.setDefaults();
    g_config = std::move(defaults);
    g_config.setUnsigned(L"config.dialog.pos.x", 100);
    g_config.setUnsigned(L"config.dialog.pos.y", 100);
}

// The program's start-up steps the dialogs need; a stored opacity of 0, as a
// file that lacks the key gives.
class DialogEnvironment : public ::testing::Environment
{
public:
    // The steps run in order: common control classes before any dialog whose template holds
    // trackbars or lists, COM before voice tokens are enumerated, the instance handle and working
    // directory before the hook library is linked, and the defaults with opacity 0 before the bar
    // window opens. That last order makes the alpha recorded at the end the one a stored 0 yields.
    void SetUp() override
    {
        // ICC_BAR_CLASSES registers the trackbar class the sliders use; without it the dialog
        // templates holding trackbars could not be created.
        INITCOMMONCONTROLSEX controls { sizeof(INITCOMMONCONTROLSEX),
            ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES };
        InitCommonControlsEx(&controls);
        ASSERT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
        g_hInstance = GetModuleHandleW(nullptr);
        setWorkingDirectory();
        ASSERT_TRUE(linkHookLibrary()) << "the recording KeyWatch.dll next to the test program";
        useDefaults();
        g_config.setUnsigned(L"config.dialog.opacity", 0);
        ASSERT_TRUE(openBarWindow());
        barAlphaAtStart = barAlpha();
    }
};

::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new DialogEnvironment);

// The buffer is zeroed, so a missing control or a failed read gives an empty string; text past 511
// characters is cut.
std::wstring controlText(HWND dialog, int control)
{
    wchar_t text[512] = {};
    GetDlgItemTextW(dialog, control, text, 512);
    return text;
}

// An indeterminate state also counts as unchecked.
bool isChecked(HWND dialog, int control)
{
    return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

// BM_CLICK is sent, not posted: the button toggles as a user's click would, and its BN_CLICKED
// reaches the dialog before this returns, so the caller can check the result at once.
void click(HWND dialog, int control)
{
    SendDlgItemMessageW(dialog, control, BM_CLICK, 0, 0);
}

// A key pressed and released on a trackbar, which moves it and reports to the dialog.
void press(HWND dialog, int trackbar, WPARAM key)
{
    // Home and End move the trackbar to its minimum and maximum. The key-down makes it notify its
    // parent with a scroll message, and the key-up ends the tracking, as a user's keystroke would.
    SendDlgItemMessageW(dialog, trackbar, WM_KEYDOWN, key, 0);
    SendDlgItemMessageW(dialog, trackbar, WM_KEYUP, key, 0);
}

int position(HWND dialog, int trackbar)
{
    // The LRESULT is narrowed to int; ranges with negative ends, like the voice rate's -10, come
    // back negative.
    return static_cast<int>(SendDlgItemMessageW(dialog, trackbar, TBM_GETPOS, 0, 0));
}

// Typed into an edit; the characters an ES_NUMBER box refuses never get in.
void type(HWND dialog, int edit, const std::wstring& text)
{
    // The box is cleared first so the text replaces what was there. Unlike SetDlgItemTextW, each
    // WM_CHAR passes the edit's own checks, so non-digits and characters past the edit's limit are
    // dropped.
    SetDlgItemTextW(dialog, edit, L"");
    for (wchar_t unit : text)
        SendDlgItemMessageW(dialog, edit, WM_CHAR, unit, 0);
}

// The entry of that text picked in a drop-down list, reported as the box reports it.
bool choose(HWND dialog, int box, const std::wstring& entry)
{
    // CB_FINDSTRINGEXACT with a start of -1 searches the whole list from the top and ignores case.
    // CB_SETCURSEL sends no notification, so the CBN_SELCHANGE a user's pick would send is sent
    // here by hand. When no entry matches, it returns false and changes nothing.
    const LRESULT index = SendDlgItemMessageW(
        dialog, box, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(entry.c_str()));
    if (index == CB_ERR)
        return false;
    SendDlgItemMessageW(dialog, box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(box, CBN_SELCHANGE),
        reinterpret_cast<LPARAM>(GetDlgItem(dialog, box)));
    return true;
}

std::wstring selectedEntry(HWND dialog, int box)
{
    // The marker "(none)" stands for no selection, and the tests compare against it.
    const LRESULT index = SendDlgItemMessageW(dialog, box, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return L"(none)";
    wchar_t text[256] = {};
    SendDlgItemMessageW(
        dialog, box, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
}

std::vector<std::wstring> entries(HWND dialog, int box)
{
    std::vector<std::wstring> all;
    // A count of CB_ERR (-1) leaves the loop unrun and the list empty.
    const LRESULT count = SendDlgItemMessageW(dialog, box, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[256] = {};
        SendDlgItemMessageW(
            dialog, box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        all.push_back(text);
    }
    return all;
}

// If the window answers WM_GETFONT with no font, GetObjectW fails and the zero-initialised LOGFONT
// comes back, with an empty face name and a weight of 0.
LOGFONTW fontOf(HWND window)
{
    LOGFONTW font {};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

// The colour the preview button shows right of its label, where only the background is.
COLORREF previewBackground(HWND dialog)
{
    // GetPixel reads what has been painted, so callers pump messages first to let the preview
    // repaint after a change. The point sits five pixels in from the right edge, at half height.
    HWND preview = GetDlgItem(dialog, IDC_PREVIEW);
    RECT area {};
    GetClientRect(preview, &area);
    HDC dc = GetDC(preview);
    const COLORREF colour = GetPixel(dc, area.right - 5, area.bottom / 2);
    ReleaseDC(preview, dc);
    return colour;
}

// Enumeration callback: it sets the flag behind found for a child with that ID and returns TRUE so
// the walk goes on over every descendant, nested ones included.
BOOL CALLBACK noteInsertionPromptId(HWND child, LPARAM found)
{
    if (GetDlgCtrlID(child) == IDC_INSERT_WORD)
        *reinterpret_cast<bool*>(found) = true;
    return TRUE;
}

// False when no descendant of the dialog carries the ID.
bool holdsInsertionPromptId(HWND dialog)
{
    bool found = false;
    EnumChildWindows(dialog, noteInsertionPromptId, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The face is one the font box does not list, so the opening test expects no selected face. With
// bold on and italic off, one click on each checkbox flips both.
BarStyle testStyle()
{
    BarStyle style;
    style.fontFace = L"Police absente";
    style.bold = true;
    style.italic = false;
    style.textColor = textColour;
    style.backgroundColor = backgroundColour;
    style.textFocusColor = textFocusColour;
    style.backgroundFocusColor = backgroundFocusColour;
    return style;
}

// BarStyle is compared one field at a time over the seven fields testStyle sets.
bool sameStyle(const BarStyle& a, const BarStyle& b)
{
    return a.fontFace == b.fontFace && a.bold == b.bold && a.italic == b.italic && a.textColor == b.textColor
        && a.backgroundColor == b.backgroundColor && a.textFocusColor == b.textFocusColor
        && a.backgroundFocusColor == b.backgroundFocusColor;
}

// Cancel goes to the speech settings first. A configuration dialog cancelled while they are open
// is only hidden until they close, so this order lets both end.
void closeOpenDialogs()
{
    if (g_speechDialog)
        SendMessageW(g_speechDialog, WM_COMMAND, IDCANCEL, 0);
    if (g_configDialog)
        SendMessageW(g_configDialog, WM_COMMAND, IDCANCEL, 0);
}

// Fixture: opens the configuration dialog on settings that differ from the defaults and from one
// another, so each control shows which setting it read.
class ConfigDialog : public ::testing::Test
{
protected:
    // The stored button count (6) differs from the bar's maximum (10), so a test can tell which
    // one the slider shows. forgetCalls clears the hook library's record just before opening, so
    // the first recorded call is the dialog's own.
    void SetUp() override
    {
        useDefaults();
        g_config.setUnsigned(L"config.splash.nbletters", 2);
        g_config.setUnsigned(L"config.splash.time", 1500);
        g_config.setUnsigned(L"config.boutons.max", 6);
        g_config.setUnsigned(L"config.dialog.opacity", 200);
        g_config.setBool(L"config.select.function", true);
        g_config.setBool(L"config.select.clic", false);
        g_config.setBool(L"config.select.arrows", true);
        g_config.setBool(L"config.position.fix", true);
        g_bar.setStyle(testStyle());
        g_bar.setMaxButtons(10);
        forgetCalls();
        dialog = open();
        ASSERT_NE(dialog, nullptr);
    }
    // Pumping after the closes lets posted commands and window teardown finish before the next
    // test starts.
    void TearDown() override
    {
        closeOpenDialogs();
        pumpMessages(20);
    }
    // Returns the global handle, null if the dialog did not open; calling openConfigDialog while a
    // dialog is already open keeps that same window.
    static HWND open()
    {
        openConfigDialog();
        return g_configDialog;
    }
    HWND dialog = nullptr;
};

// find returning 0 means EnableCharHook(0) is the first call recorded since the dialog began to
// open. The colour sliders show textColour because the normal-state and text radios start checked.
// The preview holds one word with focus -1, meaning no button is focused.
TEST_F(ConfigDialog, OpeningFillsEveryControlFromTheBarAndTheSettings)
{
    EXPECT_EQ(recordedCalls().find(L"EnableCharHook(0) "), 0u) << "character reports stop first";
    EXPECT_EQ(g_bar.getCount(), 0u) << "the typed word ended";
    EXPECT_FALSE(IsWindowVisible(g_mainWindow));

    wchar_t caption[128] = {};
    GetWindowTextW(dialog, caption, 128);
    EXPECT_EQ(caption, uiText("TITLE_CONFIG"));
    EXPECT_EQ(controlText(dialog, IDC_GROUP_COLORS), uiText("CONFIG_COLORS"));
    EXPECT_EQ(controlText(dialog, IDC_STATIC_SUPPORT_MAIL), uiText("CONFIG_SUPPORT_MAIL"));
    EXPECT_EQ(controlText(dialog, IDCANCEL), uiText("CANCEL"));
    EXPECT_EQ(controlText(dialog, IDOK), L"OK");

    EXPECT_EQ(controlText(dialog, IDC_EDIT_NBLETTERS), L"2");
    EXPECT_EQ(controlText(dialog, IDC_EDIT_HIDE_DELAY), L"1") << "1500 ms in whole seconds";
    EXPECT_EQ(position(dialog, IDC_SLIDER_NBWORDS), 6);
    EXPECT_EQ(controlText(dialog, IDC_EDIT_NBWORDS), L"6");
    EXPECT_EQ(position(dialog, IDC_SLIDER_OPACITY), 200);
    EXPECT_TRUE(isChecked(dialog, IDC_CHECK_SELECT_FUNCTION));
    EXPECT_FALSE(isChecked(dialog, IDC_CHECK_SELECT_CLIC));
    EXPECT_TRUE(isChecked(dialog, IDC_CHECK_SELECT_ARROWS));
    EXPECT_TRUE(isChecked(dialog, IDC_RADIO_POSITION_FIX));
    EXPECT_FALSE(isChecked(dialog, IDC_RADIO_POSITION_FOLLOW));

    EXPECT_TRUE(isChecked(dialog, IDC_CHECK_BOLD));
    EXPECT_FALSE(isChecked(dialog, IDC_CHECK_ITALIC));
    EXPECT_EQ(selectedEntry(dialog, IDC_COMBO_POLICE), L"(none)") << "the bar's face is not installed";
    EXPECT_TRUE(isChecked(dialog, IDC_RADIO_STATE_NORMAL));
    EXPECT_TRUE(isChecked(dialog, IDC_RADIO_COLOR_TEXT));
    EXPECT_EQ(position(dialog, IDC_SLIDER_RED), 0x33);
    EXPECT_EQ(position(dialog, IDC_SLIDER_GREEN), 0x22);
    EXPECT_EQ(position(dialog, IDC_SLIDER_BLUE), 0x11);
    EXPECT_EQ(controlText(dialog, IDC_EDIT_RED), L"51");
    EXPECT_EQ(controlText(dialog, IDC_EDIT_GREEN), L"34");
    EXPECT_EQ(controlText(dialog, IDC_EDIT_BLUE), L"17");

    EXPECT_TRUE(sameStyle(previewBar().getStyle(), g_bar.getStyle()));
    EXPECT_EQ(previewBar().getFocus(), -1);
    EXPECT_EQ(previewBar().getCount(), 1u);
    EXPECT_EQ(previewBar().wordAt(0, L""), L"Exemple");
}

// The last listed face is one the box offers. After the bar takes it, a reopened dialog selects it
// and lists the same faces in the same order.
TEST_F(ConfigDialog, TheFontBoxShowsTheBarsFaceWhenItIsInstalled)
{
    const std::vector<std::wstring> faces = entries(dialog, IDC_COMBO_POLICE);
    ASSERT_FALSE(faces.empty());
    closeOpenDialogs();
    g_bar.setFontFace(faces.back());
    dialog = open();
    EXPECT_EQ(selectedEntry(dialog, IDC_COMBO_POLICE), faces.back());
    EXPECT_EQ(entries(dialog, IDC_COMBO_POLICE), faces);
}

// Dialog windows have the class "#32770". Counting the top-level ones with the configuration title
// shows that the second openConfigDialog made no new window.
TEST_F(ConfigDialog, TheTrayCommandOpensOneDialogOnly)
{
    openConfigDialog();
    EXPECT_EQ(g_configDialog, dialog);
    int shown = 0;
    for (HWND window = FindWindowW(L"#32770", uiText("TITLE_CONFIG").c_str()); window;
         window = FindWindowExW(nullptr, window, L"#32770", uiText("TITLE_CONFIG").c_str()))
        ++shown;
    EXPECT_EQ(shown, 1);
}

// Each case checks a state radio and a colour radio. shown is the colour whose channels the
// sliders must then show, and focus is the preview's focused button: 0 in the focus state, -1 in
// the normal one. For focus and background, 0xAABBCC puts the red slider at 0xCC (204) and the
// green edit at 187.
TEST_F(ConfigDialog, RadiosShowTheSelectedColourWithoutChangingIt)
{
    struct Case
    {
        int state;
        int colour;
        COLORREF shown;
        int focus;
    };
    const Case cases[] = {
        { IDC_RADIO_STATE_FOCUS, IDC_RADIO_COLOR_TEXT, textFocusColour, 0 },
        { IDC_RADIO_STATE_FOCUS, IDC_RADIO_COLOR_BACKGROUND, backgroundFocusColour, 0 },
        { IDC_RADIO_STATE_NORMAL, IDC_RADIO_COLOR_BACKGROUND, backgroundColour, -1 },
        { IDC_RADIO_STATE_NORMAL, IDC_RADIO_COLOR_TEXT, textColour, -1 },
    };
    // Each case changes one radio from the case before, and the last one comes back to normal and
    // text, the state at opening.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radios " << c.state << " and " << c.colour);
        click(dialog, c.state);
        click(dialog, c.colour);
        EXPECT_TRUE(isChecked(dialog, c.state));
        EXPECT_TRUE(isChecked(dialog, c.colour));
        EXPECT_EQ(position(dialog, IDC_SLIDER_RED), GetRValue(c.shown));
        EXPECT_EQ(position(dialog, IDC_SLIDER_GREEN), GetGValue(c.shown));
        EXPECT_EQ(position(dialog, IDC_SLIDER_BLUE), GetBValue(c.shown));
        EXPECT_EQ(controlText(dialog, IDC_EDIT_GREEN), std::to_wstring(GetGValue(c.shown)));
        EXPECT_EQ(previewBar().getFocus(), c.focus);
        EXPECT_TRUE(sameStyle(previewBar().getStyle(), testStyle())) << "no colour changed";
    }
}

// pumpMessages lets the preview repaint before its pixel is read.
TEST_F(ConfigDialog, ThePreviewShowsTheStateThatIsChecked)
{
    pumpMessages(100);
    EXPECT_EQ(previewBackground(dialog), backgroundColour);
    click(dialog, IDC_RADIO_STATE_FOCUS);
    pumpMessages(100);
    EXPECT_EQ(previewBackground(dialog), backgroundFocusColour);
    click(dialog, IDC_RADIO_STATE_NORMAL);
    pumpMessages(100);
    EXPECT_EQ(previewBackground(dialog), backgroundColour);
}

// changed points at the BarStyle field the checked radios should reach, so one loop covers all
// four colours.
TEST_F(ConfigDialog, AColourSliderChangesOnlyTheSelectedColourOfThePreview)
{
    struct Case
    {
        int state;
        int colour;
        COLORREF BarStyle::*changed;
    };
    const Case cases[] = {
        { IDC_RADIO_STATE_NORMAL, IDC_RADIO_COLOR_TEXT, &BarStyle::textColor },
        { IDC_RADIO_STATE_NORMAL, IDC_RADIO_COLOR_BACKGROUND, &BarStyle::backgroundColor },
        { IDC_RADIO_STATE_FOCUS, IDC_RADIO_COLOR_TEXT, &BarStyle::textFocusColor },
        { IDC_RADIO_STATE_FOCUS, IDC_RADIO_COLOR_BACKGROUND, &BarStyle::backgroundFocusColor },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radios " << c.state << " and " << c.colour);
        click(dialog, c.state);
        click(dialog, c.colour);
        // expected is read from the preview after the radio clicks, so the reds that earlier cases
        // set to 255 are already in it.
        BarStyle expected = previewBar().getStyle();
        // Only the low byte, red, is replaced: for textColour 0x112233 the expected value is
        // 0x1122FF.
        expected.*c.changed = (expected.*c.changed & 0xFFFF00) | 0xFF;
        press(dialog, IDC_SLIDER_RED, VK_END);
        EXPECT_EQ(controlText(dialog, IDC_EDIT_RED), L"255");
        EXPECT_TRUE(sameStyle(previewBar().getStyle(), expected));
        EXPECT_EQ(previewBar().getStyle().*c.changed, expected.*c.changed);
    }
    EXPECT_TRUE(sameStyle(g_bar.getStyle(), testStyle())) << "the bar changes only on OK";

    // The other sliders rewrite the selected colour with its own value.
    const BarStyle before = previewBar().getStyle();
    // Home takes the button-count slider to its minimum of 3 and the opacity slider to its own
    // minimum. Neither may alter the preview's colours, nor the bar's alpha before OK.
    press(dialog, IDC_SLIDER_NBWORDS, VK_HOME);
    press(dialog, IDC_SLIDER_OPACITY, VK_HOME);
    EXPECT_EQ(controlText(dialog, IDC_EDIT_NBWORDS), L"3");
    EXPECT_TRUE(sameStyle(previewBar().getStyle(), before));
    EXPECT_EQ(barAlpha(), barAlphaAtStart) << "the opacity changes only on OK";
}

// Bold starts checked, so the first click turns it off. The preview's own font must follow at
// once, first at weight FW_NORMAL and then italic.
TEST_F(ConfigDialog, BoldItalicAndAFaceRefitThePreviewsFont)
{
    HWND preview = GetDlgItem(dialog, IDC_PREVIEW);
    click(dialog, IDC_CHECK_BOLD);
    EXPECT_FALSE(previewBar().isBold());
    EXPECT_EQ(fontOf(preview).lfWeight, FW_NORMAL);
    click(dialog, IDC_CHECK_ITALIC);
    EXPECT_TRUE(previewBar().isItalic());
    EXPECT_TRUE(fontOf(preview).lfItalic);

    const std::vector<std::wstring> faces = entries(dialog, IDC_COMBO_POLICE);
    ASSERT_GE(faces.size(), 2u);
    const std::wstring other = faces[0];
    ASSERT_TRUE(choose(dialog, IDC_COMBO_POLICE, other));
    EXPECT_EQ(previewBar().getFontFace(), other);
    EXPECT_EQ(std::wstring(fontOf(preview).lfFaceName), other);
    // The bar keeps the test style, since font choices reach only the preview.
    EXPECT_TRUE(sameStyle(g_bar.getStyle(), testStyle()));
}

// Unchecking function and arrows, with click already off, leaves no selection mode. The other
// edits show that nothing is applied when OK is refused.
TEST_F(ConfigDialog, OkWithoutASelectionModeShowsTheBoxAndAppliesNothing)
{
    click(dialog, IDC_CHECK_SELECT_FUNCTION);
    click(dialog, IDC_CHECK_SELECT_ARROWS);
    type(dialog, IDC_EDIT_NBLETTERS, L"9");
    press(dialog, IDC_SLIDER_RED, VK_END);
    forgetCalls();
    std::vector<SeenBox> boxes;
    {
        // The watcher, scoped around the OK click, gathers the boxes shown under that title, and
        // they are read before it is destroyed.
        BoxWatcher watcher(uiText("ERROR_NO_SELECT_TITLE"));
        click(dialog, IDOK);
        boxes = watcher.boxes();
    }

    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].body,
        uiText("ERROR_NO_SELECT_1") + L"\n" + uiText("ERROR_NO_SELECT_2") + L"\n"
            + uiText("ERROR_NO_SELECT_3"));
    EXPECT_EQ(g_configDialog, dialog);
    EXPECT_TRUE(IsWindowVisible(dialog));
    // An empty record means OK reached none of the hook library's calls.
    EXPECT_EQ(recordedCalls(), L"");
    EXPECT_EQ(g_config.getUnsigned(L"config.splash.nbletters"), 2u);
    EXPECT_TRUE(g_config.getBool(L"config.select.function"));
    EXPECT_TRUE(sameStyle(g_bar.getStyle(), testStyle()));
}

// Worked numbers: with the background radio checked, Home zeroes the green byte of 0x445566,
// giving 0x440066. "3x" is read as 3 seconds and stored as 3000 ms. End puts the button count at
// its maximum of 10, and Home puts the opacity at 127.
TEST_F(ConfigDialog, OkAppliesTheStyleTheNumbersAndTheSelectionModes)
{
    click(dialog, IDC_RADIO_COLOR_BACKGROUND);
    press(dialog, IDC_SLIDER_GREEN, VK_HOME);
    click(dialog, IDC_CHECK_BOLD);
    type(dialog, IDC_EDIT_NBLETTERS, L"7");
    type(dialog, IDC_EDIT_HIDE_DELAY, L"3x");
    press(dialog, IDC_SLIDER_NBWORDS, VK_END);
    press(dialog, IDC_SLIDER_OPACITY, VK_HOME);
    click(dialog, IDC_CHECK_SELECT_FUNCTION);
    click(dialog, IDC_CHECK_SELECT_CLIC);
    const BarStyle chosen = previewBar().getStyle();
    forgetCalls();
    click(dialog, IDOK);

    // OK sends the arrow mode, then the function mode, to the library and turns character reports
    // back on last; the click mode makes no library call here.
    EXPECT_EQ(recordedCalls(), L"EnableSelectByArrows(1) EnableSelectByFunction(0) EnableCharHook(1) ");
    EXPECT_EQ(g_configDialog, nullptr);
    EXPECT_FALSE(IsWindow(dialog)) << "an ended dialog leaves no window behind";
    EXPECT_TRUE(sameStyle(g_bar.getStyle(), chosen));
    EXPECT_EQ(g_bar.getBackgroundColor(), 0x440066u);
    EXPECT_FALSE(g_bar.isBold());
    EXPECT_EQ(g_config.getUnsigned(L"config.splash.nbletters"), 7u);
    EXPECT_EQ(g_config.getUnsigned(L"config.splash.time"), 3000u);
    EXPECT_EQ(g_config.getUnsigned(L"config.boutons.max"), 10u);
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.opacity"), 127u);
    EXPECT_EQ(barAlpha(), 127);
    EXPECT_FALSE(g_config.getBool(L"config.select.function"));
    EXPECT_TRUE(g_config.getBool(L"config.select.clic"));
    EXPECT_TRUE(g_config.getBool(L"config.select.arrows"));
    // The style reaches the settings only when the program quits.
    EXPECT_EQ(g_config.getUnsigned(L"config.dialog.background.color"), 0xFFFFFFu);
}

// Both ways of closing run in turn. The first uses the fixture's dialog, and the second opens a
// new one because the first closing ended it.
TEST_F(ConfigDialog, CancelAndTheCloseBoxOnlyTurnCharacterReportsBackOn)
{
    const std::vector<UINT> closings = { IDCANCEL, SC_CLOSE };
    for (UINT closing : closings) {
        SCOPED_TRACE(closing == IDCANCEL ? "Cancel" : "close box");
        if (!g_configDialog)
            dialog = open();
        ASSERT_NE(dialog, nullptr);
        // The fixed position is set again each turn because the radio click stores the follow mode
        // at once, so each turn starts from fixed.
        g_config.setBool(L"config.position.fix", true);
        press(dialog, IDC_SLIDER_RED, VK_END);
        click(dialog, IDC_CHECK_ITALIC);
        type(dialog, IDC_EDIT_NBLETTERS, L"8");
        press(dialog, IDC_SLIDER_NBWORDS, VK_HOME);
        click(dialog, IDC_CHECK_SELECT_CLIC);
        click(dialog, IDC_RADIO_POSITION_FOLLOW);
        EXPECT_FALSE(g_config.getBool(L"config.position.fix")) << "the position mode is stored at its click";
        forgetCalls();
        // SC_CLOSE sent through WM_SYSCOMMAND stands for the title bar's close box.
        if (closing == IDCANCEL)
            click(dialog, IDCANCEL);
        else
            SendMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
        pumpMessages(50); // the close box's Cancel comes as a posted command

        EXPECT_EQ(recordedCalls(), L"EnableCharHook(1) ");
        EXPECT_EQ(g_configDialog, nullptr);
        EXPECT_FALSE(IsWindow(dialog));
        EXPECT_TRUE(sameStyle(g_bar.getStyle(), testStyle()));
        EXPECT_EQ(g_config.getUnsigned(L"config.splash.nbletters"), 2u);
        EXPECT_EQ(g_config.getUnsigned(L"config.boutons.max"), 6u);
        EXPECT_FALSE(g_config.getBool(L"config.select.clic"));
        EXPECT_FALSE(g_config.getBool(L"config.position.fix")) << "Cancel does not undo the position mode";
        EXPECT_EQ(barAlpha(), barAlphaAtStart);
    }
}

// Each case pastes into both boxes and presses OK, which ends the dialog, so the next turn opens a
// new one. A null pair presses OK on the boxes as opened.
TEST_F(ConfigDialog, NumbersAreReadUpToTheFirstOtherCharacterAndHeldToWhatTheSettingHolds)
{
    struct Case
    {
        const wchar_t* letters;
        const wchar_t* seconds;
        std::uint32_t storedLetters;
        std::uint32_t storedMs;
    };
    // Digits are read after leading blanks and up to the first other character, and a sign counts
    // as other, giving 0. Values past 4294967295 are held there. Seconds become milliseconds under
    // the same ceiling: 4294967 s gives 4294967000 ms, while 4294968 s would need 4294968000 and
    // is held at 4294967295.
    const Case cases[] = {
        { nullptr, nullptr, 2, 1000 }, // as opened: 1500 ms showed 1 second
        { L"", L"", 0, 0 },
        { L"12abc", L"4 s", 12, 4000 },
        { L"  5", L"\t6", 5, 6000 },
        { L"-5", L"x9", 0, 0 },
        { L"4294967295", L"4294967", 4294967295u, 4294967000u },
        { L"4294967296", L"4294968", 4294967295u, 4294967295u },
        { L"9999999999", L"9999999999", 4294967295u, 4294967295u },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "letters box " << (c.letters ? c.letters : L"(as opened)"));
        if (!g_configDialog)
            dialog = open();
        ASSERT_NE(dialog, nullptr);
        // Pasted, so the digits-only style lets every character in.
        if (c.letters) {
            SetDlgItemTextW(dialog, IDC_EDIT_NBLETTERS, c.letters);
            SetDlgItemTextW(dialog, IDC_EDIT_HIDE_DELAY, c.seconds);
        }
        click(dialog, IDOK);
        EXPECT_EQ(g_config.getUnsigned(L"config.splash.nbletters"), c.storedLetters);
        EXPECT_EQ(g_config.getUnsigned(L"config.splash.time"), c.storedMs);
    }
    // The last dialog opens after the loop. Typing goes through WM_CHAR, so the edit's limit stops
    // the text at ten characters.
    dialog = open();
    type(dialog, IDC_EDIT_NBLETTERS, L"12345678901234");
    EXPECT_EQ(controlText(dialog, IDC_EDIT_NBLETTERS), L"1234567890") << "ten digits at most";
}

// Each case stores its values before a dialog opens. The sliders are held to their ranges, 3 to 10
// buttons and 127 to 255 opacity, while the button edit shows the stored number. OK stores the
// slider positions, not the edit's text.
TEST_F(ConfigDialog, StoredNumbersOutsideTheSlidersRangesAreHeldToTheirEnds)
{
    struct Case
    {
        std::uint32_t buttons;
        std::uint32_t opacity;
        int buttonsSlider;
        const wchar_t* buttonsShown;
        int opacitySlider;
    };
    const Case cases[] = {
        { 0, 0, 3, L"0", 127 }, // a file that lacks both keys
        { 12, 300, 10, L"12", 255 },
    };
    // The new values are stored while no dialog is open, and the dialog opened after them reads
    // them.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttons << " buttons, opacity " << c.opacity);
        closeOpenDialogs();
        g_config.setUnsigned(L"config.boutons.max", c.buttons);
        g_config.setUnsigned(L"config.dialog.opacity", c.opacity);
        dialog = open();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(position(dialog, IDC_SLIDER_NBWORDS), c.buttonsSlider);
        EXPECT_EQ(controlText(dialog, IDC_EDIT_NBWORDS), c.buttonsShown);
        EXPECT_EQ(position(dialog, IDC_SLIDER_OPACITY), c.opacitySlider);
        click(dialog, IDOK);
        EXPECT_EQ(g_config.getUnsigned(L"config.boutons.max"), static_cast<std::uint32_t>(c.buttonsSlider));
        EXPECT_EQ(
            g_config.getUnsigned(L"config.dialog.opacity"), static_cast<std::uint32_t>(c.opacitySlider));
        EXPECT_EQ(barAlpha(), c.opacitySlider);
    }
}

// Runs without the fixture, so no dialog is open. setBarOpacity holds any stored value to the
// range 127 to 255, and the last line puts the starting alpha back so the dialog tests can still
// compare against it.
TEST(BarOpacity, IsHeldBetween127And255AtStartAndAfter)
{
    EXPECT_EQ(barAlphaAtStart, 127) << "a stored opacity of 0 at start";
    const std::pair<std::uint32_t, BYTE> cases[] = { { 0, 127 }, { 126, 127 }, { 127, 127 }, { 200, 200 },
        { 255, 255 }, { 256, 255 }, { 4294967295u, 255 } };
    for (const auto& [stored, alpha] : cases) {
        setBarOpacity(stored);
        EXPECT_EQ(barAlpha(), alpha) << "stored " << stored;
    }
    setBarOpacity(barAlphaAtStart);
}

TEST_F(ConfigDialog, FewerButtonsThanTheBarShowsTakeTheOthersOffAtOnce)
{
    // Eight labelled buttons are shown by placeBar(true), so the bar is taller than three buttons
    // need.
    for (int i = 0; i < 8; ++i)
        g_bar.setLabel(i, L"bonjour");
    g_bar.setCount(8);
    placeBar(true);
    ASSERT_TRUE(IsWindowVisible(GetDlgItem(g_mainWindow, IDC_BUTTON_F8)));
    RECT before {};
    GetWindowRect(g_mainWindow, &before);

    // Home takes the button count to 3. OK must then cut the bar's count and hide buttons F4 to F8
    // at once, leaving a shorter window.
    press(dialog, IDC_SLIDER_NBWORDS, VK_HOME);
    click(dialog, IDOK);
    EXPECT_EQ(g_bar.getCount(), 3u);
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(g_mainWindow, IDC_BUTTON_F3)));
    // The loop relies on the button IDs running consecutively, so id - IDC_BUTTON_F1 + 1 is the
    // button's number, 4 to 8.
    for (int id = IDC_BUTTON_F4; id <= IDC_BUTTON_F8; ++id)
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(g_mainWindow, id))) << "button " << id - IDC_BUTTON_F1 + 1;
    RECT after {};
    GetWindowRect(g_mainWindow, &after);
    EXPECT_LT(after.bottom - after.top, before.bottom - before.top);
    // The bar is emptied again so later tests start with no words shown.
    g_bar.setCount(0);
    placeBar(false);
}

// The preview copies the bar's style only: were it a copy of the whole bar, its
// refitting and releasing would delete the fonts on the bar's own buttons.
TEST_F(ConfigDialog, TheBarsButtonFontsOutliveThePreviewsFonts)
{
    // The fixture's dialog is closed first, so the bar's buttons get their fonts before a new
    // preview copies the style.
    closeOpenDialogs();
    for (int i = 0; i < 3; ++i)
        g_bar.setLabel(i, L"bonjour");
    g_bar.setCount(3);
    g_bar.layoutButtons();
    std::vector<HFONT> barFonts;
    for (int id = IDC_BUTTON_F1; id <= IDC_BUTTON_F3; ++id)
        barFonts.push_back(reinterpret_cast<HFONT>(SendDlgItemMessageW(g_mainWindow, id, WM_GETFONT, 0, 0)));

    dialog = open();
    ASSERT_NE(dialog, nullptr);
    // Both clicks make the preview refit its font, the step that would reach the bar's fonts if
    // the whole bar were shared.
    click(dialog, IDC_CHECK_ITALIC);
    click(dialog, IDC_CHECK_BOLD);
    HFONT previewFont = reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, IDC_PREVIEW, WM_GETFONT, 0, 0));
    ASSERT_EQ(GetObjectType(previewFont), static_cast<DWORD>(OBJ_FONT));
    click(dialog, IDCANCEL);

    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(GetObjectType(previewFont), 0u) << "the preview's fonts are released when its dialog ends";
    for (HFONT font : barFonts)
        EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT))
            << "a font of the bar's buttons was deleted";
    g_bar.setCount(0);
}

// Both dialogs are searched; the speech settings open from the configuration dialog's button.
TEST_F(ConfigDialog, NoControlTakesTheIdByWhichTheLibraryKnowsTheInsertionPrompt)
{
    EXPECT_FALSE(holdsInsertionPromptId(dialog));
    click(dialog, IDC_BUTTON_SPEECH);
    ASSERT_NE(g_speechDialog, nullptr);
    EXPECT_FALSE(holdsInsertionPromptId(g_speechDialog));
}

// Speech settings opened from the configuration dialog, with a recording voice.
class SpeechDialog : public ConfigDialog
{
protected:
    // The fake category is registered and the recording voice installed before the base SetUp
    // opens the configuration dialog. The voice settings come after that SetUp because its
    // useDefaults replaces the whole configuration, and before openSpeech, which reads them.
    void SetUp() override
    {
        ASSERT_TRUE(platform.registerClass());
        voice = new RecordingVoice;
        g_voice = voice;
        g_speakingFlag.clear();
        ConfigDialog::SetUp();
        g_config.setString(L"config.voice.selected", L"Jean");
        g_config.setUnsigned(L"config.voice.volume", 70);
        g_config.setVoiceRate(-3);
        g_config.setBool(L"config.voice.activation.hover", true);
        g_config.setBool(L"config.voice.activation.insert", false);
    }
    // The dialogs are closed first. Speech is then released and awaited before g_voice and the
    // stream are dropped, the fixture's own reference to the voice is released, and the fake
    // category is revoked.
    void TearDown() override
    {
        ConfigDialog::TearDown();
        voice->releaseSpeech();
        EXPECT_TRUE(waitForSpeechToEnd());
        g_voice = nullptr;
        g_speechStream.Reset();
        voice->Release();
        platform.revoke();
    }
    // Null when the speech dialog did not open.
    HWND openSpeech()
    {
        click(dialog, IDC_BUTTON_SPEECH);
        return g_speechDialog;
    }
    // The calls on the voice from index `from` on.
    std::vector<VoiceCall> callsFrom(size_t from)
    {
        // from is held to the number of calls, so an index past the end gives an empty vector.
        std::vector<VoiceCall> all = voice->calls();
        return std::vector<VoiceCall>(
            all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end());
    }
    std::string lastSpoken()
    {
        // Waiting first lets a test's speech reach the voice before its calls are read. The last
        // speakStream call wins, and "(nothing)" stays if the voice was never asked to speak a
        // stream.
        EXPECT_TRUE(waitForSpeechToEnd());
        std::string text = "(nothing)";
        for (const VoiceCall& call : voice->calls())
            if (call.kind == VoiceCall::speakStream)
                text = call.bytes;
        return text;
    }
    // One voices key holds three tokens given as name and id pairs, in an order the dialog must
    // sort: its list shows Amélie, Jean, Zoé.
    FakeTokenCategoryClass platform { { { L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices",
        { { L"Zo\u00E9", L"voice-1" }, { L"Jean", L"voice-2" }, { L"Am\u00E9lie", L"voice-3" } } } } };
    RecordingVoice* voice = nullptr;
};

// Opening must apply the configured rate, then the volume, to the voice, which makes exactly two
// calls after the count taken first.
TEST_F(SpeechDialog, OpeningShowsTheConfiguredVoiceVolumeAndRateAndAppliesThem)
{
    const size_t before = voice->calls().size();
    HWND speech = openSpeech();
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(GetWindow(speech, GW_OWNER), dialog);
    EXPECT_TRUE(IsWindowVisible(speech));
    wchar_t caption[128] = {};
    GetWindowTextW(speech, caption, 128);
    EXPECT_EQ(caption, uiText("TITLE_SPEECH"));
    EXPECT_EQ(controlText(speech, IDCANCEL), uiText("CANCEL"));
    EXPECT_EQ(controlText(speech, IDC_CHECK_VOICE_HOVER), L"Au survol") << "the template's own text";

    EXPECT_EQ(entries(speech, IDC_COMBO_VOICE_SELECT),
        (std::vector<std::wstring> { L"Am\u00E9lie", L"Jean", L"Zo\u00E9" }));
    EXPECT_EQ(selectedEntry(speech, IDC_COMBO_VOICE_SELECT), L"Jean");
    EXPECT_EQ(g_selectedVoice, L"Jean");
    EXPECT_EQ(position(speech, IDC_SLIDER_VOICE_VOLUME), 70);
    EXPECT_EQ(position(speech, IDC_SLIDER_VOICE_RATE), -3);
    EXPECT_EQ(controlText(speech, IDC_EDIT_VOICE_VOLUME), L"70");
    EXPECT_EQ(controlText(speech, IDC_EDIT_VOICE_RATE), L"-3");
    EXPECT_TRUE(isChecked(speech, IDC_CHECK_VOICE_HOVER));
    EXPECT_FALSE(isChecked(speech, IDC_CHECK_VOICE_INSERT));
    wchar_t cue[256] = {};
    SendDlgItemMessageW(speech, IDC_EDIT_VOICE_TEST, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(cue), 256);
    EXPECT_EQ(cue, uiText("SPEECH_TEST_CUE"));

    const std::vector<VoiceCall> calls = callsFrom(before);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, VoiceCall::setRate);
    EXPECT_EQ(calls[0].value, -3);
    EXPECT_EQ(calls[1].kind, VoiceCall::setVolume);
    EXPECT_EQ(calls[1].value, 70);

    // A second click on the speech button keeps the dialog already open.
    click(dialog, IDC_BUTTON_SPEECH);
    EXPECT_EQ(g_speechDialog, speech) << "open at most once";
}

// Home gives a rate of -10, which reaches the voice as the call before last, while the setting
// keeps -3 until OK. OK stores the size 10 with a negative flag, leaves the untouched volume and
// voice as they were, and adds the insert checkbox.
TEST_F(SpeechDialog, TheRateAtItsLeftEndReachesTheVoiceAtOnceAndOkStoresIt)
{
    HWND speech = openSpeech();
    ASSERT_NE(speech, nullptr);
    press(speech, IDC_SLIDER_VOICE_RATE, VK_HOME);
    EXPECT_EQ(controlText(speech, IDC_EDIT_VOICE_RATE), L"-10");
    const std::vector<VoiceCall> calls = voice->calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].kind, VoiceCall::setRate);
    EXPECT_EQ(calls[calls.size() - 2].value, -10);
    EXPECT_EQ(g_config.getVoiceRate(), -3) << "stored only on OK";

    click(speech, IDC_CHECK_VOICE_INSERT);
    click(speech, IDOK);
    EXPECT_EQ(g_config.getUnsigned(L"config.voice.rate"), 10u);
    EXPECT_TRUE(g_config.getBool(L"config.voice.rate.negative"));
    EXPECT_EQ(g_config.getUnsigned(L"config.voice.volume"), 70u);
    EXPECT_EQ(g_config.getString(L"config.voice.selected"), L"Jean");
    EXPECT_TRUE(g_config.getBool(L"config.voice.activation.insert"));
    EXPECT_TRUE(g_config.getBool(L"config.voice.activation.hover"));
    EXPECT_EQ(g_speechDialog, nullptr);
    EXPECT_FALSE(IsWindow(speech));
    EXPECT_EQ(g_configDialog, dialog) << "the configuration dialog stays open";
}

// Picking Zoé sets the voice at once. Cancel makes exactly three calls, putting back the
// configured voice, rate and volume in that order, and stores none of the changes, not even the
// hover checkbox.
TEST_F(SpeechDialog, CancelPutsTheConfiguredVoiceRateAndVolumeBack)
{
    HWND speech = openSpeech();
    ASSERT_NE(speech, nullptr);
    ASSERT_TRUE(choose(speech, IDC_COMBO_VOICE_SELECT, L"Zo\u00E9"));
    EXPECT_EQ(g_selectedVoice, L"Zo\u00E9");
    EXPECT_EQ(voice->calls().back().token, L"Zo\u00E9");
    press(speech, IDC_SLIDER_VOICE_RATE, VK_END);
    press(speech, IDC_SLIDER_VOICE_VOLUME, VK_HOME);
    click(speech, IDC_CHECK_VOICE_HOVER);
    const size_t before = voice->calls().size();
    click(speech, IDCANCEL);

    const std::vector<VoiceCall> calls = callsFrom(before);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, VoiceCall::setVoice);
    EXPECT_EQ(calls[0].token, L"Jean");
    EXPECT_EQ(calls[1].kind, VoiceCall::setRate);
    EXPECT_EQ(calls[1].value, -3);
    EXPECT_EQ(calls[2].kind, VoiceCall::setVolume);
    EXPECT_EQ(calls[2].value, 70);
    EXPECT_EQ(g_config.getString(L"config.voice.selected"), L"Jean");
    EXPECT_EQ(g_config.getVoiceRate(), -3);
    EXPECT_EQ(g_config.getUnsigned(L"config.voice.volume"), 70u);
    EXPECT_TRUE(g_config.getBool(L"config.voice.activation.hover"));
    EXPECT_FALSE(IsWindow(speech));
}

// An empty box speaks the cue text, and a 300-character text is cut to 255. The voice receives
// UTF-8 bytes, as toUtf8 in the first case shows.
TEST_F(SpeechDialog, TheTestButtonSpeaksTheTextOrItsCue)
{
    HWND speech = openSpeech();
    ASSERT_NE(speech, nullptr);
    struct Case
    {
        std::wstring typed;
        std::string spoken;
    };
    const Case cases[] = {
        { L"", toUtf8(uiText("SPEECH_TEST_CUE")) },
        { L"Bonjour", "Bonjour" },
        { std::wstring(300, L'a'), std::string(255, 'a') },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed.size() << " characters typed");
        SetDlgItemTextW(speech, IDC_EDIT_VOICE_TEST, c.typed.c_str());
        click(speech, IDC_BUTTON_VOICE_TEST);
        EXPECT_EQ(lastSpoken(), c.spoken);
    }
}

// With g_voice null, the fixture's voice still records and must get no call at all. OK stores the
// picked voice and the insert checkbox, while the rate and volume keep their stored values.
TEST_F(SpeechDialog, WithoutAVoiceObjectTheSettingsOfTheVoiceStayAsTheyWere)
{
    g_voice = nullptr;
    HWND speech = openSpeech();
    ASSERT_NE(speech, nullptr);
    press(speech, IDC_SLIDER_VOICE_RATE, VK_HOME);
    EXPECT_EQ(controlText(speech, IDC_EDIT_VOICE_RATE), L"-10");
    ASSERT_TRUE(choose(speech, IDC_COMBO_VOICE_SELECT, L"Zo\u00E9"));
    click(speech, IDC_BUTTON_VOICE_TEST);
    click(speech, IDC_CHECK_VOICE_INSERT);
    click(speech, IDOK);
    EXPECT_TRUE(voice->calls().empty());
    EXPECT_EQ(g_config.getString(L"config.voice.selected"), L"Zo\u00E9");
    EXPECT_TRUE(g_config.getBool(L"config.voice.activation.insert"));
    EXPECT_EQ(g_config.getVoiceRate(), -3);
    EXPECT_EQ(g_config.getUnsigned(L"config.voice.volume"), 70u);
}

// Wine's voice object answers E_NOTIMPL to GetRate and GetVolume.
TEST_F(SpeechDialog, AVoiceThatCannotReportItsSettingsStoresTheTrackbars)
{
    // refuseReports makes the voice fail its reports, so OK stores the trackbars' ends: -10 for
    // the rate and 100 for the volume.
    voice->refuseReports();
    HWND speech = openSpeech();
    ASSERT_NE(speech, nullptr);
    press(speech, IDC_SLIDER_VOICE_RATE, VK_HOME);
    press(speech, IDC_SLIDER_VOICE_VOLUME, VK_END);
    click(speech, IDOK);
    EXPECT_EQ(g_config.getVoiceRate(), -10);
    EXPECT_EQ(g_config.getUnsigned(L"config.voice.volume"), 100u);
}

// No combo entry is selected for a name the category lacks, and Cancel's first call must carry the
// token "(none)". A second opening, ended by OK with no pick, keeps the stored name.
TEST_F(SpeechDialog, AConfiguredVoiceThatIsNotInstalledIsKeptUnlessOneIsPicked)
{
    g_config.setString(L"config.voice.selected", L"Inconnue");
    HWND speech = openSpeech();
    ASSERT_NE(speech, nullptr);
    EXPECT_EQ(selectedEntry(speech, IDC_COMBO_VOICE_SELECT), L"(none)");
    const size_t before = voice->calls().size();
    click(speech, IDCANCEL);
    ASSERT_FALSE(callsFrom(before).empty());
    EXPECT_EQ(callsFrom(before)[0].token, L"(none)") << "no installed voice bears the name";

    speech = openSpeech();
    click(speech, IDOK);
    EXPECT_EQ(g_config.getString(L"config.voice.selected"), L"Inconnue");
}

// Cancel on the configuration dialog clears its global and hides it, but keeps it while its speech
// settings live, and those go on working. A second configuration dialog opened meanwhile shares
// them. OK on the speech settings then ends them together with the first dialog.
TEST_F(SpeechDialog, SpeechSettingsOutliveTheConfigurationDialogThatOpenedThem)
{
    HWND speech = openSpeech();
    ASSERT_NE(speech, nullptr);
    click(dialog, IDCANCEL);
    EXPECT_EQ(g_configDialog, nullptr);
    EXPECT_FALSE(IsWindowVisible(dialog));
    ASSERT_TRUE(IsWindow(speech)) << "closing the configuration dialog kept its speech settings";
    EXPECT_TRUE(IsWindowVisible(speech));
    click(speech, IDC_BUTTON_VOICE_TEST);
    EXPECT_EQ(lastSpoken(), toUtf8(uiText("SPEECH_TEST_CUE")));

    // A new configuration dialog meanwhile: it opens no second speech dialog and ends at once.
    HWND second = open();
    ASSERT_NE(second, nullptr);
    click(second, IDC_BUTTON_SPEECH);
    EXPECT_EQ(g_speechDialog, speech);
    click(second, IDCANCEL);
    EXPECT_FALSE(IsWindow(second));
    EXPECT_TRUE(IsWindow(speech));

    click(speech, IDOK);
    EXPECT_FALSE(IsWindow(speech));
    EXPECT_FALSE(IsWindow(dialog)) << "the first configuration dialog went with its speech settings";
}

// Its test text is one of the program's edit boxes: the character reports
// stay off until it closes, after the configuration dialog that opened it.
TEST_F(SpeechDialog, CharacterReportsStayOffWhileTheSpeechSettingsStayOpen)
{
    // Cancelling the configuration dialog records nothing; only closing the speech settings turns
    // character reports back on.
    HWND speech = openSpeech();
    ASSERT_NE(speech, nullptr);
    forgetCalls();
    click(dialog, IDCANCEL);
    EXPECT_EQ(recordedCalls(), L"");
    click(speech, IDCANCEL);
    EXPECT_EQ(recordedCalls(), L"EnableCharHook(1) ");
}

} // namespace
