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

std::wstring Dictionary::fileOf(const std::wstring& name) const
{
    return folder + name + L".dic";
}

bool Dictionary::load(std::wstring name, bool isPath)
{
    clear();
    std::string bytes;
    const FileRead read = readFileContents(isPath ? name : fileOf(name), bytes);
    return addReadBytes(*this, read, bytes);
}

bool Dictionary::save(std::wstring name) const
{
    return replaceFileContents(fileOf(name), dicBytes(*this));
}

bool Dictionary::deleteFile(std::wstring name) const
{
    return removeFile(fileOf(name));
}
