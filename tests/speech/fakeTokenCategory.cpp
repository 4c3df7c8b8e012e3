#include "fakeTokenCategory.h"

#include <sperror.h>

#include <cstring>

LONG FakeTokenCategoryClass::liveObjects = 0;

namespace {

constexpr IID kDataKey = { 0x14056581, 0xE16C, 0x11D2, { 0xBB, 0x90, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0xC0 } };
constexpr IID kObjectToken
    = { 0x14056589, 0xE16C, 0x11D2, { 0xBB, 0x90, 0x00, 0xC0, 0x4F, 0x8E, 0xE6, 0xC0 } };
constexpr IID kEnumTokens
    = { 0x06B64F9E, 0x7FDA, 0x11D2, { 0xB4, 0xF2, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96 } };

// The reference count every object here shares; each counts as live until its last release.
#define FAKE_REFERENCES                                                                                      \
    ULONG STDMETHODCALLTYPE AddRef() override                                                                \
    {                                                                                                        \
        return static_cast<ULONG>(InterlockedIncrement(&references));                                        \
    }                                                                                                        \
    ULONG STDMETHODCALLTYPE Release() override                                                               \
    {                                                                                                        \
        LONG left = InterlockedDecrement(&references);                                                       \
        if (left == 0) {                                                                                     \
            InterlockedDecrement(&FakeTokenCategoryClass::liveObjects);                                      \
            delete this;                                                                                     \
        }                                                                                                    \
        return static_cast<ULONG>(left);                                                                     \
    }                                                                                                        \
    LONG references = 1

#define NOT_USED(name, ...)                                                                                  \
    HRESULT STDMETHODCALLTYPE name(__VA_ARGS__) override                                                     \
    {                                                                                                        \
        return E_NOTIMPL;                                                                                    \
    }

#define DATA_KEY_NOT_USED                                                                                    \
    NOT_USED(SetData, LPCWSTR, ULONG, const BYTE*)                                                           \
    NOT_USED(GetData, LPCWSTR, ULONG*, BYTE*)                                                                \
    NOT_USED(SetStringValue, LPCWSTR, LPCWSTR)                                                               \
    NOT_USED(SetDWORD, LPCWSTR, DWORD)                                                                       \
    NOT_USED(GetDWORD, LPCWSTR, DWORD*)                                                                      \
    NOT_USED(OpenKey, LPCWSTR, ISpDataKey**)                                                                 \
    NOT_USED(CreateKey, LPCWSTR, ISpDataKey**)                                                               \
    NOT_USED(DeleteKey, LPCWSTR)                                                                             \
    NOT_USED(DeleteValue, LPCWSTR)                                                                           \
    NOT_USED(EnumKeys, ULONG, LPWSTR*)                                                                       \
    NOT_USED(EnumValues, ULONG, LPWSTR*)

wchar_t* taskCopy(const std::wstring& text)
{
    size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    wchar_t* copy = static_cast<wchar_t*>(CoTaskMemAlloc(bytes));
    if (copy)
        std::memcpy(copy, text.c_str(), bytes);
    return copy;
}

template <typename T> HRESULT answer(T* self, bool known, void** object)
{
    if (!object)
        return E_POINTER;
    if (!known) {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    *object = self;
    self->AddRef();
    return S_OK;
}

class Token final : public ISpObjectToken
{
public:
    explicit Token(const FakeToken& spec)
        : spec(spec)
    {
        InterlockedIncrement(&FakeTokenCategoryClass::liveObjects);
    }
    FAKE_REFERENCES;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return answer(this, iid == IID_IUnknown || iid == kDataKey || iid == kObjectToken, object);
    }
    HRESULT STDMETHODCALLTYPE GetStringValue(LPCWSTR valueName, LPWSTR* value) override
    {
        if (!value)
            return E_POINTER;
        *value = nullptr;
        if (valueName)
            return SPERR_NOT_FOUND;
        if (FAILED(spec.valueResult))
            return spec.valueResult;
        *value = taskCopy(spec.value);
        return *value ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE GetId(LPWSTR* id) override
    {
        if (!id)
            return E_POINTER;
        *id = taskCopy(spec.id);
        return *id ? S_OK : E_OUTOFMEMORY;
    }
    DATA_KEY_NOT_USED
    NOT_USED(SetId, LPCWSTR, LPCWSTR, WINBOOL)
    NOT_USED(GetCategory, ISpObjectTokenCategory**)
    NOT_USED(CreateInstance, IUnknown*, DWORD, REFIID, void**)
    NOT_USED(GetStorageFileName, REFCLSID, LPCWSTR, LPCWSTR, ULONG, LPWSTR*)
    NOT_USED(RemoveStorageFileName, REFCLSID, LPCWSTR, WINBOOL)
    NOT_USED(Remove, const CLSID*)
    NOT_USED(IsUISupported, LPCWSTR, void*, ULONG, IUnknown*, WINBOOL*)
    NOT_USED(DisplayUI, HWND, LPCWSTR, LPCWSTR, void*, ULONG, IUnknown*)
    NOT_USED(MatchesAttributes, LPCWSTR, WINBOOL*)

private:
    FakeToken spec;
};

class TokenList final : public IEnumSpObjectTokens
{
public:
    explicit TokenList(const FakeCategory& spec)
        : spec(spec)
    {
        InterlockedIncrement(&FakeTokenCategoryClass::liveObjects);
    }
    FAKE_REFERENCES;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return answer(this, iid == IID_IUnknown || iid == kEnumTokens, object);
    }
    HRESULT STDMETHODCALLTYPE Next(ULONG wanted, ISpObjectToken** tokens, ULONG* fetched) override
    {
        if (!tokens || (wanted != 1 && !fetched))
            return E_POINTER;
        if (fetched)
            *fetched = 0;
        *tokens = nullptr;
        if (next >= spec.tokens.size())
            return S_FALSE;
        const FakeToken& token = spec.tokens[next++];
        if (FAILED(token.nextResult))
            return token.nextResult;
        *tokens = new Token(token);
        if (fetched)
            *fetched = 1;
        return wanted == 1 ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetCount(ULONG* count) override
    {
        if (!count)
            return E_POINTER;
        if (FAILED(spec.countResult))
            return spec.countResult;
        *count = static_cast<ULONG>(static_cast<LONG>(spec.tokens.size()) + spec.countBeyond);
        return S_OK;
    }
    NOT_USED(Skip, ULONG)
    NOT_USED(Reset)
    NOT_USED(Clone, IEnumSpObjectTokens**)
    NOT_USED(Item, ULONG, ISpObjectToken**)

private:
    FakeCategory spec;
    size_t next = 0;
};

class Category final : public ISpObjectTokenCategory
{
public:
    explicit Category(FakeTokenCategoryClass& owner)
        : owner(owner)
    {
        InterlockedIncrement(&FakeTokenCategoryClass::liveObjects);
    }
    FAKE_REFERENCES;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        return answer(
            this, iid == IID_IUnknown || iid == kDataKey || iid == sapi::IID_ISpObjectTokenCategory, object);
    }
    HRESULT STDMETHODCALLTYPE SetId(LPCWSTR id, WINBOOL createIfMissing) override
    {
        owner.opened.push_back({ id ? id : L"(null)", createIfMissing });
        if (chosen || !id)
            return E_UNEXPECTED;
        for (const FakeCategory& category : owner.categories) {
            if (category.id == id) {
                if (FAILED(category.setIdResult))
                    return category.setIdResult;
                chosen = &category;
                return S_OK;
            }
        }
        return SPERR_NOT_FOUND;
    }
    HRESULT STDMETHODCALLTYPE EnumTokens(
        LPCWSTR required, LPCWSTR optional, IEnumSpObjectTokens** tokens) override
    {
        if (!tokens)
            return E_POINTER;
        *tokens = nullptr;
        if (!chosen)
            return E_UNEXPECTED;
        if (required || optional)
            return E_INVALIDARG; // the walk asks for every token
        if (FAILED(chosen->enumResult))
            return chosen->enumResult;
        *tokens = new TokenList(*chosen);
        return S_OK;
    }
    DATA_KEY_NOT_USED
    NOT_USED(GetStringValue, LPCWSTR, LPWSTR*)
    NOT_USED(GetId, LPWSTR*)
    NOT_USED(GetDataKey, SPDATAKEYLOCATION, ISpDataKey**)
    NOT_USED(SetDefaultTokenId, LPCWSTR)
    NOT_USED(GetDefaultTokenId, LPWSTR*)

private:
    FakeTokenCategoryClass& owner;
    const FakeCategory* chosen = nullptr;
};

} // namespace

FakeTokenCategoryClass::FakeTokenCategoryClass(std::vector<FakeCategory> categories)
    : categories(std::move(categories))
{
}

FakeTokenCategoryClass::~FakeTokenCategoryClass()
{
    revoke();
}

bool FakeTokenCategoryClass::registerClass()
{
    return SUCCEEDED(CoRegisterClassObject(
        sapi::CLSID_SpObjectTokenCategory, this, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie));
}

void FakeTokenCategoryClass::revoke()
{
    if (cookie)
        CoRevokeClassObject(cookie);
    cookie = 0;
}

HRESULT FakeTokenCategoryClass::QueryInterface(REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

// The class object lives on the test's stack: references are not counted.
ULONG FakeTokenCategoryClass::AddRef()
{
    return 2;
}

ULONG FakeTokenCategoryClass::Release()
{
    return 1;
}

HRESULT FakeTokenCategoryClass::CreateInstance(IUnknown* outer, REFIID iid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    Category* category = new Category(*this);
    HRESULT hr = category->QueryInterface(iid, object);
    category->Release();
    return hr;
}

HRESULT FakeTokenCategoryClass::LockServer(BOOL)
{
    return S_OK;
}
