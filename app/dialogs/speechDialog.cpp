#include "dialogs/speechDialog.h"

#include "charReports.h"
#include "dialogControls.h"
#include "globals.h"
#include "nameList.h"
#include "resource.h"
#include "speech.h"
#include "uiText.h"

#include "config/config.h"

#include <commctrl.h>

#include <cstdint>
#include <string>

namespace {

// The most of the test text that is spoken.
constexpr int testTextLength = 255;

void fillVoices(HWND dialog)
{
    NameList voices;
    listVoices(voices);
    HWND box = GetDlgItem(dialog, IDC_COMBO_VOICE_SELECT);
    for (const std::wstring& voice : voices)
        SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(voice.c_str()));
    g_selectedVoice = g_config.getString(L"config.voice.selected");
    const LRESULT found
        = SendMessageW(box, CB_FINDSTRINGEXACT, 0, reinterpret_cast<LPARAM>(g_selectedVoice.c_str()));
    if (found != CB_ERR)
        SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
}

INT_PTR onInitDialog(HWND dialog)
{
    setControlTexts(dialog, uiText("TITLE_SPEECH"), { { IDCANCEL, uiText("CANCEL") } });
    setSliderRange(dialog, IDC_SLIDER_VOICE_VOLUME, 0, 100);
    setSliderRange(dialog, IDC_SLIDER_VOICE_RATE, -10, 10);
    SendDlgItemMessageW(dialog, IDC_SLIDER_VOICE_VOLUME, TBM_SETPOS, TRUE,
        static_cast<LPARAM>(g_config.getUnsigned(L"config.voice.volume")));
    SendDlgItemMessageW(dialog, IDC_SLIDER_VOICE_RATE, TBM_SETPOS, TRUE, g_config.getVoiceRate());
    SendMessageW(dialog, WM_HSCROLL, 0, 0);
    fillVoices(dialog);
    SendDlgItemMessageW(dialog, IDC_EDIT_VOICE_TEST, EM_SETCUEBANNER, FALSE,
        reinterpret_cast<LPARAM>(uiText("SPEECH_TEST_CUE").c_str()));
    check(dialog, IDC_CHECK_VOICE_HOVER, g_config.getBool(L"config.voice.activation.hover"));
    check(dialog, IDC_CHECK_VOICE_INSERT, g_config.getBool(L"config.voice.activation.insert"));
    return TRUE;
}

// Either trackbar: the voice object takes both values at once.
void onTrackbar(HWND dialog)
{
    const LONG rate = sliderPosition(dialog, IDC_SLIDER_VOICE_RATE);
    SetDlgItemTextW(dialog, IDC_EDIT_VOICE_RATE, std::to_wstring(rate).c_str());
    if (g_voice)
        g_voice->SetRate(rate);
    const LONG volume = sliderPosition(dialog, IDC_SLIDER_VOICE_VOLUME);
    SetDlgItemTextW(dialog, IDC_EDIT_VOICE_VOLUME, std::to_wstring(volume).c_str());
    if (g_voice)
        g_voice->SetVolume(static_cast<USHORT>(volume & 0xFFFF));
}

// A name that no installed voice bears changes nothing.
void onVoiceChoice(HWND dialog)
{
    HWND box = GetDlgItem(dialog, IDC_COMBO_VOICE_SELECT);
    const LRESULT index = SendMessageW(box, CB_GETCURSEL, 0, 0);
    if (index == CB_ERR)
        return;
    const std::wstring name = comboEntryText(box, index);
    Microsoft::WRL::ComPtr<ISpObjectToken> token = findVoice(name);
    if (!token)
        return;
    if (g_voice)
        g_voice->SetVoice(token.Get());
    g_selectedVoice = name;
}

// An empty box speaks its cue text, so the button always says something.
void onTest(HWND dialog)
{
    wchar_t text[testTextLength + 1] = {};
    HWND box = GetDlgItem(dialog, IDC_EDIT_VOICE_TEST);
    if (GetWindowTextLengthW(box) > 0)
        GetWindowTextW(box, text, testTextLength + 1);
    else
        SendMessageW(box, EM_GETCUEBANNER, reinterpret_cast<WPARAM>(text), testTextLength + 1);
    speak(text);
}

// The configuration dialog that opened this one waits, hidden, once it has
// ended (destroying it would have destroyed this one): it goes now as well.
// Its test text kept the character reports off after that dialog had closed.
void closeDialog(HWND dialog)
{
    HWND owner = GetWindow(dialog, GW_OWNER);
    g_speechDialog = nullptr;
    EndDialog(dialog, 0);
    DestroyWindow(dialog);
    if (owner && owner != g_configDialog && !IsWindowVisible(owner))
        DestroyWindow(owner);
    resumeCharReports();
}

// Wine's voice object cannot report its rate or volume: the trackbars, which
// set them, say what they are.
void onOk(HWND dialog)
{
    g_config.setString(L"config.voice.selected", g_selectedVoice);
    if (g_voice) {
        LONG rate = 0;
        if (FAILED(g_voice->GetRate(&rate)))
            rate = sliderPosition(dialog, IDC_SLIDER_VOICE_RATE);
        g_config.setVoiceRate(rate);
        USHORT volume = 0;
        if (FAILED(g_voice->GetVolume(&volume)))
            volume = static_cast<USHORT>(sliderPosition(dialog, IDC_SLIDER_VOICE_VOLUME));
        g_config.setUnsigned(L"config.voice.volume", volume);
    }
    g_config.setBool(L"config.voice.activation.hover", isChecked(dialog, IDC_CHECK_VOICE_HOVER));
    g_config.setBool(L"config.voice.activation.insert", isChecked(dialog, IDC_CHECK_VOICE_INSERT));
    closeDialog(dialog);
}

// The voice object goes back to what the configuration holds.
void onCancel(HWND dialog)
{
    if (g_voice) {
        const std::int32_t rate = g_config.getVoiceRate();
        const USHORT volume = static_cast<USHORT>(g_config.getUnsigned(L"config.voice.volume") & 0xFFFF);
        Microsoft::WRL::ComPtr<ISpObjectToken> token
            = findVoice(g_config.getString(L"config.voice.selected"));
        g_voice->SetVoice(token.Get());
        g_voice->SetRate(rate);
        g_voice->SetVolume(volume);
    }
    closeDialog(dialog);
}

INT_PTR onCommand(HWND dialog, WPARAM wParam)
{
    switch (LOWORD(wParam)) {
    case IDC_COMBO_VOICE_SELECT:
        if (HIWORD(wParam) == CBN_SELCHANGE)
            onVoiceChoice(dialog);
        return FALSE;
    case IDC_BUTTON_VOICE_TEST:
        onTest(dialog);
        return TRUE;
    case IDOK:
        onOk(dialog);
        return TRUE;
    case IDCANCEL:
        onCancel(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK speechDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(dialog);
    case WM_HSCROLL:
        onTrackbar(dialog);
        return TRUE;
    case WM_COMMAND:
        return onCommand(dialog, wParam);
    default:
        return FALSE;
    }
}
