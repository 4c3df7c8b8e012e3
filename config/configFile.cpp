#include "configFile.h"

#include "configKeys.h"
#include "safeFile.h"

#include <cstdint>

namespace {

bool isLeadingWhiteSpace(wchar_t unit)
{
    return unit == L' ' || (unit >= L'\t' && unit <= L'\r');
}

// Decimal digits after optional white space and sign. Too large a number
// saturates at the top; a minus sign gives the 32-bit pattern of the negation,
// so that signed screen coordinates saved as patterns read back unchanged.
std::uint32_t readUnsigned(std::wstring_view text)
{
    size_t at = 0;
    while (at < text.size() && isLeadingWhiteSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'+' || text[at] == L'-')) {
        negative = text[at] == L'-';
        ++at;
    }
    std::uint64_t number = 0;
    bool overflow = false;
    for (; at < text.size() && text[at] >= L'0' && text[at] <= L'9'; ++at) {
        number = number * 10 + static_cast<std::uint64_t>(text[at] - L'0');
        if (number > UINT32_MAX) {
            overflow = true;
            number = UINT32_MAX; // keeps the product in range while the digits run on
        }
    }
    if (overflow)
        return UINT32_MAX;
    const std::uint32_t magnitude = static_cast<std::uint32_t>(number);
    return negative ? 0u - magnitude : magnitude;
}

std::wstring_view trimBlanks(std::wstring_view text)
{
    const size_t first = text.find_first_not_of(L' ');
    if (first == std::wstring_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L' ') - first + 1);
}

void readLine(Config& store, std::wstring_view line)
{
    const size_t equals = line.find(L'=');
    if (equals == std::wstring_view::npos)
        return;
    const ConfigKey* key = findConfigKey(trimBlanks(line.substr(0, equals)));
    if (!key)
        return;
    std::wstring_view value = line.substr(equals + 1);
    if (!value.empty() && value.front() == L' ')
        value.remove_prefix(1);
    const std::wstring name(key->name);
    switch (key->type) {
    case ConfigType::text:
        store.setString(name, std::wstring(value));
        break;
    case ConfigType::number:
        store.setUnsigned(name, readUnsigned(value));
        break;
    case ConfigType::yesNo:
        store.setBool(name, value.empty() || value.front() != L'0');
        break;
    }
}

// The format holds one byte per character; anything above U+00FF becomes one
// "?" so the rest of the line and of the file stays as it should be.
void appendLatin1(std::string& out, std::wstring_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const std::uint32_t unit = static_cast<std::uint32_t>(text[i]);
        if (unit <= 0xFF) {
            out += static_cast<char>(static_cast<unsigned char>(unit));
            continue;
        }
        out += '?';
        const bool pairStarts = unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size();
        if (pairStarts) {
            const std::uint32_t next = static_cast<std::uint32_t>(text[i + 1]);
            if (next >= 0xDC00 && next <= 0xDFFF)
                ++i;
        }
    }
}

void appendEntry(std::string& out, const std::wstring& key, std::wstring_view value)
{
    appendLatin1(out, key);
    out += " = ";
    appendLatin1(out, value);
    out += "\r\n";
}

} // namespace

void readConfigText(Config& store, std::string_view bytes)
{
    std::wstring line;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        const bool hasLineEnd = end != std::string_view::npos;
        if (!hasLineEnd)
            end = bytes.size();
        size_t stop = end;
        if (hasLineEnd && stop > start && bytes[stop - 1] == '\r')
            --stop;
        line.clear();
        for (size_t i = start; i < stop; ++i)
            line += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
        readLine(store, line);
        start = end + 1;
    }
}

std::string writeConfigText(const Config& store)
{
    std::string out = "[string]\r\n";
    for (const auto& [key, value] : store.stringValues)
        appendEntry(out, key, value);
    out += "\r\n[unsigned]\r\n";
    for (const auto& [key, value] : store.unsignedValues)
        appendEntry(out, key, std::to_wstring(value));
    out += "\r\n[bool]\r\n";
    for (const auto& [key, value] : store.boolValues)
        appendEntry(out, key, value ? L"1" : L"0");
    return out;
}

Config::Config(const wchar_t* fileName)
    : path(fileName)
{
    std::string bytes;
    if (!fileName || !readFileContents(fileName, bytes)) {
        setDefaults();
        return;
    }
    readConfigText(*this, bytes);
}

bool Config::save(const wchar_t* fileName) const
{
    if (!fileName)
        return false;
    return replaceFileContents(fileName, writeConfigText(*this));
}
