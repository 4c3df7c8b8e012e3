// How long a key takes from being sent to its character arriving in the
// application, with whatever TYPLO runs on the desktop: this program's window is
// the application, and a second thread of it is the keyboard. Each key measured
// carries its number in dwExtraInfo; its time runs from the moment it was meant
// to be sent, so a keyboard held up by a slow low-level hook still counts the
// wait (a real keyboard does not wait for the hooks: its keys queue up).
//   key-latency typing SAMPLES_FILE   a sentence at about four keys a second
//   key-latency choice SAMPLES_FILE   keys sent while TYPLO types a chosen word; each must
//                                     arrive after the word and its space, in order
//   key-latency splash SAMPLES_FILE   keys sent while TYPLO saves behind its splash (it quits)
//   key-latency wait-typlo            waits until TYPLO's bar window exists and its hooks are set
// Each key measured appends its latency in milliseconds, or "lost", to SAMPLES_FILE.
// The choice and splash cases need TYPLO running with its bar window.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr ULONG_PTR measuredTag = 0x7E570000; // high bits of dwExtraInfo; the key's number below
constexpr DWORD drainMs = 6000; // how long a key may still arrive after the last one was sent
constexpr int splashKeys = 8; // one every 50 ms: all within the splash's first second

const char sentence[] = "bonjour je voudrais un petit cafe avec du lait chaud et deux croissants pour le "
                        "dejeuner de demain matin avant de partir travailler";

LARGE_INTEGER g_frequency;
LARGE_INTEGER g_start;
HWND g_window = nullptr;
DWORD g_windowThread = 0;

// Per measured key: when it was meant to be sent, and when its character arrived (0: not yet).
std::vector<double> g_intended;
std::vector<double> g_arrived;

// The choice case: every character the window received, with its time; the
// letters measured in each round; whether each round got as far as its choice.
struct Arrival
{
    wchar_t unit;
    double ms;
};
std::vector<Arrival> g_received;
const char choiceLetters[] = "qwxz";
std::vector<bool> g_roundChosen;
bool g_checkOrder = false;

double nowMs()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - g_start.QuadPart) * 1000.0
        / static_cast<double>(g_frequency.QuadPart);
}

void waitUntil(double ms)
{
    for (;;) {
        const double left = ms - nowMs();
        if (left <= 0)
            return;
        Sleep(left > 2 ? static_cast<DWORD>(left - 1) : 0);
    }
}

// A reproducible jitter, so that keys fall at every moment of TYPLO's work.
unsigned g_seed = 12345;
double jitterMs(double from, double to)
{
    g_seed = g_seed * 1103515245u + 12345u;
    return from + (to - from) * static_cast<double>((g_seed >> 8) & 0xFFFF) / 65535.0;
}

INPUT keyInput(WORD vk, bool up, ULONG_PTR info)
{
    INPUT input {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    input.ki.dwExtraInfo = info;
    return input;
}

// Presses and releases vk at the time given; a measured key gets a number.
void pressAt(double atMs, WORD vk, bool measured)
{
    ULONG_PTR info = 0;
    if (measured) {
        info = measuredTag | g_intended.size();
        g_intended.push_back(atMs);
    }
    waitUntil(atMs);
    INPUT inputs[2] = { keyInput(vk, false, info), keyInput(vk, true, info) };
    SendInput(2, inputs, sizeof(INPUT));
}

WORD virtualKeyOf(char c)
{
    return c == ' ' ? VK_SPACE : static_cast<WORD>(c - 'a' + 'A');
}

HWND typloBar()
{
    return FindWindowW(L"#32770", L"TYPLO");
}

bool waitFor(bool (*condition)(), DWORD ms)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > ms)
            return false;
        Sleep(10);
    }
    return true;
}

bool barShown()
{
    return IsWindowVisible(typloBar()) != FALSE;
}

// Twice the sentence at about four keys a second, each gap drawn between 150 and 350 ms.
void typeSentence()
{
    double at = nowMs() + 200;
    for (int pass = 0; pass < 2; ++pass) {
        for (const char* c = sentence; *c; ++c) {
            pressAt(at, virtualKeyOf(*c), true);
            at += jitterMs(150, 350);
        }
        pressAt(at, VK_SPACE, true);
        at += 250;
    }
}

