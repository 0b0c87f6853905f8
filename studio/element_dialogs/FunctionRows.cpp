/*
 * Turns a catalogue item into the rows of the functions list, and holds the small rules of the
 * dialog around it: library order, algoblock numbers and the version that offers typed variants.
 * Both names of a function or variant go through the same loops, with NameOf choosing the field,
 * so one entry can give two rows.
 */
#include "studio/element_dialogs/FunctionRows.h"

#include <algorithm>

namespace studio {

namespace {

enum class NameKind { First, Second };

const std::string& NameOf(const CatalogueGroup& group, NameKind kind) {
    return kind == NameKind::First ? group.Name1 : group.Name2;
}

const std::string& NameOf(const CatalogueFunction& function, NameKind kind) {
    return kind == NameKind::First ? function.Name1 : function.Name2;
}

} // namespace

FunctionRows BuildFunctionRows(const CatalogueItem& item, bool showTyped) {
    FunctionRows rows;
    for (const auto& [key, group] : item.Groups) {
        FunctionRow row{group.Description, key.ArgCount, key.RetCount, 0, 0};
        if (!group.Members.empty()) {
            // The first variant in the map's order speaks for the group; without members both
            // flags stay 0.
            row.isNumbering = group.Members.begin()->second.IsNumbering;
            row.isArgsCountIndefinite = group.Members.begin()->second.IsArgsCountIndefinite;
        }
        for (NameKind kind : {NameKind::First, NameKind::Second}) {
            if (!NameOf(group, kind).empty())
                rows.insert_or_assign(NameOf(group, kind), row);
        }
        if (!showTyped || group.Members.size() <= 1)
            continue;
        for (const auto& [fullName, variant] : group.Members) {
            // Argument counts and flags carry over from the group's row. A variant is added after
            // it, so one with the same name replaces it.
            FunctionRow variantRow = row;
            variantRow.description = variant.Description;
            for (NameKind kind : {NameKind::First, NameKind::Second}) {
                if (!NameOf(group, kind).empty() && !NameOf(variant, kind).empty())
                    rows.insert_or_assign(NameOf(variant, kind), variantRow);
            }
        }
    }
    return rows;
}

std::vector<std::string> LibraryListNames(const std::vector<CatalogueItem>& items) {
    std::vector<std::string> names;
    for (const CatalogueItem& item : items)
        names.push_back(item.ShortName);
    // With two names or fewer the sorted range is empty, which also keeps end() - 2 inside the
    // vector.
    const auto sortedEnd = names.size() > 2 ? names.end() - 2 : names.begin();
    std::sort(names.begin(), sortedEnd, AnsiByteLess{});
    return names;
}

bool IsAlgoblockNumberAccepted(std::string_view text) {
    if (text.empty())
        return true;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // Capping at 32768 keeps a long digit string from overflowing while still failing the
        // range test.
        value = std::min(value * 10 + (c - '0'), 32768L);
    }
    return value >= 1 && value <= 32767;
}

bool PlatformOffersTypedFunctions(float version) {
    return version > 7.11f + 1e-4f;
}

} // namespace studio
