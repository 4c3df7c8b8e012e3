/*
 * Tests how the weighted word file is read and written: each line is taken as a weight, a
 * separator and a word, duplicates are resolved, buckets are ordered, a read error is treated as a
 * failure, a file is found by name in a "Dictionnaires" folder, save writes in a fixed order and
 * never harms the old file on failure, and hostile bytes still load. Most tests write bytes inside
 * a fresh WorkingFolder and load them into a Dictionary. They then compare getAllWords as (weight,
 * word) pairs and check with indexesAgree and positionsAgree that the three indexes and the word
 * positions still match after each load or edit.
 */
#include "dicFormat.h"
#include "dictionaryTestSupport.h"

#include <algorithm>
#include <random>

using Entries = std::vector<std::pair<uint32_t, std::wstring>>;

// The pairs keep the order getAllWords gives, which follows the buckets and not the file's lines,
// so tests that do not fix that order sort both sides first.
static Entries allEntries(const Dictionary& dictionary)
{
    return entriesOf(dictionary.getAllWords());
}

TEST(DicFile, ReadsEachLineLeniently)
{
    struct Case
    {
        std::string line;
        Entries expected;
    };
    // The table fixes these rules. Blanks and tabs around the number are skipped. Whatever single
    // character follows the number is taken as the separator, so "12maison" keeps "aison". The
    // word ends at its first blank or CR. One leading sign is accepted, and a negative wraps
    // modulo 2^32: -1 gives 4294967295, and -4294967295 gives 1. A value above 4294967295, a word
    // under three units, a missing number or word, a second sign, or a leading three-byte mark
    // drops the line.
    const Case cases[] = {
        { "12:maison", { { 12, L"maison" } } },
        { "12 : maison", { { 12, L"maison" } } },
        { "12;maison", { { 12, L"maison" } } },
        { "12:maison de campagne", { { 12, L"maison" } } },
        { "12:Maison", { { 12, L"Maison" } } },
        { "12maison", { { 12, L"aison" } } },
        { " \t7\t:\tmot \t", { { 7, L"mot" } } },
        { "0005:mot", { { 5, L"mot" } } },
        { "+5:mot", { { 5, L"mot" } } },
        { "-1:mot", { { 4294967295u, L"mot" } } },
        { "-4294967295:mot", { { 1, L"mot" } } },
        { "4294967295:mot", { { 4294967295u, L"mot" } } },
        { "5:mot\r", { { 5, L"mot" } } },
        { "5:\xE9t\xE9", { { 5, L"\u00E9t\u00E9" } } },
        { std::string("5\0mot", 5), { { 5, L"mot" } } },
        { std::string("5:m\0t", 5), { { 5, std::wstring(L"m\0t", 3) } } },
        { "12: ma", {} },
        { "maison", {} },
        { ":maison", {} },
        { "12:", {} },
        { "12", {} },
        { "", {} },
        { "- 5:mot", {} },
        { "+-5:mot", {} },
        { "4294967296:mot", {} },
        { "99999999999999999999999:mot", {} },
        { "\xEF\xBB\xBF"
          "5:mot",
            {} },
    };
    // loadBytes writes its file into the current directory, which this object points at a folder
    // of its own that is removed afterwards.
    WorkingFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        Dictionary dictionary;
        // Both loads reuse one dictionary, and each result equals only this case's entries, so
        // load replaces what the dictionary held instead of adding to it.
        ASSERT_TRUE(loadBytes(dictionary, c.line + "\n"));
        EXPECT_EQ(allEntries(dictionary), c.expected);
        // The last line may lack its LF.
        ASSERT_TRUE(loadBytes(dictionary, c.line));
        EXPECT_EQ(allEntries(dictionary), c.expected);
    }
}

TEST(DicFile, FixtureWithMarkCrLfAndDuplicates)
{
    Dictionary dictionary;
    // With true the argument is a path. With false, as in later tests, it is a name read from
    // Dictionnaires/<name>.dic.
    ASSERT_TRUE(dictionary.load(fixturePath("lenient.dic").wstring(), true));
    Entries entries = allEntries(dictionary);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries,
        (Entries { { 1, L"Paris" }, { 2, L"\u00E9t\u00E9" }, { 5, L"chat" }, { 7, L"arbre" }, { 9, L"pomme" },
            { 12, L"maison" }, { 4294967295u, L"max" } }));
    EXPECT_TRUE(indexesAgree(dictionary));
    EXPECT_TRUE(positionsAgree(dictionary));
}

