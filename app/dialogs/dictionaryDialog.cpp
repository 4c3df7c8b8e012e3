#include "dialogs/dictionaryDialog.h"

#include "charReports.h"
#include "dialogControls.h"
#include "dialogWindows.h"
#include "dialogs/newDictionaryDialog.h"
#include "dictionaryBoxes.h"
#include "globals.h"
#include "hookMessages.h"
#include "programFolder.h"
#include "resource.h"
#include "splash.h"
#include "uiText.h"

#include "config/config.h"
#include "dictionary/dictionary.h"

#include <cstdint>
#include <cwctype>
#include <string>

HWND g_wordListView = nullptr;
WNDPROC g_listViewProc = nullptr;
HWND g_listHeader = nullptr;
WNDPROC g_headerProc = nullptr;

namespace {

constexpr int wordColumnWidth = 179;
constexpr int weightColumnWidth = 47;
constexpr uint32_t listedWords = 50;
constexpr size_t longestShownWord = 255;
constexpr COLORREF evenRowColor = 0xFADDCA;
constexpr COLORREF oddRowColor = 0xFADDAF;
constexpr COLORREF white = 0xFFFFFF;

void setText(HWND dialog, int control, const std::wstring& text)
{
    SetDlgItemTextW(dialog, control, text.c_str());
}

void setStatus(HWND dialog, const std::wstring& text)
{
    setText(dialog, IDC_STATIC_NOTIF, text);
}

void enable(HWND dialog, int control, bool on)
{
    EnableWindow(GetDlgItem(dialog, control), on ? TRUE : FALSE);
}

void setWeightBoxReadOnly(HWND dialog, bool readOnly)
{
    SendDlgItemMessageW(dialog, IDC_EDIT_POIDS, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

std::wstring typedWord(HWND dialog)
{
    return controlText(GetDlgItem(dialog, IDC_BOUTON_EDIT_MOT));
}

// A word the dictionary would take and does not hold yet.
bool canBeAdded(const std::wstring& word)
{
    return g_dictionary.canHold(word) && !g_dictionary.contains(word);
}

// Add is offered only for a word the dictionary would take.
void updateAddButton(HWND dialog)
{
    enable(dialog, IDC_BOUTON_AJOUTER, canBeAdded(typedWord(dialog)));
}

int selectedRow()
{
    return static_cast<int>(
        SendMessageW(g_wordListView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// -1 when the combo box has no selection.
int selectedDictionary(HWND dialog)
{
    const LRESULT selection = SendDlgItemMessageW(dialog, IDC_COMBO_DICO, CB_GETCURSEL, 0, 0);
    return selection == CB_ERR ? -1 : static_cast<int>(selection);
}

std::wstring selectedDictionaryName(HWND dialog, int selection)
{
    return comboEntryText(GetDlgItem(dialog, IDC_COMBO_DICO), selection);
}

// As the C library's reading of a number: blanks, a sign, decimal digits, 0
// without a number, a negative number as its 32-bit pattern; a number that
// does not fit in 32 bits is held to the heaviest weight.
uint32_t weightFromText(const std::wstring& text)
{
    size_t at = 0;
    while (at < text.size() && std::iswspace(static_cast<wint_t>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-'))
        negative = text[at++] == L'-';
    uint64_t value = 0;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        value = value * 10 + static_cast<uint64_t>(text[at] - L'0');
        if (value > UINT32_MAX)
            return UINT32_MAX;
    }
    const uint32_t magnitude = static_cast<uint32_t>(value);
    return negative ? 0u - magnitude : magnitude;
}

void setTexts(HWND dialog)
{
    setControlTexts(dialog, uiText("TITLE_DICO"),
        {
            { IDC_GROUP_MANAGE_DICO, uiText("DICO_MANAGE_DICO") },
            { IDC_GROUP_MANAGE_WORDS, uiText("DICO_MANAGE_WORDS") },
            { IDC_STATIC_CHOSE_DICO, uiText("DICO_CHOSE_DICO") },
            { IDC_BOUTON_CHARGER, uiText("DICO_LOAD_DICO") },
            { IDC_BOUTON_NOUVEAU, uiText("DICO_NEW_DICO") },
            { IDC_BOUTON_SUPPRIMER_DICO, uiText("DICO_DELETE_DICO") },
            { IDC_BOUTON_RAZ_POIDS, uiText("DICO_RAZ_DICO") },
            { IDC_BOUTON_AJOUTER, uiText("DICO_ADD_WORD") },
            { IDC_BOUTON_MODIFIER, uiText("DICO_MODIFY_WORD") },
            { IDC_BOUTON_SUPPRIMER, uiText("DICO_DELETE_WORD") },
            { IDC_CHECK_INSERTION, uiText("CONFIG_ACCESS_INSERT") },
        });
}

// The cue shows even while the box has the focus.
void setCueBanner(HWND dialog, int control, const std::wstring& cue)
{
    SendDlgItemMessageW(dialog, control, EM_SETCUEBANNER, TRUE, reinterpret_cast<LPARAM>(cue.c_str()));
}

// The focus stays on the word list, where setupWordListView puts it.
INT_PTR onInitDialog(HWND dialog)
{
    g_enableCharHook(FALSE);
    SendMessageW(g_mainWindow, MAIN_PM_AFFICHERRECHERCHE, RESETWORD, 0);
    setTexts(dialog);
    setCueBanner(dialog, IDC_BOUTON_EDIT_MOT, uiText("DICO_CUE_WORD"));
    setCueBanner(dialog, IDC_EDIT_POIDS, uiText("POND"));
    setWeightBoxReadOnly(dialog, true);
    enable(dialog, IDC_BOUTON_AJOUTER, false);
    enable(dialog, IDC_BOUTON_SUPPRIMER, false);
    enable(dialog, IDC_BOUTON_MODIFIER, false);
    check(dialog, IDC_CHECK_INSERTION, g_config.getBool(L"config.splash.autoinsert"));
    SendMessageW(dialog, DICO_PM_REFRESH, 0, 0);
    setupWordListView(dialog);
    return FALSE;
}

void onWordChanged(HWND dialog)
{
    setWeightBoxReadOnly(dialog, true);
    enable(dialog, IDC_BOUTON_SUPPRIMER, false);
    enable(dialog, IDC_BOUTON_MODIFIER, false);
    fillWordListView(dialog);
    updateAddButton(dialog);
}

void onWeightChanged(HWND dialog)
{
    enable(dialog, IDC_BOUTON_MODIFIER, !typedWord(dialog).empty());
}

// The line reports an addition only when the word was not there and is now.
void onAdd(HWND dialog)
{
    const std::wstring word = typedWord(dialog);
    const bool held = g_dictionary.contains(word);
    g_dictionary.addWord(word, 0);
    fillWordListView(dialog);
    enable(dialog, IDC_BOUTON_AJOUTER, false);
    if (!held && g_dictionary.contains(word))
        setStatus(dialog, L"\"" + word + uiText("DICO_NOTIF_ADDED"));
}

void onDeleteWord(HWND dialog)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    g_dictionary.deleteWord(listItemText(g_wordListView, row, 0));
    fillWordListView(dialog);
    updateAddButton(dialog);
    enable(dialog, IDC_BOUTON_SUPPRIMER, false);
    setStatus(dialog, uiText("DICO_NOTIF_WORD_DELETED"));
}

void onModify(HWND dialog)
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const std::wstring word = listItemText(g_wordListView, row, 0);
    g_dictionary.setWeight(word, weightFromText(controlText(GetDlgItem(dialog, IDC_EDIT_POIDS))));
    setStatus(dialog, L"\"" + word + uiText("DICO_NOTIF_WORD_MODIFIED"));
    fillWordListView(dialog);
    setText(dialog, IDC_EDIT_POIDS, L"");
    setWeightBoxReadOnly(dialog, true);
    enable(dialog, IDC_BOUTON_MODIFIER, false);
}

// The splash shows while the weights go; the list keeps the old ones until it is filled again.
void onResetWeights(HWND dialog)
{
    if (showDictionaryBox(dialog, uiText("DICO_WARNING_RAZ_POND"), uiText("DICO_WARNING_RAZ_POND_TITLE"),
            MB_OKCANCEL | MB_ICONQUESTION | MB_TASKMODAL)
        != IDOK)
        return;
    HWND splash = showSplash(nullptr);
    g_dictionary.resetAllWeights();
    if (splash)
        DestroyWindow(splash);
    setStatus(dialog, uiText("DICO_NOTIF_RAZ_POND"));
}

// The current dictionary is saved before another one replaces it; when that
// save fails, the user decides. A dictionary that cannot be read replaces
// nothing: the current one stays in use with what it learned.
void onLoad(HWND dialog)
{
    const int selection = selectedDictionary(dialog);
    if (selection < 0)
        return;
    const std::wstring name = selectedDictionaryName(dialog, selection);
    if (name == g_dictionaryName)
        return;
    const SwitchOutcome outcome = switchToDictionary(dialog, name, false, name);
    if (outcome == SwitchOutcome::declined)
        return;
    SendMessageW(dialog, DICO_PM_REFRESH, 0, 0);
    setStatus(dialog,
        outcome == SwitchOutcome::switched ? uiText("DICO_NOTIF_LOADED") : uiText("DICO_NOTIF_LOAD_ERROR"));
}

void onDeleteDictionary(HWND dialog)
{
    const int selection = selectedDictionary(dialog);
    if (selection < 0)
        return;
    const std::wstring name = selectedDictionaryName(dialog, selection);
    if (sameDictionaryName(name, g_dictionaryName)) {
        showDictionaryBox(
            dialog, uiText("DICO_WARNING_NOTTHISONE"), uiText("TITLE_WARNING"), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (showDictionaryBox(dialog, uiText("DICO_WARNING_DELETE_DICO"),
            uiText("DICO_WARNING_DELETE_DICO_TITLE"), MB_YESNO | MB_ICONEXCLAMATION)
        != IDYES)
        return;
    const bool deleted = g_dictionary.deleteFile(name);
    SendMessageW(dialog, DICO_PM_REFRESH, 0, 0);
    setStatus(dialog, deleted ? uiText("DICO_NOTIF_DICO_DELETE") : uiText("DICO_NOTIF_DICO_DELETE_ERROR"));
}

void onAutoInsertionChecked(HWND dialog)
{
    g_config.setBool(L"config.splash.autoinsert", isChecked(dialog, IDC_CHECK_INSERTION));
}

// Nothing is saved as the dialog closes.
void onClose(HWND dialog)
{
    g_dictionaryDialog = nullptr;
    endModelessDialog(dialog);
    resumeCharReports();
}

INT_PTR onCommand(HWND dialog, WPARAM wParam)
{
    const int notification = HIWORD(wParam);
    switch (LOWORD(wParam)) {
    case IDC_BOUTON_EDIT_MOT:
        if (notification == EN_CHANGE)
            onWordChanged(dialog);
        return TRUE;
    case IDC_EDIT_POIDS:
        if (notification == EN_CHANGE)
            onWeightChanged(dialog);
        return TRUE;
    case IDC_BOUTON_AJOUTER:
        onAdd(dialog);
        return TRUE;
    case IDC_BOUTON_SUPPRIMER:
        onDeleteWord(dialog);
        return TRUE;
    case IDC_BOUTON_MODIFIER:
        onModify(dialog);
        return TRUE;
    case IDC_BOUTON_RAZ_POIDS:
        onResetWeights(dialog);
        return TRUE;
    case IDC_BOUTON_CHARGER:
        onLoad(dialog);
        return TRUE;
    case IDC_BOUTON_NOUVEAU:
        openDialogOnce(g_newDictionaryDialog, IDD_NEW_DICO, dialog, newDictionaryDialogProc);
        return TRUE;
    case IDC_BOUTON_SUPPRIMER_DICO:
        onDeleteDictionary(dialog);
        return TRUE;
    case IDC_CHECK_INSERTION:
        onAutoInsertionChecked(dialog);
        return TRUE;
    case IDOK:
    case IDCANCEL:
        onClose(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

// Every other code is left to the list view: an in-place edit of a word is
// thus refused when it ends.
INT_PTR onNotify(HWND dialog, LPARAM lParam)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != IDC_LISTE_MOTS || header->hwndFrom != g_wordListView)
        return FALSE;
    switch (header->code) {
    case LVN_ITEMCHANGED:
        setWeightBoxReadOnly(dialog, false);
        enable(dialog, IDC_BOUTON_SUPPRIMER, true);
        return TRUE;
    case NM_CUSTOMDRAW:
        return answer(dialog, listCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW*>(lParam)));
    case NM_KILLFOCUS:
        SendMessageW(g_wordListView, LVM_SETBKCOLOR, 0, white);
        return TRUE;
    default:
        return FALSE;
    }
}

INT_PTR onCreated(HWND dialog)
{
    setStatus(dialog, uiText("DICO_NOTIF_CREATED"));
    SendMessageW(g_dictionaryDialog, DICO_PM_REFRESH, 0, 0);
    return TRUE;
}

void insertColumn(int index, int format, int width, const std::wstring& heading)
{
    std::wstring text = heading.substr(0, 255);
    LVCOLUMNW column {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = format;
    column.cx = width;
    column.pszText = text.data();
    column.iSubItem = index;
    SendMessageW(
        g_wordListView, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void insertRow(int row, const std::wstring& word)
{
    std::wstring shown = word.substr(0, longestShownWord);
    LVITEMW item {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = shown.data();
    SendMessageW(g_wordListView, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    std::wstring weight = std::to_wstring(g_dictionary.getWeight(word));
    item.iSubItem = 1;
    item.pszText = weight.data();
    SendMessageW(g_wordListView, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
}

} // namespace

void openDictionaryDialog()
{
    openDialogOnce(g_dictionaryDialog, IDD_DICO, g_mainWindow, dictionaryDialogProc);
}

INT_PTR CALLBACK dictionaryDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(dialog);
    case WM_COMMAND:
        return onCommand(dialog, wParam);
    case WM_NOTIFY:
        return onNotify(dialog, lParam);
    case DICO_PM_CREATED:
        return onCreated(dialog);
    case DICO_PM_REFRESH:
        fillDictionaryCombo(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

void setupWordListView(HWND dialog)
{
    g_wordListView = GetDlgItem(dialog, IDC_LISTE_MOTS);
    insertColumn(0, LVCFMT_LEFT, wordColumnWidth, uiText("WORD"));
    insertColumn(1, LVCFMT_RIGHT, weightColumnWidth, uiText("POND"));
    SetFocus(g_wordListView);
    g_listViewProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_wordListView, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listViewSubclassProc)));
    g_listHeader = reinterpret_cast<HWND>(SendMessageW(g_wordListView, LVM_GETHEADER, 0, 0));
    g_headerProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(g_listHeader, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(headerSubclassProc)));
    const LRESULT style = SendMessageW(g_wordListView, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
    SendMessageW(g_wordListView, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, style | LVS_EX_FULLROWSELECT);
}

// The combo box sorts the names itself.
void fillDictionaryCombo(HWND dialog)
{
    HWND combo = GetDlgItem(dialog, IDC_COMBO_DICO);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    for (const std::wstring& name : listDictionaries())
        SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    if (g_dictionaryName.empty())
        g_dictionaryName = g_config.getString(L"config.dictionnary.file.name");
    const LRESULT found = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
        reinterpret_cast<LPARAM>(g_dictionaryName.c_str()));
    SendMessageW(
        combo, CB_SETCURSEL, found == CB_ERR ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found), 0);
}

// The rows keep the search's order and the typed capitalisation.
void fillWordListView(HWND dialog)
{
    MatchList words;
    g_dictionary.search(words, listedWords, typedWord(dialog), false);
    SendMessageW(g_wordListView, LVM_DELETEALLITEMS, 0, 0);
    for (size_t row = 0; row < words.size(); ++row)
        insertRow(static_cast<int>(row), words[row]);
}

LRESULT listCustomDraw(NMLVCUSTOMDRAW* draw)
{
    switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        return CDRF_NOTIFYITEMDRAW | CDRF_NOTIFYPOSTPAINT;
    case CDDS_ITEMPREPAINT:
        draw->clrTextBk = draw->nmcd.dwItemSpec % 2 == 0 ? evenRowColor : oddRowColor;
        return CDRF_NEWFONT;
    default:
        return CDRF_DODEFAULT;
    }
}

// The header never starts dragging a column divider.
LRESULT CALLBACK listViewSubclassProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == HDN_BEGINTRACKW)
        return TRUE;
    return CallWindowProcW(g_listViewProc, list, message, wParam, lParam);
}

// No divider cursor, and no double click that would size a column to its contents.
LRESULT CALLBACK headerSubclassProc(HWND header, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETCURSOR)
        return TRUE;
    if (message == WM_LBUTTONDBLCLK)
        return 0;
    return CallWindowProcW(g_headerProc, header, message, wParam, lParam);
}
