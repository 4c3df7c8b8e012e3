// A token category of our own, registered in this process as the platform's
// token-category class, so that the voice walk meets a known table of tokens
// and failures. Wine's tokens cannot give their default value, which the walk
// needs. COM forces the vtables here.
#pragma once

#include "sapiIds.h"

#include <string>
#include <vector>

struct FakeToken
{
    std::wstring value; // the default value
    std::wstring id = L""; // what GetId gives
    HRESULT nextResult = S_OK; // what Next answers when this token's turn comes
    HRESULT valueResult = S_OK; // what GetStringValue answers
};

struct FakeCategory
{
    std::wstring id;
    std::vector<FakeToken> tokens;
    HRESULT setIdResult = S_OK;
    HRESULT enumResult = S_OK;
    HRESULT countResult = S_OK;
    LONG countBeyond = 0; // GetCount reports this many more tokens (or fewer, when negative)
};

class FakeTokenCategoryClass final : public IClassFactory
{
public:
    // Categories not in the table cannot be opened: SetId fails for them.
    explicit FakeTokenCategoryClass(std::vector<FakeCategory> categories);
    ~FakeTokenCategoryClass();

    bool registerClass();
    void revoke();

    struct OpenedCategory
    {
        std::wstring id;
        BOOL createIfMissing;
    };
    std::vector<OpenedCategory> opened; // every SetId, in order
    // Category, enumerator and token objects not yet released.
    static LONG liveObjects;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override;

    std::vector<FakeCategory> categories;

private:
    DWORD cookie = 0;
};
