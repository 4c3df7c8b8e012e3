// The small splash window shown while a dictionary loads or saves and while
// the program closes, and the dictionary load and save behind it.
#pragma once

#include "saveReport.h"

#include <windows.h>

#include <functional>
#include <string>

// Dialog procedures of IDD_SPLASH; each puts its own text into the window.
INT_PTR CALLBACK loadingSplashProc(HWND splash, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK savingSplashProc(HWND splash, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK closingSplashProc(HWND splash, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the splash of `splashProc`, owned by the bar window, and paints it
// at once: no message loop runs while a splash shows. Null when it failed.
HWND showSplash(DLGPROC splashProc);

// Runs `work` while the splash of `splashProc` shows, keeps the splash up at
// least 1000 ms in all, and gives what `work` gave.
bool runBehindSplash(DLGPROC splashProc, const std::function<bool()>& work);

// Loads g_dictionary from the dictionary `name` (or, with isPath, from the
// file at that path) behind the loading splash; shows the error box when
// the load fails. True when it was loaded.
bool loadDictionaryWithSplash(const std::wstring& name, bool isPath);

// Saves g_dictionary under `name` behind the saving splash; nothing when the
// current dictionary has no name, or when `name` is a dictionary whose file
// exists but could not be read, so that its words are never replaced by an
// empty dictionary. False only when a save was made and its file could not
// be written.
bool saveDictionaryWithSplash(const std::wstring& name);

// The same save, with how it went: saved (or nothing to save), kept because
// its file could not be read, or failed with the system's error. The splash
// shows only when withSplash is true.
FileSave saveDictionary(const std::wstring& name, bool withSplash);

// Whether the current dictionary may give way to another, once its save
// before the switch gave `saved`: when that save failed, a box owned by
// `owner` says so in the words of the text key `question` and asks whether
// to switch anyway. True when saved, or after Yes.
bool mayReplaceCurrent(HWND owner, bool saved, const char* question);

enum class SwitchOutcome {
    switched, // the new dictionary is the current one
    unreadable, // it could not be read: the current one stays as it was
    declined, // the user kept the current one, whose save had failed
};

// Saves the current dictionary under its own name, reads the dictionary
// `source` (or, with isPath, the file at that path) into one of its own
// behind the loading splash, with the error box when it cannot be read, and,
// once the user agrees where the save failed, puts it in place of the
// current one under `newName`.
SwitchOutcome switchToDictionary(
    HWND owner, const std::wstring& source, bool isPath, const std::wstring& newName);

// True when `name` (letter case aside) is a dictionary whose file exists but
// failed to load, and so must not be saved over.
bool isDictionaryUnreadable(const std::wstring& name);

// A creation or an import that writes the dictionary `name` anew calls this
// first, so that the save goes ahead even after a failed load of `name`.
void allowDictionarySave(const std::wstring& name);
