// The table of every configuration key: its type and its built-in default.
// The reader types each key from it and Config::setDefaults fills from it.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

enum class ConfigType { text, number, yesNo };

struct ConfigKey
{
    std::wstring_view name;
    ConfigType type;
    bool hasDefault;
    std::wstring_view textDefault;
    std::uint32_t numberDefault; // yes/no defaults: 1 for yes, 0 for no
};

std::span<const ConfigKey> configKeys();

// The entry for an exact key name, or null when the key is not one of the table.
const ConfigKey* findConfigKey(std::wstring_view name);
