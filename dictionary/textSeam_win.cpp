#include "textSeam.h"

#include <windows.h>

wchar_t lowerUnit(wchar_t unit)
{
    // A value below 0x10000 passed as the pointer makes CharLowerW map that one unit.
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
        CharLowerW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(unit)))));
}

wchar_t upperUnit(wchar_t unit)
{
    return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(
        CharUpperW(reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(unit)))));
}

static WORD charType(wchar_t unit)
{
    WORD type = 0;
    if (!GetStringTypeW(CT_CTYPE1, &unit, 1, &type))
        return 0;
    return type;
}

bool isUpperUnit(wchar_t unit)
{
    return (charType(unit) & C1_UPPER) != 0;
}

bool isSpaceUnit(wchar_t unit)
{
    return (charType(unit) & C1_SPACE) != 0;
}

std::wstring toLower(std::wstring_view text)
{
    std::wstring result(text);
    if (!result.empty())
        CharLowerBuffW(result.data(), static_cast<DWORD>(result.size()));
    return result;
}

std::wstring toUpper(std::wstring_view text)
{
    std::wstring result(text);
    if (!result.empty())
        CharUpperBuffW(result.data(), static_cast<DWORD>(result.size()));
    return result;
}
