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
};

class SuggestionBar
{
public:
    SuggestionBar();
    ~SuggestionBar();

    // The word of label i less its first skip.size() units; empty when i is
    // not usable or the label is shorter than that.
    std::wstring wordAt(int i, std::wstring skip) const;
    // Label i := "F<i+1>: " + word, when i is usable.
    void setLabel(int i, std::wstring word);
    // The count becomes the smallest of n, maxButtons and ten.
    void setCount(unsigned n);

    void drawButton(const DRAWITEMSTRUCT* item, unsigned i) const;
    // Fits a font to each button in use by its own size; deleteOld deletes the
    // fonts it replaces, but only those this bar made.
    void applyFonts(bool deleteOld);
    // Stacks the buttons in use inside a 10-pixel margin, all with one font size.
    void layoutButtons();
    // One step of layoutButtons; x, y, width and height carry from one button to the next.
    void placeButton(int* x, int* y, int* width, int* height, const RECT* client, int index, int fontHeight,
        int fontWidth);

    std::wstring getFontFace() const
    {
        return fontFace;
    }
    void setFontFace(std::wstring face)
    {
        fontFace = std::move(face);
    }
    bool isBold() const
    {
        return bold;
    }
    void setBold(bool value)
    {
        bold = value;
    }
    bool isItalic() const
    {
        return italic;
    }
    void setItalic(bool value)
    {
        italic = value;
    }
    COLORREF getTextColor() const
    {
        return textColor;
    }
    void setTextColor(COLORREF color)
    {
        textColor = color;
    }
    COLORREF getBackgroundColor() const
    {
        return backgroundColor;
    }
    void setBackgroundColor(COLORREF color)
    {
        backgroundColor = color;
    }
    COLORREF getTextFocusColor() const
    {
        return textFocusColor;
    }
    void setTextFocusColor(COLORREF color)
    {
        textFocusColor = color;
    }
    COLORREF getBackgroundFocusColor() const
    {
        return backgroundFocusColor;
    }
    void setBackgroundFocusColor(COLORREF color)
    {
        backgroundFocusColor = color;
    }
    void setWindow(HWND dialog)
    {
        window = dialog;
    }
    void setMaxButtons(std::uint32_t value)
    {
        maxButtons = value;
    }
    unsigned getCount() const
    {
        return count;
    }
    void setFirstButtonId(int id)
    {
        firstButtonId = id;
    }
    int getFocus() const
    {
        return focus;
    }
    void setFocus(int index)
    {
        focus = index;
    }

private:
    bool isUsable(long long i) const;
    static int prefixLength(int i);
    // The size fitted to a button of that client size for the longest label in use.
    FontSize fitFor(int width, int height) const;
    HFONT createFont(FontSize size) const;
    // Gives button j the font; the old one is deleted when asked and when this bar made it.
    void setButtonFont(int j, HFONT font, bool deleteOld);

    std::array<std::wstring, 10> labels;
    std::wstring fontFace;
    bool bold;
    bool italic;
    COLORREF textColor;
    COLORREF backgroundColor;
    COLORREF textFocusColor;
    COLORREF backgroundFocusColor;
    HWND window;
    std::uint32_t maxButtons;
    std::uint32_t count;
    int firstButtonId;
    int focus;
    // The font this bar last gave each button. A button may still carry its
    // dialog's font, which all the dialog's controls share and must never be deleted.
    std::array<HFONT, 10> madeFonts;
};
