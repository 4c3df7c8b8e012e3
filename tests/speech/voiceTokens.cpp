#include "voiceTokens.h"

#include <algorithm>

namespace {

const wchar_t* tokensPath(TokenCategory category)
{
    return category == TokenCategory::desktop ? L"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens"
                                              : L"SOFTWARE\\Microsoft\\Speech Server\\v11.0\\Voices\\Tokens";
}

bool keyExists(const std::wstring& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The outermost key of `path` that is missing now, or empty when all exist.
std::wstring firstMissing(const std::wstring& path)
{
    for (size_t end = path.find(L'\\');; end = path.find(L'\\', end + 1)) {
        std::wstring prefix = path.substr(0, end);
        if (!keyExists(prefix))
            return prefix;
        if (end == std::wstring::npos)
            return {};
    }
}

} // namespace

VoiceTokenFixture::VoiceTokenFixture(const std::vector<TestVoiceToken>& tokens)
{
    for (const TestVoiceToken& token : tokens) {
        std::wstring path = std::wstring(tokensPath(token.category)) + L"\\" + token.key;
        // A run that stopped halfway may have left the token behind.
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, path.c_str());
        std::wstring missing = firstMissing(path);
        if (!missing.empty()
            && std::find(createdKeys.begin(), createdKeys.end(), missing) == createdKeys.end())
            createdKeys.push_back(missing);
        HKEY key = nullptr;
        if (RegCreateKeyExW(
                HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr)
            != ERROR_SUCCESS) {
            ok = false;
            continue;
        }
        DWORD bytes = static_cast<DWORD>((token.value.size() + 1) * sizeof(wchar_t));
        if (RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(token.value.c_str()), bytes)
            != ERROR_SUCCESS)
            ok = false;
        RegCloseKey(key);
        HKEY attributes = nullptr;
        if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, (path + L"\\Attributes").c_str(), 0, nullptr, 0, KEY_WRITE,
                nullptr, &attributes, nullptr)
            == ERROR_SUCCESS)
            RegCloseKey(attributes);
    }
    // Tokens under keys that already existed are removed one by one.
    for (const TestVoiceToken& token : tokens) {
        std::wstring path = std::wstring(tokensPath(token.category)) + L"\\" + token.key;
        bool covered = std::any_of(createdKeys.begin(), createdKeys.end(), [&](const std::wstring& created) {
            return path == created || path.rfind(created + L"\\", 0) == 0;
        });
        if (!covered)
            createdKeys.push_back(path);
    }
}

VoiceTokenFixture::~VoiceTokenFixture()
{
    for (auto it = createdKeys.rbegin(); it != createdKeys.rend(); ++it)
        RegDeleteTreeW(HKEY_LOCAL_MACHINE, it->c_str());
}

bool VoiceTokenFixture::written() const
{
    return ok;
}
