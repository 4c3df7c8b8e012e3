// SuggestionBar's rules, font fitting, layout and drawing, on bars made from IDD_MAIN.
#include "barWindow.h"
#include "globals.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// --- State rules -----------------------------------------------------------

TEST(SuggestionBarState, WordAtTakesTheWordAfterTheIndexPrefix)
{
    // No count is set: wordAt still returns the stored label for each of the ten indexes.
    SuggestionBar bar;
    for (int i = 0; i < 10; ++i)
        bar.setLabel(i, L"bonjour" + std::to_wstring(i));
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(bar.wordAt(i, L""), L"bonjour" + std::to_wstring(i)) << "index " << i;
}

TEST(SuggestionBarState, WordAtSkipsByLengthOnly)
{
    SuggestionBar bar;
    bar.setLabel(0, L"bonjour");
    bar.setLabel(9, L"bonjour");
    // Each case drops as many leading characters as skip holds, without comparing them. So "bon"
    // and "xyz" both leave "jour" from "bonjour", and a skip of seven or more characters leaves
    // nothing. An index with no label (1) and indexes outside 0 to 9 give the empty word.
    struct Case
    {
        int index;
        const wchar_t* skip;
        const wchar_t* expected;
    } cases[] = {
        { 0, L"bon", L"jour" },
        { 0, L"xyz", L"jour" },
        { 9, L"bonj", L"our" },
        { 0, L"bonjour", L"" },
        { 0, L"bonjours", L"" },
        { 9, L"bonjourbonjour", L"" },
        { 1, L"", L"" },
        { -1, L"", L"" },
        { 10, L"", L"" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(bar.wordAt(c.index, c.skip), c.expected) << "index " << c.index << " skip " << c.skip;
}

TEST(SuggestionBarState, LabelsOutlastTheCount)
{
    SuggestionBar bar;
    bar.setLabel(0, L"bonjour");
    bar.setLabel(1, L"bonsoir");
    // Lowering the count to 0 clears no labels: wordAt still returns both words.
    bar.setCount(2);
    bar.setCount(0);
    EXPECT_EQ(bar.getCount(), 0u);
    EXPECT_EQ(bar.wordAt(0, L""), L"bonjour");
    EXPECT_EQ(bar.wordAt(1, L""), L"bonsoir");
}

TEST(SuggestionBarState, MaxButtonsBoundsCountAndUsableIndexes)
{
    // The count is the request capped at both maxButtons and 10. For example, {3, 10} gives 3, and
    // {12, 12} still gives 10. The usable indexes depend on the maximum, not on the count: with
    // maximum 3 and count 2, index 2 is still usable.
    struct Case
    {
        unsigned maxButtons;
        unsigned requested;
        unsigned count;
        int lastUsable; // -1: none
    } cases[] = {
        { 0, 5, 0, -1 },
        { 3, 10, 3, 2 },
        { 3, 2, 2, 2 },
        { 10, 10, 10, 9 },
        { 12, 12, 10, 9 },
        { 12, 11, 10, 9 },
    };
    for (const Case& c : cases) {
        SuggestionBar bar;
        for (int i = 0; i < 10; ++i)
            bar.setLabel(i, L"avant");
        bar.setMaxButtons(c.maxButtons);
        bar.setCount(c.requested);
        EXPECT_EQ(bar.getCount(), c.count) << "max " << c.maxButtons;
        // A label set at an index at or past the maximum is expected to change nothing. Index 10
        // is past the ten labels in any case.
        for (int i = 0; i <= 10; ++i)
            bar.setLabel(i, L"apres");
        for (int i = 0; i <= 10; ++i) {
            const bool usable = i <= c.lastUsable;
            EXPECT_EQ(bar.wordAt(i, L""), usable ? L"apres" : L"")
                << "max " << c.maxButtons << " index " << i;
        }
        // Labels beyond the maximum were left alone and come back with a larger one.
        bar.setMaxButtons(10);
        // With lastUsable 9 this loop checks nothing. Otherwise it shows that the "apres" writes
        // to those indexes never replaced the earlier "avant".
        for (int i = c.lastUsable + 1; i < 10; ++i)
            EXPECT_EQ(bar.wordAt(i, L""), L"avant") << "max " << c.maxButtons << " index " << i;
    }
}

// Default colours are 0xFFFFFF text on 0 background, with the two swapped for the focused button.
// Focus -1 means no button has the focus.
TEST(SuggestionBarState, ConstructedStyle)
{
    SuggestionBar bar;
    EXPECT_EQ(bar.getFontFace(), L"Comic Sans MS");
    EXPECT_FALSE(bar.isBold());
    EXPECT_FALSE(bar.isItalic());
    EXPECT_EQ(bar.getTextColor(), 0xFFFFFFu);
    EXPECT_EQ(bar.getBackgroundColor(), 0u);
    EXPECT_EQ(bar.getTextFocusColor(), 0u);
    EXPECT_EQ(bar.getBackgroundFocusColor(), 0xFFFFFFu);
    EXPECT_EQ(bar.getCount(), 0u);
    EXPECT_EQ(bar.getFocus(), -1);
}

// --- Font fitting and layout on the bar window ----------------------------

class BarWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Builds the bar window from IDD_MAIN. TearDown destroys it, so a test that destroys the
        // window must create it again before it ends.
        bar = createBarWindow();
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override
    {
        destroyBarWindow(bar);
    }

    // The bar's buttons have consecutive control IDs starting at IDC_BUTTON_FX, so button i has ID
    // IDC_BUTTON_FX + i.
    HWND button(int i) const
    {
        return GetDlgItem(bar, IDC_BUTTON_FX + i);
    }

    // Tests compare these handles to see whether fonts are shared. GetObjectType on a handle gives
    // OBJ_FONT while the font exists and 0 once it has been deleted.
    HFONT fontHandle(int i) const
    {
        return reinterpret_cast<HFONT>(SendMessageW(button(i), WM_GETFONT, 0, 0));
    }

    LOGFONTW fontOf(int i) const
    {
        LOGFONTW font = {};
        HFONT handle = reinterpret_cast<HFONT>(SendMessageW(button(i), WM_GETFONT, 0, 0));
        GetObjectW(handle, sizeof font, &font);
        return font;
    }

    HWND bar = nullptr;
};

// Resizes the bar so that its client area is width by height pixels.
void setClientSize(HWND bar, int width, int height)
{
    RECT window = {}, client = {};
    GetWindowRect(bar, &window);
    GetClientRect(bar, &client);
    // The client rectangle's origin is 0, 0, so its right and bottom are its size. The window size
    // minus the client size is the border, which is added to the asked size. For example, a
    // 216-pixel window with a 200-pixel client needs 16 extra, so asking for 200 moves the window
    // to 216.
    MoveWindow(bar, 0, 0, width + (window.right - window.left) - client.right,
        height + (window.bottom - window.top) - client.bottom, TRUE);
}

TEST_F(BarWindowTest, FontFittedToTheLongestLabel)
{
    // Each case gives button 0 a size of 180 by 30 and expects the listed LOGFONT height and width
    // on it. Only labels below the count are measured, so the 16-letter label at index 1 with
    // count 1 changes nothing. The expected values show ÉCOLE, with two capitals, getting height
    // 22, while labels with one capital or none get 25.
    struct Case
    {
        const char* what;
        std::vector<std::pair<int, const wchar_t*>> labels;
        unsigned count;
        LONG height;
        LONG width;
    } cases[] = {
        // Single precision: double arithmetic would give 12 wide.
        { "bonjour", { { 0, L"bonjour" } }, 1, 25, 13 },
        { "two capitals", { { 0, L"\u00C9COLE" } }, 1, 22, 13 },
        { "one capital", { { 0, L"Ecole" } }, 1, 25, 15 },
        { "one letter, no capital test", { { 0, L"A" } }, 1, 25, 21 },
        { "longest of three", { { 0, L"un" }, { 1, L"bonjour" }, { 2, L"ami" } }, 3, 25, 13 },
        { "labels beyond the count ignored", { { 0, L"bonjour" }, { 1, L"ABCDEFGHIJKLMNOP" } }, 1, 25, 13 },
        { "index 9 has a five-unit prefix", { { 0, L"a" }, { 9, L"\u00C9COLE" } }, 10, 22, 12 },
        // Equally long: label 8 (prefix 4, "aB") is the longest, not label 9 ("BC").
        { "first of two equally long", { { 8, L"aBCd" }, { 9, L"BCd" } }, 10, 25, 17 },
    };
    for (const Case& c : cases) {
        // Starting from a fresh bar keeps one case's labels out of the next. Without it, the
        // 16-letter label at index 1 would still be there in the count-10 case and would be the
        // longest label. The fresh bar has no window or first button ID, so both are set again.
        g_bar = SuggestionBar();
        g_bar.setWindow(bar);
        g_bar.setFirstButtonId(IDC_BUTTON_FX);
        for (const auto& [index, word] : c.labels)
            g_bar.setLabel(index, word);
        g_bar.setCount(c.count);
        // Resizes without repainting, only so that applyFonts has a known size to fit.
        MoveWindow(button(0), 10, 10, 180, 30, FALSE);
        g_bar.applyFonts(true);
        const LOGFONTW font = fontOf(0);
        EXPECT_EQ(font.lfHeight, c.height) << c.what;
        EXPECT_EQ(font.lfWidth, c.width) << c.what;
    }
}

TEST_F(BarWindowTest, FontTakesFaceAndStyle)
{
    g_bar.setFontFace(L"Arial");
    g_bar.setBold(true);
    g_bar.setItalic(true);
    g_bar.setLabel(0, L"bonjour");
    g_bar.setCount(1);
    // applyFonts(true) deletes the fonts the buttons no longer use.
    // ApplyFontsWithoutDeletingKeepsTheOldFont shows that false keeps them.
    g_bar.applyFonts(true);
    LOGFONTW font = fontOf(0);
    EXPECT_STREQ(font.lfFaceName, L"Arial");
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_TRUE(font.lfItalic);
    EXPECT_EQ(font.lfQuality, ANTIALIASED_QUALITY);

    g_bar.setBold(false);
    g_bar.setItalic(false);
    g_bar.applyFonts(true);
    font = fontOf(0);
    EXPECT_EQ(font.lfWeight, FW_NORMAL);
    EXPECT_FALSE(font.lfItalic);
}

TEST_F(BarWindowTest, TheDialogFontIsNeverDeleted)
{
    // Before any fitting, button 0 holds the font the dialog gave it.
    HFONT dialogFont = fontHandle(0);
    ASSERT_NE(dialogFont, nullptr);
    g_bar.setLabel(0, L"bonjour");
    g_bar.setCount(1);

    g_bar.applyFonts(true);
    // The font is replaced on the button but must still exist afterwards.
    EXPECT_EQ(GetObjectType(dialogFont), static_cast<DWORD>(OBJ_FONT));
    ASSERT_NE(fontHandle(0), dialogFont);

    // The first layout of a button that still has the dialog's font keeps that font alive.
    g_bar.setLabel(1, L"bonsoir");
    g_bar.setCount(2);
    g_bar.layoutButtons();
    EXPECT_EQ(GetObjectType(dialogFont), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetObjectType(reinterpret_cast<HFONT>(SendMessageW(bar, WM_GETFONT, 0, 0))),
        static_cast<DWORD>(OBJ_FONT));
}

// A font is made only for a new size or style, shared by the buttons of one
// size, and deleted once no button holds it; no button ever holds a deleted font.
TEST_F(BarWindowTest, FontsAreMadeForANewSizeOrStyleAndDeletedOnceUnused)
{
    HFONT dialogFont = fontHandle(0);
    for (int i = 0; i < 3; ++i)
        g_bar.setLabel(i, L"bonjour");
    g_bar.setCount(3);
    // A 200 by 110 client area fits three stacked buttons of 180 by 30, the same sizes
    // LayoutStacksTheButtonsInUse checks.
    setClientSize(bar, 200, 110);
    // The first layout fits the template's height; the second, the stacked one.
    g_bar.layoutButtons();
    g_bar.layoutButtons();
    const HFONT settled = fontHandle(0);
    EXPECT_EQ(fontHandle(1), settled) << "buttons of one size share one font";
    EXPECT_EQ(fontHandle(2), settled);

    g_bar.layoutButtons();
    g_bar.applyFonts(true);
    EXPECT_EQ(fontHandle(0), settled) << "same size and style: the font is kept";
    EXPECT_EQ(fontHandle(2), settled);

    // The three buttons fit the longest label in use, so a longer label 1 changes the font of all
    // three. The previous font is then deleted.
    g_bar.setLabel(1, L"bonjours");
    g_bar.layoutButtons();
    const HFONT narrower = fontHandle(0);
    EXPECT_NE(narrower, settled) << "a longer label, a narrower font";
    EXPECT_EQ(fontHandle(2), narrower);
    EXPECT_EQ(GetObjectType(settled), 0u) << "no button holds it any more";

    g_bar.setBold(true);
    g_bar.applyFonts(true);
    const HFONT bold = fontHandle(0);
    EXPECT_EQ(fontOf(0).lfWeight, FW_BOLD);
    EXPECT_EQ(GetObjectType(narrower), 0u);

    // Button 0 alone in use fits its own label; the others keep theirs.
    g_bar.setCount(1);
    g_bar.applyFonts(true);
    const HFONT alone = fontHandle(0);
    EXPECT_NE(alone, bold);
    EXPECT_EQ(fontHandle(1), bold);
    EXPECT_EQ(GetObjectType(bold), static_cast<DWORD>(OBJ_FONT)) << "buttons 1 and 2 still hold it";

    // Back to three: button 0 takes the font the others have instead of a new one.
    g_bar.setCount(3);
    g_bar.applyFonts(true);
    EXPECT_EQ(fontHandle(0), bold);
    EXPECT_EQ(GetObjectType(alone), 0u);

    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(GetObjectType(fontHandle(i)), static_cast<DWORD>(OBJ_FONT)) << "button " << i;
    // Button 3 was never in use, so it still has the dialog's font.
    EXPECT_EQ(fontHandle(3), dialogFont);
}

TEST_F(BarWindowTest, ReleasedFontsAreDeletedOnce)
{
    for (int i = 0; i < 3; ++i)
        g_bar.setLabel(i, L"bonjour");
    g_bar.setCount(3);
    g_bar.applyFonts(true);
    const HFONT shared = fontHandle(0);
    ASSERT_EQ(fontHandle(2), shared);
    // A shorter label and a count of 1 give button 0 a font of its own, while buttons 1 and 2 keep
    // the shared one.
    g_bar.setCount(1);
    g_bar.setLabel(0, L"un");
    g_bar.applyFonts(true);
    const HFONT own = fontHandle(0);
    ASSERT_NE(own, shared);

    // The window goes first, so no button holds either font. releaseFonts must then delete each of
    // the two fonts.
    DestroyWindow(bar);
    g_bar.releaseFonts();
    EXPECT_EQ(GetObjectType(shared), 0u);
    EXPECT_EQ(GetObjectType(own), 0u);
    // A new window is created, so TearDown has one to destroy.
    bar = createBarWindow();
}

TEST_F(BarWindowTest, ApplyFontsWithoutDeletingKeepsTheOldFont)
{
    g_bar.setLabel(0, L"bonjour");
    g_bar.setCount(1);
    g_bar.applyFonts(true);
    HFONT made = fontHandle(0);
    g_bar.setLabel(0, L"bonjours");
    // Passing false installs the fitted font but leaves the previous one undeleted, so it still
    // exists.
    g_bar.applyFonts(false);
    EXPECT_NE(fontHandle(0), made);
    EXPECT_EQ(GetObjectType(made), static_cast<DWORD>(OBJ_FONT));
}

TEST_F(BarWindowTest, LayoutStacksTheButtonsInUse)
{
    for (int i = 0; i < 3; ++i)
        g_bar.setLabel(i, L"bonjour");
    g_bar.setCount(3);
    setClientSize(bar, 200, 110);
    RECT client = {};
    GetClientRect(bar, &client);
    ASSERT_EQ(client.right, 200);
    ASSERT_EQ(client.bottom, 110);

    // The 110-pixel height takes 10-pixel margins at top and bottom and three 30-pixel rows: 10 +
    // 90 + 10 = 110. That puts the tops at 10, 40 and 70, and the width is 200 - 2 × 10 = 180.
    g_bar.layoutButtons();
    const LONG tops[] = { 10, 40, 70 };
    for (int i = 0; i < 3; ++i) {
        const RECT r = buttonRect(bar, i);
        EXPECT_EQ(r.left, 10) << i;
        EXPECT_EQ(r.top, tops[i]) << i;
        EXPECT_EQ(r.right - r.left, 180) << i;
        EXPECT_EQ(r.bottom - r.top, 30) << i;
        // All three carry one size, fitted to button 0 as it was when the layout began.
        EXPECT_EQ(fontOf(i).lfHeight, fontOf(0).lfHeight) << i;
    }
    // Laid out again at the same size, the fonts fit the 180 by 30 buttons.
    g_bar.layoutButtons();
    // 25 is the height fitted for "bonjour" on a 180 by 30 button in FontFittedToTheLongestLabel.
    EXPECT_EQ(fontOf(0).lfHeight, 25);
    EXPECT_EQ(fontOf(2).lfHeight, 25);
}

TEST_F(BarWindowTest, LayoutDropsTheRemainderIntoTheBottomMargin)
{
    g_bar.setLabel(0, L"bonjour");
    g_bar.setLabel(1, L"bonsoir");
    g_bar.setCount(2);
    // Worked through: (91 - 20) / 2 gives 35 with 1 left over. The buttons start at 10 and 45, the
    // second ends at 80, and the leftover pixel widens the bottom margin to 11.
    setClientSize(bar, 200, 91);
    g_bar.layoutButtons();
    EXPECT_EQ(buttonRect(bar, 0).top, 10);
    EXPECT_EQ(buttonRect(bar, 1).top, 45);
    EXPECT_EQ(buttonRect(bar, 1).bottom, 80);
}

TEST_F(BarWindowTest, LayoutWithoutButtonsInUseMovesNothing)
{
    // The count is 0, so layoutButtons must leave the button's place and font as they were.
    const RECT before = buttonRect(bar, 0);
    HFONT font = reinterpret_cast<HFONT>(SendMessageW(button(0), WM_GETFONT, 0, 0));
    setClientSize(bar, 200, 110);
    g_bar.layoutButtons();
    const RECT after = buttonRect(bar, 0);
    EXPECT_TRUE(EqualRect(&before, &after));
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(button(0), WM_GETFONT, 0, 0)), font);
}

