// Watches, on a thread of its own, for the message boxes of this process,
// notes what each says and answers it, so that a test can go through code
// that shows one.
#pragma once

#include <windows.h>

#include <atomic>
#include <deque>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SeenBox
{
    std::wstring caption;
    std::wstring body; // the texts of its static controls, joined
    LONG_PTR style = 0;
    std::wstring buttons; // the buttons it offers, in order: "OK", "OK Cancel", "Yes No"
    int defaultButton = 0; // the id of the button Enter would press
    HWND owner = nullptr;
    int answer = 0; // the id of the button the watcher pressed
};

class BoxWatcher
{
public:
    // With a caption, only the boxes that bear it: a dialog with an OK button
    // of its own may be open meanwhile.
    explicit BoxWatcher(std::wstring caption = L"");
    ~BoxWatcher();
    // Every box seen so far, first first. A box is noted before it is answered,
    // so one that has closed is always among them.
    std::vector<SeenBox> boxes();
    // Waits at most timeoutMs until `count` boxes have been seen; gives them.
    std::vector<SeenBox> waitForBoxes(size_t count, DWORD timeoutMs);
    // The buttons that answer the next boxes, in order; OK once they are used up.
    // `hold` leaves that box open, noted, until answerHeld.
    static constexpr int hold = -1;
    void willAnswer(std::initializer_list<int> buttons);
    // Answers the box left open with `button`.
    void answerHeld(int button);
    // Forgets the boxes seen and the answers not used yet.
    void forget();

private:
    void run();
    void answer(HWND box);

    std::wstring caption;
    std::atomic<bool> stop { false };
    std::mutex lock;
    std::vector<SeenBox> seen;
    std::deque<int> answers;
    HWND answered = nullptr;
    HWND held = nullptr;
    size_t heldNote = 0;
    std::thread thread;
};
