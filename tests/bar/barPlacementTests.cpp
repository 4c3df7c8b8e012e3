// placeBar on a bar window made from IDD_MAIN: buttons, height, position,
// pull-back onto the desktop, foreground and hide timer.
#include "barPlacement.h"
#include "barWindow.h"
#include "config.h"
#include "globals.h"
#include "resource.h"

#include <gtest/gtest.h>

namespace {

int width(const RECT& r)
{
    return r.right - r.left;
}

int height(const RECT& r)
{
    return r.bottom - r.top;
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

TEST_F(PlaceBarTest, NegativeFixedPositionIsASignedCoordinate)
{
    fixedAt(-8, -30);
    showSuggestions({ L"bonjour" });
    placeBar(false);
    const RECT r = windowRect();
    EXPECT_EQ(r.left, -8);
    EXPECT_EQ(r.top, -30);
    EXPECT_FALSE(IsWindowVisible(bar)) << "show false leaves a hidden bar hidden";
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
