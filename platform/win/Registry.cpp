/*
 * Key handles hold only a hive and a path, never a node, so each query or edit looks its key up
 * again in the hive as it stands. Queries go through ReadKey, which borrows a shared read-only
 * tree. Edits pass a callback to RegistryHiveFile::Update, which runs it on a private tree under
 * the exclusive lock. The callback returns whether it changed anything, and only then is the hive
 * file rewritten. A key deleted elsewhere therefore reads as missing through a handle that is
 * still held.
 */
#include "platform/win/Registry.h"

#include "platform/win/RegistryHiveFile.h"
#include "platform/win/RegistryNode.h"

#include <cstdlib>
#include <memory>
#include <pwd.h>
#include <unistd.h>

namespace win {
namespace {

// The key as stored now, sharing the hive read; null when it does not exist.
std::shared_ptr<const RegistryNode> ReadKey(RegistryHive hive, const std::string& path) {
    std::shared_ptr<const RegistryNode> root = RegistryHiveFile(hive).Read();
    const RegistryNode* key = root->Find(SplitKeyPath(path));
    if (!key) {
        return nullptr;
    }
    // The aliasing constructor points at one key but owns the whole tree, so the key stays valid
    // after a later read replaces the remembered tree.
    return std::shared_ptr<const RegistryNode>(std::move(root), key);
}

std::optional<RegistryValue> ReadValue(RegistryHive hive, const std::string& path, std::string_view name) {
    const std::shared_ptr<const RegistryNode> key = ReadKey(hive, path);
    const RegistryValue* value = key ? key->FindValue(name) : nullptr;
    if (!value) {
        return std::nullopt;
    }
    // Copied out, because the tree may be released once key goes out of scope.
    return *value;
}

// The stored type must match exactly and nothing is converted: a Dword asked for as a string gives
// no value, just like a missing one.
template <typename Type>
std::optional<Type> QueryValue(RegistryHive hive, const std::string& path, std::string_view name) {
    const std::optional<RegistryValue> value = ReadValue(hive, path, name);
    if (const auto* data = value ? std::get_if<Type>(&value->data) : nullptr) {
        return *data;
    }
    return std::nullopt;
}

void SetValue(RegistryHive hive, const std::string& path, std::string_view name, RegistryValue::Data data) {
    const RegistryHiveFile file(hive);
    // The key is looked up again under the exclusive lock, since it may have gone after the handle
    // was opened. Throwing from here leaves Update before it saves, so the file keeps its content.
    file.Update([&](RegistryNode& root) {
        RegistryNode* key = root.Find(SplitKeyPath(path));
        if (!key) {
            throw RegistryKey::Error("registry: the key '" + path + "' was deleted from '" + file.FileName() +
                                     "' before a value could be written to it");
        }
        return key->SetValue(name, std::move(data));
    });
}

template <typename Item> std::vector<std::string> Names(const std::vector<Item>& items) {
    std::vector<std::string> names;
    names.reserve(items.size());
    for (const Item& item : items) {
        names.push_back(item.name);
    }
    return names;
}

// Doubled or leading backslashes do no harm, as SplitKeyPath drops empty names: a root handle with
// the path "" and the subkey "A" gives "\A", which splits to just "A".
std::string SubkeyPath(const std::string& path, std::string_view subkey) {
    return path + "\\" + std::string(subkey);
}

} // namespace

std::optional<RegistryKey> RegistryKey::Open(RegistryHive hive, std::string_view path) {
    // Splitting and joining drops surplus backslashes but keeps the caller's letter case, so
    // Path() can differ in case from the stored names. An empty path opens the root, which exists
    // even in a missing hive.
    std::string normalised = JoinKeyPath(SplitKeyPath(path));
    if (!ReadKey(hive, normalised)) {
        return std::nullopt;
    }
    return RegistryKey(hive, std::move(normalised));
}

RegistryKey RegistryKey::Create(RegistryHive hive, std::string_view path) {
    const std::vector<std::string> names = SplitKeyPath(path);
    RegistryHiveFile(hive).Update([&](RegistryNode& root) {
        bool created = false;
        RegistryNode* key = &root;
        for (const std::string& name : names) {
            // The test must come before ProvideSubkey, which adds the missing key. For "A\B\C"
            // with only A stored, A leaves created false, B sets it, and C needs no lookup. If the
            // whole path exists, created stays false and nothing is written.
            created = created || !key->FindSubkey(name);
            key = &key->ProvideSubkey(name);
        }
        return created;
    });
    return RegistryKey(hive, JoinKeyPath(names));
}

bool RegistryKey::DeleteTree(RegistryHive hive, std::string_view path) {
    std::vector<std::string> names = SplitKeyPath(path);
    // An empty path means the root, which has no parent to be removed from.
    if (names.empty()) {
        return false;
    }
    const std::string last = names.back();
    names.pop_back();
    bool deleted = false;
    RegistryHiveFile(hive).Update([&](RegistryNode& root) {
        RegistryNode* parent = root.Find(names);
        deleted = parent && parent->RemoveSubkey(last);
        return deleted;
    });
    return deleted;
}

std::optional<std::string> RegistryKey::QueryString(std::string_view name) const {
    return QueryValue<std::string>(hive_, path_, name);
}

std::optional<uint32_t> RegistryKey::QueryDword(std::string_view name) const {
    return QueryValue<uint32_t>(hive_, path_, name);
}

std::optional<std::vector<uint8_t>> RegistryKey::QueryBinary(std::string_view name) const {
    return QueryValue<std::vector<uint8_t>>(hive_, path_, name);
}

std::optional<RegistryValueType> RegistryKey::QueryType(std::string_view name) const {
    const std::optional<RegistryValue> value = ReadValue(hive_, path_, name);
    if (!value) {
        return std::nullopt;
    }
    return value->Type();
}

void RegistryKey::SetString(std::string_view name, std::string_view value) {
    SetValue(hive_, path_, name, std::string(value));
}

void RegistryKey::SetDword(std::string_view name, uint32_t value) {
    SetValue(hive_, path_, name, value);
}

void RegistryKey::SetBinary(std::string_view name, const std::vector<uint8_t>& value) {
    SetValue(hive_, path_, name, value);
}

// A key that is gone counts as nothing deleted, whereas the setters throw in that case.
bool RegistryKey::DeleteValue(std::string_view name) {
    bool deleted = false;
    RegistryHiveFile(hive_).Update([&](RegistryNode& root) {
        RegistryNode* key = root.Find(SplitKeyPath(path_));
        deleted = key && key->RemoveValue(name);
        return deleted;
    });
    return deleted;
}

std::vector<std::string> RegistryKey::EnumerateSubkeys() const {
    const std::shared_ptr<const RegistryNode> key = ReadKey(hive_, path_);
    // A deleted key gives an empty list, the same as a key without subkeys.
    return key ? Names(key->subkeys) : std::vector<std::string>{};
}

std::vector<std::string> RegistryKey::EnumerateValues() const {
    const std::shared_ptr<const RegistryNode> key = ReadKey(hive_, path_);
    return key ? Names(key->values) : std::vector<std::string>{};
}

std::optional<RegistryKey> RegistryKey::OpenSubkey(std::string_view path) const {
    return Open(hive_, SubkeyPath(path_, path));
}

RegistryKey RegistryKey::CreateSubkey(std::string_view path) const {
    return Create(hive_, SubkeyPath(path_, path));
}

std::string VelmorHome() {
    if (const char* home = std::getenv("VELMOR_HOME"); home && *home) {
        std::string folder = home;
        // Stops at one character so that "/" does not become empty; "/data//" becomes "/data".
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return folder;
    }
    const char* userHome = std::getenv("HOME");
    if (!userHome || !*userHome) {
        const passwd* user = getpwuid(getuid());
        userHome = user ? user->pw_dir : "";
    }
    return std::string(userHome) + "/.local/share/velmor";
}

} // namespace win
