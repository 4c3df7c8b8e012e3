// Removes a folder a test laid out, however deep: std::filesystem cannot walk
// below MAX_PATH here, even given the "\\?\" form.
#pragma once

#include <string>

// `folder` is a full path on a drive. Read-only files go too. False when
// anything is left.
bool removeFolderTree(const std::wstring& folder);
