/*
 * Keeps every configuration key in one constant table, each entry giving its name, its type and,
 * when it has one, its default. configKeys hands out the whole table, and findConfigKey looks one
 * entry up by its exact name. Both return views into the same table, whose names are literals that
 * last as long as the program.
 */
#include "configKeys.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace std::literals;

// In ascending key order within each type, as the file lists them.
constexpr ConfigKey keyTable[] = {
    { L"config.app.lang"sv, ConfigType::text, false, L""sv, 0 },
    { L"config.dictionnary.file.name"sv, ConfigType::text, true, L"TYPLO_DEFAULT"sv, 0 },
    { L"config.font.type"sv, ConfigType::text, true, L"Comic Sans MS"sv, 0 },
    { L"config.voice.selected"sv, ConfigType::text, true, L""sv, 0 },

    { L"config.boutons.max"sv, ConfigType::number, true, L""sv, 10 },
    { L"config.dialog.background.color"sv, ConfigType::number, true, L""sv, 0xFFFFFF },
    { L"config.dialog.background.focus.color"sv, ConfigType::number, true, L""sv, 0 },
    { L"config.dialog.opacity"sv, ConfigType::number, true, L""sv, 255 },
    { L"config.dialog.pos.x"sv, ConfigType::number, true, L""sv, 0 },
    { L"config.dialog.pos.y"sv, ConfigType::number, true, L""sv, 0 },
    { L"config.dialog.size.x"sv, ConfigType::number, true, L""sv, 0 },
    { L"config.dialog.size.y"sv, ConfigType::number, true, L""sv, 0 },
    { L"config.font.text.color"sv, ConfigType::number, true, L""sv, 0 },
    { L"config.font.text.focus.color"sv, ConfigType::number, true, L""sv, 0xFFFFFF },
    { L"config.splash.nbletters"sv, ConfigType::number, true, L""sv, 0 },
    { L"config.splash.time"sv, ConfigType::number, true, L""sv, 20000 },
    { L"config.voice.rate"sv, ConfigType::number, true, L""sv, 0 },
    { L"config.voice.volume"sv, ConfigType::number, true, L""sv, 100 },

    { L"config.font.bold"sv, ConfigType::yesNo, true, L""sv, 0 },
    { L"config.font.italic"sv, ConfigType::yesNo, true, L""sv, 0 },
    { L"config.position.fix"sv, ConfigType::yesNo, true, L""sv, 1 },
    { L"config.select.arrows"sv, ConfigType::yesNo, true, L""sv, 1 },
    { L"config.select.clic"sv, ConfigType::yesNo, true, L""sv, 1 },
    { L"config.select.function"sv, ConfigType::yesNo, true, L""sv, 1 },
    { L"config.splash.autoinsert"sv, ConfigType::yesNo, true, L""sv, 0 },
    { L"config.voice.activation.hover"sv, ConfigType::yesNo, true, L""sv, 0 },
    { L"config.voice.activation.insert"sv, ConfigType::yesNo, true, L""sv, 0 },
    { L"config.voice.rate.negative"sv, ConfigType::yesNo, true, L""sv, 0 },
};

} // namespace

std::span<const ConfigKey> configKeys()
{
    // The span covers all 28 entries, those without a default included, so callers filter on
    // hasDefault themselves.
    return keyTable;
}

const ConfigKey* findConfigKey(std::wstring_view name)
{
    // A linear scan comparing whole names with case significant: a key that differs only in letter
    // case or has blanks around it is not found, so callers trim it first.
    const auto found = std::find_if(
        std::begin(keyTable), std::end(keyTable), [name](const ConfigKey& key) { return key.name == name; });
    // The pointer is into the table itself and stays valid for the whole run.
    return found == std::end(keyTable) ? nullptr : found;
}