// --- Drawing ----------------------------------------------------------------

// A 32-bit top-down bitmap in a memory device context, read pixel by pixel.
class Canvas
{
public:
    // The negative height makes the bitmap top-down, so row 0 is the top and pixel (x, y) is
    // bits[y * w + x]. With 32 bits per pixel, rows have no padding. The 18-pixel Tahoma font is
    // drawn without antialiasing, so text pixels keep the exact text colour that boundsOf searches
    // for.
    Canvas(int width, int height)
        : w(width)
        , h(height)
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        dc = CreateCompatibleDC(nullptr);
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        previousBitmap = SelectObject(dc, bitmap);
        font = CreateFontW(18, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
            CLIP_DEFAULT_PRECIS, NONANTIALIASED_QUALITY, DEFAULT_PITCH, L"Tahoma");
        previousFont = SelectObject(dc, font);
    }
    ~Canvas()
    {
        // The original bitmap and font are selected back before deleting, because a GDI object
        // should not be deleted while it is still selected into a device context.
        SelectObject(dc, previousFont);
        SelectObject(dc, previousBitmap);
        DeleteObject(font);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }

    void fill(COLORREF color)
    {
        // GdiFlush finishes any GDI drawing still queued before the bits are read or written
        // directly.
        GdiFlush();
        for (int i = 0; i < w * h; ++i)
            bits[i] = toPixel(color);
    }
    COLORREF at(int x, int y) const
    {
        GdiFlush();
        // A 32-bit BI_RGB pixel is 0x00RRGGBB, while COLORREF is 0x00BBGGRR. at swaps red and blue
        // back, and toPixel does the reverse.
        const DWORD p = bits[y * w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    std::vector<DWORD> pixels() const
    {
        GdiFlush();
        return std::vector<DWORD>(bits, bits + w * h);
    }
    // The smallest rectangle inside the 2-pixel edge that holds every pixel of `color`.
    RECT boundsOf(COLORREF color) const
    {
        // The rectangle starts inverted, with left above right. If the colour is absent it stays
        // that way, which ASSERT_LT(up.left, up.right) catches. The right and bottom found are the
        // last matching pixel, not one past it.
        RECT r = { w, h, -1, -1 };
        for (int y = 2; y < h - 2; ++y)
            for (int x = 2; x < w - 2; ++x)
                if (at(x, y) == color) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x);
                    r.bottom = std::max<LONG>(r.bottom, y);
                }
        return r;
    }

    HDC dc = nullptr;
    int w;
    int h;

