#include "saveReport.h"

#include "folderWrites.h"
#include "messageText.h"
#include "uiText.h"

namespace {

// The system's own words, in the user's language, without the line break and
// the full stop that end them: the box's line adds its own.
std::wstring systemReason(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring reason = length > 0 && text ? std::wstring(text, length) : std::wstring();
    if (text)
        LocalFree(text);
    while (!reason.empty()
        && (reason.back() == L'\r' || reason.back() == L'\n' || reason.back() == L' '
            || reason.back() == L'.'))
        reason.pop_back();
    return reason.empty() ? uiText("SAVE_WHY_UNKNOWN") : reason;
}

bool isWriteDenied(const FileSave& save)
{
    return save.outcome == SaveOutcome::failed
        && (save.error == ERROR_ACCESS_DENIED || save.error == ERROR_WRITE_PROTECT);
}

// The usual causes in TYPLO's own words, so they read in the language of the
// user interface; any other in the system's.
std::wstring reasonOf(const FileSave& save)
{
    if (save.outcome == SaveOutcome::keptUnread)
        return uiText("SAVE_WHY_UNREAD");
    if (save.outcome == SaveOutcome::readOnly)
        return uiText("SAVE_WHY_READ_ONLY");
    if (isWriteDenied(save))
        return uiText("SAVE_WHY_DENIED");
    switch (save.error) {
    case ERROR_SUCCESS:
        return uiText("SAVE_WHY_UNKNOWN");
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return uiText("SAVE_WHY_FULL");
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return uiText("SAVE_WHY_IN_USE");
    default:
        return systemReason(save.error);
    }
}

void appendLine(std::wstring& lines, const std::wstring& what, const FileSave& save)
{
    if (save.outcome == SaveOutcome::saved)
        return;
    lines += L"\n" + joinTexts(uiText("SAVE_FAILED_LINE"), { what, reasonOf(save) });
}

void appendIfReadOnly(std::wstring& files, const FileSave& save)
{
    if (save.outcome == SaveOutcome::readOnly)
        files += L"\n" + save.file;
}

} // namespace

FileSave fileSaveOf(bool saved, const std::wstring& file)
{
    if (saved)
        return {};
    FileSave result { SaveOutcome::failed, GetLastError(), file };
    if (result.error == ERROR_ACCESS_DENIED && isReadOnlyFile(file))
        result.outcome = SaveOutcome::readOnly;
    return result;
}

std::wstring unsavedFilesText(const SessionSave& save, const std::wstring& dictionaryName)
{
    std::wstring lines;
    appendLine(lines, joinTexts(uiText("SAVE_FAILED_DICO"), { dictionaryName }), save.dictionary);
    appendLine(lines, uiText("SAVE_FAILED_CONFIG"), save.settings);
    if (lines.empty())
        return lines;
    std::wstring text = joinTexts(L"%s%s\n\n%s", { uiText("SAVE_FAILED_1"), lines, uiText("SAVE_FAILED_2") });
    // A folder that takes no writes and a read-only file are the causes the
    // user can remove for good; each has its own remedy.
    if (isWriteDenied(save.dictionary) || isWriteDenied(save.settings))
        text += L"\n" + uiText("SAVE_FAILED_MOVE");
    std::wstring readOnlyFiles;
    appendIfReadOnly(readOnlyFiles, save.dictionary);
    appendIfReadOnly(readOnlyFiles, save.settings);
    if (!readOnlyFiles.empty())
        text += L"\n" + uiText("SAVE_FAILED_READ_ONLY") + readOnlyFiles;
    return text;
}

void reportUnsavedFiles(const SessionSave& save, const std::wstring& dictionaryName)
{
    const std::wstring body = unsavedFilesText(save, dictionaryName);
    if (body.empty())
        return;
    MessageBoxW(
        nullptr, body.c_str(), uiText("SAVE_FAILED_TITLE").c_str(), MB_ICONWARNING | mustAnswerBoxStyle);
}