TEST(DicFile, DuplicateLinesKeepTheHeaviest)
{
    struct Case
    {
        std::string bytes;
        Entries expected;
    };
    // The largest weight wins whichever line comes first, so 0, 4294967295, 1 keeps 4294967295.
    // Words are compared with case kept, so "Chat" and "chat" stay two entries.
    const Case cases[] = {
        { "3:chat\n5:chat\n", { { 5, L"chat" } } },
        { "5:chat\n3:chat\n", { { 5, L"chat" } } },
        { "5:chat\n5:chat\n", { { 5, L"chat" } } },
        { "0:chat\n4294967295:chat\n1:chat\n", { { 4294967295u, L"chat" } } },
        { "5:Chat\n5:chat\n", { { 5, L"Chat" }, { 5, L"chat" } } },
    };
    WorkingFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Dictionary dictionary;
        ASSERT_TRUE(loadBytes(dictionary, c.bytes));
        EXPECT_EQ(allEntries(dictionary), c.expected);
        EXPECT_TRUE(indexesAgree(dictionary));
        EXPECT_TRUE(positionsAgree(dictionary));
    }
}

TEST(DicFile, LoadedBucketsAreHeaviestFirstWhateverTheLineOrder)
{
    WorkingFolder folder;
    Dictionary dictionary;
    // "bol" comes as 3 and then 4 and is kept at 4. The 'b' bucket then reads 5, 4, 2, 1, sorted
    // by weight and not by line.
    ASSERT_TRUE(loadBytes(dictionary, "1:bas\n3:bol\n2:bonjour\n5:bonne\n4:bol\n"));
    EXPECT_EQ(entriesOf(dictionary.oneLetter[L'b']),
        (Entries { { 5, L"bonne" }, { 4, L"bol" }, { 2, L"bonjour" }, { 1, L"bas" } }));
    EXPECT_TRUE(indexesAgree(dictionary));
}

TEST(DicFile, LongWordsFromAFileAreHeldButNeverMatched)
{
    WorkingFolder folder;
    Dictionary dictionary;
    // The 300-unit word is stored under its first three units, yet contains, getWeight (-1 for not
    // found) and deleteWord all pass it by, so one entry remains.
    const std::wstring longWord = repeated(L'l', 300);
    ASSERT_TRUE(loadBytes(dictionary, "3:" + std::string(300, 'l') + "\n"));
    EXPECT_EQ(entriesOf(dictionary.threeLetters[L'l'][L'l'][L'l']), (Entries { { 3, longWord } }));
    EXPECT_FALSE(dictionary.contains(longWord));
    EXPECT_EQ(dictionary.getWeight(longWord), -1);
    dictionary.deleteWord(longWord);
    EXPECT_EQ(allEntries(dictionary).size(), 1u);
}

TEST(DicFile, MissingFileOrFolderGivesFalseAndAnEmptyDictionary)
{
    WorkingFolder folder;
    Dictionary dictionary;
    // The word added before each failing load shows that the failure still empties the dictionary.
    dictionary.addWord(L"avant", 1);
    EXPECT_FALSE(dictionary.load(L"absent", false));
    EXPECT_TRUE(dictionary.getAllWords().empty());

    dictionary.addWord(L"avant", 1);
    // A folder named dossier.dic stands where the file is looked for, so the load fails as if the
    // file were absent.
    std::filesystem::create_directories(folder.folder / "Dictionnaires" / "dossier.dic");
    EXPECT_FALSE(dictionary.load(L"dossier", false));
    EXPECT_TRUE(dictionary.getAllWords().empty());
    EXPECT_FALSE(dictionary.load((folder.folder / "nowhere" / "x.dic").wstring(), true));
}

