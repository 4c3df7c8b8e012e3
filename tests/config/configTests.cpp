/*
 * Tests the Config store, which holds settings in three maps of text, unsigned and yes/no values
 * keyed by wide names, with each key's type taken from the configKeys table. readConfigText fills
 * a store from file text and writeConfigText turns it back into text in [string], [unsigned] and
 * [bool] sections. Constructing a Config from a path reads that file, and the key values the file
 * lacks take their defaults. It sets readFailed when a file is there but cannot be read. save
 * writes writeConfigText's text through a temporary named after the target plus ".tmp".
 * ScratchFile removes the files a test makes, both before and after it.
 */
#include "config.h"
#include "configFile.h"
#include "configKeys.h"
#include "safeFile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using namespace std::literals;

// The file that a store of nothing but the built-in defaults gives, line by line.
const std::string defaultFile = "[string]\r\n"
                                "config.dictionnary.file.name = TYPLO_DEFAULT\r\n"
                                "config.font.type = Comic Sans MS\r\n"
                                "config.voice.selected = \r\n"
                                "\r\n"
                                "[unsigned]\r\n"
                                "config.boutons.max = 10\r\n"
                                "config.dialog.background.color = 16777215\r\n"
                                "config.dialog.background.focus.color = 0\r\n"
                                "config.dialog.opacity = 255\r\n"
                                "config.dialog.pos.x = 0\r\n"
                                "config.dialog.pos.y = 0\r\n"
                                "config.dialog.size.x = 0\r\n"
                                "config.dialog.size.y = 0\r\n"
                                "config.font.text.color = 0\r\n"
                                "config.font.text.focus.color = 16777215\r\n"
                                "config.splash.nbletters = 0\r\n"
                                "config.splash.time = 20000\r\n"
                                "config.voice.rate = 0\r\n"
                                "config.voice.volume = 100\r\n"
                                "\r\n"
                                "[bool]\r\n"
                                "config.font.bold = 0\r\n"
                                "config.font.italic = 0\r\n"
                                "config.position.fix = 1\r\n"
                                "config.select.arrows = 1\r\n"
                                "config.select.clic = 1\r\n"
                                "config.select.function = 1\r\n"
                                "config.splash.autoinsert = 0\r\n"
                                "config.voice.activation.hover = 0\r\n"
                                "config.voice.activation.insert = 0\r\n"
                                "config.voice.rate.negative = 0\r\n";

// What a store with no values writes: the three section headers with nothing under them. Reading
// only lines that are not understood must also give exactly this.
const std::string emptyStoreFile = "[string]\r\n\r\n[unsigned]\r\n\r\n[bool]\r\n";

// EXPECT rather than ASSERT: a failed read is recorded, and the function still returns whatever
// bytes were read, so the caller's comparison also runs.
std::string fileBytes(const wchar_t* path)
{
    std::string bytes;
    EXPECT_EQ(readFileContents(path, bytes), FileRead::whole);
    return bytes;
}

// Files a test makes in the working directory, removed however it ends.
struct ScratchFile
{
    // Clearing the name on construction removes anything left by an earlier run. remove_all also
    // takes away a folder of that name, which some tests create. The error_code overloads report
    // failure instead of throwing.
    explicit ScratchFile(const wchar_t* name)
        : name(name)
    {
        std::error_code ignored;
        std::filesystem::remove_all(name, ignored);
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove_all(name, ignored);
        // The temporary that save writes beside the target is removed as well, so a failed save
        // leaves nothing behind for the next run.
        std::filesystem::remove_all(std::wstring(name) + L".tmp", ignored);
    }
    const wchar_t* name;
};

} // namespace

