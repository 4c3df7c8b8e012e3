// The start-up steps from the bar window to the keyboard library when one of
// them fails: the program says so in a box instead of running on with no bar
// and no tray icon to quit by. The recording KeyWatch.dll stands in for the
// library, and a module without the bar's template makes the bar fail.
#include "boxWatcher.h"
#include "globals.h"
#include "hookLibrary.h"
#include "programFolder.h"
#include "programTesting.h"
#include "startup.h"
#include "tray.h"
#include "uiText.h"

#include "config/config.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

template <typename Function> Function recorderEntry(const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(g_hookLibrary, name)));
}

void answerInitHook(BOOL answer)
{
    recorderEntry<void(WINAPI*)(BOOL)>("answerInitHook")(answer);
}

bool trayIconShown()
{
    NOTIFYICONDATAW icon = g_trayIconData;
    return icon.hWnd && Shell_NotifyIconW(NIM_MODIFY, &icon);
}

class StartBarAndHook : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        setWorkingDirectory();
        ASSERT_TRUE(linkHookLibrary()) << "the recording KeyWatch.dll next to the test program";
    }
    void SetUp() override
    {
        g_hInstance = GetModuleHandleW(nullptr);
        Config defaults;
        defaults.setDefaults();
        g_config = std::move(defaults);
        g_mainWindow = nullptr;
        g_trayIconData = NOTIFYICONDATAW {};
        forgetCalls();
        answerInitHook(TRUE);
    }
    void TearDown() override
    {
        if (trayIconShown())
            removeTrayIcon();
        if (g_mainWindow)
            DestroyWindow(g_mainWindow);
        g_mainWindow = nullptr;
    }
};

void expectStartFailureBox(BoxWatcher& watcher, const char* causeKey)
{
    const std::vector<SeenBox> boxes = watcher.waitForBoxes(1, 5000);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(uiText(causeKey), L"NULL");
    EXPECT_EQ(boxes[0].caption, uiText("ERROR_START_TITLE"));
    EXPECT_EQ(boxes[0].body, uiText(causeKey) + L"\n" + uiText("ERROR_START_END"));
}

TEST_F(StartBarAndHook, ABarWindowThatCannotBeMadeIsReportedAndNothingElseStarts)
{
    g_hInstance = g_hookLibrary; // holds no dialog template
    BoxWatcher watcher;
    EXPECT_FALSE(startBarAndHook());
    expectStartFailureBox(watcher, "ERROR_START_BAR");
    EXPECT_EQ(g_mainWindow, nullptr);
    EXPECT_EQ(recordedCalls(), L"") << "InitHook is not called without a bar window";
    EXPECT_FALSE(trayIconShown());
}

TEST_F(StartBarAndHook, AFailedInitHookIsReportedAndTakesTheTrayIconAway)
{
    answerInitHook(FALSE);
    BoxWatcher watcher;
    EXPECT_FALSE(startBarAndHook());
    expectStartFailureBox(watcher, "ERROR_START_HOOK");
    EXPECT_EQ(recordedCalls(), L"InitHook ");
    EXPECT_FALSE(trayIconShown()) << "no icon is left for a program that ends";
}

TEST_F(StartBarAndHook, AStartThatGoesThroughShowsNoBox)
{
    BoxWatcher watcher;
    EXPECT_TRUE(startBarAndHook());
    EXPECT_NE(g_mainWindow, nullptr);
    EXPECT_EQ(recordedCalls(), L"InitHook ");
    EXPECT_TRUE(trayIconShown());
    Sleep(200);
    EXPECT_TRUE(watcher.boxes().empty());
}

} // namespace
