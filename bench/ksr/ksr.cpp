// Keystroke savings of a dictionary on a text, replayed through the real
// engine: ksr TEXT.txt DICTIONARY.dic
#include "replay.h"
#include "typedText.h"

#include <dictionary.h>

#include <chrono>
#include <clocale>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

// One table line: the savings rate as a fraction from 0 to 1 with 5 and with 10 suggestions shown;
// printRow turns it into a percentage.
struct Row
{
    const char* label;
    double atFive;
    double atTen;
};

static bool readText(const char* path, std::string& bytes)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::ostringstream content;
    content << file.rdbuf();
    bytes = content.str();
    return true;
}

// The UTF-8 path from the command line is converted to UTF-16 for load.
static bool loadDictionary(Dictionary& dictionary, const char* path)
{
    return dictionary.load(utf16FromUtf8(path), true);
}

// Counts the dictionary by adding up the sizes of the buckets in oneLetter.
static size_t wordCount(const Dictionary& dictionary)
{
    size_t words = 0;
    for (const auto& [first, bucket] : dictionary.oneLetter)
        words += bucket.size();
    return words;
}

static void printRow(const Row& row)
{
    std::printf("| %-34s | %6.1f %% | %6.1f %% |\n", row.label, 100.0 * row.atFive, 100.0 * row.atTen);
}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: ksr TEXT.txt DICTIONARY.dic\n");
        // Usage errors return 2, unreadable files 1.
        return 2;
    }
    // splitText classifies characters with iswspace and iswalnum, which follow LC_CTYPE; a UTF-8
    // locale lets accented letters count as word characters.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const auto started = std::chrono::steady_clock::now();

    std::string bytes;
    if (!readText(argv[1], bytes)) {
        std::fprintf(stderr, "ksr: cannot read the text %s\n", argv[1]);
        return 1;
    }
    const TypedText text = splitText(bytes);

    Dictionary shipped;
    if (!loadDictionary(shipped, argv[2])) {
        std::fprintf(stderr, "ksr: cannot read the dictionary %s\n", argv[2]);
        return 1;
    }
    std::printf("text: %zu characters, %zu words; dictionary: %zu words\n\n", text.characters, text.words,
        wordCount(shipped));

    Row learningOff { "shipped weights, learning off", 0, 0 };
    Row firstPass { "learning on, first pass", 0, 0 };
    Row secondPass { "learning on, second pass", 0, 0 };
    Row bound { "bound: the text's own counts", 0, 0 };
    for (size_t shown : { 5u, 10u }) {
        // Points at the field for this pass, so each measurement below fills the N = 5 or the N =
        // 10 column.
        double Row::*column = shown == 5 ? &Row::atFive : &Row::atTen;
        // Learning off leaves the shipped weights untouched, so the same dictionary serves both
        // columns.
        learningOff.*column = savingsRate(text, replayText(shipped, text, shown, false));

        // A fresh load per column, so the N = 5 passes do not raise weights seen at N = 10.
        Dictionary learning;
        loadDictionary(learning, argv[2]);
        firstPass.*column = savingsRate(text, replayText(learning, text, shown, true));
        // Runs over the weights the first pass raised.
        secondPass.*column = savingsRate(text, replayText(learning, text, shown, true));

        Dictionary ownCounts;
        weightByOwnCounts(ownCounts, text);
        bound.*column = savingsRate(text, replayText(ownCounts, text, shown, false));
    }

    std::printf("| %-34s | %8s | %8s |\n", "KSR", "N = 5", "N = 10");
    std::printf("|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(10, '-').c_str(),
        std::string(10, '-').c_str());
    for (const Row& row : { learningOff, firstPass, secondPass, bound })
        printRow(row);
    // The share is 0 when the bound is 0; the gap is in percentage points.
    std::printf("\nshipped weights at N = 10: %.1f %% of the bound; second pass %.1f points below it\n",
        bound.atTen > 0 ? 100.0 * learningOff.atTen / bound.atTen : 0.0,
        100.0 * (bound.atTen - secondPass.atTen));

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("(%.1f s)\n", seconds);
    return 0;
}
