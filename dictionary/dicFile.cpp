#include "dictionary.h"

#include "dicFormat.h"
#include "safeFile.h"

#ifdef _WIN32
static constexpr const wchar_t* relativeFolder = L".\\Dictionnaires\\";
#else
static constexpr const wchar_t* relativeFolder = L"./Dictionnaires/";
#endif

Dictionary::Dictionary()
    : folder(relativeFolder)
{
}

// The name is used as it is: ".dic" is appended even when it already ends so.
static std::wstring pathOfName(const std::wstring& folder, const std::wstring& name)
{
    return folder + name + L".dic";
}

bool Dictionary::load(std::wstring name, bool isPath)
{
    clear();
    std::string bytes;
    const FileRead read = readFileContents(isPath ? name : pathOfName(folder, name), bytes);
    return addReadBytes(*this, read, bytes);
}

bool Dictionary::save(std::wstring name) const
{
    return replaceFileContents(pathOfName(folder, name), dicBytes(*this));
}

bool Dictionary::deleteFile(std::wstring name) const
{
    return removeFile(pathOfName(folder, name));
}
