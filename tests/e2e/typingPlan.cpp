// How a user would type a sentence through TYPLO's suggestions: for each word,
// the shortest plain-letter beginning after which the bar offers the word, and
// the function key that chooses it. It asks the same dictionary engine, with
// the same dictionary, and learns each choice as the program does.
//   typing-plan DICTIONARY_FILE WORD...
// One line per word, UTF-8: the letters to type, a tab, then F1 to F10, or
// "-" when the word is typed whole.
#include "uiText.h"
#include "dictionary/dictionary.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

constexpr unsigned barButtons = 10;


bool isPlainLetter(wchar_t unit) {
  return (unit >= L'a' && unit <= L'z') || (unit >= L'A' && unit <= L'Z');
}

// The button that shows `word` after `typed`, or -1.
int buttonFor(const std::wstring &typed, const std::wstring &word) {
  MatchList matches;
  const unsigned found =
      g_dictionary.searchWithAccents(matches, barButtons, typed);
  for (unsigned i = 0; i < found && i < matches.size(); ++i)
    if (matches[i] == word)
      return static_cast<int>(i);
  return -1;
}

void planWord(const std::wstring &word) {
  for (size_t length = 1;
       length < word.size() && isPlainLetter(word[length - 1]); ++length) {
    const std::wstring typed = word.substr(0, length);
    const int button = buttonFor(typed, word);
    if (button >= 0) {
      std::printf("%s\tF%d\n", toUtf8(typed).c_str(), button + 1);
      g_dictionary.incrementWeight(word);
      return;
    }
  }
  std::printf("%s\t-\n", toUtf8(word).c_str());
}

} // namespace

int wmain(int argc, wchar_t **argv) {
  if (argc < 3 || !g_dictionary.load(argv[1], true))
    return 2;
  for (int i = 2; i < argc; ++i)
    planWord(argv[i]);
  return 0;
}
