#include "dictionary.h"

#include "dicFormat.h"
#include "safeFile.h"

#ifdef _WIN32
static constexpr const wchar_t* dictionaryFolder = L".\\Dictionnaires\\";
#else
static constexpr const wchar_t* dictionaryFolder = L"./Dictionnaires/";
#endif

// The name is used as it is: ".dic" is appended even when it already ends so.
static std::wstring pathOfName(const std::wstring& name)
{
    return dictionaryFolder + name + L".dic";
}

bool Dictionary::load(std::wstring name, bool isPath)
{
    clear();
    std::string bytes;
    const FileRead read = readFileContents(isPath ? name : pathOfName(name), bytes);
    return addReadBytes(*this, read, bytes);
}

bool Dictionary::save(std::wstring name) const
{
    return replaceFileContents(pathOfName(name), dicBytes(*this));
}

bool Dictionary::deleteFile(std::wstring name) const
{
    return removeFile(pathOfName(name));
}
