/*
 * Gives the table layouts of a version-6 file: comments and expressions are cut from the front of
 * the current tables, and other instances pass straight to the current definitions.
 */
#include "fbdformat/FbdSchemeTablesV6.h"

#include "fbdformat/FbdSchemeFile.h"

namespace fbdformat {

namespace {

const FbdTableDefinition& CommentTableV6() {
    // Made on the first call and kept, so the returned reference stays valid; 1136 bytes leave off
    // the last 13 of the current 1149.
    static const FbdTableDefinition table = SchemeTable(FbdCommentKind).Prefix("tagFBD_ELEMENT_COMMENT_V6", 1136);
    return table;
}

const FbdTableDefinition& ExpressionTableV6() {
    static const FbdTableDefinition table = SchemeTable(FbdExpressionKind).Prefix("tagFBD_ELEMENT_EXPRESSION_V6", 2196);
    return table;
}

} // namespace

const FbdTableDefinition& SchemeTableV6(int32_t instance) {
    switch (instance) {
    case FbdCommentKind:
        return CommentTableV6();
    case FbdExpressionKind:
        return ExpressionTableV6();
    default:
        return SchemeTable(instance);
    }
}

tablestore::TableStoreDb::DefinitionSource SchemeDefinitionsV6() {
    return [](uint16_t type) {
        const FbdTableDefinition* table = FindTableByType(type);
        // The type only leads to the instance id, which then picks the version-6 layout.
        return table == nullptr ? std::vector<uint8_t>{} : MakeLayoutDefinitionResource(SchemeTableV6(table->instance));
    };
}

} // namespace fbdformat
