#include "dialogs/configDialog.h"

#include "barPlacement.h"
#include "charReports.h"
#include "dialogControls.h"
#include "dialogWindows.h"
#include "dialogs/speechDialog.h"
#include "globals.h"
#include "hookMessages.h"
#include "mainWindow.h"
#include "messageText.h"
#include "nameList.h"
#include "resource.h"
#include "uiText.h"

#include "config/config.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr wchar_t previewWord[] = L"Exemple";
constexpr int fewestButtons = 3;
constexpr int mostButtons = 10;
// A number box holds at most ten characters: as many digits as the largest setting.
constexpr int numberBoxLength = 10;
constexpr std::uint64_t largestSetting = UINT32_MAX;

void setSliderPosition(HWND dialog, int slider, LPARAM position)
{
    SendDlgItemMessageW(dialog, slider, TBM_SETPOS, TRUE, position);
}

void showNumber(HWND dialog, int control, std::uint32_t number)
{
    SetDlgItemTextW(dialog, control, std::to_wstring(number).c_str());
}

// The one of the preview's four colours that the radios select.
COLORREF BarStyle::*selectedColour(HWND dialog)
{
    const bool text = isChecked(dialog, IDC_RADIO_COLOR_TEXT);
    if (isChecked(dialog, IDC_RADIO_STATE_NORMAL))
        return text ? &BarStyle::textColor : &BarStyle::backgroundColor;
    return text ? &BarStyle::textFocusColor : &BarStyle::backgroundFocusColor;
}

void showColourValues(HWND dialog, COLORREF colour)
{
    showNumber(dialog, IDC_EDIT_RED, GetRValue(colour));
    showNumber(dialog, IDC_EDIT_GREEN, GetGValue(colour));
    showNumber(dialog, IDC_EDIT_BLUE, GetBValue(colour));
}

// Pressing and releasing the owner-drawn button makes it repaint at once.
void redrawPreview(HWND dialog)
{
    SendDlgItemMessageW(dialog, IDC_PREVIEW, BM_SETSTATE, TRUE, 0);
    SendDlgItemMessageW(dialog, IDC_PREVIEW, BM_SETSTATE, FALSE, 0);
}

// Leading blanks, then the digits up to the first other character; no digit
// gives 0. Ten digits, even times 1000, fit in 64 bits.
std::uint64_t readNumber(HWND dialog, int control)
{
    wchar_t text[numberBoxLength + 1] = {};
    GetDlgItemTextW(dialog, control, text, numberBoxLength + 1);
    const wchar_t* unit = text;
    while (*unit == L' ' || *unit == L'\t')
        ++unit;
    std::uint64_t number = 0;
    for (; *unit >= L'0' && *unit <= L'9'; ++unit)
        number = number * 10 + static_cast<std::uint64_t>(*unit - L'0');
    return number;
}

// Past what 32 bits hold, the largest value is stored rather than a wrapped one.
std::uint32_t heldTo32Bits(std::uint64_t number)
{
    return static_cast<std::uint32_t>(std::min(number, largestSetting));
}

