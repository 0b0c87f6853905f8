/*
 * Searches and edits the in-memory tree of keys and values. Names match ignoring case, by a linear
 * search that takes the first match, and new items go at the end, which keeps creation order. The
 * adding methods search first, so they never add a name that differs only in case. Edits report
 * whether anything changed, which decides whether the hive is written. Adding or removing items
 * can invalidate pointers to others in the same list.
 */
#include "platform/win/RegistryNode.h"

#include "platform/win/AnsiCase.h"

#include <algorithm>

namespace win {
namespace {

// Where char is signed, bytes from 0x80 up are negative and would pass as ASCII without the cast.
bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Whether a name lowers to `folded`, a name already lowered. Lowering keeps every character's length, and an
// ASCII character lowers to an ASCII one, so names of ASCII alone (nearly all of them: class identifiers, module
// paths, settings) compare byte by byte without a lowered copy.
bool LowersTo(std::string_view name, std::string_view folded, bool foldedAscii) {
    // Also needed by the std::equal below, which has no end for folded and would read past it if
    // name were longer.
    if (name.size() != folded.size()) {
        return false;
    }
    if (foldedAscii && IsAscii(name)) {
        return std::equal(name.begin(), name.end(), folded.begin(), [](char a, char b) { return LowerAscii(a) == b; });
    }
    return CharLowerA(name) == folded;
}

// Lowers the wanted name once for the whole search rather than once per item.
template <typename Items> auto FindNamed(Items& items, std::string_view name) {
    const std::string folded = CharLowerA(name);
    const bool foldedAscii = IsAscii(folded);
    return std::find_if(items.begin(), items.end(),
                        [&](const auto& item) { return LowersTo(item.name, folded, foldedAscii); });
}

// An empty path returns the starting node itself, which is how a path of no names reaches the
// root.
template <typename Node> Node* FindPath(Node* node, const std::vector<std::string>& path) {
    for (const std::string& name : path) {
        node = node->FindSubkey(name);
        if (!node) {
            return nullptr;
        }
    }
    return node;
}

} // namespace

RegistryValueType RegistryValue::Type() const {
    // Relies on the order of the alternatives in Data, which is not that of the type numbers:
    // index 1 is Dword, numbered 4, and the last is Binary, numbered 3.
    switch (data.index()) {
    case 0:
        return RegistryValueType::String;
    case 1:
        return RegistryValueType::Dword;
    default:
        return RegistryValueType::Binary;
    }
}

const RegistryNode* RegistryNode::FindSubkey(std::string_view subkeyName) const {
    const auto found = FindNamed(subkeys, subkeyName);
    return found == subkeys.end() ? nullptr : &*found;
}

RegistryNode* RegistryNode::FindSubkey(std::string_view subkeyName) {
    const auto found = FindNamed(subkeys, subkeyName);
    return found == subkeys.end() ? nullptr : &*found;
}

// An existing key keeps its stored letter case. The reference holds only until this node's list of
// subkeys changes again.
RegistryNode& RegistryNode::ProvideSubkey(std::string_view subkeyName) {
    if (RegistryNode* existing = FindSubkey(subkeyName)) {
        return *existing;
    }
    subkeys.push_back(RegistryNode{std::string(subkeyName), {}, {}});
    return subkeys.back();
}

bool RegistryNode::RemoveSubkey(std::string_view subkeyName) {
    const auto found = FindNamed(subkeys, subkeyName);
    if (found == subkeys.end()) {
        return false;
    }
    subkeys.erase(found);
    return true;
}

const RegistryNode* RegistryNode::Find(const std::vector<std::string>& path) const {
    return FindPath(this, path);
}

RegistryNode* RegistryNode::Find(const std::vector<std::string>& path) {
    return FindPath(this, path);
}

const RegistryValue* RegistryNode::FindValue(std::string_view valueName) const {
    const auto found = FindNamed(values, valueName);
    return found == values.end() ? nullptr : &*found;
}

bool RegistryNode::SetValue(std::string_view valueName, RegistryValue::Data data) {
    const auto found = FindNamed(values, valueName);
    if (found == values.end()) {
        values.push_back(RegistryValue{std::string(valueName), std::move(data)});
        return true;
    }
    // Data of another type also counts as different, so a value can change its type. Equal data
    // returns false and spares a rewrite of the file.
    if (found->data == data) {
        return false;
    }
    found->data = std::move(data);
    return true;
}

bool RegistryNode::RemoveValue(std::string_view valueName) {
    const auto found = FindNamed(values, valueName);
    if (found == values.end()) {
        return false;
    }
    values.erase(found);
    return true;
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        // Without the clamp to the path's size, npos + 1 would wrap to 0 and the loop would start
        // over. For "\A\\B\" the ends are 0, 2, 3, 5 and 6, and only 2 and 5 close a name, giving
        // A and B.
        const size_t end = std::min(path.find('\\', start), path.size());
        if (end > start) {
            names.emplace_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

std::string JoinKeyPath(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) {
        if (!path.empty()) {
            path += '\\';
        }
        path += name;
    }
    return path;
}

} // namespace win
