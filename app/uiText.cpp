#include "uiText.h"

#include "globals.h"
#include "programFolder.h"

#include <tinyxml.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

const wchar_t* languageFile(int languageIndex)
{
    switch (languageIndex) {
    case 0:
        return L"XMLSTRFR.xml";
    case 1:
        return L"XMLSTREN.xml";
    default:
        return nullptr;
    }
}

// By its full path, opened as wide text: the program's folder may hold
// letters that the 8-bit file names of the XML library cannot.
bool loadLanguageFile(TiXmlDocument& document, const wchar_t* fileName)
{
    FILE* file = _wfopen(programFile(fileName).c_str(), L"rb");
    if (!file)
        return false;
    const bool loaded = document.LoadFile(file);
    fclose(file);
    return loaded;
}

} // namespace

// The file is parsed anew at each call, so an edited language file shows in
// the next dialog opened.
std::wstring uiText(const char* key)
{
    const wchar_t* fileName = languageFile(g_languageIndex);
    if (!fileName)
        return L"NULL";
    TiXmlDocument document;
    if (!loadLanguageFile(document, fileName))
        return L"NULL";
    const TiXmlElement* root = document.RootElement();
    if (!root)
        return L"NULL";
    for (const TiXmlElement* child = root->FirstChildElement(); child; child = child->NextSiblingElement()) {
        const char* name = child->Attribute("name");
        if (!name || std::strcmp(name, key) != 0)
            continue;
        const char* text = child->GetText();
        return text ? fromUtf8(text) : std::wstring();
    }
    return L"NULL";
}

std::wstring fromUtf8(const char* text)
{
    int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    if (units <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), units);
    wide.resize(static_cast<size_t>(units) - 1);
    return wide;
}

std::string toUtf8(const std::wstring& text)
{
    int bytes = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return std::string();
    std::string narrow(static_cast<size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), bytes, nullptr, nullptr);
    narrow.resize(static_cast<size_t>(bytes) - 1);
    return narrow;
}
