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
    if (!readFileContents(isPath ? name : pathOfName(name), bytes)) {
        // A read error keeps the whole lines read before it.
        const size_t lastLineEnd = bytes.rfind('\n');
        if (lastLineEnd == std::string::npos)
            return false;
        bytes.resize(lastLineEnd + 1);
    }
    addDicBytes(*this, bytes);
    return true;
}

bool Dictionary::save(std::wstring name) const
{
    return replaceFileContents(pathOfName(name), dicBytes(*this));
}

bool Dictionary::deleteFile(std::wstring name) const
{
    return removeFile(pathOfName(name));
}
