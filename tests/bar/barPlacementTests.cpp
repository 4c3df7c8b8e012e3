// placeBar on a bar window made from IDD_MAIN: buttons, height, position,
// pull-back onto the desktop, foreground and hide timer.
#include "barPlacement.h"
#include "barWindow.h"
#include "config.h"
#include "globals.h"
#include "resource.h"
#include "screenFit.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

namespace {

int width(const RECT& r)
{
    return r.right - r.left;
}

int height(const RECT& r)
{
    return r.bottom - r.top;
}

// What placements asked of each button, seen from the button.
struct ButtonWork
{
    int texts = 0;
    int moves = 0;
    int fonts = 0;
};
std::array<ButtonWork, 10> buttonWork;

LRESULT CALLBACK countButtonWork(
    HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR index, DWORD_PTR)
{
    ButtonWork& work = buttonWork[index];
    if (message == WM_SETTEXT)
        ++work.texts;
    else if (message == WM_SETFONT)
        ++work.fonts;
    else if (message == WM_WINDOWPOSCHANGING
        && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & (SWP_NOMOVE | SWP_NOSIZE))
            != (SWP_NOMOVE | SWP_NOSIZE))
        ++work.moves;
    return DefSubclassProc(button, message, wParam, lParam);
}

class PlaceBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_config = Config();
        g_config.setUnsigned(L"config.splash.time", 100);
        g_enabled = true;
        g_firstLayout = false;
        bar = createBarWindow();
        ASSERT_NE(bar, nullptr);
        GetWindowRect(bar, &windowBefore);
        RECT client = {};
        GetClientRect(bar, &client);
        frameHeight = height(windowBefore) - client.bottom;
        GetClientRect(GetDlgItem(bar, IDC_BUTTON_FX), &client);
        buttonHeight = client.bottom;
    }
    void TearDown() override
    {
        destroyBarWindow(bar);
        g_firstLayout = true;
        g_enabled = true;
    }

    void showSuggestions(std::initializer_list<const wchar_t*> words)
    {
        int i = 0;
        for (const wchar_t* word : words)
            g_bar.setLabel(i++, word);
        g_bar.setCount(static_cast<unsigned>(words.size()));
    }
    void fixedAt(int x, int y)
    {
        g_config.setBool(L"config.position.fix", true);
        g_config.setUnsigned(L"config.dialog.pos.x", static_cast<std::uint32_t>(x));
        g_config.setUnsigned(L"config.dialog.pos.y", static_cast<std::uint32_t>(y));
    }
    RECT windowRect() const
    {
        RECT r = {};
        GetWindowRect(bar, &r);
        return r;
    }
    bool buttonShown(int i) const
    {
        return (GetWindowLongW(GetDlgItem(bar, IDC_BUTTON_FX + i), GWL_STYLE) & WS_VISIBLE) != 0;
    }
    bool hideTimerFired() const
    {
        for (UINT_PTR id : firedTimers())
            if (id == IDT_TIMER_HIDE)
                return true;
        return false;
    }

    HWND bar = nullptr;
    RECT windowBefore = {};
    int frameHeight = 0;
    int buttonHeight = 0;
};

TEST_F(PlaceBarTest, FixedModeSizesTheBarForItsSuggestions)
{
    fixedAt(100, 200);
    showSuggestions({ L"bonjour", L"bonsoir" });
    placeBar(true);

    const RECT r = windowRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 200);
    EXPECT_EQ(width(r), width(windowBefore));
    EXPECT_EQ(height(r), frameHeight + 2 * buttonHeight + 20);
    EXPECT_TRUE(IsWindowVisible(bar));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(buttonShown(i), i < 2) << i;
    // The buttons keep their height from one placement to the next.
    EXPECT_EQ(buttonRect(bar, 0).top, 10);
    EXPECT_EQ(buttonRect(bar, 1).top, 10 + buttonHeight);
    EXPECT_EQ(height(buttonRect(bar, 1)), buttonHeight);
    wchar_t text[8] = L"x";
    EXPECT_EQ(GetWindowTextW(GetDlgItem(bar, IDC_BUTTON_F1), text, 8), 0);

    pumpMessages(400);
    EXPECT_TRUE(hideTimerFired());
}

