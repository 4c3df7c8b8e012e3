/*
 * Decodes UTF-8 to code points, then splitText groups them into word, space and mark pieces,
 * adding each piece's character count to the text's total; utf16FromUtf8 shares the same decoder.
 */
#include "typedText.h"

#include <cwctype>

// Bytes in the sequence that this lead byte opens; 0 for a byte that opens none.
static size_t sequenceLength(unsigned char lead)
{
    // Lead bytes C0 and C1 would only start overlong forms and F5 upward go past U+10FFFF, so
    // these, like the continuation bytes 80 to BF, give 0.
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead < 0xE0)
        return 2;
    if (lead >= 0xE0 && lead < 0xF0)
        return 3;
    if (lead >= 0xF0 && lead < 0xF5)
        return 4;
    return 0;
}

// Code points, malformed sequences as U+FFFD.
static std::vector<char32_t> decodeUtf8(std::string_view bytes)
{
    static const unsigned char leadBits[] = { 0, 0x7F, 0x1F, 0x0F, 0x07 };
    // Smallest code point each length may encode: E0 80 80 decodes to 0, below 0x800, and is
    // rejected as overlong.
    static const char32_t least[] = { 0, 0, 0x80, 0x800, 0x10000 };
    std::vector<char32_t> points;
    points.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char lead = static_cast<unsigned char>(bytes[i]);
        const size_t length = sequenceLength(lead);
        // A sequence cut off by the end of the input is invalid.
        bool valid = length > 0 && i + length <= bytes.size();
        char32_t point = lead & leadBits[length];
        for (size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            point = (point << 6) | (next & 0x3F);
        }
        valid = valid && point >= least[length] && point <= 0x10FFFF && (point < 0xD800 || point > 0xDFFF);
        points.push_back(valid ? point : U'\uFFFD');
        // On a bad sequence only its lead byte is skipped, so "C3 41" reads as U+FFFD then "A".
        i += valid ? length : 1;
    }
    return points;
}

static void appendUtf16(std::wstring& units, char32_t point)
{
    if (point < 0x10000) {
        units.push_back(static_cast<wchar_t>(point));
        return;
    }
    // U+1F600 leaves 0xF600, giving the pair D83D DE00.
    point -= 0x10000;
    units.push_back(static_cast<wchar_t>(0xD800 + (point >> 10)));
    units.push_back(static_cast<wchar_t>(0xDC00 + (point & 0x3FF)));
}

static bool isBlank(char32_t point)
{
    // No-break space, next line and narrow no-break space count as blank whatever iswspace says.
    return std::iswspace(static_cast<wint_t>(point)) || point == 0x00A0 || point == 0x0085 || point == 0x202F;
}

static bool isWordCharacter(char32_t point)
{
    return std::iswalnum(static_cast<wint_t>(point));
}

static char32_t asTyped(char32_t point)
{
    return point == 0x2019 || point == 0x2018 || point == 0x02BC ? U'\'' : point;
}

TypedText splitText(std::string_view utf8)
{
    const std::vector<char32_t> points = decodeUtf8(utf8);
    TypedText text;
    size_t i = 0;
    while (i < points.size()) {
        TextPiece piece { PieceKind::mark, {}, 0 };
        if (isBlank(points[i])) {
            while (i < points.size() && isBlank(points[i]))
                ++i;
            piece = { PieceKind::space, L" ", 1 };
        } else if (isWordCharacter(points[i])) {
            piece.kind = PieceKind::word;
            while (i < points.size()
                && (isWordCharacter(points[i])
                    || (points[i] == U'-' && i + 1 < points.size() && isWordCharacter(points[i + 1])))) {
                appendUtf16(piece.units, points[i]);
                // characters counts code points, so a character outside the BMP counts once though
                // it takes two units.
                ++piece.characters;
                ++i;
            }
            ++text.words;
        } else {
            appendUtf16(piece.units, asTyped(points[i]));
            piece.characters = 1;
            ++i;
        }
        text.characters += piece.characters;
        text.pieces.push_back(std::move(piece));
    }
    return text;
}

std::wstring utf16FromUtf8(std::string_view utf8)
{
    std::wstring units;
    for (char32_t point : decodeUtf8(utf8))
        appendUtf16(units, point);
    return units;
}
