#include "dialogWindows.h"

#include "globals.h"

namespace {

struct Handover
{
    HWND from;
    HWND to;
};

BOOL CALLBACK handOverOwned(HWND window, LPARAM handover)
{
    const Handover& h = *reinterpret_cast<const Handover*>(handover);
    if (GetWindow(window, GW_OWNER) == h.from)
        SetWindowLongPtrW(window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(h.to));
    return TRUE;
}

} // namespace

INT_PTR answer(HWND dialog, LRESULT result)
{
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
    return TRUE;
}

void openDialogOnce(HWND& handle, int templateId, HWND owner, DLGPROC procedure)
{
    if (handle)
        return;
    handle = CreateDialogParamW(g_hInstance, MAKEINTRESOURCEW(templateId), owner, procedure, 0);
    if (handle)
        ShowWindow(handle, SW_SHOW);
}

// Windows destroy the windows a window owns with it: an open new-dictionary
// dialog or name prompt would go with the dialog that opened it.
void endModelessDialog(HWND dialog)
{
    Handover handover { dialog, g_mainWindow };
    EnumThreadWindows(GetCurrentThreadId(), handOverOwned, reinterpret_cast<LPARAM>(&handover));
    EndDialog(dialog, 0);
    DestroyWindow(dialog);
}