void setTexts(HWND dialog)
{
    setControlTexts(dialog, uiText("TITLE_CONFIG"),
        {
            { IDC_GROUP_COLORS, uiText("CONFIG_COLORS") },
            { IDC_STATIC_STATE, uiText("CONFIG_COLORS_STATE") },
            { IDC_STATIC_COLOR, uiText("CONFIG_COLORS_COLOR") },
            { IDC_RADIO_STATE_NORMAL, uiText("CONFIG_COLORS_STATE_NORMAL") },
            { IDC_RADIO_STATE_FOCUS, uiText("CONFIG_COLORS_STATE_SELECT") },
            { IDC_RADIO_COLOR_TEXT, uiText("CONFIG_COLORS_COLOR_TEXT") },
            { IDC_RADIO_COLOR_BACKGROUND, uiText("CONFIG_COLORS_COLOR_BG") },
            { IDC_STATIC_RED, uiText("CONFIG_COLORS_RED") },
            { IDC_STATIC_GREEN, uiText("CONFIG_COLORS_GREEN") },
            { IDC_STATIC_BLUE, uiText("CONFIG_COLORS_BLUE") },
            { IDC_GROUP_OVERVIEW, uiText("CONFIG_OVERVIEW") },
            { IDC_GROUP_FONT, uiText("CONFIG_POLICE") },
            { IDC_CHECK_BOLD, uiText("CONFIG_POLICE_BOLD") },
            { IDC_CHECK_ITALIC, uiText("CONFIG_POLICE_ITALIC") },
            { IDC_GROUP_ACCESS, uiText("CONFIG_ACCESS") },
            { IDC_STATIC_NBLETTERS, uiText("CONFIG_ACCESS_NBLETTER") },
            { IDC_STATIC_HIDE_DELAY, uiText("CONFIG_ACCESS_TIME_TO_REDUCE") },
            { IDC_STATIC_NBWORDS, uiText("CONFIG_ACCESS_NBWORD") },
            { IDC_STATIC_OPACITY, uiText("CONFIG_ACCESS_TRANSPARENCY") },
            { IDC_STATIC_TRANSPARENT, uiText("CONFIG_ACCESS_TRANSPARENT") },
            { IDC_STATIC_OPAQUE, uiText("CONFIG_ACCESS_OPAC") },
            { IDC_BUTTON_SPEECH, uiText("CONFIG_ACCESS_SPEECH") },
            { IDC_GROUP_SELECT, uiText("CONFIG_SELECT") },
            { IDC_CHECK_SELECT_FUNCTION, uiText("CONFIG_SELECT_BY_FUNCTION") },
            { IDC_CHECK_SELECT_CLIC, uiText("CONFIG_SELECT_BY_CLIC") },
            { IDC_CHECK_SELECT_ARROWS, uiText("CONFIG_SELECT_BY_ARROWS") },
            { IDC_GROUP_SUPPORT, uiText("CONFIG_SUPPORT") },
            { IDC_GROUP_POSITION, uiText("CONFIG_POSITION") },
            { IDC_RADIO_POSITION_FIX, uiText("CONFIG_POSITION_FIX") },
            { IDC_RADIO_POSITION_FOLLOW, uiText("CONFIG_POSITION_FOLLOW_POINTER") },
            { IDC_STATIC_SUPPORT_HELP, uiText("CONFIG_SUPPORT_HELP") },
            { IDC_STATIC_SUPPORT_MAIL, uiText("CONFIG_SUPPORT_MAIL") },
            { IDCANCEL, uiText("CANCEL") },
        });
}

// The preview takes the bar's style alone: its fonts stay the bar's.
void bindPreview(HWND dialog, SuggestionBar& preview)
{
    preview.setWindow(dialog);
    preview.setFirstButtonId(IDC_PREVIEW);
    preview.setStyle(g_bar.getStyle());
    preview.setCount(1);
    preview.setLabel(0, previewWord);
    // The button still carries the dialog's font, which all its controls share.
    preview.applyFonts(false);
}

void setSliderRanges(HWND dialog)
{
    setSliderRange(dialog, IDC_SLIDER_RED, 0, 255);
    setSliderRange(dialog, IDC_SLIDER_GREEN, 0, 255);
    setSliderRange(dialog, IDC_SLIDER_BLUE, 0, 255);
    setSliderRange(dialog, IDC_SLIDER_NBWORDS, fewestButtons, mostButtons);
    setSliderRange(dialog, IDC_SLIDER_OPACITY, static_cast<int>(minimumBarOpacity), 255);
}