// Reading an absent key gives the empty string, 0 or false, and does not add the key: all three
// maps are still empty after the reads.
TEST(ConfigStore, AbsentKeysReadEmptyAndStayAbsent)
{
    Config store;
    EXPECT_EQ(store.path, nullptr);
    EXPECT_EQ(store.getString(L"config.font.type"), L"");
    EXPECT_EQ(store.getUnsigned(L"config.boutons.max"), 0u);
    EXPECT_FALSE(store.getBool(L"config.select.clic"));
    EXPECT_TRUE(store.stringValues.empty());
    EXPECT_TRUE(store.unsignedValues.empty());
    EXPECT_TRUE(store.boolValues.empty());
    EXPECT_EQ(writeConfigText(store), emptyStoreFile);
}

// Each set replaces the earlier value of its key. The maps are separate, so the text key
// config.font.type has no unsigned value and reads as 0 there.
TEST(ConfigStore, LaterSetReplacesEarlierAndTypesStayApart)
{
    Config store;
    store.setString(L"config.font.type", L"Arial");
    store.setString(L"config.font.type", L"Verdana");
    store.setUnsigned(L"config.boutons.max", 4);
    store.setUnsigned(L"config.boutons.max", 6);
    store.setBool(L"config.font.bold", true);
    store.setBool(L"config.font.bold", false);
    EXPECT_EQ(store.getString(L"config.font.type"), L"Verdana");
    EXPECT_EQ(store.getUnsigned(L"config.boutons.max"), 6u);
    EXPECT_FALSE(store.getBool(L"config.font.bold"));
    EXPECT_EQ(store.boolValues.size(), 1u); // a stored "no" is present, not absent
    EXPECT_EQ(store.getUnsigned(L"config.font.type"), 0u);
}

// setVoiceRate stores the magnitude under config.voice.rate and the sign under
// config.voice.rate.negative, and getVoiceRate joins them again. For example, -3 stores 3 with
// yes. INT_MIN's magnitude, 0x80000000, does not fit in a positive int32, but it still reads back
// as INT_MIN.
TEST(ConfigStore, VoiceRateKeepsSignAndMagnitudeApart)
{
    struct RateCase
    {
        std::int32_t rate;
        std::uint32_t magnitude;
        bool negative;
    };
    const RateCase cases[] = {
        { -3, 3, true },
        { 0, 0, false },
        { 10, 10, false },
        { -10, 10, true },
        { INT_MIN, 0x80000000u, true },
    };
    for (const RateCase& c : cases) {
        SCOPED_TRACE(c.rate);
        Config store;
        store.setVoiceRate(c.rate);
        EXPECT_EQ(store.getUnsigned(L"config.voice.rate"), c.magnitude);
        EXPECT_EQ(store.getBool(L"config.voice.rate.negative"), c.negative);
        EXPECT_EQ(store.getVoiceRate(), c.rate);
    }

    // A sign with no magnitude reads as rate 0, and getVoiceRate does not add the missing unsigned
    // key.
    Config signOnly;
    signOnly.setBool(L"config.voice.rate.negative", true);
    EXPECT_EQ(signOnly.getVoiceRate(), 0);
    EXPECT_TRUE(signOnly.unsignedValues.empty());
}

// setDefaults overwrites values that are already set (3 becomes 10). It fills 3 + 14 + 10 = 27 of
// the 28 table keys and leaves config.app.lang absent. The written text lists each section's keys
// sorted by name, as defaultFile shows.
TEST(ConfigStore, DefaultsFillEveryKeyButTheLanguage)
{
    Config store;
    store.setUnsigned(L"config.boutons.max", 3);
    store.setDefaults();
    EXPECT_EQ(store.stringValues.size(), 3u);
    EXPECT_EQ(store.unsignedValues.size(), 14u);
    EXPECT_EQ(store.boolValues.size(), 10u);
    EXPECT_EQ(store.stringValues.count(L"config.app.lang"), 0u);
    EXPECT_EQ(store.getString(L"config.app.lang"), L"");
    EXPECT_EQ(store.getUnsigned(L"config.boutons.max"), 10u);
    EXPECT_EQ(writeConfigText(store), defaultFile);

    // Every key of the table lives in the map of its own type, and nowhere else.
    EXPECT_EQ(configKeys().size(), 28u);
    for (const ConfigKey& key : configKeys()) {
        const std::wstring name(key.name);
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        // findConfigKey gives a pointer to the table's own entry, not a copy, so it compares equal
        // to the address of the loop's element.
        EXPECT_EQ(findConfigKey(key.name), &key);
        const size_t inMaps = store.stringValues.count(name) + store.unsignedValues.count(name)
            + store.boolValues.count(name);
        EXPECT_EQ(inMaps, key.hasDefault ? 1u : 0u);
    }
}

