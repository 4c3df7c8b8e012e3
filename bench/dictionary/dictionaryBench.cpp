// Times the dictionary on a large word list, each figure beside its floor.
// Usage: dictionary_bench [FILE.dic]   (default: french.dic beside the program's build folder)
#include "dictionary.h"
#include "safeFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

using Clock = std::chrono::steady_clock;

// Converts any clock duration to fractional microseconds; callers divide by 1000 for milliseconds.
static double microseconds(Clock::duration elapsed)
{
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

// Takes the values by copy, so sorting leaves the caller's order alone; the index is fraction
// times size, rounded down and clamped to the last element, so 7 values at 0.5 give index 3, the
// middle, and 1.0 gives index 6, the maximum.
static double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const size_t at
        = std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())));
    return values[at];
}

// Runs the work the given number of times and returns the median in milliseconds; with the 7 runs
// used here that is the fourth fastest.
template <typename Work> static double medianMilliseconds(int runs, Work work)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const Clock::time_point start = Clock::now();
        work();
        times.push_back(microseconds(Clock::now() - start) / 1000.0);
    }
    return percentile(times, 0.5);
}

// A load into an empty dictionary, as at start; freeing it is not counted.
static double timeLoad(int runs, const std::wstring& path)
{
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        // The empty dictionary is built before the clock starts, so only load is timed.
        auto fresh = std::make_unique<Dictionary>();
        const Clock::time_point start = Clock::now();
        fresh->load(path, true);
        times.push_back(microseconds(Clock::now() - start) / 1000.0);
    }
    return percentile(times, 0.5);
}

// Reading line by line into one reused string, the plainest way to split a file.
static size_t readLines(const std::filesystem::path& path)
{
    // Binary mode keeps any carriage return inside the line; only the newline splits.
    std::ifstream file(path, std::ios::binary);
    std::string line;
    size_t count = 0;
    while (std::getline(file, line))
        ++count;
    return count;
}

// The second field of statm counts the process's resident pages; bytes are taken as 4096 per page,
// and 0 remains if the file cannot be read.
static long residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

// The floor of a load: the file read and cut into lines, nothing else; a line
// is a view into the bytes or a wide string of its own.
template <typename Line>
static size_t readAndSplit(const std::wstring& path, std::vector<Line>& lines, std::string& bytes)
{
    readFileContents(path, bytes);
    lines.clear();
    size_t start = 0;
    // A trailing newline makes no empty last line, since start then equals the size: "ab\ncd\n"
    // gives "ab" and "cd"; two newlines in a row give one empty line.
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos)
            end = bytes.size();
        // With wide strings each byte becomes one wide unit, with no UTF-8 decoding; with views
        // the line points into bytes, which must outlive it.
        lines.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(start),
            bytes.begin() + static_cast<std::ptrdiff_t>(end));
        start = end + 1;
    }
    return lines.size();
}

static void row(
    const char* what, double value, const char* unit, const char* floorWhat, double floor, const char* target)
{
    // A floor of 0 marks a row with no floor: its columns are left blank and no ratio is printed.
    if (floor > 0)
        std::printf("%-34s %10.2f %-3s %-20s %10.2f %-3s ratio %5.2f   target %s\n", what, value, unit,
            floorWhat, floor, unit, value / floor, target);
    else
        std::printf("%-34s %10.2f %-3s %-42s target %s\n", what, value, unit, "", target);
}

