#pragma once
// The rules of the variable picker and of its intermediate, user, parameter and array pages: the kinds it offers,
// the kind it starts on, the rows each page lists and preselects, and the records a choice gives. The windows
// show the rows and report which of them are chosen.

#include "studio/fbd_editor/FbdDeclarations.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

// What the element being edited stands for.
struct VariableItem {
    // 0 none, 1 database variable, 2 intermediate, 3 global or local variable, 4 array element, 5 parameter.
    std::int32_t kind = 0;
    // Kind 1: the table 1 .. 5; kind 2: the intermediate type 6 real, 7 integer, 8 logical.
    std::int32_t group = 0;
    std::int32_t number = 0;
    std::int32_t attribute = 0;
    std::string typeText;
    std::string name;
    std::string indexText;
};

// One chosen variable.
struct ElementPropertiesData {
    std::int32_t group = 0;
    std::int32_t number = 0;
    // -1: the variable itself.
    std::int32_t attribute = -1;
    // -1 when the type text was not recognised.
    std::int32_t typeCode = 0;
    std::int32_t kind = 0;
    std::string name;
    std::string valueText;
    std::int32_t arraySize = 0;
    std::string indexText;
    std::int32_t isInput = 0;

    bool operator==(const ElementPropertiesData&) const = default;
};

enum class VariablePage { Db, Temporary, User, Array, Parameter };

struct VariableKindEntry {
    const char* text;
    std::int32_t kindCode;
    VariablePage page;
};

// The kinds of the picker's combo box, in list order.
const std::array<VariableKindEntry, 13>& VariableKindEntries();
// The position of the kind code's entry; none for an unknown code.
std::optional<int> KindEntryPosition(std::int32_t kindCode);
// The list a page shows for a kind: the database table, the intermediate type, or global (1) and local (2).
std::int32_t KindToListCode(std::int32_t kindCode);

// The entry the picker starts on for the edited element's variable, or for none (kind 0) the kind remembered
// from the last choice; none when the variable does not fit its kind.
std::optional<int> StartEntry(const VariableItem& current, std::int32_t rememberedKind,
                              const std::vector<VariableDeclaration>& projectVariables,
                              const std::vector<VariableDeclaration>& schemeVariables,
                              const std::vector<ParameterDeclaration>& schemeParameters);

using PageRow = std::vector<std::string>;
// The type code of a type text; the pages report an unknown one and take -1.
using TypeCodeOf = std::function<std::int32_t(const std::string& typeText)>;
inline constexpr const char* UnavailableAttributeText = "Данный атрибут недоступен.";
// The code, or -1 after the message for 0.
std::int32_t KnownTypeCode(std::int32_t code, const std::function<void(const std::string&)>& message);

// Intermediate page: one record per chosen row text, up to the first empty one.
std::vector<ElementPropertiesData> CollectTemporary(std::int32_t listCode, const std::vector<std::string>& chosenTexts);

// User page: the plain variables (name, type, value) whose filtered column passes the mask (column 0: none).
std::vector<PageRow> UserRows(const std::vector<VariableDeclaration>& variables, int filterColumn,
                              std::string_view mask);
// The row of the name whose type is the type text, else the first row of the name, else row 0 (letter case
// aside).
int PreselectUserRow(const std::vector<PageRow>& rows, std::string_view name, std::string_view typeText);
std::vector<ElementPropertiesData> CollectUserRows(const std::vector<PageRow>& chosen, const TypeCodeOf& typeCode);

// Parameter page: name, direction, type, value.
std::vector<PageRow> ParameterRows(const std::vector<ParameterDeclaration>& parameters, int filterColumn,
                                   std::string_view mask);
// The first row whose column 0 is the name, else row 0 (letter case aside); the parameter and array pages.
int PreselectByName(const std::vector<PageRow>& rows, std::string_view name);
std::vector<ElementPropertiesData> CollectParameterRows(const std::vector<PageRow>& chosen, const TypeCodeOf& typeCode);

// Array page: the arrays (name, type, size) whose filtered column passes the mask.
std::vector<PageRow> ArrayRows(const std::vector<VariableDeclaration>& variables, int filterColumn,
                               std::string_view mask);
// The indexes of the array named by the row, 1 .. its size, those that fail the index mask left out when the
// index filter is on; none when no entry has that name.
std::optional<std::vector<std::string>> IndexRows(const std::vector<VariableDeclaration>& variables,
                                                  std::string_view arrayName, bool indexFilter,
                                                  std::string_view indexMask);
// Every chosen array with every chosen index, in list order; an array's indexes stop at the first beyond its size.
std::vector<ElementPropertiesData> CollectArrayElements(const std::vector<PageRow>& chosenArrays,
                                                        const std::vector<std::string>& chosenIndexes,
                                                        const TypeCodeOf& typeCode);

} // namespace studio
