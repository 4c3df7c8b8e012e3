#include "suggestionBar.h"

#include "globals.h"
#include "textSeam.h"
#include "windowMove.h"

#include <algorithm>
#include <utility>

SuggestionBar g_bar;

namespace {

// The font size for a button whose client area is width by height pixels when
// the longest label in use is longestLabel, with a prefix of prefixLength
// units. Single precision is part of the rule: double precision gives other
// widths (180 by 30 for "F1: bonjour" is 13 wide, not 12).
FontSize fitFontSize(int width, int height, const std::wstring& longestLabel, int prefixLength)
{
    const std::size_t length = longestLabel.size();
    const std::size_t prefix = static_cast<std::size_t>(prefixLength);
    float ratio = 0.15f;
    // Two capitals at the start of the word: capitals are wider, so leave more room.
    if (length >= prefix + 2 && isUpperUnit(longestLabel[prefix]) && isUpperUnit(longestLabel[prefix + 1]))
        ratio = 0.25f;

    const float h = static_cast<float>(height);
    const int fontHeight = static_cast<int>(h - h * ratio);
    // No label yet: the width is left to the font mapper; such buttons show no text.
    int fontWidth = 0;
    if (length > 0) {
        const float usable = static_cast<float>(width - 10) - static_cast<float>(width) * ratio;
        fontWidth = static_cast<int>(usable / static_cast<float>(length));
    }
    const float fh = static_cast<float>(fontHeight);
    const int bound = static_cast<int>(fh - fh * ratio);
    if (fontWidth > bound)
        fontWidth = bound;
    return { fontHeight, fontWidth };
}

} // namespace

SuggestionBar::SuggestionBar()
    : labels()
    , style()
    , window(nullptr)
    , maxButtons(10)
    , count(0)
    , firstButtonId(0)
    , focus(-1)
    , buttons()
    , madeFonts()
    , looks()
{
}

SuggestionBar::~SuggestionBar() = default;

SuggestionBar::SuggestionBar(SuggestionBar&& other) noexcept
    : labels(std::move(other.labels))
    , style(std::move(other.style))
    , window(other.window)
    , maxButtons(other.maxButtons)
    , count(other.count)
    , firstButtonId(other.firstButtonId)
    , focus(other.focus)
    , buttons(other.buttons)
    , madeFonts(std::exchange(other.madeFonts, {}))
    , looks(std::exchange(other.looks, {}))
{
}

SuggestionBar& SuggestionBar::operator=(SuggestionBar&& other) noexcept
{
    if (this != &other) {
        labels = std::move(other.labels);
        style = std::move(other.style);
        window = other.window;
        maxButtons = other.maxButtons;
        count = other.count;
        firstButtonId = other.firstButtonId;
        focus = other.focus;
        buttons = other.buttons;
        madeFonts = std::exchange(other.madeFonts, {});
        looks = std::exchange(other.looks, {});
    }
    return *this;
}

void SuggestionBar::setWindow(HWND dialog)
{
    window = dialog;
    findButtons();
}

void SuggestionBar::setFirstButtonId(int id)
{
    firstButtonId = id;
    findButtons();
}

void SuggestionBar::findButtons()
{
    for (std::size_t j = 0; j < buttons.size(); ++j)
        buttons[j] = window ? GetDlgItem(window, firstButtonId + static_cast<int>(j)) : nullptr;
    for (MadeFont& made : madeFonts)
        made.given = false;
    looks = {};
}

HWND SuggestionBar::buttonWindow(int j) const
{
    return j >= 0 && j < 10 ? buttons[static_cast<std::size_t>(j)] : nullptr;
}

bool SuggestionBar::isUsable(long long i) const
{
    return i >= 0 && i < static_cast<long long>(std::min<std::uint32_t>(maxButtons, 10));
}

int SuggestionBar::prefixLength(int i)
{
    return i < 9 ? 4 : 5;
}

std::wstring SuggestionBar::wordAt(int i, std::wstring skip) const
{
    if (!isUsable(i))
        return {};
    const std::size_t start = static_cast<std::size_t>(prefixLength(i)) + skip.size();
    const std::wstring& label = labels[static_cast<std::size_t>(i)];
    if (label.size() < start)
        return {};
    return label.substr(start);
}

void SuggestionBar::setLabel(int i, std::wstring word)
{
    if (!isUsable(i))
        return;
    labels[static_cast<std::size_t>(i)] = L"F" + std::to_wstring(i + 1) + L": " + word;
}

void SuggestionBar::setCount(unsigned n)
{
    count = std::min<std::uint32_t>({ n, maxButtons, 10 });
}

