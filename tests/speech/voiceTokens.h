// Voice tokens written into the test prefix's registry, where the platform's
// token categories look for them, and removed again.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

enum class TokenCategory { desktop, server };

struct TestVoiceToken
{
    TokenCategory category;
    const wchar_t* key; // the token's key under the category's Tokens key
    std::wstring value; // the token's default value
};

// Writes the tokens on construction and deletes every key it created on
// destruction, categories included when they did not exist before.
class VoiceTokenFixture
{
public:
    explicit VoiceTokenFixture(const std::vector<TestVoiceToken>& tokens);
    ~VoiceTokenFixture();
    bool written() const;

private:
    std::vector<std::wstring> createdKeys; // deleted in reverse order, with their subkeys
    bool ok = true;
};
