// The state of a row of owner-drawn suggestion buttons: what each one says,
// how they look, how many are in use and which one has the keyboard focus;
// and the code that draws them, fits a font to them and stacks them.
#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

// Font size fitted to a button: the height and average width given to CreateFontW.
struct FontSize
{
    int height;
    int width;
    bool operator==(const FontSize&) const = default;
};

// How the buttons look: what the configuration dialog's preview copies from
// the bar and gives back to it on OK.
struct BarStyle
{
    std::wstring fontFace = L"Comic Sans MS";
    bool bold = false;
    bool italic = false;
    COLORREF textColor = 0xFFFFFF;
    COLORREF backgroundColor = 0;
    COLORREF textFocusColor = 0;
    COLORREF backgroundFocusColor = 0xFFFFFF;
};

// Not copyable: a copy would believe it made the other bar's fonts and delete
// them under its buttons. Moving hands the fonts over.
class SuggestionBar
{
public:
    SuggestionBar();
    ~SuggestionBar();
    SuggestionBar(const SuggestionBar&) = delete;
    SuggestionBar& operator=(const SuggestionBar&) = delete;
    SuggestionBar(SuggestionBar&& other) noexcept;
    SuggestionBar& operator=(SuggestionBar&& other) noexcept;

    // The word of label i less its first skip.size() units; empty when i is
    // not usable or the label is shorter than that.
    std::wstring wordAt(int i, std::wstring skip) const;
    // Label i := "F<i+1>: " + word, when i is usable.
    void setLabel(int i, std::wstring word);
    // The count becomes the smallest of n, maxButtons and ten.
    void setCount(unsigned n);

    void drawButton(const DRAWITEMSTRUCT* item, unsigned i) const;
    // Fits a font to each button in use by its own size and repaints the
    // buttons whose look changed; deleteOld deletes the fonts it replaces, but
    // only those this bar made.
    void applyFonts(bool deleteOld);
    // Stacks the buttons in use inside a 10-pixel margin, all with one font
    // size, and repaints those whose label or colours changed. A button already
    // in place is not moved, and one that has its font keeps it.
    void layoutButtons();
    // Deletes the fonts this bar made and forgets them, once its window has ended.
    void releaseFonts();
    // One step of layoutButtons; x, y, width and height carry from one button to the next.
    void placeButton(int* x, int* y, int* width, int* height, const RECT* client, int index, int fontHeight,
        int fontWidth);

    const BarStyle& getStyle() const
    {
        return style;
    }
    void setStyle(const BarStyle& value)
    {
        style = value;
    }
    std::wstring getFontFace() const
    {
        return style.fontFace;
    }
    void setFontFace(std::wstring face)
    {
        style.fontFace = std::move(face);
    }
    bool isBold() const
    {
        return style.bold;
    }
    void setBold(bool value)
    {
        style.bold = value;
    }
    bool isItalic() const
    {
        return style.italic;
    }
    void setItalic(bool value)
    {
        style.italic = value;
    }
    COLORREF getTextColor() const
    {
        return style.textColor;
    }
    void setTextColor(COLORREF color)
    {
        style.textColor = color;
    }
    COLORREF getBackgroundColor() const
    {
        return style.backgroundColor;
    }
    void setBackgroundColor(COLORREF color)
    {
        style.backgroundColor = color;
    }
    COLORREF getTextFocusColor() const
    {
        return style.textFocusColor;
    }
    void setTextFocusColor(COLORREF color)
    {
        style.textFocusColor = color;
    }
    COLORREF getBackgroundFocusColor() const
    {
        return style.backgroundFocusColor;
    }
    void setBackgroundFocusColor(COLORREF color)
    {
        style.backgroundFocusColor = color;
    }
    void setWindow(HWND dialog);
    void setMaxButtons(std::uint32_t value)
    {
        maxButtons = value;
    }
    unsigned getCount() const
    {
        return count;
    }
    void setFirstButtonId(int id);
    // Button j's window, looked up once for window and firstButtonId; null
    // outside 0 to 9.
    HWND buttonWindow(int j) const;
    int getFocus() const
    {
        return focus;
    }
    void setFocus(int index)
    {
        focus = index;
    }

private:
    // A font this bar made, what it was made for, and whether the button of
    // this entry in the present window holds it.
    struct MadeFont
    {
        HFONT font = nullptr;
        FontSize size = {};
        std::wstring face;
        bool bold = false;
        bool italic = false;
        bool given = false;
    };
    // What a button was last asked to show, but for its size, which repaints
    // it by itself when it changes.
    struct Look
    {
        bool known = false;
        std::wstring label;
        COLORREF text = 0;
        COLORREF background = 0;
        HFONT font = nullptr;
        bool operator==(const Look&) const = default;
    };

    bool isUsable(long long i) const;
    static int prefixLength(int i);
    // The size fitted to a button of that client size for the longest label in use.
    FontSize fitFor(int width, int height) const;
    bool isMadeFor(const MadeFont& made, FontSize size) const;
    // A font of this size in the bar's face and style: one a button already
    // has when there is one, else a new one.
    MadeFont fontFor(FontSize size) const;
    bool isHeld(HFONT font) const;
    // Gives button j a font of that size unless it has one; the old one is
    // deleted when asked, when this bar made it and no other button holds it.
    void setButtonFont(int j, FontSize size, bool deleteOld);
    // Invalidates button j when its label, colours or font differ from its last look.
    void repaintIfChanged(int j);
    // Another window or other buttons: nothing is known of what they show or hold.
    void findButtons();

    std::array<std::wstring, 10> labels;
    BarStyle style;
    HWND window;
    std::uint32_t maxButtons;
    std::uint32_t count;
    int firstButtonId;
    int focus;
    std::array<HWND, 10> buttons;
    // The font this bar last gave each button; buttons of one size share one.
    // A button may still carry its dialog's font, which all the dialog's
    // controls share and must never be deleted.
    std::array<MadeFont, 10> madeFonts;
    std::array<Look, 10> looks;
};