// A failing USB stick or network drive: no test here can make a read fail
// after some bytes, so the bytes such a read leaves are handed over as they
// would be.
TEST(DicFile, AReadErrorKeepsTheWholeLinesBeforeItButIsAFailedLoad)
{
    // addReadBytes takes a read's outcome together with the bytes that read left. A whole read
    // keeps a last line without LF. A failed read drops that unterminated tail, keeps the lines
    // ended before it, and returns false.
    struct Case
    {
        FileRead read;
        std::string bytes;
        bool loaded;
        Entries expected;
    };
    const Case cases[] = {
        { FileRead::whole, "5:chat\n3:chien", true, { { 3, L"chien" }, { 5, L"chat" } } },
        { FileRead::failed, "5:chat\n3:chien", false, { { 5, L"chat" } } },
        { FileRead::failed, "5:chat\n3:chien\n", false, { { 3, L"chien" }, { 5, L"chat" } } },
        { FileRead::failed, "5:chat", false, {} },
        { FileRead::failed, "", false, {} },
        { FileRead::missing, "", false, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        Dictionary dictionary;
        EXPECT_EQ(addReadBytes(dictionary, c.read, c.bytes), c.loaded);
        Entries entries = allEntries(dictionary);
        std::sort(entries.begin(), entries.end());
        EXPECT_EQ(entries, c.expected);
        EXPECT_TRUE(indexesAgree(dictionary));
    }
}

// A switch reads the next dictionary into one of its own, so that a file
// that cannot be read leaves the one in use whole; once read, it takes that
// one's place, words, indexes and positions together, and each keeps its folder.
TEST(DicFile, AFileReadIntoADictionaryOfItsOwnTakesThePlaceOfTheOneInUse)
{
    WorkingFolder folder;
    writeBytes(dictionaryFile(L"autre"), "2:autre\n9:avion\n");
    Dictionary current;
    current.folder = L"./ailleurs/";
    current.addWord(L"maison", 7);
    current.addWord(L"ajout", 0);
    Dictionary incoming;
    // A load that fails first still leaves the dictionary ready for the next load.
    EXPECT_FALSE(incoming.load(L"absent", false));
    ASSERT_TRUE(incoming.load(L"autre", false));
    // The entries, indexes and positions change hands, and folder stays with each object: current
    // keeps "./ailleurs/" and incoming keeps its own.
    current.swapWords(incoming);
    EXPECT_EQ(allEntries(current), (Entries { { 9, L"avion" }, { 2, L"autre" } }));
    EXPECT_EQ(allEntries(incoming), (Entries { { 0, L"ajout" }, { 7, L"maison" } }));
    EXPECT_EQ(current.folder, L"./ailleurs/");
    EXPECT_NE(incoming.folder, L"./ailleurs/");
    for (Dictionary* dictionary : { &current, &incoming }) {
        EXPECT_TRUE(indexesAgree(*dictionary));
        EXPECT_TRUE(positionsAgree(*dictionary));
    }
    // These edits, each on a side just swapped, check that the positions moved with their words.
    // "autre" goes from 2 to 3 with one incrementWeight.
    current.incrementWeight(L"autre");
    current.deleteWord(L"avion");
    incoming.addWord(L"autre", 1);
    EXPECT_EQ(allEntries(current), (Entries { { 3, L"autre" } }));
    EXPECT_EQ(allEntries(incoming), (Entries { { 1, L"autre" }, { 0, L"ajout" }, { 7, L"maison" } }));
    EXPECT_TRUE(positionsAgree(current));
    EXPECT_TRUE(positionsAgree(incoming));
}

TEST(DicFile, ByNameReadsFromTheDictionaryFolder)
{
    WorkingFolder folder;
    // A name that already ends in ".dic" gets a second one, so "x.dic" is read from x.dic.dic.
    writeBytes(dictionaryFile(L"TYPLO_DEFAULT"), "4:bonjour\n");
    writeBytes(dictionaryFile(L"x.dic"), "2:double\n");
    Dictionary dictionary;
    ASSERT_TRUE(dictionary.load(L"TYPLO_DEFAULT", false));
    EXPECT_EQ(allEntries(dictionary), (Entries { { 4, L"bonjour" } }));
    ASSERT_TRUE(dictionary.load(L"x.dic", false)); // x.dic.dic
    EXPECT_EQ(allEntries(dictionary), (Entries { { 2, L"double" } }));
    // An empty file is a successful load with no words.
    writeBytes(dictionaryFile(L"vide"), "");
    EXPECT_TRUE(dictionary.load(L"vide", false));
    EXPECT_TRUE(dictionary.getAllWords().empty());
}

// The program names its own folder: the current directory, which an
// open-file dialog moves, then decides nothing.
TEST(DicFile, ANamedFolderHoldsTheFilesWhateverTheCurrentDirectory)
{
    WorkingFolder program;
    const std::filesystem::path elsewhere = program.folder / "ailleurs";
    std::filesystem::create_directories(elsewhere / "Dictionnaires");
    writeBytes(dictionaryFile(L"perso"), "4:bonjour\n");
    writeBytes(elsewhere / "Dictionnaires" / "perso.dic", "1:copie\n");
    Dictionary dictionary;
    // The folder is given with a trailing separator, like "./ailleurs/" above, and load, save and
    // deleteFile all work from it.
    dictionary.folder = (program.folder / "Dictionnaires").wstring()
        + static_cast<wchar_t>(std::filesystem::path::preferred_separator);
    // The new current directory holds its own perso.dic. Its "1:copie" survives every step below,
    // which shows that no step looked there.
    std::filesystem::current_path(elsewhere);
    ASSERT_TRUE(dictionary.load(L"perso", false));
    EXPECT_EQ(allEntries(dictionary), (Entries { { 4, L"bonjour" } }));
    dictionary.addWord(L"ajout", 2);
    ASSERT_TRUE(dictionary.save(L"perso"));
    EXPECT_EQ(readBytes(program.folder / "Dictionnaires" / "perso.dic"), "2:ajout\n4:bonjour\n");
    EXPECT_TRUE(dictionary.deleteFile(L"perso"));
    EXPECT_FALSE(std::filesystem::exists(program.folder / "Dictionnaires" / "perso.dic"));
    EXPECT_EQ(readBytes(elsewhere / "Dictionnaires" / "perso.dic"), "1:copie\n");
}

TEST(DicFile, SaveWritesFirstUnitsInCodeOrderAndBucketsHeaviestFirst)
{
    WorkingFolder folder;
    Dictionary dictionary;
    // Save walks the buckets by first unit in code order, 'A' (65) before 'Z' (90) before 'a'
    // before 'z' before é (233), and heaviest first within one. So "4:ami" precedes "0:abc", and é
    // goes back out as its single byte.
    ASSERT_TRUE(loadBytes(dictionary, "1:zoo\n2:Arc\n3:\xE9t\xE9\n4:ami\n9:Zut\n0:abc\n"));
    EXPECT_TRUE(dictionary.save(L"ordre"));
    EXPECT_EQ(readBytes(dictionaryFile(L"ordre")), "2:Arc\n9:Zut\n4:ami\n0:abc\n1:zoo\n3:\xE9t\xE9\n");

    // As with load, a name ending in ".dic" gets a second ".dic".
    EXPECT_TRUE(dictionary.save(L"x.dic"));
    EXPECT_TRUE(std::filesystem::exists(dictionaryFile(L"x.dic")));

    // An emptied dictionary saves an empty file in place of the old content.
    dictionary.clear();
    EXPECT_TRUE(dictionary.save(L"ordre"));
    EXPECT_EQ(readBytes(dictionaryFile(L"ordre")), "");
}

TEST(DicFile, SavingAndLoadingGivesBackTheEntries)
{
    WorkingFolder folder;
    Dictionary dictionary;
    ASSERT_TRUE(dictionary.load(fixturePath("lenient.dic").wstring(), true));
    dictionary.deleteWord(L"chat"); // its empty buckets write nothing
    // The expected pairs are taken before the two additions. Only "tarte" is then appended,
    // because "a b" reloads as a word too short to keep.
    Entries expected = allEntries(dictionary);
    dictionary.addWord(L"tarte aux pommes", 1); // comes back cut at its first blank
    dictionary.addWord(L"a b", 1); // comes back too short, skipped
    expected.emplace_back(1, L"tarte");
    std::sort(expected.begin(), expected.end());

    ASSERT_TRUE(dictionary.save(L"retour"));
    Dictionary reloaded;
    ASSERT_TRUE(reloaded.load(L"retour", false));
    Entries entries = allEntries(reloaded);
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, expected);
}

