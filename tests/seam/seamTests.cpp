#include "safeFile.h"
#include "textSeam.h"

#include <gtest/gtest.h>

#include <cstdio>

struct UnitCase {
    wchar_t unit;
    wchar_t lower;
    wchar_t upper;
    bool isUpper;
    bool isSpace;
};

// Both implementations must agree on the letters TYPLO meets in French text.
TEST(TextSeam, MapsAndClassifiesUnits)
{
    const UnitCase cases[] = {
        {L'a', L'a', L'A', false, false},
        {L'Z', L'z', L'Z', true, false},
        {0x00C9, 0x00E9, 0x00C9, true, false},  // É
        {0x00E0, 0x00E0, 0x00C0, false, false}, // à
        {0x0152, 0x0153, 0x0152, true, false},  // Œ
        {0x00FF, 0x00FF, 0x0178, false, false}, // ÿ
        {L'1', L'1', L'1', false, false},
        {L' ', L' ', L' ', false, true},
        {L'\t', L'\t', L'\t', false, true},
        {0xD83D, 0xD83D, 0xD83D, false, false}, // a lone surrogate stays itself
    };
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.unit));
        EXPECT_EQ(lowerUnit(c.unit), c.lower);
        EXPECT_EQ(upperUnit(c.unit), c.upper);
        EXPECT_EQ(isUpperUnit(c.unit), c.isUpper);
        EXPECT_EQ(isSpaceUnit(c.unit), c.isSpace);
    }
    EXPECT_EQ(toLower(L"BONJOUR Été"), L"bonjour été");
    EXPECT_EQ(toUpper(L"œuvre"), L"ŒUVRE");
}

TEST(SafeFile, ReplacesWholeFileAndReadsItBack)
{
    const std::wstring path = L"seam-test-file.txt";
    ASSERT_TRUE(replaceFileContents(path, "first\n"));
    ASSERT_TRUE(replaceFileContents(path, std::string("a\0b", 3)));
    std::string bytes;
    ASSERT_TRUE(readFileContents(path, bytes));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    std::remove("seam-test-file.txt");
}

TEST(SafeFile, FailsWithoutTouchingAnythingWhenTheFolderIsMissing)
{
    EXPECT_FALSE(replaceFileContents(L"no-such-folder/file.txt", "x"));
    std::string bytes = "old";
    EXPECT_FALSE(readFileContents(L"no-such-folder/file.txt", bytes));
    EXPECT_FALSE(readFileContents(L".", bytes)); // a directory is not a file
}