private:
    static DWORD toPixel(COLORREF c)
    {
        return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }

    HBITMAP bitmap = nullptr;
    HGDIOBJ previousBitmap = nullptr;
    HFONT font = nullptr;
    HGDIOBJ previousFont = nullptr;
    DWORD* bits = nullptr;
};

DRAWITEMSTRUCT itemFor(const Canvas& canvas, UINT state)
{
    // The item covers the whole canvas. drawButton takes the button index as a separate argument,
    // so CtlID is always the first button's ID.
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = IDC_BUTTON_FX;
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = state;
    item.hDC = canvas.dc;
    item.rcItem = { 0, 0, canvas.w, canvas.h };
    return item;
}

// Each colour is distinct from the others, and kUntouched is none of them, so a pixel's colour
// tells which colour painted it, if any.
constexpr COLORREF kText = RGB(0, 0, 255);
constexpr COLORREF kBackground = RGB(0, 255, 0);
constexpr COLORREF kFocusText = RGB(255, 0, 0);
constexpr COLORREF kFocusBackground = RGB(0, 255, 255);
constexpr COLORREF kUntouched = RGB(12, 34, 56);

SuggestionBar colouredBar()
{
    SuggestionBar bar;
    bar.setTextColor(kText);
    bar.setBackgroundColor(kBackground);
    bar.setTextFocusColor(kFocusText);
    bar.setBackgroundFocusColor(kFocusBackground);
    bar.setLabel(0, L"bonjour");
    bar.setLabel(1, L"bonsoir");
    bar.setCount(2);
    return bar;
}

