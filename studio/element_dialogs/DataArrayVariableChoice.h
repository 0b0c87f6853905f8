#pragma once
// The rules of the data-array variable picker: what a data array's number applies to (a database table and one
// of its attributes or the variable itself, an intermediate type, or an array), the kind the picker starts on, the
// attribute rows of a table and the records a choice gives.

#include "studio/debugging/VariableRegistry.h"
#include "studio/element_dialogs/VariableChoice.h"

namespace studio {

// One chosen data-array variable.
struct ConstantPropertiesData {
    // Kind 1: the table 1 .. 5; kind 2: the intermediate type 6 real, 7 integer, 8 logical.
    std::int32_t group = 0;
    std::string dataArrayName;
    // Kind 1: the attribute number; -1 the variable itself.
    std::int32_t attribute = -1;
    std::int32_t typeCode = 0;
    // 1 database variable, 2 intermediate variable, 4 array.
    std::int32_t kind = 0;
    // Kind 4: the array.
    std::string name;

    bool operator==(const ConstantPropertiesData&) const = default;
};

enum class DataArrayPage { Db, Temporary, Array };

struct DataArrayPickerEntry {
    const char* text;
    std::int32_t kindCode;
    DataArrayPage page;
};

// The text of the row that stands for the variable itself rather than one of its attributes.
inline constexpr const char* WholeVariableRow = "------";

// The kinds of the picker's combo box, in list order.
const std::array<DataArrayPickerEntry, 10>& DataArrayKindEntries();

// The entry the picker starts on for the edited element's variable, or for none (kind 0) the remembered entry.
std::optional<int> DataArrayStartEntry(const VariableItem& current, int rememberedEntry,
                                       const std::vector<VariableDeclaration>& projectVariables,
                                       const std::vector<VariableDeclaration>& schemeVariables);

// The rows (number, name, type) of a table's attribute list: the variable itself first, then every attribute after
// the list's first entry whose number is not 0.
std::vector<PageRow> AttributeRows(const std::vector<debugging::AttrEntry>& attributes);
// The row of the attribute; row 0 for none (attribute 0) or one not listed.
int PreselectAttributeRow(const std::vector<PageRow>& rows, std::int32_t attribute);
// One record per chosen row of table `listCode`; rows of an unknown type are left out.
std::vector<ConstantPropertiesData> CollectAttributeRows(std::int32_t listCode, const std::vector<PageRow>& chosen,
                                                         const TypeCodeOf& typeCode);
// The one record of an intermediate type (list code 1 real, 2 integer, 3 logical).
ConstantPropertiesData IntermediateRecord(std::int32_t listCode);
// One record per chosen array row (name, type, size).
std::vector<ConstantPropertiesData> CollectArrayRows(const std::vector<PageRow>& chosen, const TypeCodeOf& typeCode);

} // namespace studio
