// Replacing a file so that a crash, a full disk or a failed write never leaves
// it truncated: the bytes go to a temporary file beside it, are flushed, and
// only then take the file's place.
#pragma once

#include <string>
#include <string_view>

// Writes `bytes` as the whole content of `path`. False when anything failed;
// the old file, if any, is then left as it was.
bool replaceFileContents(const std::wstring& path, std::string_view bytes);

// Reads a whole file as bytes. False when it cannot be opened or read
// (missing, a directory, locked).
bool readFileContents(const std::wstring& path, std::string& bytes);

// Deletes a file (never a folder). False when there was none or it could not
// be deleted.
bool removeFile(const std::wstring& path);