TEST(SuggestionBarDrawing, FocusedAndUnfocusedColours)
{
    SuggestionBar bar = colouredBar();
    // Only index 1 has the focus, so index 0 is drawn with the unfocused pair of colours.
    bar.setFocus(1);
    struct Case
    {
        unsigned index;
        COLORREF text;
        COLORREF background;
    } cases[] = { { 0, kText, kBackground }, { 1, kFocusText, kFocusBackground } };
    for (const Case& c : cases) {
        Canvas canvas(180, 30);
        canvas.fill(kUntouched);
        const DRAWITEMSTRUCT item = itemFor(canvas, 0);
        bar.drawButton(&item, c.index);
        // Both points lie inside the 2-pixel edge and away from the text, so they show the
        // background.
        EXPECT_EQ(canvas.at(170, 15), c.background) << c.index;
        EXPECT_EQ(canvas.at(5, 3), c.background) << c.index;
        const RECT text = canvas.boundsOf(c.text);
        // The expected drawing in TextIsTheWholeLabelCentredVertically puts the text at x 10. The
        // first glyph's bearing can move its first coloured pixel a few columns to the right.
        EXPECT_GE(text.left, 10) << c.index;
        EXPECT_LT(text.left, 16) << c.index;
        EXPECT_GT(text.right, text.left + 40) << "the whole label is drawn, index " << c.index;
    }
}