void SuggestionBar::drawButton(const DRAWITEMSTRUCT* item, unsigned i) const
{
    if (!isUsable(i))
        return;
    const std::wstring& text = labels[i];
    const UINT length = static_cast<UINT>(text.size());
    HDC dc = item->hDC;
    RECT area = item->rcItem;

    SIZE extent = {};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(length), &extent);
    if (static_cast<int>(i) == focus) {
        SetTextColor(dc, style.textFocusColor);
        SetBkColor(dc, style.backgroundFocusColor);
    } else {
        SetTextColor(dc, style.textColor);
        SetBkColor(dc, style.backgroundColor);
    }
    const int pressed = (item->itemState & ODS_SELECTED) ? 1 : 0;
    const int y = (area.bottom - area.top - extent.cy) / 2 + pressed;
    ExtTextOutW(dc, 10 + pressed, y, ETO_OPAQUE | ETO_CLIPPED, &area, text.c_str(), length, nullptr);
    DrawEdge(dc, &area, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
}

FontSize SuggestionBar::fitFor(int width, int height) const
{
    std::size_t longest = 0;
    for (std::size_t j = 1; j < count; ++j) {
        if (labels[j].size() > labels[longest].size())
            longest = j;
    }
    return fitFontSize(width, height, labels[longest], prefixLength(static_cast<int>(longest)));
}

bool SuggestionBar::isMadeFor(const MadeFont& made, FontSize size) const
{
    return made.font && made.size == size && made.bold == style.bold && made.italic == style.italic
        && made.face == style.fontFace;
}

SuggestionBar::MadeFont SuggestionBar::fontFor(FontSize size) const
{
    for (const MadeFont& made : madeFonts) {
        if (isMadeFor(made, size))
            return made;
    }
    HFONT font = CreateFontW(size.height, size.width, 0, 0, style.bold ? FW_BOLD : FW_NORMAL, style.italic,
        FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
        DEFAULT_PITCH | FF_DONTCARE, style.fontFace.c_str());
    return { font, size, style.fontFace, style.bold, style.italic };
}

bool SuggestionBar::isHeld(HFONT font) const
{
    return std::any_of(
        madeFonts.begin(), madeFonts.end(), [font](const MadeFont& made) { return made.font == font; });
}

void SuggestionBar::setButtonFont(int j, FontSize size, bool deleteOld)
{
    MadeFont& made = madeFonts[static_cast<std::size_t>(j)];
    if (made.given && isMadeFor(made, size))
        return;
    HWND button = buttons[static_cast<std::size_t>(j)];
    HFONT old = reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    MadeFont given = fontFor(size);
    given.given = true;
    // No redraw here: the font is part of the button's look, repainted once with the rest.
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(given.font), FALSE);
    const MadeFont replaced = std::exchange(made, given);
    // The button no longer uses the old font once the new one is set.
    if (deleteOld && old && old == replaced.font && !isHeld(old))
        DeleteObject(old);
}

void SuggestionBar::repaintIfChanged(int j)
{
    const std::size_t i = static_cast<std::size_t>(j);
    const bool focused = j == focus;
    const Look look = { true, labels[i], focused ? style.textFocusColor : style.textColor,
        focused ? style.backgroundFocusColor : style.backgroundColor, madeFonts[i].font };
    if (look == looks[i])
        return;
    looks[i] = look;
    // The drawing covers the whole button: nothing to erase first.
    InvalidateRect(buttons[i], nullptr, FALSE);
}

void SuggestionBar::applyFonts(bool deleteOld)
{
    for (std::uint32_t j = 0; j < count; ++j) {
        RECT client = {};
        GetClientRect(buttons[j], &client);
        setButtonFont(static_cast<int>(j), fitFor(client.right, client.bottom), deleteOld);
        repaintIfChanged(static_cast<int>(j));
    }
}

void SuggestionBar::releaseFonts()
{
    for (MadeFont& made : madeFonts) {
        HFONT font = std::exchange(made.font, nullptr);
        // Buttons of one size share a font: the last holder deletes it.
        if (font && !isHeld(font))
            DeleteObject(font);
    }
    madeFonts = {};
    looks = {};
}

void SuggestionBar::layoutButtons()
{
    if (count == 0 || !window)
        return;
    RECT client = {};
    GetClientRect(window, &client);
    // Measured before anything moves: the next layout corrects a changed height.
    RECT first = {};
    GetClientRect(buttons[0], &first);
    const FontSize size = fitFor(first.right, first.bottom);

    int x = 0, y = 0, width = 0, height = 0;
    for (std::uint32_t j = 0; j < count; ++j) {
        placeButton(&x, &y, &width, &height, &client, static_cast<int>(j), size.height, size.width);
        repaintIfChanged(static_cast<int>(j));
    }
}

void SuggestionBar::placeButton(
    int* x, int* y, int* width, int* height, const RECT* client, int index, int fontHeight, int fontWidth)
{
    if (index < 0 || index >= 10)
        return;
    if (index == 0) {
        *x = 10;
        *y = 10;
        *width = std::max(0L, client->right - client->left - 20);
        *height = std::max(
            0L, (client->bottom - client->top - 20) / static_cast<long>(std::max<std::uint32_t>(count, 1)));
    } else {
        *y += *height;
    }
    moveWindowIfChanged(buttons[static_cast<std::size_t>(index)], { *x, *y, *x + *width, *y + *height });
    setButtonFont(index, { fontHeight, fontWidth }, true);
}
