// "TYPLO.cfg" as bytes: one byte per character (ISO 8859-1), lines ending in
// CR LF, sections "[string]", "[unsigned]" and "[bool]" of "key = value" lines.
#pragma once

#include "config.h"

#include <string>
#include <string_view>

// Sets, in the map of each key's own type, every known key that a line of the
// file names; the rest of the store is left as it is. Never fails: lines it
// does not understand are passed over.
void readConfigText(Config& store, std::string_view bytes);

// The whole file for the store: the three sections, each in ascending key order.
std::string writeConfigText(const Config& store);
