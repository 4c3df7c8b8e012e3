#include "globals.h"

// Objects with constructors are built in this order and destroyed in reverse.
std::wstring g_selectedVoice;
std::wstring g_dictionaryName;
std::wstring g_currentWord;
std::wstring g_programFolder;
std::wstring g_configFile = L"TYPLO.cfg";
NameList g_unreadableDictionaries;

HINSTANCE g_hInstance = nullptr;
HWND g_mainWindow = nullptr;
HMENU g_trayMenu = nullptr;
int g_buttonHeight = 0;
HMODULE g_hookLibrary = nullptr;
int g_languageIndex = 0;

bool g_enabled = true;
HWND g_targetWindow = nullptr;

HWND g_configDialog = nullptr;
HWND g_dictionaryDialog = nullptr;
HWND g_newDictionaryDialog = nullptr;
HWND g_autoInsertDialog = nullptr;
HWND g_speechDialog = nullptr;
