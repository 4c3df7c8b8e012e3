// Keeping the bar whole on a screen, on monitors described by their work areas,
// and the work areas the window system gives.
#include "screenFit.h"

#include <gtest/gtest.h>

namespace {

constexpr RECT primary = { 0, 0, 1280, 1024 };
constexpr RECT primaryAboveTaskbar = { 0, 0, 1280, 984 };
constexpr RECT leftOfPrimary = { -1920, -56, 0, 1024 }; // a monitor left of and higher than the primary one
constexpr RECT rightOfPrimary = { 1280, 0, 2560, 1024 };

void expectRect(const RECT& got, const RECT& expected, const char* what)
{
    EXPECT_EQ(got.left, expected.left) << what;
    EXPECT_EQ(got.top, expected.top) << what;
    EXPECT_EQ(got.right, expected.right) << what;
    EXPECT_EQ(got.bottom, expected.bottom) << what;
}

TEST(FitInto, MovesTheLeastThatShowsTheWindowWhole)
{
    struct Case
    {
        const char* what;
        RECT wanted;
        RECT area;
        RECT expected;
    };
    const Case cases[] = {
        { "inside: unchanged", { 400, 300, 627, 439 }, primary, { 400, 300, 627, 439 } },
        { "off every monitor, below on the right: the nearest corner", { 3000, 2500, 3227, 2639 }, primary,
            { 1053, 885, 1280, 1024 } },
        { "half off the right edge", { 1200, 500, 1427, 639 }, primary, { 1053, 500, 1280, 639 } },
        { "a little above and left of the screen", { -8, -30, 219, 109 }, primary, { 0, 0, 227, 139 } },
        { "below the work area, over the taskbar", { 400, 900, 627, 1039 }, primaryAboveTaskbar,
            { 400, 845, 627, 984 } },
        { "on a monitor at negative coordinates: unchanged", { -1500, -40, -1273, 99 }, leftOfPrimary,
            { -1500, -40, -1273, 99 } },
        { "off the top of a monitor at negative coordinates", { -1500, -300, -1273, -161 }, leftOfPrimary,
            { -1500, -56, -1273, 83 } },
        { "larger than the area: its top-left corner on the area's", { -50, 900, 1450, 2100 }, primary,
            { 0, 0, 1500, 1200 } },
    };
    for (const Case& c : cases)
        expectRect(fitInto(c.wanted, c.area), c.expected, c.what);
}

TEST(BesidePointer, StaysOnTheMonitorThePointerIsOn)
{
    constexpr SIZE bar = { 227, 139 };
    struct Case
    {
        const char* what;
        POINT pointer;
        RECT area;
        RECT expected;
    };
    const Case cases[] = {
        { "well inside: 15 pixels below the pointer", { 300, 250 }, primary, { 300, 265, 527, 404 } },
        { "at the right edge, a monitor beyond it: ends at the pointer", { 1279, 500 }, primary,
            { 1052, 515, 1279, 654 } },
        { "at the bottom edge: ends 15 pixels above the pointer", { 300, 1020 }, primary,
            { 300, 866, 527, 1005 } },
        { "in the bottom right corner", { 1260, 1004 }, primary, { 1033, 850, 1260, 989 } },
        { "above a taskbar", { 300, 980 }, primaryAboveTaskbar, { 300, 826, 527, 965 } },
        { "at the left edge of the monitor on the right", { 1280, 0 }, rightOfPrimary,
            { 1280, 15, 1507, 154 } },
        { "at the right edge of a monitor at negative coordinates", { -10, 1000 }, leftOfPrimary,
            { -237, 846, -10, 985 } },
        { "on a monitor too low for the bar above the pointer", { 300, 90 }, { 0, 0, 1280, 120 },
            { 300, 0, 527, 139 } },
    };
    for (const Case& c : cases)
        expectRect(besidePointer(bar, c.pointer, 15, c.area), c.expected, c.what);
}

// Measured on the monitors, whatever part of them the work area leaves out.
TEST(WholeOnMonitors, NoPartOffTheMonitors)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY), &info));
    const RECT screen = info.rcMonitor;
    struct Case
    {
        const char* what;
        RECT rect;
        bool whole;
    };
    const Case cases[] = {
        { "inside", { 400, 300, 627, 439 }, true },
        { "along the bottom edge, where a taskbar may be", { 400, screen.bottom - 139, 627, screen.bottom },
            true },
        { "the whole monitor", screen, true },
        { "a pixel off the right edge", { screen.right - 226, 300, screen.right + 1, 439 }, false },
        { "left of the monitor", { screen.left - 300, 300, screen.left - 73, 439 }, false },
        { "far off, as on a monitor unplugged", { 3000, 100, 3227, 239 }, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(wholeOnMonitors(c.rect), c.whole) << c.what;
}

// A work area the system was given (a docked on-screen keyboard's) is the
// primary monitor's, though Wine's GetMonitorInfo does not say it.
TEST(WorkArea, IsTheOneTheSystemWasGiven)
{
    RECT saved {};
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &saved, 0));
    RECT smaller = saved;
    smaller.bottom -= 200;
    ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &smaller, 0));
    const RECT onPrimary = { saved.left + 10, saved.top + 10, saved.left + 237, saved.top + 149 };
    expectRect(workAreaNearest(onPrimary), smaller, "nearest");
    expectRect(workAreaAt({ saved.left + 10, saved.top + 10 }), smaller, "at a point");
    expectRect(primaryWorkArea(), smaller, "primary");
    SystemParametersInfoW(SPI_SETWORKAREA, 0, &saved, 0);
}

} // namespace
