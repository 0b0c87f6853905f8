#pragma once
// The rules of the variable picker's database page: the five tables it lists, the attribute rows of a table, the
// search that goes to the first row a typed text begins, and the records a choice gives.

#include "studio/debugging/VariableRegistry.h"
#include "studio/element_dialogs/VariableChoice.h"

#include <functional>

namespace studio {

// What a variable of the long-name column shows when the database has no long name for it.
inline constexpr const char* MissingLongNameText = "Отсутствует в БД";

// The server group code of list code 1 .. 5 (0x20001 ...); 0 for other codes.
std::uint32_t DbGroupCode(std::int32_t listCode);
// The type code of a variable chosen without an attribute: real for the analog tables and manual input, logical
// for the discrete ones.
std::int32_t DbDefaultTypeCode(std::int32_t listCode);

// The rows (number, name, type) of a table's attributes: first the row that stands for the variable itself, then
// every attribute whose number is a number other than 0, ascending by it (attributes of one number in list order).
std::vector<PageRow> DbAttributeRows(const std::vector<debugging::AttrEntry>& attributes);
// The row whose number is the attribute; row 0 (the variable itself) when none is.
int DbAttributeRow(const std::vector<PageRow>& rows, std::int32_t attribute);

// The first of `count` rows whose text begins with the typed text, letter case aside; an empty text matches row 0;
// -1 when no row matches.
std::int32_t FindPrefixRow(std::int32_t count, const std::function<std::string(std::int32_t)>& text,
                           std::string_view typed);

// The records of the chosen rows of table `listCode`, given by their number texts in list order, up to the first
// empty one. An attribute row (number, name, type) gives every record that attribute; none, the variable itself
// with the table's default type. An attribute of an unknown type gives nothing.
std::vector<ElementPropertiesData> CollectDbRows(std::int32_t listCode, const std::vector<std::string>& numberTexts,
                                                 const PageRow* attributeRow, const TypeCodeOf& typeCode);

} // namespace studio
