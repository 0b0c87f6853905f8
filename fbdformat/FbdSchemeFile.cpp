/*
 * Builds the contents of a new scheme file: its tables, and one properties record filled from two
 * constant lists of defaults. CreateSchemeFile is the outer path: it makes the file, the group and
 * the tables in that order, then stores the bytes from NewSchemeProperties as the single row it
 * adds. SetNewExpressionStyle takes its values from the same default record to reset the
 * expression settings of an existing one, so an edit to the lists affects both. SchemeTable is the
 * throwing lookup by instance, which the older formats' definitions use too.
 */
#include "fbdformat/FbdSchemeFile.h"

#include <stdexcept>

namespace fbdformat {

namespace {

// The entry carries no field type; NewSchemeProperties takes that from the properties table. An
// entry naming a text field would make SetInt throw FieldError, and the name must occur in that
// table, since its lookup is dereferenced directly. If a field were listed twice, the later value
// would stay.
struct NumberDefault {
    FbdFieldName field;
    // Signed, so that -1 can stand beside the colours, and converted when applied. The largest
    // listed value, 0xFFFFFF or 16777215, fits int32_t and is also exact as a float. A value
    // beyond int32_t would lose its high bits on the way to a whole-number field.
    int64_t value;
};

struct TextDefault {
    FbdFieldName field;
    std::string_view value;
};

// The look a new scheme file proposes; every field not named here is zero, default sizes included.
constexpr NumberDefault NumberDefaults[] = {
    {FbdField::RecordID, 1},
    {FbdField::FBDSchemeVersion, 9},
    {FbdField::FBDSchemeNumber, 1},
    {FbdField::FBDFillColor, 0xFFFFFF},
    {FbdField::FBDFillStyle, -1},
    {FbdField::FBDFunctionLineColor, 0x6755F7},
    {FbdField::FBDFunctionLineWidth, 1},
    {FbdField::FBDFunctionFillColor, 0xFFEC77},
    {FbdField::FBDFunctionFillStyle, 6},
    {FbdField::FBDFunctionContLineColor, 0x6755F7},
    {FbdField::FBDFunctionContLineWidth, 1},
    {FbdField::FBDFunctionContFillColor, 0xFFEC77},
    {FbdField::FBDFunctionContFillStyle, 6},
    {FbdField::FBDFunctionTextColor, 0xFF3CAF},
    {FbdField::FBDFunctionTextAllign, 1},
    {FbdField::FBDFunctionTextHeight, 10},
    {FbdField::FBDVariableLineColor, 0x0BC877},
    {FbdField::FBDVariableLineWidth, 1},
    {FbdField::FBDVariableFillColor, 0xF0AA37},
    {FbdField::FBDVariableFillStyle, 6},
    {FbdField::FBDVariableContLineColor, 0x0BC877},
    {FbdField::FBDVariableContLineWidth, 1},
    {FbdField::FBDVariableContFillColor, 0xF0AA37},
    {FbdField::FBDVariableContFillStyle, 6},
    {FbdField::FBDVariableTextColor, 0xFFFFFF},
    {FbdField::FBDVariableTextLang, 204},
    {FbdField::FBDVariableTextAllign, 1},
    {FbdField::FBDVariableTextHeight, 10},
    {FbdField::FBDConstantLineColor, 0x011A17},
    {FbdField::FBDConstantLineWidth, 1},
    {FbdField::FBDConstantFillColor, 0xC08000},
    {FbdField::FBDConstantFillStyle, 6},
    {FbdField::FBDConstantContLineColor, 0x00FFFF},
    {FbdField::FBDConstantContLineWidth, 1},
    {FbdField::FBDConstantContFillColor, 0xE19800},
    {FbdField::FBDConstantContFillStyle, 6},
    {FbdField::FBDConstantTextColor, 0xFFFFFF},
    {FbdField::FBDConstantTextLang, 204},
    {FbdField::FBDConstantTextStyle, 1},
    {FbdField::FBDConstantTextAllign, 1},
    {FbdField::FBDConstantTextHeight, 10},
    {FbdField::FBDCommentLineColor, 0x011A17},
    {FbdField::FBDCommentLineWidth, 1},
    {FbdField::FBDCommentFillColor, 0xFFFFFF},
    {FbdField::FBDCommentFillStyle, 6},
    {FbdField::FBDCommentTextLang, 204},
    {FbdField::FBDCommentTextHeight, 10},
    {FbdField::FBDExitLineColor, 0x0BC877},
    {FbdField::FBDExitLineWidth, 1},
    {FbdField::FBDExitFillColor, 0xF1E07D},
    {FbdField::FBDExitFillStyle, 6},
    {FbdField::FBDExitContLineColor, 0x0BC877},
    {FbdField::FBDExitContLineWidth, 1},
    {FbdField::FBDExitContFillColor, 0xF28DBB},
    {FbdField::FBDExitContFillStyle, 6},
    {FbdField::FBDExitNameColor, 0xFFFFFF},
    {FbdField::FBDExitNameAllign, 1},
    {FbdField::FBDExitNameHeight, 10},
    {FbdField::FBDMessageLineWidth, 1},
    {FbdField::FBDMessageFillColor, 0xFFFFFF},
    {FbdField::FBDMessageFillStyle, 6},
    {FbdField::FBDMessageContLineWidth, 1},
    {FbdField::FBDMessageContFillColor, 0xC8FFFF},
    {FbdField::FBDMessageContFillStyle, 6},
    {FbdField::FBDMessageNameHeight, 12},
    {FbdField::FBDMessageTextLang, 204},
    {FbdField::FBDMessageTextHeight, 10},
    {FbdField::FBDProcedureCallLineColor, 0x0BC877},
    {FbdField::FBDProcedureCallLineWidth, 1},
    {FbdField::FBDProcedureCallFillColor, 0xF0D6DD},
    {FbdField::FBDProcedureCallFillStyle, 6},
    {FbdField::FBDProcedureCallContLineColor, 0x0BC877},
    {FbdField::FBDProcedureCallContLineWidth, 1},
    {FbdField::FBDProcedureCallContFillColor, 0xF28DBB},
    {FbdField::FBDProcedureCallContFillStyle, 6},
    {FbdField::FBDProcedureCallTextColor, 0xFF0DCF},
    {FbdField::FBDProcedureCallTextAllign, 1},
    {FbdField::FBDProcedureCallTextHeight, 10},
    {FbdField::FBDSequenceOpLineColor, 0x0BC877},
    {FbdField::FBDSequenceOpLineWidth, 1},
    {FbdField::FBDSequenceOpFillColor, 0xF0AA37},
    {FbdField::FBDSequenceOpFillStyle, -1},
    {FbdField::FBDSequenceOpContLineColor, 0x0BC877},
    {FbdField::FBDSequenceOpContLineWidth, 1},
    {FbdField::FBDSequenceOpContFillColor, 0xE78277},
    {FbdField::FBDSequenceOpContFillStyle, 6},
    {FbdField::FBDSequenceOpNameHeight, 10},
    {FbdField::FBDDataArrayLineColor, 0x0BC877},
    {FbdField::FBDDataArrayLineWidth, 1},
    {FbdField::FBDDataArrayFillColor, 0xF0AA37},
    {FbdField::FBDDataArrayFillStyle, 6},
    {FbdField::FBDDataArrayTextColor, 0xFFFFFF},
    {FbdField::FBDDataArrayTextAllign, 1},
    {FbdField::FBDDataArrayTextHeight, 10},
    {FbdField::FBDVariableDALineColor, 0x0BC877},
    {FbdField::FBDVariableDALineWidth, 1},
    {FbdField::FBDVariableDAFillColor, 0xF0AA37},
    {FbdField::FBDVariableDAFillStyle, 6},
    {FbdField::FBDVariableDAContLineColor, 0x0BC877},
    {FbdField::FBDVariableDAContLineWidth, 1},
    {FbdField::FBDVariableDAContFillColor, 0xE78277},
    {FbdField::FBDVariableDAContFillStyle, 6},
    {FbdField::FBDVariableDATextColor, 0xFFFFFF},
    {FbdField::FBDVariableDATextAllign, 1},
    {FbdField::FBDVariableDATextHeight, 10},
    {FbdField::FBDConditionalOpLineColor, 0x0BC877},
    {FbdField::FBDConditionalOpLineWidth, 1},
    {FbdField::FBDConditionalOpFillColor, 0xF0AA37},
    {FbdField::FBDConditionalOpFillStyle, -1},
    {FbdField::FBDConditionalOpContLineColor, 0x0BC877},
    {FbdField::FBDConditionalOpContLineWidth, 1},
    {FbdField::FBDConditionalOpContFillColor, 0xE78277},
    {FbdField::FBDConditionalOpContFillStyle, 6},
    {FbdField::FBDConditionalOpNameHeight, 10},
    {FbdField::FBDBlockOrderLineWidth, 1},
    {FbdField::FBDBlockOrderFillColor, 0xFFFFFF},
    {FbdField::FBDBlockOrderFillStyle, -1},
    {FbdField::FBDBlockOrderNameHeight, 10},
    {FbdField::FBDConnectionLineColor, 0x0008A7},
    {FbdField::FBDConnectionLineWidth, 1},
    {FbdField::FBDIsCommentLineColor, 0xDCDCDC},
    {FbdField::FBDIsCommentFillColor, 0xF0F0F0},
    {FbdField::FBDIsCommentContLineColor, 0xDCDCDC},
    {FbdField::FBDIsCommentContFillColor, 0xF0F0F0},
    {FbdField::FBDIsCommentNameColor, 0x969696},
    {FbdField::FBDIsCommentTextColor, 0x969696},
    {FbdField::FBDBreakLineColor, 0x0BC877},
    {FbdField::FBDBreakLineWidth, 1},
    {FbdField::FBDBreakFillColor, 0xF1E07D},
    {FbdField::FBDBreakFillStyle, 6},
    {FbdField::FBDBreakContLineColor, 0x0BC877},
    {FbdField::FBDBreakContLineWidth, 1},
    {FbdField::FBDBreakContFillColor, 0xF28DBB},
    {FbdField::FBDBreakContFillStyle, 6},
    {FbdField::FBDBreakNameColor, 0xFFFFFF},
    {FbdField::FBDBreakNameAllign, 1},
    {FbdField::FBDBreakNameHeight, 10},
    {FbdField::FBDExpressionLineColor, 0x011A17},
    {FbdField::FBDExpressionLineWidth, 1},
    {FbdField::FBDExpressionFillColor, 0xFFFFFF},
    {FbdField::FBDExpressionFillStyle, 6},
    {FbdField::FBDExpressionContLineWidth, 1},
    {FbdField::FBDExpressionContFillColor, 0xE1FFFF},
    {FbdField::FBDExpressionContFillStyle, 6},
    {FbdField::FBDExpressionTextLang, 204},
    {FbdField::FBDExpressionTextAllign, 1},
    {FbdField::FBDExpressionTextHeight, 10},
};

// A text field not listed here stays empty, as the record starts zeroed. SetText converts each
// name to the record's code page and cuts it to one byte less than its field, so a longer name
// would be shortened without an error.
constexpr TextDefault TextDefaults[] = {
    {FbdField::FBDFunctionTextFont, "Times New Roman Cyr"},
    {FbdField::FBDVariableTextFont, "Arial Cyr"},
    {FbdField::FBDConstantTextFont, "Arial Cyr"},
    {FbdField::FBDCommentTextFont, "Times New Roman Cyr"},
    {FbdField::FBDExitNameFont, "Arial Cyr"},
    {FbdField::FBDMessageNameFont, "Arial Cyr"},
    {FbdField::FBDMessageTextFont, "Arial Cyr"},
    {FbdField::FBDProcedureCallTextFont, "Arial Cyr"},
    {FbdField::FBDSequenceOpNameFont, "Arial Cyr"},
    {FbdField::FBDDataArrayTextFont, "Arial Cyr"},
    {FbdField::FBDVariableDATextFont, "Arial Cyr"},
    {FbdField::FBDConditionalOpNameFont, "Arial Cyr"},
    {FbdField::FBDBlockOrderNameFont, "Arial Cyr"},
    {FbdField::FBDBreakNameFont, "Arial Cyr"},
    {FbdField::FBDExpressionTextFont, "Arial Cyr"},
};

} // namespace

// Turns the null of a failed lookup into an exception, so callers can bind the result to a
// reference at once. The reference is to the current format's definition; tables as older versions
// stored them come from OldSchemeTable.
const FbdTableDefinition& SchemeTable(int32_t instance) {
    const FbdTableDefinition* table = FindTableByInstance(instance);
    if (table == nullptr)
        throw std::out_of_range("no scheme table " + std::to_string(instance));
    return *table;
}

FbdRecord NewSchemeProperties() {
    FbdRecord record(SchemeTable(FbdProperties));
    for (const NumberDefault& entry : NumberDefaults) {
        // SetInt refuses a Float32 field and SetFloat accepts nothing else, so the table's type
        // picks the setter: an entry of 10 goes in as 10.0 for a Float32 field and as the integer
        // 10 otherwise.
        if (record.Table().FindField(entry.field)->type == FbdFieldType::Float32)
            record.SetFloat(entry.field, static_cast<float>(entry.value));
        else
            record.SetInt(entry.field, static_cast<int32_t>(entry.value));
    }
    for (const TextDefault& entry : TextDefaults)
        record.SetText(entry.field, entry.value);
    return record;
}

// Overwrites every field whose name begins with FBDExpression and leaves the rest alone. A
// matching field missing from the defaults is reset to zero or to empty text, so earlier values do
// not survive there.
void SetNewExpressionStyle(FbdRecord& properties) {
    const FbdRecord fresh = NewSchemeProperties();
    // Walks the target's own table, so a shorter layout is given only the fields it has; the
    // default record takes each directly from a shared field array or finds it by name.
    for (const FbdFieldDefinition& field : properties.Table().fields) {
        if (!field.name.Text().starts_with("FBDExpression"))
            continue;
        // Each accessor throws FieldError for the wrong kind of field, so text and float are told
        // apart first; the last branch takes the 16-bit, 32-bit, byte and bool fields.
        if (field.type == FbdFieldType::Text)
            properties.SetText(field, fresh.GetText(field));
        else if (field.type == FbdFieldType::Float32)
            properties.SetFloat(field, fresh.GetFloat(field));
        else
            properties.SetInt(field, fresh.GetInt(field));
    }
}

tablestore::TableStoreDb::DefinitionSource SchemeDefinitions() {
    return MakeTableDefinitionResource;
}

bool CreateSchemeFile(tablestore::TableStoreDb& store, const std::string& path) {
    // The || stops at the first failure, so no group is attempted in a file that was not created.
    // Failures here and below return false without undoing the steps already taken.
    if (!store.CreateFile(path) || !store.CreateGroup(SchemeGroup, std::string(SchemeGroupName)))
        return false;
    for (const FbdTableDefinition& table : FbdTableDefinitions()) {
        // FbdBreakPointKind is the one current table that a new file does not receive; the test
        // comes first, so CreateTable is not called for it.
        if (table.instance != FbdBreakPointKind && store.CreateTable(SchemeGroup, table.type) == nullptr)
            return false;
    }
    tablestore::TableStoreTable* properties = store.OpenTable(SchemeGroup, FbdProperties);
    // The row is inserted first and given its bytes only if that succeeded; the table it goes into
    // was created by the loop above.
    return properties->InsertRowWithId(PropertiesRecordId) &&
           properties->SetTableRowData(PropertiesRecordId, NewSchemeProperties().Bytes());
}

} // namespace fbdformat
