#include "configFile.h"

#include "configKeys.h"
#include "safeFile.h"

#include <cstdint>

namespace {

bool isLeadingWhiteSpace(char unit)
{
    return unit == ' ' || (unit >= '\t' && unit <= '\r');
}

// Decimal digits after optional white space and sign. Too large a number
// saturates at the top; a minus sign gives the 32-bit pattern of the negation,
// so that signed screen coordinates saved as patterns read back unchanged.
std::uint32_t readUnsigned(std::string_view text)
{
    size_t at = 0;
    while (at < text.size() && isLeadingWhiteSpace(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::uint64_t number = 0;
    bool overflow = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        number = number * 10 + static_cast<std::uint64_t>(text[at] - '0');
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

std::string_view trimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Each byte is the character of the same code.
std::wstring latin1Text(std::string_view bytes)
{
    std::wstring text(bytes.size(), L'\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        text[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return text;
}

void readLine(Config& store, std::string_view line)
{
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return;
    const std::wstring keyText = latin1Text(trimBlanks(line.substr(0, equals)));
    const ConfigKey* key = findConfigKey(keyText);
    if (!key)
        return;
    std::string_view value = line.substr(equals + 1);
    if (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    const std::wstring name(key->name);
    switch (key->type) {
    case ConfigType::text:
        store.setString(name, latin1Text(value));
        break;
    case ConfigType::number:
        store.setUnsigned(name, readUnsigned(value));
        break;
    case ConfigType::yesNo:
        store.setBool(name, value.empty() || value.front() != '0');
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
    while (!bytes.empty()) {
        const size_t end = bytes.find('\n');
        std::string_view line = bytes.substr(0, end);
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        readLine(store, line);
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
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
    , readFailed(false)
{
    // A hand-written file of a few lines must not leave the bar without
    // buttons or invisible: what it does not say keeps its default.
    setDefaults();
    std::string bytes;
    const FileRead read = fileName ? readFileContents(fileName, bytes) : FileRead::missing;
    if (read == FileRead::whole)
        readConfigText(*this, bytes);
    readFailed = read == FileRead::failed;
}

bool Config::save(const wchar_t* fileName) const
{
    if (!fileName)
        return false;
    return replaceFileContents(fileName, writeConfigText(*this));
}