// Each round: a word's first letters, F1 once the bar shows, then keys while
// TYPLO types the rest of the word and its space.
void typeWhileChoosing(int rounds)
{
    for (int round = 0; round < rounds; ++round) {
        double at = nowMs() + 50;
        pressAt(at, VK_SPACE, false);
        for (char c : std::string("bon")) {
            at += 100;
            pressAt(at, virtualKeyOf(c), false);
        }
        g_roundChosen.push_back(waitFor(barShown, 1500));
        if (!g_roundChosen.back())
            continue;
        at = nowMs() + 300; // the user reads the bar

        pressAt(at, VK_F1, false);
        const double after[] = { 5.0, 15.0, 25.0, 35.0 };
        for (int i = 0; i < 4; ++i)
            pressAt(at + after[i] + jitterMs(0, 5), virtualKeyOf(choiceLetters[i]), true);
        waitUntil(nowMs() + 400);
    }
}

size_t find(const std::wstring& text, const wchar_t* what, size_t from)
{
    const size_t at = text.find(what, from);
    return at == std::wstring::npos ? text.size() : at;
}

// Each round's text is " bon", the rest of the word TYPLO types and its space,
// then the measured letters in order. A letter counts as arrived when it comes
// after that space and after the round's letters before it; else it is lost.
void arrivalsInOrder()
{
    std::wstring text;
    for (const Arrival& arrival : g_received)
        text += arrival.unit;
    g_arrived.assign(g_intended.size(), 0);
    size_t key = 0;
    size_t round = find(text, L" bon", 0);
    for (bool chosen : g_roundChosen) {
        const size_t word = round + 4;
        round = find(text, L" bon", word);
        if (!chosen)
            continue;
        size_t at = find(text, L" ", word);
        for (const char* letter = choiceLetters; *letter; ++letter, ++key) {
            const size_t found = text.find(static_cast<wchar_t>(*letter), at + 1);
            if (at < round && found < round) {
                g_arrived[key] = g_received[found].ms;
                at = found;
            }
        }
    }
}

bool isChoiceLetter(wchar_t unit)
{
    return unit < 0x80 && unit != 0 && std::strchr(choiceLetters, static_cast<char>(unit)) != nullptr;
}

size_t choiceLettersReceived()
{
    size_t count = 0;
    for (const Arrival& arrival : g_received)
        count += isChoiceLetter(arrival.unit) ? 1 : 0;
    return count;
}

DWORD g_typloThread = 0;

