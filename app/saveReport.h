// What the saves at the end of a run could not keep, and the box that says so
// when the user quits from the tray.
#pragma once

#include <windows.h>

#include <string>

enum class SaveOutcome {
    saved, // written, or nothing to write
    keptUnread, // its file could not be read at start: left as it was, never written over
    failed, // the write failed; `error` says why when the system told
    readOnly, // refused, and the file bears the read-only attribute: the cause the user can remove
};

struct FileSave
{
    SaveOutcome outcome = SaveOutcome::saved;
    DWORD error = ERROR_SUCCESS; // the system's error code of a failed write; 0 when unknown
    std::wstring file {}; // the file a save replaces; named in the box when it is read-only
};

// The dictionary's and TYPLO.cfg's saves of one shutdown.
struct SessionSave
{
    FileSave dictionary;
    FileSave settings;
};

// The outcome of a save of `file` that gave `saved`, with the thread's last
// error, which the file seam leaves as the failed step set it.
FileSave fileSaveOf(bool saved, const std::wstring& file);

// The box's text: each file not saved, by its name and why, and what that
// means; empty when both were saved. `dictionaryName` names the dictionary.
std::wstring unsavedFilesText(const SessionSave& save, const std::wstring& dictionaryName);

// A box, when anything was not saved, that the user answers before the program ends.
void reportUnsavedFiles(const SessionSave& save, const std::wstring& dictionaryName);
