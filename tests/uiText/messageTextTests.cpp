#include "messageText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct JoinCase
{
    const wchar_t* format;
    std::initializer_list<std::wstring_view> texts;
    std::wstring expected;
};

TEST(JoinTexts, FillsTheFormatWithTheTextsAsTheyAre)
{
    const std::wstring longText(5000, L'x');
    const JoinCase cases[] = {
        { L"%s%s\n%s", { L"Le dictionnaire", L" est illisible.", L"On continue." },
            L"Le dictionnaire est illisible.\nOn continue." },
        { L"%s%s%s\n%s",
            { L"Impossible de charger \u00ab\u00a0", L"KeyWatch.dll", L"\u00a0\u00bb.", L"Fin." },
            L"Impossible de charger \u00ab\u00a0KeyWatch.dll\u00a0\u00bb.\nFin." },
        { L"%s\n%s\n%s", { L"100 %", L"%s %d %n", L"" }, L"100 %\n%s %d %n\n" },
        { L"%s%s\n%s", { L"NULL", L"NULL", L"NULL" }, L"NULLNULL\nNULL" },
        { L"%s%s\n%s", { longText, longText, longText }, longText + longText + L"\n" + longText },
        { L"%s%s", { L"seul" }, L"seul" },
        { L"50%% de %s", { L"tout" }, L"50% de tout" },
    };
    for (const JoinCase& c : cases)
        EXPECT_EQ(joinTexts(c.format, c.texts), c.expected);
}

} // namespace