int main(int argc, char** argv)
{
    // Without an argument the file is looked for in the program's own folder.
    const std::filesystem::path source = argc > 1
        ? std::filesystem::path(argv[1])
        : std::filesystem::path(argv[0]).parent_path() / "french.dic";
    if (!std::filesystem::exists(source)) {
        std::fprintf(stderr, "no dictionary at %s (install wfrench and rebuild, or pass a .dic file)\n",
            source.c_str());
        return 1;
    }
    // Made absolute because the working directory changes below, before the later loads through
    // this path.
    const std::wstring path = std::filesystem::absolute(source).wstring();

    // Memory: one load into a fresh process heap.
    malloc_trim(0);
    // The malloc_trim call above hands freed heap back first, so the resident difference after the
    // load counts mostly the dictionary.
    const long residentBefore = residentBytes();
    // uordblks is the bytes malloc has handed out and not yet freed.
    const size_t heapBefore = mallinfo2().uordblks;
    Dictionary dictionary;
    if (!dictionary.load(path, true)) {
        std::fprintf(stderr, "cannot read %s\n", source.c_str());
        return 1;
    }
    const long residentAfter = residentBytes();
    const size_t heapAfter = mallinfo2().uordblks;
    // The words are listed only after both memory readings, so the list's own memory is not
    // counted.
    const WordList all = dictionary.getAllWords();
    const double copies = 3.0 * static_cast<double>(all.size());
    std::printf("dictionary: %s, %zu words, %zu bytes\n\n", source.c_str(), all.size(),
        static_cast<size_t>(std::filesystem::file_size(source)));

    // Load and save, each beside its floor.
    const int runs = 7;
    // lines keeps its capacity across runs, since readAndSplit only clears it.
    std::vector<std::string_view> lines;
    std::string bytes;
    const double floorLoad = medianMilliseconds(runs, [&] { readAndSplit(path, lines, bytes); });
    const double floorGetline = medianMilliseconds(runs, [&] { readLines(source); });
    std::vector<double> wideTimes;
    for (int run = 0; run < runs; ++run) {
        // A fresh vector each run, so allocating every wide string is counted; destroying them
        // happens after the time is taken.
        std::vector<std::wstring> wideLines;
        const Clock::time_point start = Clock::now();
        readAndSplit(path, wideLines, bytes);
        wideTimes.push_back(microseconds(Clock::now() - start) / 1000.0);
    }
    const double floorWide = percentile(wideTimes, 0.5);
    const double load = timeLoad(runs, path);

    // save writes under Dictionnaires in the working directory, as the read of
    // Dictionnaires/bench.dic below shows, so the working directory moves to a temporary folder
    // first.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "typlo-dictionary-bench";
    std::filesystem::create_directories(folder / "Dictionnaires");
    std::filesystem::current_path(folder);
    const double save = medianMilliseconds(runs, [&] { dictionary.save(L"bench"); });
    std::string saved;
    // The floor writes the very bytes save produced, so both write the same amount.
    readFileContents(L"Dictionnaires/bench.dic", saved);
    const double floorSave
        = medianMilliseconds(runs, [&] { replaceFileContents(L"Dictionnaires/floor.dic", saved); });
    const std::wstring savedPath = (folder / "Dictionnaires" / "bench.dic").wstring();
    // Times a load of the file save wrote, beside the first load of the source file.
    const double loadSaved = timeLoad(runs, savedPath);
    // As at the next start: the saved file loaded, then saved again at exit.
    dictionary.load(savedPath, true);
    const double saveAgain = medianMilliseconds(runs, [&] { dictionary.save(L"again"); });
    // Steps out of the folder before removing it, so the working directory is not left on a
    // removed folder.
    std::filesystem::current_path(folder.parent_path());
    std::filesystem::remove_all(folder);

    row("load (generated file)", load, "ms", "floor: read+split", floorLoad, "<= 3x floor");
    row("load (file as TYPLO saves it)", loadSaved, "ms", "floor: read+split", floorLoad, "<= 3x floor");
    row("load (file as TYPLO saves it)", loadSaved, "ms", "floor: getline", floorGetline, "");
    row("  floor: one wide string per line", floorWide, "ms", "", 0, "for reference");
    row("save (temp file, flush, rename)", save, "ms", "floor: write+flush", floorSave, "<= 3x floor");
    row("save after loading a saved file", saveAgain, "ms", "floor: write+flush", floorSave, "<= 3x floor");

    // Searches as the bar makes them: count 10, one search per typed letter
    // of a word picked at random, so a bucket is reached cold by the first
    // letters and then searched again as the word grows.
    std::mt19937 random(2026);
    // Prefixes up to 6 letters are timed; with the fixed seed above, each run picks the same
    // words.
    const size_t longest = 6;
    // One slot per length for each case: lower-case lengths 1 to 6 use slots 1 to 6, capital-first
    // ones slots 8 to 13; slots 0 and 7 stay empty.
    std::vector<std::vector<double>> times(2 * (longest + 1));
    std::vector<double> increments;
    for (int pick = 0; pick < 4000; ++pick) {
        // Every fourth pick, 1000 of the 4000, starts with a capital.
        const bool capital = pick % 4 == 3;
        std::wstring typed = all[random() % all.size()].word;
        if (capital)
            typed[0] = static_cast<wchar_t>(std::towupper(typed[0]));
        MatchList shown;
        // A word shorter than 6 is searched only up to its own length, so its longer slots get no
        // sample from it.
        for (size_t length = 1; length <= std::min(longest, typed.size()); ++length) {
            MatchList out;
            const Clock::time_point start = Clock::now();
            dictionary.searchWithAccents(out, 10, typed.substr(0, length));
            times[(capital ? longest + 1 : 0) + length].push_back(microseconds(Clock::now() - start));
            // After the loop, shown holds the results for the longest prefix typed.
            shown = out;
        }
        // The user picks a suggestion shown for what was typed.
        if (!shown.empty()) {
            const std::wstring chosen = shown[random() % shown.size()];
            const Clock::time_point start = Clock::now();
            dictionary.incrementWeight(chosen);
            increments.push_back(microseconds(Clock::now() - start));
        }
    }
    std::printf("\n%-34s %10s %10s %10s   target median <= 20 us, p99 <= 200 us\n",
        "searchWithAccents, count 10", "median us", "p99 us", "max us");
    for (int capital = 0; capital < 2; ++capital) {
        for (size_t length = 1; length <= longest; ++length) {
            // The local row hides the function row inside this loop.
            const std::vector<double>& row = times[(capital ? longest + 1 : 0) + length];
            char what[64];
            std::snprintf(
                what, sizeof what, "  %s, %zu typed", capital ? "capital first" : "lower-case", length);
            std::printf("%-34s %10.2f %10.2f %10.2f\n", what, percentile(row, 0.5), percentile(row, 0.99),
                percentile(row, 1.0));
        }
    }

    // The same with every bucket reached cold: random prefixes, no typing order.
    std::printf("%-34s", "  lower-case, cold, 1 to 6 typed");
    {
        std::vector<double> cold;
        for (int pick = 0; pick < 4000; ++pick) {
            const std::wstring& word = all[random() % all.size()].word;
            // The prefix length runs from 1 to the smaller of 6 and the word's length, drawn with
            // no regard to typing order.
            const size_t length = 1 + random() % std::min(longest, word.size());
            MatchList out;
            const Clock::time_point start = Clock::now();
            dictionary.searchWithAccents(out, 10, word.substr(0, length));
            cold.push_back(microseconds(Clock::now() - start));
        }
        std::printf(
            " %10.2f %10.2f %10.2f\n", percentile(cold, 0.5), percentile(cold, 0.99), percentile(cold, 1.0));
    }

    std::printf("\n%-34s %10.2f %10.2f %10.2f   target <= 100 us\n", "incrementWeight of a shown word",
        percentile(increments, 0.5), percentile(increments, 0.99), percentile(increments, 1.0));
    {
        std::vector<double> cold;
        // Unlike the shown-word increments, these pick any word of the list, 2000 times.
        for (int pick = 0; pick < 2000; ++pick) {
            const std::wstring word = all[random() % all.size()].word;
            const Clock::time_point start = Clock::now();
            dictionary.incrementWeight(word);
            cold.push_back(microseconds(Clock::now() - start));
        }
        std::printf("%-34s %10.2f %10.2f %10.2f\n", "incrementWeight, cold, any word", percentile(cold, 0.5),
            percentile(cold, 0.99), percentile(cold, 1.0));
    }

    // Differences are in decimal megabytes, 1e6 bytes each.
    std::printf("\nmemory of the loaded dictionary: %.1f MB resident, %.1f MB on the heap\n",
        static_cast<double>(residentAfter - residentBefore) / 1e6,
        static_cast<double>(heapAfter - heapBefore) / 1e6);
    std::printf("%-34s %10.1f B resident, %.1f B heap   target <= 150 B\n", "per stored copy of a word",
        static_cast<double>(residentAfter - residentBefore) / copies,
        static_cast<double>(heapAfter - heapBefore) / copies);
    return 0;
}