// Move assignment takes the maps, path and readFailed, and discards the target's own values: "old"
// gives way to the source's "Comic Sans MS". The source keeps its path pointer, but its maps are
// left empty.
TEST(ConfigStore, MoveTakesEverythingAndEmptiesTheSource)
{
    static const wchar_t name[] = L"elsewhere.cfg";
    Config target;
    target.setString(L"config.font.type", L"old");
    {
        Config source;
        source.path = name;
        source.readFailed = true;
        source.setDefaults();
        source.setString(L"config.app.lang", L"FR");
        target = std::move(source);
        EXPECT_EQ(source.path, name);
        EXPECT_TRUE(source.stringValues.empty());
        EXPECT_TRUE(source.unsignedValues.empty());
        EXPECT_TRUE(source.boolValues.empty());
    }
    EXPECT_EQ(target.path, name);
    EXPECT_TRUE(target.readFailed) << "the file it came from is still to be left alone";
    EXPECT_EQ(target.getString(L"config.app.lang"), L"FR");
    EXPECT_EQ(target.getString(L"config.font.type"), L"Comic Sans MS");
    EXPECT_EQ(target.getUnsigned(L"config.splash.time"), 20000u);
    EXPECT_TRUE(target.getBool(L"config.select.clic"));

    // Assigning a store to itself by move must keep its contents.
    Config& alias = target;
    target = std::move(alias);
    EXPECT_EQ(target.getString(L"config.app.lang"), L"FR");
}

TEST(ConfigReader, ReadsEachLineByTheTypeOfItsKey)
{
    struct TextCase
    {
        const char* line;
        std::wstring value;
    };
    // A line is a key, optional spaces, "=", and the value. One space after the first "=" is
    // dropped, and every other character is kept, so "=  Arial" gives " Arial" and "a = b" stays
    // whole. Spaces before the key are skipped. A final "\r" before the line end is removed, but
    // one inside the value is kept. Bytes are read as Latin-1, so 0xE7 becomes ç.
    const TextCase texts[] = {
        { "config.font.type = Arial", L"Arial" },
        { "config.font.type=Arial", L"Arial" },
        { "config.font.type =  Arial", L" Arial" },
        { "config.font.type = a = b", L"a = b" },
        { "config.font.type ==", L"=" },
        { "config.font.type = trailing  ", L"trailing  " },
        { "config.font.type = ", L"" },
        { "config.font.type =", L"" },
        { "   config.font.type   = Arial", L"Arial" },
        { "config.font.type = Fran\xe7ois\r", L"Fran\u00e7ois" },
        { "config.font.type = a\rb", L"a\rb" },
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.line);
        Config store;
        readConfigText(store, std::string(c.line) + "\n");
        EXPECT_EQ(store.stringValues.size(), 1u);
        EXPECT_EQ(store.getString(L"config.font.type"), c.value);
    }

    struct NumberCase
    {
        const char* value;
        std::uint32_t number;
    };
    // Numbers are read like strtoul. Leading blanks and a sign are skipped, and reading stops at
    // the first non-digit, so "12abc" gives 12 and "1.5" gives 1. A minus sign wraps around:
    // "-100" gives 2^32 - 100 = 4294967196. Anything past 32 bits, even "-4294967296", stops at
    // 4294967295. With no digits the value is 0.
    const NumberCase numbers[] = {
        { "42", 42 },
        { "12abc", 12 },
        { "abc", 0 },
        { "", 0 },
        { " 7", 7 },
        { "\t7", 7 },
        { "+7", 7 },
        { "-1", 4294967295u },
        { "-100", 4294967196u },
        { "-0", 0 },
        { "- 5", 0 },
        { "4294967295", 4294967295u },
        { "4294967296", 4294967295u },
        { "99999999999999999999999999", 4294967295u },
        { "-4294967296", 4294967295u },
        { "2147483648", 2147483648u },
        { "007", 7 },
        { "1.5", 1 },
    };
    for (const NumberCase& c : numbers) {
        SCOPED_TRACE(c.value);
        Config store;
        readConfigText(store, "config.dialog.pos.x = "s + c.value + "\r\n");
        EXPECT_EQ(store.unsignedValues.size(), 1u);
        EXPECT_EQ(store.getUnsigned(L"config.dialog.pos.x"), c.number);
    }

    struct YesNoCase
    {
        const char* value;
        bool yes;
    };
    // A yes/no value is no only when its first character is '0', so "01" and "0yes" are no.
    // Everything else is yes, including " 0", the empty value and "false".
    const YesNoCase yesNos[] = {
        { "0", false },
        { "00", false },
        { "0yes", false },
        { "1", true },
        { "no", true },
        { " 0", true },
        { "", true },
        { "false", true },
        { "01", false },
    };
    for (const YesNoCase& c : yesNos) {
        SCOPED_TRACE(c.value);
        Config store;
        readConfigText(store, "config.font.bold = "s + c.value + "\r\n");
        EXPECT_EQ(store.boolValues.size(), 1u);
        EXPECT_EQ(store.getBool(L"config.font.bold"), c.yes);
    }
}