TEST(DicFile, SaveLeavesOutWordsTheFormatCannotHold)
{
    WorkingFolder folder;
    Dictionary dictionary;
    dictionary.addWord(L"coeur", 2);
    dictionary.addWord(L"cor", 1);
    // Only a caller reaching into the indexes can store one; addWord refuses it.
    dictionary.oneLetter[L'c'].insert(dictionary.oneLetter[L'c'].begin() + 1, MotPondere { 2, L"c\u0153ur" });
    ASSERT_TRUE(dictionary.save(L"coeur"));
    EXPECT_EQ(readBytes(dictionaryFile(L"coeur")), "2:coeur\n1:cor\n");
}

TEST(DicFile, AFailedSaveReportsItAndKeepsTheOldFile)
{
    WorkingFolder folder;
    Dictionary dictionary;
    dictionary.addWord(L"nouveau", 1);
    writeBytes(dictionaryFile(L"garde"), "5:ancien\n");
    // The temporary file cannot be made beside the target.
    std::filesystem::create_directories(folder.folder / "Dictionnaires" / "garde.dic.tmp");
    EXPECT_FALSE(dictionary.save(L"garde"));
    // The failure came before the target was touched, so the old bytes remain.
    EXPECT_EQ(readBytes(dictionaryFile(L"garde")), "5:ancien\n");

    std::filesystem::remove_all(folder.folder / "Dictionnaires");
    EXPECT_FALSE(dictionary.save(L"garde"));
    EXPECT_FALSE(std::filesystem::exists(folder.folder / "Dictionnaires")); // never created here
}

