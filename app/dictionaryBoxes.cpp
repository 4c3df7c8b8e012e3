#include "dictionaryBoxes.h"

#include "globals.h"

int g_dictionaryBoxesOpen = 0;

int showDictionaryBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style)
{
    ++g_dictionaryBoxesOpen;
    const int answer = MessageBoxW(owner, text.c_str(), caption.c_str(), style);
    --g_dictionaryBoxesOpen;
    return answer;
}

bool dictionaryBoxOpen()
{
    return g_dictionaryBoxesOpen > 0;
}
