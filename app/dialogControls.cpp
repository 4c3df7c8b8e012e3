#include "dialogControls.h"

#include <commctrl.h>

void setControlTexts(HWND dialog, const std::wstring& caption, std::initializer_list<ControlText> texts)
{
    SetWindowTextW(dialog, caption.c_str());
    for (const ControlText& text : texts)
        SetDlgItemTextW(dialog, text.control, text.text.c_str());
}

bool isChecked(HWND dialog, int control)
{
    return IsDlgButtonChecked(dialog, control) == BST_CHECKED;
}

void check(HWND dialog, int control, bool checked)
{
    CheckDlgButton(dialog, control, checked ? BST_CHECKED : BST_UNCHECKED);
}

int sliderPosition(HWND dialog, int slider)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, slider, TBM_GETPOS, 0, 0));
}

// Both ends in one message: after TBM_SETRANGEMIN and TBM_SETRANGEMAX, Wine
// leaves the thumb where the old range put it when the position stays the same.
void setSliderRange(HWND dialog, int slider, int lowest, int highest)
{
    SendDlgItemMessageW(dialog, slider, TBM_SETRANGE, TRUE, MAKELPARAM(lowest, highest));
}

std::wstring controlText(HWND control)
{
    const int length = GetWindowTextLengthW(control);
    if (length <= 0)
        return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

std::wstring comboEntryText(HWND box, LRESULT index)
{
    const LRESULT length = SendMessageW(box, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
    if (length == CB_ERR)
        return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT copied
        = SendMessageW(box, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(copied > 0 ? static_cast<size_t>(copied) : 0);
    return text;
}

// A list view tells no text's length: the buffer grows until the text fits.
std::wstring listItemText(HWND list, int row, int column)
{
    for (size_t size = 256;; size *= 2) {
        std::wstring text(size, L'\0');
        LVITEMW item {};
        item.iSubItem = column;
        item.pszText = text.data();
        item.cchTextMax = static_cast<int>(size);
        const LRESULT copied
            = SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        if (copied < 0)
            return std::wstring();
        if (static_cast<size_t>(copied) + 1 < size || size >= 65536) {
            text.resize(static_cast<size_t>(copied));
            return text;
        }
    }
}
