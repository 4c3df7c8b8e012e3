#include "boxWatcher.h"

#include <utility>

namespace {

std::wstring windowText(HWND window)
{
    int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

BOOL CALLBACK collectText(HWND child, LPARAM out)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") == 0)
        *reinterpret_cast<std::wstring*>(out) += windowText(child);
    return TRUE;
}

struct Search
{
    const std::wstring& caption;
    HWND found;
};

// A dialog of this process with an OK button (splash windows have none), of
// the caption looked for when there is one.
BOOL CALLBACK findBox(HWND window, LPARAM search)
{
    Search& box = *reinterpret_cast<Search*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpW(className, L"#32770") == 0
        && GetDlgItem(window, IDOK) && (box.caption.empty() || windowText(window) == box.caption)) {
        box.found = window;
        return FALSE;
    }
    return TRUE;
}

} // namespace

BoxWatcher::BoxWatcher(std::wstring caption)
    : caption(std::move(caption))
    , thread([this] { run(); })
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
        Search search { caption, nullptr };
        EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
        HWND box = search.found;
        if (box && box != answered) {
            SeenBox note;
            note.caption = windowText(box);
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
