#include "textSeam.h"

#include <locale.h>
#include <wctype.h>

// The global locale stays untouched; the wide functions take this one explicitly.
static locale_t utf8Locale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    return locale;
}

// Units are UTF-16 even where wchar_t is wider: surrogates map to themselves.
static bool isSurrogate(wchar_t unit)
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

wchar_t lowerUnit(wchar_t unit)
{
    if (isSurrogate(unit))
        return unit;
    const wint_t mapped = towlower_l(static_cast<wint_t>(unit), utf8Locale());
    return mapped > 0xFFFF ? unit : static_cast<wchar_t>(mapped);
}

wchar_t upperUnit(wchar_t unit)
{
    if (isSurrogate(unit))
        return unit;
    const wint_t mapped = towupper_l(static_cast<wint_t>(unit), utf8Locale());
    return mapped > 0xFFFF ? unit : static_cast<wchar_t>(mapped);
}

bool isUpperUnit(wchar_t unit)
{
    return !isSurrogate(unit) && iswupper_l(static_cast<wint_t>(unit), utf8Locale()) != 0;
}

bool isSpaceUnit(wchar_t unit)
{
    return !isSurrogate(unit) && iswspace_l(static_cast<wint_t>(unit), utf8Locale()) != 0;
}

std::wstring toLower(std::wstring_view text)
{
    std::wstring result(text);
    for (wchar_t& unit : result)
        unit = lowerUnit(unit);
    return result;
}

std::wstring toUpper(std::wstring_view text)
{
    std::wstring result(text);
    for (wchar_t& unit : result)
        unit = upperUnit(unit);
    return result;
}