TEST_F(PlaceBarTest, NoSuggestionLeavesOneButtonHighAndHidden)
{
    fixedAt(100, 200);
    ShowWindow(bar, SW_SHOWNOACTIVATE);
    placeBar(true);
    const RECT r = windowRect();
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(height(r), frameHeight + buttonHeight + 20);
    EXPECT_FALSE(IsWindowVisible(bar));
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(buttonShown(i)) << i;
}

// A fixed place that would leave part of the bar or all of it off the screen
// shows the bar whole on it. A negative place is read as the signed
// coordinate it is: as unsigned it would lie far right.
TEST_F(PlaceBarTest, AFixedPlaceOffTheScreenShowsTheBarWholeOnIt)
{
    const RECT screen = primaryWorkArea();
    struct Case
    {
        const char* what;
        POINT place;
        bool atLeft, atTop, atRight, atBottom; // which edges of the screen the bar touches
    };
    const Case cases[] = {
        { "off the screen, below on the right", { 3000, 2500 }, false, false, true, true },
        { "half off the right edge", { screen.right - 60, 200 }, false, false, true, false },
        { "a little above and left of the screen", { -8, -30 }, true, true, false, false },
    };
    for (const Case& c : cases) {
        fixedAt(c.place.x, c.place.y);
        showSuggestions({ L"bonjour" });
        placeBar(false);
        const RECT r = windowRect();
        EXPECT_EQ(r.left == screen.left, c.atLeft) << c.what;
        EXPECT_EQ(r.top == screen.top, c.atTop) << c.what;
        EXPECT_EQ(r.right == screen.right, c.atRight) << c.what;
        EXPECT_EQ(r.bottom == screen.bottom, c.atBottom) << c.what;
        EXPECT_TRUE(r.left >= screen.left && r.top >= screen.top && r.right <= screen.right
            && r.bottom <= screen.bottom)
            << c.what;
        if (!c.atTop && !c.atBottom) {
            EXPECT_EQ(r.top, c.place.y) << c.what << ": no move it does not need";
        }
        EXPECT_FALSE(IsWindowVisible(bar)) << "show false leaves a hidden bar hidden";
    }
}

TEST_F(PlaceBarTest, PointerModeWellInsideTheScreen)
{
    g_config.setBool(L"config.position.fix", false);
    ASSERT_TRUE(SetCursorPos(300, 250));
    showSuggestions({ L"bonjour", L"bonsoir", L"bonbon" });
    placeBar(true);
    const RECT r = windowRect();
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.top, 265);
    EXPECT_EQ(height(r), frameHeight + 3 * buttonHeight + 20);
}

TEST_F(PlaceBarTest, PointerModeNearTheBottomRightCornerEndsAtThePointer)
{
    g_config.setBool(L"config.position.fix", false);
    RECT desktop = {};
    GetWindowRect(GetDesktopWindow(), &desktop);
    const POINT pointer = { desktop.right - 20, desktop.bottom - 20 };
    ASSERT_TRUE(SetCursorPos(pointer.x, pointer.y));
    showSuggestions({ L"bonjour", L"bonsoir" });
    placeBar(true);
    const RECT r = windowRect();
    EXPECT_EQ(r.right, pointer.x);
    EXPECT_EQ(r.bottom, pointer.y - 15);
    EXPECT_EQ(width(r), width(windowBefore));
    EXPECT_EQ(height(r), frameHeight + 2 * buttonHeight + 20);
}

TEST_F(PlaceBarTest, SuggestionsSwitchedOffHideTheBarWithoutTimer)
{
    fixedAt(100, 200);
    ShowWindow(bar, SW_SHOWNOACTIVATE);
    showSuggestions({ L"bonjour", L"bonsoir" });
    g_enabled = false;
    placeBar(true);
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_EQ(height(windowRect()), frameHeight + 2 * buttonHeight + 20) << "still placed";
    pumpMessages(400);
    EXPECT_FALSE(hideTimerFired());
}

