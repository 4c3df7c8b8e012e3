#include "boxWatcher.h"

namespace {

BOOL CALLBACK collectText(HWND child, LPARAM out)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") == 0) {
        int length = GetWindowTextLengthW(child);
        std::wstring text(static_cast<size_t>(length) + 1, L'\0');
        text.resize(static_cast<size_t>(GetWindowTextW(child, text.data(), length + 1)));
        *reinterpret_cast<std::wstring*>(out) += text;
    }
    return TRUE;
}

// A dialog of this process with an OK button: splash windows have none.
BOOL CALLBACK findBox(HWND window, LPARAM found)
{
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpW(className, L"#32770") == 0
        && GetDlgItem(window, IDOK)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

BoxWatcher::BoxWatcher()
    : thread([this] { run(); })
{
}

BoxWatcher::~BoxWatcher()
{
    stop = true;
    thread.join();
}

std::vector<SeenBox> BoxWatcher::boxes()
{
    std::lock_guard<std::mutex> guard(lock);
    return seen;
}

std::vector<SeenBox> BoxWatcher::waitForBoxes(size_t count, DWORD timeoutMs)
{
    const ULONGLONG until = GetTickCount64() + timeoutMs;
    while (boxes().size() < count && GetTickCount64() < until)
        Sleep(20);
    return boxes();
}

void BoxWatcher::run()
{
    while (!stop) {
        HWND box = nullptr;
        EnumWindows(findBox, reinterpret_cast<LPARAM>(&box));
        if (box && box != answered) {
            SeenBox note;
            int length = GetWindowTextLengthW(box);
            note.caption.assign(static_cast<size_t>(length) + 1, L'\0');
            note.caption.resize(static_cast<size_t>(GetWindowTextW(box, note.caption.data(), length + 1)));
            EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&note.body));
            note.style = GetWindowLongPtrW(box, GWL_STYLE);
            {
                std::lock_guard<std::mutex> guard(lock);
                seen.push_back(note);
            }
            answered = box;
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        }
        Sleep(20);
    }
}