TEST(ConfigReader, PassesOverLinesItDoesNotUnderstand)
{
    // None of these adds a key. They cover a section header, a blank line, a line without "=", a
    // key in other case, a key with something before it, a name not in the table, an empty name
    // and "=" alone.
    const char* lines[] = {
        "[string]",
        "",
        "config.font.type Arial",
        "Config.Font.Type = Arial",
        "my config.font.type = Arial",
        "config.font.type.extra = Arial",
        "config.font = Arial",
        "= Arial",
        "=",
        "====",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        Config store;
        readConfigText(store, std::string(line) + "\r\n");
        EXPECT_EQ(writeConfigText(store), emptyStoreFile);
    }
}

TEST(ConfigReader, HandEditedFileKeepsOnlyKnownKeysWithTheirOwnTypes)
{
    // Reads hand-edited.cfg from the working directory. Each key takes the type from the table,
    // whatever section it sits under, and when a key appears twice the later line wins.
    Config store(L"hand-edited.cfg");
    EXPECT_FALSE(store.readFailed);
    EXPECT_EQ(store.getString(L"config.font.type"), L"Arial");
    EXPECT_EQ(store.getVoiceRate(), -7);
    EXPECT_EQ(store.getBool(L"config.select.arrows"), false); // under [unsigned]
    EXPECT_EQ(store.getString(L"config.dictionnary.file.name"), L"Fran\u00e7ais"); // under [bool]
    EXPECT_EQ(store.getUnsigned(L"config.boutons.max"), 6u); // the later line wins
    EXPECT_TRUE(store.getBool(L"config.font.bold")); // last line, no line end
    // Lines it does not recognise leave their keys at the defaults.
    EXPECT_EQ(store.getUnsigned(L"config.dialog.opacity"), 255u);
    EXPECT_EQ(store.getUnsigned(L"config.splash.time"), 20000u);
    EXPECT_EQ(store.stringValues.count(L"config.app.lang"), 0u) << "a key without a default stays absent";

    ScratchFile saved(L"hand-edited-saved.cfg");
    ASSERT_TRUE(store.save(saved.name));
    std::string expected = defaultFile;
    // Each pair turns a defaultFile line into what the hand-edited file gives. "Fran\xe7" and
    // "ais" are split because a hex escape goes on through hex digits such as 'a'.
    const std::pair<std::string, std::string> changes[] = {
        { "config.dictionnary.file.name = TYPLO_DEFAULT",
            "config.dictionnary.file.name = Fran\xe7"
            "ais" },
        { "config.font.type = Comic Sans MS", "config.font.type = Arial" },
        { "config.boutons.max = 10", "config.boutons.max = 6" },
        { "config.voice.rate = 0", "config.voice.rate = 7" },
        { "config.font.bold = 0", "config.font.bold = 1" },
        { "config.select.arrows = 1", "config.select.arrows = 0" },
        { "config.voice.rate.negative = 0", "config.voice.rate.negative = 1" },
    };
    for (const auto& [from, to] : changes)
        expected.replace(expected.find(from + "\r\n"), from.size(), to);
    EXPECT_EQ(fileBytes(saved.name), expected);
}