TEST_F(PlaceBarTest, ShowingTheBarLeavesTheForegroundWhereItWas)
{
    HWND target = CreateWindowExW(0, L"STATIC", L"target", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 400, 300,
        200, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(target, nullptr);
    SetForegroundWindow(target);
    pumpMessages(200);
    ASSERT_EQ(GetForegroundWindow(), target);

    fixedAt(100, 200);
    showSuggestions({ L"bonjour", L"bonsoir" });
    placeBar(true);
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_EQ(GetForegroundWindow(), target);
    pumpMessages(200);
    EXPECT_EQ(GetForegroundWindow(), target);
    DestroyWindow(target);
}

// A placement gives a button its text, moves it, gives it a font or repaints
// it only when what it shows changed.
TEST_F(PlaceBarTest, APlacementRedoesOnlyWhatChanged)
{
    fixedAt(100, 200);
    showSuggestions({ L"bonjours", L"bonsoir", L"bonheur" });
    placeBar(true);
    pumpMessages(200);
    takePaintedButtons();
    for (int i = 0; i < 10; ++i)
        SetWindowSubclass(GetDlgItem(bar, IDC_BUTTON_FX + i), countButtonWork, static_cast<UINT_PTR>(i), 0);

    struct Step
    {
        const char* what;
        std::function<void()> change;
        std::vector<int> painted;
        std::vector<int> givenAFont;
    };
    const Step steps[] = {
        { "nothing changed", [] {}, {}, {} },
        { "one label, as long", [] { g_bar.setLabel(1, L"bonbons"); }, { 1 }, {} },
        { "the focus to button 2", [] { g_bar.setFocus(2); }, { 2 }, {} },
        { "the focus from 2 to 0", [] { g_bar.setFocus(0); }, { 0, 2 }, {} },
        { "the same suggestions again",
            [this] {
                showSuggestions({ L"bonjours", L"bonbons", L"bonheur" });
            },
            {}, {} },
        { "a longer label: one new font for all", [] { g_bar.setLabel(2, L"bonheurs!"); }, { 0, 1, 2 },
            { 0, 1, 2 } },
        { "one suggestion less, the longest gone", [] { g_bar.setCount(2); }, { 0, 1 }, { 0, 1 } },
        { "one more, as long as the rest",
            [] {
                g_bar.setLabel(2, L"bonheur");
                g_bar.setCount(3);
            },
            { 2 }, { 2 } },
    };
    for (const Step& step : steps) {
        buttonWork = {};
        step.change();
        placeBar(true);
        pumpMessages(100);
        std::vector<int> painted = takePaintedButtons();
        std::sort(painted.begin(), painted.end());
        EXPECT_EQ(painted, step.painted) << step.what;
        std::vector<int> givenAFont;
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(buttonWork[i].texts, 0) << step.what << ", button " << i;
            EXPECT_EQ(buttonWork[i].moves, 0) << step.what << ", button " << i;
            EXPECT_LE(buttonWork[i].fonts, 1) << step.what << ", button " << i;
            if (buttonWork[i].fonts > 0)
                givenAFont.push_back(i);
        }
        EXPECT_EQ(givenAFont, step.givenAFont) << step.what;
    }
    const HFONT shared
        = reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(bar, IDC_BUTTON_FX), WM_GETFONT, 0, 0));
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(bar, IDC_BUTTON_FX + i), WM_GETFONT, 0, 0)),
            shared)
            << "one font for the buttons of one size, button " << i;
}

TEST_F(PlaceBarTest, FirstCallPreparesTheButtonsAndLeavesTheWindow)
{
    g_firstLayout = true;
    g_config.setBool(L"config.position.fix", true);
    g_bar.setMaxButtons(3);
    placeBar(false);

    EXPECT_FALSE(g_firstLayout);
    EXPECT_EQ(g_bar.getCount(), 0u);
    const RECT r = windowRect();
    EXPECT_TRUE(EqualRect(&r, &windowBefore));
    EXPECT_FALSE(IsWindowVisible(bar));
    wchar_t text[8] = {};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(buttonShown(i), i < 3) << i;
        EXPECT_EQ(GetWindowTextW(GetDlgItem(bar, IDC_BUTTON_FX + i), text, 8) == 0, i < 3) << i;
    }
}

} // namespace
