// Any bytes read as "TYPLO.cfg": no crash or hang, only keys of the table kept,
// each in the map of its own type, and what is written reads back the same.
#include "config.h"
#include "configFile.h"
#include "configKeys.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

static void require(bool condition)
{
    if (!condition)
        std::abort();
}

template <typename Map> static void requireKeysOfType(const Map& values, ConfigType type)
{
    for (const auto& entry : values) {
        const ConfigKey* key = findConfigKey(entry.first);
        require(key != nullptr && key->type == type);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Config store;
    readConfigText(store, bytes);
    requireKeysOfType(store.stringValues, ConfigType::text);
    requireKeysOfType(store.unsignedValues, ConfigType::number);
    requireKeysOfType(store.boolValues, ConfigType::yesNo);

    const std::string written = writeConfigText(store);
    Config reread;
    readConfigText(reread, written);
    require(reread.stringValues == store.stringValues);
    require(reread.unsignedValues == store.unsignedValues);
    require(reread.boolValues == store.boolValues);
    require(writeConfigText(reread) == written);
    return 0;
}