// A few lines written by hand used to leave every other key at 0 or no: no
// buttons, an invisible bar, no hiding delay, no way of choosing.
TEST(ConfigFile, KeysTheFileLacksTakeTheirDefaultsAndTheOthersKeepTheFilesValues)
{
    struct FewLinesCase
    {
        const char* content;
        const wchar_t* key;
        std::uint32_t number; // for unsigned keys
        bool yes; // for yes/no keys
    };
    // Keys the file lacks take their defaults, while a value the file gives stands, even 0. An
    // unreadable number such as "abc" reads as 0, not as the default. An empty file gives every
    // default.
    const FewLinesCase cases[] = {
        { "config.dialog.pos.x = 400\r\n", L"config.boutons.max", 10, false },
        { "config.dialog.pos.x = 400\r\n", L"config.dialog.opacity", 255, false },
        { "config.dialog.pos.x = 400\r\n", L"config.splash.time", 20000, false },
        { "config.dialog.pos.x = 400\r\n", L"config.dialog.pos.x", 400, false },
        { "config.dialog.pos.x = 400\r\n", L"config.select.function", 0, true },
        { "config.dialog.pos.x = 400\r\n", L"config.select.clic", 0, true },
        { "[bool]\r\nconfig.splash.autoinsert = 1\r\n", L"config.splash.autoinsert", 0, true },
        { "[bool]\r\nconfig.splash.autoinsert = 1\r\n", L"config.position.fix", 0, true },
        // What the file says stands, even where it gives no bar at all.
        { "config.boutons.max = 0\r\n", L"config.boutons.max", 0, false },
        { "config.dialog.opacity = 0\r\n", L"config.dialog.opacity", 0, false },
        { "config.select.clic = 0\r\n", L"config.select.clic", 0, false },
        { "config.boutons.max = abc\r\n", L"config.boutons.max", 0, false },
        { "", L"config.boutons.max", 10, false },
        { "", L"config.select.arrows", 0, true },
    };
    for (const FewLinesCase& c : cases) {
        const std::wstring key(c.key);
        SCOPED_TRACE(std::string(c.content) + " / " + std::string(key.begin(), key.end()));
        ScratchFile file(L"few-lines.cfg");
        ASSERT_TRUE(replaceFileContents(file.name, c.content));
        Config store(file.name);
        EXPECT_FALSE(store.readFailed);
        // The table's type chooses the getter, so each case needs to fill only the field its key
        // uses.
        if (findConfigKey(key)->type == ConfigType::number)
            EXPECT_EQ(store.getUnsigned(key), c.number);
        else
            EXPECT_EQ(store.getBool(key), c.yes);
    }

    // An empty file holds every default; what TYPLO writes holds every key.
    ScratchFile empty(L"empty.cfg");
    ASSERT_TRUE(replaceFileContents(empty.name, ""));
    Config fromEmpty(empty.name);
    EXPECT_EQ(writeConfigText(fromEmpty), defaultFile);
    // A store read from defaultFile with one value changed is saved and read back, and it must
    // write the same text as before saving.
    Config written;
    readConfigText(written, defaultFile);
    written.setUnsigned(L"config.boutons.max", 0);
    ASSERT_TRUE(written.save(empty.name));
    Config back(empty.name);
    EXPECT_EQ(writeConfigText(back), writeConfigText(written));
}

