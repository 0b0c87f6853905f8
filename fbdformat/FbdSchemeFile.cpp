#include "fbdformat/FbdSchemeFile.h"

#include <stdexcept>

namespace fbdformat {

namespace {

struct NumberDefault {
    std::string_view field;
    int64_t value;
};

struct TextDefault {
    std::string_view field;
    std::string_view value;
};

// The look a new scheme file proposes; every field not named here is zero, default sizes included.
constexpr NumberDefault NumberDefaults[] = {
    {"RecordID", 1},
    {"FBDSchemeVersion", 9},
    {"FBDSchemeNumber", 1},
    {"FBDFillColor", 0xFFFFFF},
    {"FBDFillStyle", -1},
    {"FBDFunctionLineColor", 0x6755F7},
    {"FBDFunctionLineWidth", 1},
    {"FBDFunctionFillColor", 0xFFEC77},
    {"FBDFunctionFillStyle", 6},
    {"FBDFunctionContLineColor", 0x6755F7},
    {"FBDFunctionContLineWidth", 1},
    {"FBDFunctionContFillColor", 0xFFEC77},
    {"FBDFunctionContFillStyle", 6},
    {"FBDFunctionTextColor", 0xFF3CAF},
    {"FBDFunctionTextAllign", 1},
    {"FBDFunctionTextHeight", 10},
    {"FBDVariableLineColor", 0x0BC877},
    {"FBDVariableLineWidth", 1},
    {"FBDVariableFillColor", 0xF0AA37},
    {"FBDVariableFillStyle", 6},
    {"FBDVariableContLineColor", 0x0BC877},
    {"FBDVariableContLineWidth", 1},
    {"FBDVariableContFillColor", 0xF0AA37},
    {"FBDVariableContFillStyle", 6},
    {"FBDVariableTextColor", 0xFFFFFF},
    {"FBDVariableTextLang", 204},
    {"FBDVariableTextAllign", 1},
    {"FBDVariableTextHeight", 10},
    {"FBDConstantLineColor", 0x011A17},
    {"FBDConstantLineWidth", 1},
    {"FBDConstantFillColor", 0xC08000},
    {"FBDConstantFillStyle", 6},
    {"FBDConstantContLineColor", 0x00FFFF},
    {"FBDConstantContLineWidth", 1},
    {"FBDConstantContFillColor", 0xE19800},
    {"FBDConstantContFillStyle", 6},
    {"FBDConstantTextColor", 0xFFFFFF},
    {"FBDConstantTextLang", 204},
    {"FBDConstantTextStyle", 1},
    {"FBDConstantTextAllign", 1},
    {"FBDConstantTextHeight", 10},
    {"FBDCommentLineColor", 0x011A17},
    {"FBDCommentLineWidth", 1},
    {"FBDCommentFillColor", 0xFFFFFF},
    {"FBDCommentFillStyle", 6},
    {"FBDCommentTextLang", 204},
    {"FBDCommentTextHeight", 10},
    {"FBDExitLineColor", 0x0BC877},
    {"FBDExitLineWidth", 1},
    {"FBDExitFillColor", 0xF1E07D},
    {"FBDExitFillStyle", 6},
    {"FBDExitContLineColor", 0x0BC877},
    {"FBDExitContLineWidth", 1},
    {"FBDExitContFillColor", 0xF28DBB},
    {"FBDExitContFillStyle", 6},
    {"FBDExitNameColor", 0xFFFFFF},
    {"FBDExitNameAllign", 1},
    {"FBDExitNameHeight", 10},
    {"FBDMessageLineWidth", 1},
    {"FBDMessageFillColor", 0xFFFFFF},
    {"FBDMessageFillStyle", 6},
    {"FBDMessageContLineWidth", 1},
    {"FBDMessageContFillColor", 0xC8FFFF},
    {"FBDMessageContFillStyle", 6},
    {"FBDMessageNameHeight", 12},
    {"FBDMessageTextLang", 204},
    {"FBDMessageTextHeight", 10},
    {"FBDProcedureCallLineColor", 0x0BC877},
    {"FBDProcedureCallLineWidth", 1},
    {"FBDProcedureCallFillColor", 0xF0D6DD},
    {"FBDProcedureCallFillStyle", 6},
    {"FBDProcedureCallContLineColor", 0x0BC877},
    {"FBDProcedureCallContLineWidth", 1},
    {"FBDProcedureCallContFillColor", 0xF28DBB},
    {"FBDProcedureCallContFillStyle", 6},
    {"FBDProcedureCallTextColor", 0xFF0DCF},
    {"FBDProcedureCallTextAllign", 1},
    {"FBDProcedureCallTextHeight", 10},
    {"FBDSequenceOpLineColor", 0x0BC877},
    {"FBDSequenceOpLineWidth", 1},
    {"FBDSequenceOpFillColor", 0xF0AA37},
    {"FBDSequenceOpFillStyle", -1},
    {"FBDSequenceOpContLineColor", 0x0BC877},
    {"FBDSequenceOpContLineWidth", 1},
    {"FBDSequenceOpContFillColor", 0xE78277},
    {"FBDSequenceOpContFillStyle", 6},
    {"FBDSequenceOpNameHeight", 10},
    {"FBDDataArrayLineColor", 0x0BC877},
    {"FBDDataArrayLineWidth", 1},
    {"FBDDataArrayFillColor", 0xF0AA37},
    {"FBDDataArrayFillStyle", 6},
    {"FBDDataArrayTextColor", 0xFFFFFF},
    {"FBDDataArrayTextAllign", 1},
    {"FBDDataArrayTextHeight", 10},
    {"FBDVariableDALineColor", 0x0BC877},
    {"FBDVariableDALineWidth", 1},
    {"FBDVariableDAFillColor", 0xF0AA37},
    {"FBDVariableDAFillStyle", 6},
    {"FBDVariableDAContLineColor", 0x0BC877},
    {"FBDVariableDAContLineWidth", 1},
    {"FBDVariableDAContFillColor", 0xE78277},
    {"FBDVariableDAContFillStyle", 6},
    {"FBDVariableDATextColor", 0xFFFFFF},
    {"FBDVariableDATextAllign", 1},
    {"FBDVariableDATextHeight", 10},
    {"FBDConditionalOpLineColor", 0x0BC877},
    {"FBDConditionalOpLineWidth", 1},
    {"FBDConditionalOpFillColor", 0xF0AA37},
    {"FBDConditionalOpFillStyle", -1},
    {"FBDConditionalOpContLineColor", 0x0BC877},
    {"FBDConditionalOpContLineWidth", 1},
    {"FBDConditionalOpContFillColor", 0xE78277},
    {"FBDConditionalOpContFillStyle", 6},
    {"FBDConditionalOpNameHeight", 10},
    {"FBDBlockOrderLineWidth", 1},
    {"FBDBlockOrderFillColor", 0xFFFFFF},
    {"FBDBlockOrderFillStyle", -1},
    {"FBDBlockOrderNameHeight", 10},
    {"FBDConnectionLineColor", 0x0008A7},
    {"FBDConnectionLineWidth", 1},
    {"FBDIsCommentLineColor", 0xDCDCDC},
    {"FBDIsCommentFillColor", 0xF0F0F0},
    {"FBDIsCommentContLineColor", 0xDCDCDC},
    {"FBDIsCommentContFillColor", 0xF0F0F0},
    {"FBDIsCommentNameColor", 0x969696},
    {"FBDIsCommentTextColor", 0x969696},
    {"FBDBreakLineColor", 0x0BC877},
    {"FBDBreakLineWidth", 1},
    {"FBDBreakFillColor", 0xF1E07D},
    {"FBDBreakFillStyle", 6},
    {"FBDBreakContLineColor", 0x0BC877},
    {"FBDBreakContLineWidth", 1},
    {"FBDBreakContFillColor", 0xF28DBB},
    {"FBDBreakContFillStyle", 6},
    {"FBDBreakNameColor", 0xFFFFFF},
    {"FBDBreakNameAllign", 1},
    {"FBDBreakNameHeight", 10},
    {"FBDExpressionLineColor", 0x011A17},
    {"FBDExpressionLineWidth", 1},
    {"FBDExpressionFillColor", 0xFFFFFF},
    {"FBDExpressionFillStyle", 6},
    {"FBDExpressionContLineWidth", 1},
    {"FBDExpressionContFillColor", 0xE1FFFF},
    {"FBDExpressionContFillStyle", 6},
    {"FBDExpressionTextLang", 204},
    {"FBDExpressionTextAllign", 1},
    {"FBDExpressionTextHeight", 10},
};

constexpr TextDefault TextDefaults[] = {
    {"FBDFunctionTextFont", "Times New Roman Cyr"},
    {"FBDVariableTextFont", "Arial Cyr"},
    {"FBDConstantTextFont", "Arial Cyr"},
    {"FBDCommentTextFont", "Times New Roman Cyr"},
    {"FBDExitNameFont", "Arial Cyr"},
    {"FBDMessageNameFont", "Arial Cyr"},
    {"FBDMessageTextFont", "Arial Cyr"},
    {"FBDProcedureCallTextFont", "Arial Cyr"},
    {"FBDSequenceOpNameFont", "Arial Cyr"},
    {"FBDDataArrayTextFont", "Arial Cyr"},
    {"FBDVariableDATextFont", "Arial Cyr"},
    {"FBDConditionalOpNameFont", "Arial Cyr"},
    {"FBDBlockOrderNameFont", "Arial Cyr"},
    {"FBDBreakNameFont", "Arial Cyr"},
    {"FBDExpressionTextFont", "Arial Cyr"},
};

} // namespace

const FbdTableDefinition& SchemeTable(int32_t instance) {
    const FbdTableDefinition* table = FindTableByInstance(instance);
    if (table == nullptr)
        throw std::out_of_range("no scheme table " + std::to_string(instance));
    return *table;
}

FbdRecord NewSchemeProperties() {
    FbdRecord record(SchemeTable(FbdProperties));
    for (const NumberDefault& entry : NumberDefaults) {
        if (record.Table().FindField(entry.field)->type == FbdFieldType::Float32)
            record.SetFloat(entry.field, static_cast<float>(entry.value));
        else
            record.SetInt(entry.field, static_cast<int32_t>(entry.value));
    }
    for (const TextDefault& entry : TextDefaults)
        record.SetText(entry.field, entry.value);
    return record;
}

void SetNewExpressionStyle(FbdRecord& properties) {
    const FbdRecord fresh = NewSchemeProperties();
    for (const FbdFieldDefinition& field : properties.Table().fields) {
        if (!field.name.starts_with("FBDExpression"))
            continue;
        if (field.type == FbdFieldType::Text)
            properties.SetText(field.name, fresh.GetText(field.name));
        else if (field.type == FbdFieldType::Float32)
            properties.SetFloat(field.name, fresh.GetFloat(field.name));
        else
            properties.SetInt(field.name, fresh.GetInt(field.name));
    }
}

tablestore::TableStoreDb::DefinitionSource SchemeDefinitions() {
    return MakeTableDefinitionResource;
}

bool CreateSchemeFile(tablestore::TableStoreDb& store, const std::string& path) {
    if (!store.CreateFile(path) || !store.CreateGroup(SchemeGroup, std::string(SchemeGroupName)))
        return false;
    for (const FbdTableDefinition& table : FbdTableDefinitions()) {
        if (table.instance != FbdBreakPointKind && store.CreateTable(SchemeGroup, table.type) == nullptr)
            return false;
    }
    tablestore::TableStoreTable* properties = store.OpenTable(SchemeGroup, FbdProperties);
    return properties->InsertRowWithId(PropertiesRecordId) &&
           properties->SetTableRowData(PropertiesRecordId, NewSchemeProperties().Bytes());
}

} // namespace fbdformat
