#include "boxWatcher.h"

#include <utility>

namespace {

// The text a window holds, read without a message: the thread that owns the
// box may be busy, and the watcher must never wait for it.
std::wstring storedText(HWND window)
{
    wchar_t text[2048] = {};
    InternalGetWindowText(window, text, 2048);
    return text;
}

BOOL CALLBACK collectText(HWND child, LPARAM out)
{
    wchar_t className[32] = {};
    GetClassNameW(child, className, 32);
    if (lstrcmpiW(className, L"Static") == 0)
        *reinterpret_cast<std::wstring*>(out) += storedText(child);
    return TRUE;
}

constexpr std::pair<int, const wchar_t*> boxButtons[]
    = { { IDOK, L"OK" }, { IDCANCEL, L"Cancel" }, { IDYES, L"Yes" }, { IDNO, L"No" } };

bool hasBoxButton(HWND window)
{
    for (auto [id, name] : boxButtons) {
        if (GetDlgItem(window, id))
            return true;
    }
    return false;
}

struct Search
{
    const std::wstring& caption;
    HWND found;
};

// A message box holds its text in static 0xFFFF and offers at least one of
// its buttons (splash windows have none), of the caption looked for when
// there is one.
BOOL CALLBACK findBox(HWND window, LPARAM search)
{
    Search& box = *reinterpret_cast<Search*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process == GetCurrentProcessId() && IsWindowVisible(window) && lstrcmpW(className, L"#32770") == 0
        && GetDlgItem(window, 0xFFFF) && hasBoxButton(window)
        && (box.caption.empty() || storedText(window) == box.caption)) {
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

void BoxWatcher::willAnswer(std::initializer_list<int> buttons)
{
    std::lock_guard<std::mutex> guard(lock);
    answers.insert(answers.end(), buttons.begin(), buttons.end());
}

void BoxWatcher::forget()
{
    std::lock_guard<std::mutex> guard(lock);
    seen.clear();
    answers.clear();
}

void BoxWatcher::answer(HWND box)
{
    SeenBox note;
    note.caption = storedText(box);
    EnumChildWindows(box, collectText, reinterpret_cast<LPARAM>(&note.body));
    note.style = GetWindowLongPtrW(box, GWL_STYLE);
    note.owner = GetWindow(box, GW_OWNER);
    for (auto [id, name] : boxButtons) {
        HWND button = GetDlgItem(box, id);
        if (!button || !IsWindowVisible(button))
            continue;
        note.buttons += (note.buttons.empty() ? L"" : L" ") + std::wstring(name);
        if ((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            note.defaultButton = id;
    }
    {
        std::lock_guard<std::mutex> guard(lock);
        note.answer = answers.empty() ? IDOK : answers.front();
        if (!answers.empty())
            answers.pop_front();
        if (note.answer == hold) {
            held = box;
            heldNote = seen.size();
            note.answer = 0;
        }
        seen.push_back(note);
    }
    answered = box;
    if (note.answer)
        PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(note.answer), 0);
}

void BoxWatcher::answerHeld(int button)
{
    HWND box = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        std::swap(box, held);
        if (box)
            seen[heldNote].answer = button;
    }
    if (box)
        PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(button), 0);
}

void BoxWatcher::run()
{
    while (!stop) {
        Search search { caption, nullptr };
        EnumWindows(findBox, reinterpret_cast<LPARAM>(&search));
        if (search.found && search.found != answered)
            answer(search.found);
        Sleep(20);
    }
}