// A line past 255 characters used to end the reading, and the next save lost
// every setting after it.
TEST(ConfigReader, LongLineIsReadWholeAndReadingGoesOn)
{
    // long-line.cfg holds a voice name of 80 × 4 = 320 characters. The keys after that line must
    // still be read, and a stored no is present, not absent.
    Config store(L"long-line.cfg");
    std::wstring voice;
    for (int i = 0; i < 80; ++i)
        voice += L"Voix";
    EXPECT_EQ(store.getString(L"config.voice.selected"), voice);
    EXPECT_EQ(store.getString(L"config.dictionnary.file.name"), L"Mon dico");
    EXPECT_EQ(store.getUnsigned(L"config.boutons.max"), 7u);
    EXPECT_TRUE(store.boolValues.count(L"config.select.clic"));
    EXPECT_FALSE(store.getBool(L"config.select.clic"));
}

TEST(ConfigReader, AnyBytesLoadWithoutHarm)
{
    const std::string hugeLine(10 * 1024 * 1024, 'x');
    // These are NUL bytes and bytes that are not text, 100000 of one character, and lines of up to
    // 10 MiB. The only thing checked for all of them is that the written text still starts with
    // the [string] section.
    const std::string inputs[] = {
        std::string("\0\0\0=\0\n\xff\xfe\r\r\n", 11),
        std::string(100000, '='),
        std::string(100000, '\n'),
        std::string(100000, '\r'),
        "config.font.type = " + hugeLine + "\nconfig.boutons.max = 3\n",
        "config.boutons.max = " + std::string(1000000, '9') + "\n",
        hugeLine + "\nconfig.boutons.max = 3\n",
    };
    for (const std::string& input : inputs) {
        Config store;
        readConfigText(store, input);
        const std::string written = writeConfigText(store);
        EXPECT_EQ(written.rfind("[string]\r\n", 0), 0u);
    }
    // A 10 MiB line that does not hold a key must not stop the next line from being read.
    Config afterHugeLine;
    readConfigText(afterHugeLine, inputs[6]);
    EXPECT_EQ(afterHugeLine.getUnsigned(L"config.boutons.max"), 3u);

    // A NUL is a character like any other: it stays in a text value.
    Config withNul;
    readConfigText(withNul, std::string("config.font.type = a\0b\n", 23));
    EXPECT_EQ(withNul.getString(L"config.font.type"), std::wstring(L"a\0b", 3));
}

TEST(ConfigFile, MissingOrUnreadableFileGivesTheDefaults)
{
    ScratchFile missing(L"missing.cfg");
    // A missing file is not a failed read, so a save may create it, and it writes exactly the
    // defaults.
    Config defaults(missing.name);
    EXPECT_EQ(defaults.path, missing.name);
    EXPECT_FALSE(defaults.readFailed) << "no file, nothing to lose";
    EXPECT_EQ(defaults.getUnsigned(L"config.dialog.opacity"), 255u);
    ASSERT_TRUE(defaults.save(missing.name));
    EXPECT_EQ(fileBytes(missing.name), defaultFile);

    Config noFolder(L"no-such-folder/TYPLO.cfg");
    EXPECT_FALSE(noFolder.readFailed);
    EXPECT_EQ(writeConfigText(noFolder), defaultFile);

    // A null path reads nothing and gives the defaults, without setting readFailed.
    Config noName(nullptr);
    EXPECT_FALSE(noName.readFailed);
    EXPECT_EQ(writeConfigText(noName), defaultFile);

    ScratchFile folder(L"folder.cfg"); // there, but not a file that can be read
    std::filesystem::create_directory(folder.name);
    // A folder with the file's name exists but cannot be read as a file. That sets readFailed, and
    // the store still holds the defaults.
    Config fromFolder(folder.name);
    EXPECT_TRUE(fromFolder.readFailed);
    EXPECT_EQ(writeConfigText(fromFolder), defaultFile);
}