TEST(SuggestionBarDrawing, PressedMovesTheTextAndSinksTheEdge)
{
    SuggestionBar bar = colouredBar();
    Canvas released(180, 30), pressed(180, 30);
    DRAWITEMSTRUCT item = itemFor(released, 0);
    bar.drawButton(&item, 0);
    // Pressed means ODS_SELECTED. The text moves one pixel right and down, and the corner colours
    // change from the raised edge to the sunken edge.
    item = itemFor(pressed, ODS_SELECTED);
    bar.drawButton(&item, 0);

    const RECT up = released.boundsOf(kText);
    const RECT down = pressed.boundsOf(kText);
    ASSERT_LT(up.left, up.right);
    EXPECT_EQ(down.left, up.left + 1);
    EXPECT_EQ(down.top, up.top + 1);
    EXPECT_EQ(down.right, up.right + 1);
    EXPECT_EQ(down.bottom, up.bottom + 1);

    EXPECT_EQ(released.at(0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(released.at(179, 29), GetSysColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(pressed.at(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(pressed.at(179, 29), GetSysColor(COLOR_3DHILIGHT));
}

TEST(SuggestionBarDrawing, TextIsTheWholeLabelCentredVertically)
{
    SuggestionBar bar = colouredBar();
    bar.setLabel(9, L"bonjour");
    struct Case
    {
        unsigned index;
        const wchar_t* label;
    } cases[] = { { 0, L"F1: bonjour" }, { 9, L"F10: bonjour" } };
    for (const Case& c : cases) {
        Canvas drawn(180, 30), expected(180, 30);
        const DRAWITEMSTRUCT item = itemFor(drawn, 0);
        // The expected canvas repeats the drawing by hand. It fills the background, draws the
        // label with its F-key prefix at x 10, centres it vertically, then draws a raised edge.
        // Every pixel must match. For example, text 18 pixels high would start at row (30 - 18) /
        // 2 = 6.
        bar.drawButton(&item, c.index);

        RECT area = { 0, 0, 180, 30 };
        SIZE extent = {};
        const int length = static_cast<int>(wcslen(c.label));
        GetTextExtentPoint32W(expected.dc, c.label, length, &extent);
        SetTextColor(expected.dc, kText);
        SetBkColor(expected.dc, kBackground);
        ExtTextOutW(
            expected.dc, 10, (30 - extent.cy) / 2, ETO_OPAQUE | ETO_CLIPPED, &area, c.label, length, nullptr);
        DrawEdge(expected.dc, &area, EDGE_RAISED, BF_RECT);
        EXPECT_EQ(drawn.pixels(), expected.pixels()) << c.index;
    }
}

TEST(SuggestionBarDrawing, UnusableIndexDrawsNothing)
{
    SuggestionBar bar = colouredBar();
    bar.setMaxButtons(3);
    for (unsigned index : { 5u, 10u }) {
        Canvas canvas(180, 30);
        canvas.fill(kUntouched);
        const DRAWITEMSTRUCT item = itemFor(canvas, 0);
        bar.drawButton(&item, index);
        // Index 5 is past the maximum of 3, and index 10 is past all the labels. boundsOf scans
        // only columns 2 to 177, so a right bound of 177 means untouched pixels reach the last
        // column scanned. The corner keeps its colour, so no edge was drawn.
        EXPECT_EQ(canvas.boundsOf(kUntouched).right, 177) << index;
        EXPECT_EQ(canvas.at(0, 0), kUntouched) << index;
    }
}

} // namespace
