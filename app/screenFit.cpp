#include "screenFit.h"

#include <algorithm>

namespace {

// Moves one edge pair [low, high) into [areaLow, areaHigh), the low edge winning.
void fitSpan(LONG& low, LONG& high, LONG areaLow, LONG areaHigh)
{
    const LONG length = high - low;
    low = std::max(std::min(low, areaHigh - length), areaLow);
    high = low + length;
}

// The primary monitor's is the system's work area: Wine leaves one set with
// SPI_SETWORKAREA (as a docked on-screen keyboard may set it) out of GetMonitorInfo.
RECT workAreaOf(HMONITOR monitor)
{
    MONITORINFO info {};
    info.cbSize = sizeof info;
    if (!GetMonitorInfoW(monitor, &info))
        return { 0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN) };
    RECT system {};
    if ((info.dwFlags & MONITORINFOF_PRIMARY) != 0 && SystemParametersInfoW(SPI_GETWORKAREA, 0, &system, 0))
        return system;
    return info.rcWork;
}

long long pixels(const RECT& r)
{
    return static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
}

struct Coverage
{
    RECT rect;
    long long covered;
};

BOOL CALLBACK addMonitorPart(HMONITOR, HDC, LPRECT monitor, LPARAM data)
{
    auto* coverage = reinterpret_cast<Coverage*>(data);
    RECT part {};
    if (IntersectRect(&part, &coverage->rect, monitor))
        coverage->covered += pixels(part);
    return TRUE;
}

} // namespace

bool wholeOnMonitors(const RECT& rect)
{
    Coverage coverage { rect, 0 };
    EnumDisplayMonitors(nullptr, &rect, addMonitorPart, reinterpret_cast<LPARAM>(&coverage));
    return coverage.covered >= pixels(rect);
}

RECT fitInto(const RECT& wanted, const RECT& area)
{
    RECT fitted = wanted;
    fitSpan(fitted.left, fitted.right, area.left, area.right);
    fitSpan(fitted.top, fitted.bottom, area.top, area.bottom);
    return fitted;
}

RECT besidePointer(SIZE size, POINT pointer, int offset, const RECT& area)
{
    RECT wanted = { pointer.x, pointer.y + offset, pointer.x + size.cx, pointer.y + offset + size.cy };
    if (wanted.right > area.right)
        OffsetRect(&wanted, -size.cx, 0);
    if (wanted.bottom > area.bottom)
        OffsetRect(&wanted, 0, -(size.cy + 2 * offset));
    return fitInto(wanted, area);
}

RECT workAreaNearest(const RECT& rect)
{
    return workAreaOf(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST));
}

RECT workAreaAt(POINT point)
{
    return workAreaOf(MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST));
}

RECT primaryWorkArea()
{
    return workAreaOf(MonitorFromPoint({ 0, 0 }, MONITOR_DEFAULTTOPRIMARY));
}