#ifdef _WIN32
// Held open by a program that shares it with nobody: the defaults stand in for
// it, and the store knows not to be saved over it.
TEST(ConfigFile, FileLockedByAnotherProgramGivesTheDefaults)
{
    ScratchFile file(L"locked.cfg");
    ASSERT_TRUE(replaceFileContents(file.name, "config.boutons.max = 4\r\n"));
    // A share mode of 0 keeps any other open of the file from succeeding until the handle is
    // closed. The store is built while the handle is still open.
    HANDLE locked
        = CreateFileW(file.name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    Config store(file.name);
    CloseHandle(locked);
    EXPECT_TRUE(store.readFailed);
    EXPECT_EQ(writeConfigText(store), defaultFile);
}
#endif

TEST(ConfigFile, SavedStoreReadsBackExactly)
{
    // Every character from 0x01 to 0xFF except the line ends. A saved and reread text value must
    // survive each of them.
    std::wstring everyCharacter;
    for (wchar_t unit = 0x01; unit <= 0xFF; ++unit) {
        if (unit != L'\n' && unit != L'\r')
            everyCharacter += unit;
    }
    Config store;
    store.setDefaults();
    store.setString(L"config.font.type", L"  padded  ");
    store.setString(L"config.voice.selected", L"a = b =");
    store.setString(L"config.dictionnary.file.name", L"");
    store.setString(L"config.app.lang", everyCharacter);
    // A negative value cast to unsigned is stored as 4294967196 and is written and read back as
    // that number.
    store.setUnsigned(L"config.dialog.pos.x", static_cast<std::uint32_t>(-100));
    store.setUnsigned(L"config.dialog.pos.y", 2147483648u);
    store.setUnsigned(L"config.splash.time", 4294967295u);
    store.setVoiceRate(-7);

    ScratchFile file(L"round-trip.cfg");
    ASSERT_TRUE(store.save(file.name));
    Config back(file.name);
    EXPECT_EQ(back.stringValues, store.stringValues);
    EXPECT_EQ(back.unsignedValues, store.unsignedValues);
    EXPECT_EQ(back.boolValues, store.boolValues);
    EXPECT_EQ(back.getUnsigned(L"config.dialog.pos.x"), 4294967196u);
    EXPECT_EQ(back.getVoiceRate(), -7);
}

TEST(ConfigFile, CharactersBeyondLatin1BecomeQuestionMarks)
{
    Config store;
    store.setString(L"config.font.type", L"Segoe \u0152 UI");
    store.setString(L"config.voice.selected", L"smile \xD83D\xDE00 end \xD800");
    store.setUnsigned(L"config.boutons.max", 5);
    // A character past 0xFF becomes a single "?", whether it is U+0152, the surrogate pair of an
    // emoji, or a lone surrogate. An empty section is written as its header alone, and the last
    // one has no blank line after it.
    EXPECT_EQ(writeConfigText(store),
        "[string]\r\n"
        "config.font.type = Segoe ? UI\r\n"
        "config.voice.selected = smile ? end ?\r\n"
        "\r\n"
        "[unsigned]\r\n"
        "config.boutons.max = 5\r\n"
        "\r\n"
        "[bool]\r\n");
}

TEST(ConfigFile, FailedSaveReportsNoAndKeepsTheOldFile)
{
    Config store;
    store.setDefaults();
    // A save to a missing folder or to a null path reports false.
    EXPECT_FALSE(store.save(L"no-such-folder/TYPLO.cfg"));
    EXPECT_FALSE(store.save(nullptr));

    ScratchFile file(L"kept.cfg");
    ASSERT_TRUE(replaceFileContents(file.name, "[string]\r\nconfig.font.type = Old\r\n"));
    // The temporary beside it cannot be made: the save fails before touching the file.
    std::filesystem::create_directory(std::wstring(file.name) + L".tmp");
    // Here save must fail before the existing file is touched, so the file keeps its old bytes.
    EXPECT_FALSE(store.save(file.name));
    EXPECT_EQ(fileBytes(file.name), "[string]\r\nconfig.font.type = Old\r\n");
}
