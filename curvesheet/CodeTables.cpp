/*
 * Translates between stored codes and displayed names by a linear search through the two constant
 * tables. One helper serves both directions, and each public function supplies its own fallback
 * for a key that is not found.
 */
#include "curvesheet/CodeTables.h"

#include <algorithm>

namespace curvesheet {
namespace {

template <std::size_t N>
std::string Look(const std::array<CodeName, N>& table, const std::string& key, bool byCode, const char* unknown) {
    // The key is a std::string, so the comparison is by content and not by pointer. The first
    // matching entry wins.
    const auto found = std::find_if(table.begin(), table.end(), [&](const CodeName& entry) {
        return key == (byCode ? entry.first : entry.second);
    });
    if (found == table.end()) {
        return unknown;
    }
    return byCode ? found->second : found->first;
}

} // namespace

std::string KindName(const std::string& code) {
    return Look(VariableKinds, code, true, VariableKinds[0].second);
}

std::string KindCode(const std::string& name) {
    // The fallback keeps the result a usable code: an unlisted name gives "ВА".
    return Look(VariableKinds, name, false, VariableKinds[0].first);
}

std::string ValueTypeName(const std::string& code) {
    return Look(ValueTypes, code, true, "");
}

std::string ValueTypeCode(const std::string& name) {
    return Look(ValueTypes, name, false, "");
}

} // namespace curvesheet