bool splashShown()
{
    struct Search
    {
        HWND bar;
        bool found;
    } search { typloBar(), false };
    EnumThreadWindows(
        g_typloThread,
        [](HWND window, LPARAM data) -> BOOL {
            auto* s = reinterpret_cast<Search*>(data);
            if (window != s->bar && IsWindowVisible(window)) {
                s->found = true;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// TYPLO's thread leaves its message loop and saves the dictionary behind its
// splash; the splash takes the foreground, and the user takes it back.
void typeBehindSplash()
{
    HWND bar = typloBar();
    g_typloThread = GetWindowThreadProcessId(bar, nullptr);
    if (bar == nullptr || !PostThreadMessageW(g_typloThread, WM_QUIT, 0, 0)) {
        std::fprintf(stderr, "no TYPLO to quit\n");
        return;
    }
    if (!waitFor(splashShown, 5000)) {
        std::fprintf(stderr, "no splash\n");
        return;
    }
    // The splash takes the foreground as its creation ends; the user takes it back.
    Sleep(200);
    int ours = 0;
    for (int attempt = 0; attempt < 50 && ours < 2; ++attempt) {
        if (GetForegroundWindow() == g_window) {
            ++ours;
        } else {
            ours = 0;
            SetForegroundWindow(g_window);
        }
        Sleep(25);
    }
    if (ours < 2)
        std::fprintf(stderr, "the splash kept the foreground\n");
    // The first key after a change of foreground is slow under Wine with or
    // without TYPLO; it goes unmeasured. The splash stays a second at least:
    // the keys measured all come while it shows.
    const double start = nowMs() + 100;
    pressAt(start, VK_SPACE, false);
    for (int i = 0; i < splashKeys; ++i)
        pressAt(start + 100 + 50.0 * i, virtualKeyOf(sentence[i]), true);
}

struct Job
{
    std::string name;
    int rounds;
};

DWORD WINAPI keyboardThread(void* data)
{
    const Job* job = static_cast<const Job*>(data);
    if (job->name == "typing")
        typeSentence();
    else if (job->name == "choice")
        typeWhileChoosing(job->rounds);
    else
        typeBehindSplash();
    PostThreadMessageW(g_windowThread, WM_APP, 0, 0);
    return 0;
}

LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

bool allArrived()
{
    if (g_checkOrder)
        return choiceLettersReceived() >= g_intended.size();
    for (double arrived : g_arrived)
        if (arrived == 0)
            return false;
    return true;
}

// The window's own loop: a measured key's WM_KEYDOWN names it, the WM_CHAR that
// TranslateMessage makes of it is its arrival.
void receiveKeys(HANDLE keyboard)
{
    long pending = -1;
    bool sent = false;
    double sentAt = 0;
    for (;;) {
        if (sent && (nowMs() - sentAt > drainMs || allArrived()))
            return;
        if (MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT) == WAIT_TIMEOUT)
            continue;
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_APP && message.hwnd == nullptr) {
                WaitForSingleObject(keyboard, INFINITE);
                g_arrived.resize(g_intended.size(), 0);
                sent = true;
                sentAt = nowMs();
                continue;
            }
            if (message.message == WM_KEYDOWN) {
                const ULONG_PTR info = static_cast<ULONG_PTR>(GetMessageExtraInfo());
                pending = (info & 0xFFFF0000) == measuredTag ? static_cast<long>(info & 0xFFFF) : -1;
            } else if (message.message == WM_CHAR) {
                g_received.push_back({ static_cast<wchar_t>(message.wParam), nowMs() });
                if (pending >= 0) {
                    if (static_cast<size_t>(pending) >= g_arrived.size())
                        g_arrived.resize(pending + 1, 0);
                    g_arrived[pending] = nowMs();
                    pending = -1;
                }
            }
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void writeSamples(const wchar_t* path)
{
    FILE* file = _wfopen(path, L"ab");
    if (file == nullptr)
        return;
    for (size_t i = 0; i < g_intended.size(); ++i) {
        if (i < g_arrived.size() && g_arrived[i] != 0)
            std::fprintf(file, "%.3f\n", g_arrived[i] - g_intended[i]);
        else
            std::fprintf(file, "lost\n");
    }
    std::fclose(file);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2 || (argc < 3 && std::wstring(argv[1]) != L"wait-typlo")) {
        std::fprintf(stderr, "usage: key-latency typing|choice|splash SAMPLES_FILE [ROUNDS] | wait-typlo\n");
        return 2;
    }
    if (std::wstring(argv[1]) == L"wait-typlo") {
        // The bar window exists hidden from start-up on; the hooks follow a moment later.
        const bool started = waitFor([] { return typloBar() != nullptr; }, 60000);
        Sleep(1500);
        return started ? 0 : 1;
    }
    const std::wstring name = argv[1];
    Job job { std::string(name.begin(), name.end()), argc > 3 ? _wtoi(argv[3]) : 50 };
    QueryPerformanceFrequency(&g_frequency);
    QueryPerformanceCounter(&g_start);
    g_windowThread = GetCurrentThreadId();

    WNDCLASSW windowClass {};
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"KeyLatencyTarget";
    RegisterClassW(&windowClass);
    g_window = CreateWindowExW(0, L"KeyLatencyTarget", L"key latency", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 300,
        400, 400, 200, nullptr, nullptr, windowClass.hInstance, nullptr);
    SetForegroundWindow(g_window);
    SetFocus(g_window);
    MSG message;
    const double settled = nowMs() + 500;
    while (nowMs() < settled) {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(10);
    }

    // Keys TYPLO held and gave back no longer carry their numbers: the choice
    // case finds them by their letters and their place in the text.
    g_checkOrder = job.name == "choice";
    HANDLE keyboard = CreateThread(nullptr, 0, keyboardThread, &job, 0, nullptr);
    receiveKeys(keyboard);
    CloseHandle(keyboard);
    if (g_checkOrder)
        arrivalsInOrder();
    writeSamples(argv[2]);
    DestroyWindow(g_window);
    return 0;
}
