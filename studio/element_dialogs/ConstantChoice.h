#pragma once
// The rules of the constant picker: the group and type entries it offers, the entry it starts on, the constants
// each entry lists and the records a choice gives. The window shows the rows and reports which are chosen.

#include "studio/element_dialogs/VariableChoice.h"

namespace studio {

class CKeyWordsStore;

// The constant a constant element stands for when the picker opens.
struct ElementDialogPair {
    std::string name;
    // 0 none.
    std::int32_t typeCode = 0;
    std::string typeText;
};

// One chosen constant.
struct ElementDialogName {
    std::string name;
    // -1 when the type text was not recognised.
    std::int32_t typeCode = 0;
    // 1 constant, 4 data array.
    std::int32_t kind = 0;
    std::string typeText;
    std::int32_t isDataArray = 0;

    bool operator==(const ElementDialogName&) const = default;
};

// 1 global, 2 local, 3 the data arrays the element may read.
enum class ConstantGroup : std::int32_t { Global = 1, Local = 2, DataArrays = 3 };

struct ConstantGroupEntry {
    const char* text;
    ConstantGroup group;
    // 1 real, 2 integer, 3 logical, 4 string.
    std::int32_t type;
};

inline constexpr int DataArrayEntry = 8;

// The entries of the picker's combo box, in list order.
const std::array<ConstantGroupEntry, 9>& ConstantGroupEntries();

// The entry the picker starts on for the edited element's constant, or for none the remembered entry; none when
// the constant's type code fits no entry.
std::optional<int> ConstantStartEntry(const ElementDialogPair& current, int rememberedEntry,
                                      const std::vector<DictionaryRow>& projectConstants,
                                      const std::vector<DictionaryRow>& schemeConstants);

// The rows (name, type, value) an entry lists from its declarations: the constants of its type, or the data
// arrays shown with the type name of the entry; those whose filtered column fails the mask are left out. An
// integer type word must also be one the platform knows.
std::vector<PageRow> ConstantRows(const std::vector<DictionaryRow>& constants, const ConstantGroupEntry& entry,
                                  const CKeyWordsStore& keywords, int filterColumn, std::string_view mask);

// One record per chosen row, in list order.
std::vector<ElementDialogName> CollectConstants(const std::vector<PageRow>& chosen, ConstantGroup group,
                                                const TypeCodeOf& typeCode);

} // namespace studio
