#include "messageText.h"

std::wstring joinTexts(std::wstring_view format, std::initializer_list<std::wstring_view> texts)
{
    std::wstring joined;
    auto next = texts.begin();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == L'%' && i + 1 < format.size()) {
            if (format[i + 1] == L's') {
                if (next != texts.end())
                    joined += *next++;
                ++i;
                continue;
            }
            if (format[i + 1] == L'%') {
                joined += L'%';
                ++i;
                continue;
            }
        }
        joined += format[i];
    }
    return joined;
}
