#include "hookLibrary.h"

#include "globals.h"
#include "messageText.h"
#include "uiText.h"

#include <string>

InitHookFn g_initHook = nullptr;
EndHookFn g_endHook = nullptr;
EnableEnterHookFn g_enableEnterHook = nullptr;
EnableCharHookFn g_enableCharHook = nullptr;
EnableSelectByFunctionFn g_enableSelectByFunction = nullptr;
EnableSelectByArrowsFn g_enableSelectByArrows = nullptr;
EnableOtherOptionFn g_enableOtherOption = nullptr;

namespace {

constexpr wchar_t hookLibraryName[] = L"KeyWatch.dll";

template <typename Function> bool resolve(Function& entryPoint, const char* name)
{
    entryPoint = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(g_hookLibrary, name)));
    return entryPoint != nullptr;
}

void forgetEntryPoints()
{
    g_initHook = nullptr;
    g_endHook = nullptr;
    g_enableEnterHook = nullptr;
    g_enableCharHook = nullptr;
    g_enableSelectByFunction = nullptr;
    g_enableSelectByArrows = nullptr;
    g_enableOtherOption = nullptr;
}

} // namespace

// By its full path in the program's folder: a library of the same name planted
// in the current directory or on the search path is never the one loaded.
bool linkHookLibrary()
{
    // Without the program's folder there is no path to trust: the bare name
    // would be searched for, which is what loading by full path prevents.
    if (g_programFolder.empty())
        return false;
    const std::wstring path = g_programFolder + hookLibraryName;
    g_hookLibrary = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!g_hookLibrary)
        return false;
    const bool linked = resolve(g_initHook, "InitHook") && resolve(g_endHook, "EndHook")
        && resolve(g_enableEnterHook, "EnableEnterHook") && resolve(g_enableCharHook, "EnableCharHook")
        && resolve(g_enableSelectByFunction, "EnableSelectByFunction")
        && resolve(g_enableSelectByArrows, "EnableSelectByArrows")
        && resolve(g_enableOtherOption, "EnableOtherOption");
    if (!linked)
        forgetEntryPoints();
    return linked;
}

void reportMissingHookLibrary()
{
    const std::wstring body = joinTexts(L"%s%s%s\n%s",
        { uiText("ERROR_LOAD_HOOK_1"), hookLibraryName, uiText("ERROR_LOAD_HOOK_2"),
            uiText("ERROR_LOAD_HOOK_3") });
    const std::wstring title = uiText("ERROR_LOAD_HOOK_TITLE");
    MessageBoxW(nullptr, body.c_str(), title.c_str(), MB_ICONERROR | mustAnswerBoxStyle);
}
