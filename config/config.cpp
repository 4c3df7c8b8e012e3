/*
 * Holds every setting in one of three maps by type, keyed by the full key name. The getters read
 * without inserting, so an absent key stays absent, and the setters insert or overwrite. The voice
 * rate is the one signed value, split over an unsigned magnitude and a yes/no sign, and
 * setDefaults fills the maps from the key table.
 */
#include "config.h"

#include "configKeys.h"

Config g_config;

Config::Config()
    : path(nullptr)
    , readFailed(false)
{
}

Config::~Config() = default;

Config& Config::operator=(Config&& other)
{
    if (this == &other)
        return *this;
    // Only the pointer is taken, so both stores then name the same file name, which neither owns.
    path = other.path;
    readFailed = other.readFailed;
    stringValues = std::move(other.stringValues);
    unsignedValues = std::move(other.unsignedValues);
    boolValues = std::move(other.boolValues);
    // A moved-from map is only "valid"; the source is promised empty.
    other.stringValues.clear();
    other.unsignedValues.clear();
    other.boolValues.clear();
    return *this;
}

std::wstring Config::getString(std::wstring key) const
{
    const auto found = stringValues.find(key);
    return found == stringValues.end() ? std::wstring() : found->second;
}

void Config::setString(std::wstring key, std::wstring value)
{
    stringValues[std::move(key)] = std::move(value);
}

std::uint32_t Config::getUnsigned(std::wstring key) const
{
    const auto found = unsignedValues.find(key);
    return found == unsignedValues.end() ? 0 : found->second;
}

void Config::setUnsigned(std::wstring key, std::uint32_t value)
{
    unsignedValues[std::move(key)] = value;
}

bool Config::getBool(std::wstring key) const
{
    const auto found = boolValues.find(key);
    return found != boolValues.end() && found->second;
}

void Config::setBool(std::wstring key, bool value)
{
    boolValues[std::move(key)] = value;
}

// Unsigned arithmetic throughout, so that the most negative rate survives
// both directions instead of overflowing.
std::int32_t Config::getVoiceRate() const
{
    const std::uint32_t magnitude = getUnsigned(L"config.voice.rate");
    // For example, -5 is stored as magnitude 5 with the sign set, and 0u - 5 gives back the 32-bit
    // pattern of -5.
    return static_cast<std::int32_t>(getBool(L"config.voice.rate.negative") ? 0u - magnitude : magnitude);
}

void Config::setVoiceRate(std::int32_t rate)
{
    const std::uint32_t pattern = static_cast<std::uint32_t>(rate);
    setBool(L"config.voice.rate.negative", rate < 0);
    setUnsigned(L"config.voice.rate", rate < 0 ? 0u - pattern : pattern);
}

void Config::setDefaults()
{
    // Only keys that have a default are written, and they overwrite whatever value the store
    // already holds; a key without one is left as it is.
    for (const ConfigKey& key : configKeys()) {
        if (!key.hasDefault)
            continue;
        const std::wstring name(key.name);
        switch (key.type) {
        case ConfigType::text:
            setString(name, std::wstring(key.textDefault));
            break;
        case ConfigType::number:
            setUnsigned(name, key.numberDefault);
            break;
        case ConfigType::yesNo:
            setBool(name, key.numberDefault != 0);
            break;
        }
    }
}