TEST(DicFile, DeleteFileRemovesOnlyTheFile)
{
    WorkingFolder folder;
    Dictionary dictionary;
    dictionary.addWord(L"reste", 1);
    writeBytes(dictionaryFile(L"perdu"), "1:mot\n");
    // deleteFile removes only the file. The entries in memory stay, and a second call on the
    // missing file returns false.
    EXPECT_TRUE(dictionary.deleteFile(L"perdu"));
    EXPECT_FALSE(std::filesystem::exists(dictionaryFile(L"perdu")));
    EXPECT_FALSE(dictionary.deleteFile(L"perdu"));
    EXPECT_EQ(allEntries(dictionary), (Entries { { 1, L"reste" } }));
    std::filesystem::create_directories(folder.folder / "Dictionnaires" / "dossier.dic");
    // A folder with the file's name is neither removed nor reported as deleted.
    EXPECT_FALSE(dictionary.deleteFile(L"dossier"));
    EXPECT_TRUE(std::filesystem::exists(folder.folder / "Dictionnaires" / "dossier.dic"));
}

TEST(DicFile, HostileContentLoadsByTheReadingRules)
{
    // The fixed seed gives the same 64 KiB of bytes on every run. Cases with empty expected pairs
    // only require that the load succeeds and the invariants hold.
    std::mt19937 random(42);
    std::string binary(1 << 16, '\0');
    for (char& byte : binary)
        byte = static_cast<char>(random());
    std::string digits(5000, '9');
    struct Case
    {
        const char* what;
        std::string bytes;
        Entries expected; // checked when not empty
    };
    const Case cases[] = {
        { "binary bytes", binary, {} },
        { "only NUL bytes", std::string(4096, '\0'), {} },
        { "NUL bytes around an entry", std::string("\0\n7:mot\n\0\0", 10), { { 7, L"mot" } } },
        { "a 100 MB line without LF", "12:maison " + std::string(100 << 20, 'x'), { { 12, L"maison" } } },
        { "a number of 5000 digits", digits + ":mot\n3:ami\n", { { 3, L"ami" } } },
        { "a million empty lines", std::string(1000000, '\n') + "3:ami", { { 3, L"ami" } } },
        { "CR alone", std::string(1000, '\r'), {} },
    };
    WorkingFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dictionary dictionary;
        ASSERT_TRUE(loadBytes(dictionary, c.bytes));
        EXPECT_TRUE(indexesAgree(dictionary));
        EXPECT_TRUE(positionsAgree(dictionary));
        if (!c.expected.empty()) {
            EXPECT_EQ(allEntries(dictionary), c.expected);
        }
    }
}