void fillFontFaces(HWND dialog, const SuggestionBar& preview)
{
    NameList faces;
    HDC dc = GetDC(dialog);
    EnumFontFamiliesW(dc, nullptr, fontEnumProc, reinterpret_cast<LPARAM>(&faces));
    ReleaseDC(dialog, dc);
    std::sort(faces.begin(), faces.end());
    HWND box = GetDlgItem(dialog, IDC_COMBO_POLICE);
    for (const std::wstring& face : faces)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    const std::wstring face = preview.getFontFace();
    const LRESULT found = SendMessageW(box, CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(face.c_str()));
    if (found != CB_ERR)
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

void showSettings(HWND dialog)
{
    SendDlgItemMessageW(dialog, IDC_EDIT_NBLETTERS, EM_LIMITTEXT, numberBoxLength, 0);
    SendDlgItemMessageW(dialog, IDC_EDIT_HIDE_DELAY, EM_LIMITTEXT, numberBoxLength, 0);
    showNumber(dialog, IDC_EDIT_NBLETTERS, g_config.getUnsigned(L"config.splash.nbletters"));
    showNumber(dialog, IDC_EDIT_HIDE_DELAY, g_config.getUnsigned(L"config.splash.time") / 1000);
    // The sliders hold an out-of-range number to their nearer end; the box shows it as stored.
    const std::uint32_t buttons = g_config.getUnsigned(L"config.boutons.max");
    setSliderPosition(dialog, IDC_SLIDER_NBWORDS, static_cast<LPARAM>(buttons));
    showNumber(dialog, IDC_EDIT_NBWORDS, buttons);
    setSliderPosition(
        dialog, IDC_SLIDER_OPACITY, static_cast<LPARAM>(g_config.getUnsigned(L"config.dialog.opacity")));
    check(dialog, IDC_CHECK_SELECT_ARROWS, g_config.getBool(L"config.select.arrows"));
    check(dialog, IDC_CHECK_SELECT_FUNCTION, g_config.getBool(L"config.select.function"));
    check(dialog, IDC_CHECK_SELECT_CLIC, g_config.getBool(L"config.select.clic"));
    const bool fixed = g_config.getBool(L"config.position.fix");
    check(dialog, IDC_RADIO_POSITION_FIX, fixed);
    check(dialog, IDC_RADIO_POSITION_FOLLOW, !fixed);
}

INT_PTR onInitDialog(HWND dialog, SuggestionBar& preview)
{
    suspendCharReports();
    SendMessageW(g_mainWindow, MAIN_PM_AFFICHERRECHERCHE, RESETWORD, 0);
    setTexts(dialog);
    bindPreview(dialog, preview);
    setSliderRanges(dialog);
    check(dialog, IDC_CHECK_BOLD, preview.isBold());
    check(dialog, IDC_CHECK_ITALIC, preview.isItalic());
    check(dialog, IDC_RADIO_STATE_NORMAL, true);
    check(dialog, IDC_RADIO_COLOR_TEXT, true);
    SendMessageW(dialog, WM_COMMAND, IDC_RADIO_STATE_NORMAL, 0);
    SendMessageW(dialog, WM_COMMAND, IDC_RADIO_COLOR_TEXT, 0);
    fillFontFaces(dialog, preview);
    showSettings(dialog);
    return TRUE;
}

// The sliders and their values show the selected colour; no colour changes.
void onRadio(HWND dialog, SuggestionBar& preview)
{
    preview.setFocus(isChecked(dialog, IDC_RADIO_STATE_NORMAL) ? -1 : 0);
    const COLORREF colour = preview.getStyle().*selectedColour(dialog);
    setSliderPosition(dialog, IDC_SLIDER_RED, GetRValue(colour));
    setSliderPosition(dialog, IDC_SLIDER_GREEN, GetGValue(colour));
    setSliderPosition(dialog, IDC_SLIDER_BLUE, GetBValue(colour));
    showColourValues(dialog, colour);
    redrawPreview(dialog);
}

// Any slider, whatever it reports: the selected colour is rewritten from the three colour sliders.
void onSlider(HWND dialog, SuggestionBar& preview)
{
    const COLORREF colour = RGB(sliderPosition(dialog, IDC_SLIDER_RED) & 0xFF,
        sliderPosition(dialog, IDC_SLIDER_GREEN) & 0xFF, sliderPosition(dialog, IDC_SLIDER_BLUE) & 0xFF);
    showColourValues(dialog, colour);
    BarStyle style = preview.getStyle();
    style.*selectedColour(dialog) = colour;
    preview.setStyle(style);
    redrawPreview(dialog);
    showNumber(
        dialog, IDC_EDIT_NBWORDS, static_cast<std::uint32_t>(sliderPosition(dialog, IDC_SLIDER_NBWORDS)));
}

void onFontChoice(HWND dialog, SuggestionBar& preview)
{
    HWND box = GetDlgItem(dialog, IDC_COMBO_POLICE);
    const LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return;
    preview.setFontFace(comboEntryText(box, index));
    preview.applyFonts(true);
    redrawPreview(dialog);
}

void onStyleCheck(HWND dialog, SuggestionBar& preview)
{
    preview.setBold(isChecked(dialog, IDC_CHECK_BOLD));
    preview.setItalic(isChecked(dialog, IDC_CHECK_ITALIC));
    preview.applyFonts(true);
    redrawPreview(dialog);
}

void openSpeechSettings(HWND dialog)
{
    openDialogOnce(g_speechDialog, IDD_SPEECH, dialog, speechDialogProc);
}

bool anySelectionMode(HWND dialog)
{
    return isChecked(dialog, IDC_CHECK_SELECT_FUNCTION) || isChecked(dialog, IDC_CHECK_SELECT_ARROWS)
        || isChecked(dialog, IDC_CHECK_SELECT_CLIC);
}

void showNoSelectionBox(HWND dialog)
{
    const std::wstring body = joinTexts(L"%s\n%s\n%s",
        { uiText("ERROR_NO_SELECT_1"), uiText("ERROR_NO_SELECT_2"), uiText("ERROR_NO_SELECT_3") });
    MessageBoxW(dialog, body.c_str(), uiText("ERROR_NO_SELECT_TITLE").c_str(), MB_ICONERROR | MB_TASKMODAL);
}

// Buttons beyond a lowered maximum must not stay on screen until the next search.
void setBarButtons(std::uint32_t maximum)
{
    g_bar.setMaxButtons(maximum);
    if (g_bar.getCount() <= maximum)
        return;
    g_bar.setCount(g_bar.getCount());
    placeBar(false);
}

// The dialog waits, hidden, while a speech settings dialog it owns is open:
// destroying it would destroy that one too, and the speech dialog's own close
// destroys it then. Its preview fonts go now; the button gets the dialog's back.
void closeDialog(HWND dialog, SuggestionBar& preview)
{
    g_configDialog = nullptr;
    EndDialog(dialog, 0);
    resumeCharReports();
    SendDlgItemMessageW(dialog, IDC_PREVIEW, WM_SETFONT, SendMessageW(dialog, WM_GETFONT, 0, 0), FALSE);
    preview.releaseFonts();
    if (!g_speechDialog || GetWindow(g_speechDialog, GW_OWNER) != dialog)
        DestroyWindow(dialog);
}

void onOk(HWND dialog, SuggestionBar& preview)
{
    if (!anySelectionMode(dialog)) {
        showNoSelectionBox(dialog);
        return;
    }
    g_bar.setStyle(preview.getStyle());
    g_bar.applyFonts(true);
    g_config.setUnsigned(L"config.splash.nbletters", heldTo32Bits(readNumber(dialog, IDC_EDIT_NBLETTERS)));
    g_config.setUnsigned(L"config.splash.time", heldTo32Bits(readNumber(dialog, IDC_EDIT_HIDE_DELAY) * 1000));
    const std::uint32_t opacity = static_cast<std::uint32_t>(sliderPosition(dialog, IDC_SLIDER_OPACITY));
    setBarOpacity(opacity);
    g_config.setUnsigned(L"config.dialog.opacity", opacity);
    const std::uint32_t buttons = static_cast<std::uint32_t>(sliderPosition(dialog, IDC_SLIDER_NBWORDS));
    setBarButtons(buttons);
    g_config.setUnsigned(L"config.boutons.max", buttons);
    g_config.setBool(L"config.select.arrows", isChecked(dialog, IDC_CHECK_SELECT_ARROWS));
    g_config.setBool(L"config.select.function", isChecked(dialog, IDC_CHECK_SELECT_FUNCTION));
    g_config.setBool(L"config.select.clic", isChecked(dialog, IDC_CHECK_SELECT_CLIC));
    g_enableSelectByArrows(g_config.getBool(L"config.select.arrows") ? TRUE : FALSE);
    g_enableSelectByFunction(g_config.getBool(L"config.select.function") ? TRUE : FALSE);
    closeDialog(dialog, preview);
}

INT_PTR onCommand(HWND dialog, WPARAM wParam, SuggestionBar& preview)
{
    switch (LOWORD(wParam)) {
    case IDOK:
        onOk(dialog, preview);
        return TRUE;
    case IDCANCEL:
        closeDialog(dialog, preview);
        return TRUE;
    case IDC_RADIO_COLOR_TEXT:
    case IDC_RADIO_COLOR_BACKGROUND:
    case IDC_RADIO_STATE_FOCUS:
    case IDC_RADIO_STATE_NORMAL:
        onRadio(dialog, preview);
        return TRUE;
    case IDC_CHECK_BOLD:
    case IDC_CHECK_ITALIC:
        onStyleCheck(dialog, preview);
        return TRUE;
    case IDC_COMBO_POLICE:
        if (HIWORD(wParam) != CBN_SELCHANGE)
            return FALSE;
        onFontChoice(dialog, preview);
        return TRUE;
    case IDC_BUTTON_SPEECH:
        openSpeechSettings(dialog);
        return TRUE;
    case IDC_RADIO_POSITION_FIX:
    case IDC_RADIO_POSITION_FOLLOW:
        g_config.setBool(L"config.position.fix", isChecked(dialog, IDC_RADIO_POSITION_FIX));
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR onDrawItem(WPARAM control, LPARAM lParam, const SuggestionBar& preview)
{
    if (control != IDC_PREVIEW)
        return FALSE;
    preview.drawButton(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), 0);
    return TRUE;
}

} // namespace

SuggestionBar& previewBar()
{
    static SuggestionBar g_previewBar;
    return g_previewBar;
}

int CALLBACK fontEnumProc(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM list)
{
    reinterpret_cast<NameList*>(list)->push_back(font->lfFaceName);
    return 1;
}

void openConfigDialog()
{
    openDialogOnce(g_configDialog, IDD_CONFIG, g_mainWindow, configDialogProc);
}

INT_PTR CALLBACK configDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    SuggestionBar& preview = previewBar();
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(dialog, preview);
    case WM_DRAWITEM:
        return onDrawItem(wParam, lParam, preview);
    case WM_HSCROLL:
        onSlider(dialog, preview);
        return TRUE;
    case WM_COMMAND:
        return onCommand(dialog, wParam, preview);
    default:
        return FALSE;
    }
}
