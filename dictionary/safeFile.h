// Replacing a file so that a crash, a full disk or a failed write never leaves
// it truncated: the bytes go to a temporary file beside it, are flushed, and
// only then take the file's place.
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` as the whole content of `path`. False when anything failed;
// the old file, if any, is then left as it was, and on Windows the thread's
// last error is that of the step that failed.
bool replaceFileContents(const std::wstring& path, std::string_view bytes);

// How reading a whole file went.
enum class FileRead {
    whole, // every byte read
    missing, // no such file, nor folder on its way: there is nothing to lose
    failed, // there may be a file, but it could not be opened or read to its end
};

// Reads a whole file as bytes, sharing it with other programs that hold it
// open, even for writing or deleting. After a read error, `bytes` holds what
// was read before it.
FileRead readFileContents(const std::wstring& path, std::string& bytes);

// Deletes a file (never a folder). False when there was none or it could not
// be deleted.
bool removeFile(const std::wstring& path);

// `path` in the form that the file functions take beyond MAX_PATH characters
// on Windows ("\\?\" before a full path), which Windows without long paths
// enabled (its default) refuses in the plain form; shorter paths, other forms
// and every path elsewhere unchanged. The functions above name their files
// so; whatever else writes or looks for the same files must too, or it would
// judge another path than they use.
std::wstring longPathForm(const std::wstring& path);
