/*
 * Answers class look-ups from the registry in both directions, ProgID to class id and back, and
 * finds a class's server path. The path builders feed DefaultValueOf, where a missing key is an
 * empty optional and a read failure stays an exception. The two HRESULT functions at the end wrap
 * these look-ups, convert between UTF-16 and UTF-8 and turn both outcomes into error codes.
 */
#include "platform/com/ClassRegistry.h"

#include "platform/win/CodePage.h"

#include <cstdlib>
#include <cstring>

namespace com {

namespace {

std::optional<std::string> DefaultValueOf(const std::string& path) {
    const auto key = win::RegistryKey::Open(ClassesHive, path);
    if (!key)
        return std::nullopt;
    return key->QueryString("");
}

} // namespace

std::string ClassKeyPath(const CLSID& clsid) {
    return std::string(ClassesRoot) + "\\CLSID\\" + GuidToString(clsid);
}

std::optional<std::string> ProgIdKeyPath(std::string_view progId) {
    // With a backslash the text would reach below another key: "A\B" would address the key B under
    // A.
    if (progId.empty() || progId.find('\\') != std::string_view::npos)
        return std::nullopt;
    return std::string(ClassesRoot) + "\\" + std::string(progId);
}

std::optional<CLSID> ClassOfProgId(std::string_view progId) {
    const auto path = ProgIdKeyPath(progId);
    if (!path)
        return std::nullopt;
    const auto text = DefaultValueOf(*path + "\\CLSID");
    if (!text)
        return std::nullopt;
    // Text that is not a GUID gives no value either, so CLSIDFromProgID reports it as
    // CO_E_CLASSSTRING, like a missing key.
    return ParseGuid(*text);
}

std::optional<std::string> ProgIdOfClass(const CLSID& clsid) {
    return DefaultValueOf(ClassKeyPath(clsid) + "\\ProgID");
}

std::optional<std::string> InprocServerOfClass(const CLSID& clsid) {
    return DefaultValueOf(ClassKeyPath(clsid) + "\\InprocServer32");
}

} // namespace com

void* CoTaskMemAlloc(size_t bytes) {
    // malloc(0) may return null; asking for one byte instead means that null can only stand for a
    // failed allocation.
    return std::malloc(bytes == 0 ? 1 : bytes);
}

void CoTaskMemFree(void* memory) {
    std::free(memory);
}

HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* clsid) {
    if (!progId || !clsid)
        return E_INVALIDARG;
    *clsid = GUID_NULL;
    try {
        const auto found = com::ClassOfProgId(win::Utf16ToUtf8(progId));
        if (!found)
            return CO_E_CLASSSTRING;
        *clsid = *found;
        return S_OK;
    } catch (const win::RegistryKey::Error&) {
        return REGDB_E_READREGDB;
    }
}

HRESULT ProgIDFromCLSID(const CLSID& clsid, LPOLESTR* progId) {
    if (!progId)
        return E_INVALIDARG;
    *progId = nullptr;
    try {
        const auto found = com::ProgIdOfClass(clsid);
        if (!found)
            return REGDB_E_CLASSNOTREG;
        const std::u16string text = win::Utf8ToUtf16(*found);
        // One character more for the terminator: "A.B.1" takes (5 + 1) * 2 = 12 bytes.
        auto* copy = static_cast<LPOLESTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(OLECHAR)));
        if (!copy)
            return E_OUTOFMEMORY;
        std::memcpy(copy, text.c_str(), (text.size() + 1) * sizeof(OLECHAR));
        *progId = copy;
        return S_OK;
    } catch (const win::RegistryKey::Error&) {
        return REGDB_E_READREGDB;
    }
}
