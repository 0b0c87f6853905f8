#pragma once
// The whole content of a scheme file in memory, as the readers of older format versions hold it while a file is
// converted to the current format: the properties record and the rows of every table, each table's rows in the order
// of their record ids. Nothing here refers to a file once it is read.

#include "fbdformat/FbdRecord.h"
#include "studio/fbd_storage/FbdRowTemplates.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace studio {

// The tables of a content, in the order the rows are converted and written: elements, links, data-array numbers,
// breaks, then the dictionaries.
inline constexpr std::array<int32_t, 22> ContentTables = {fbdformat::FbdFunctionKind,
                                                          fbdformat::FbdVariableKind,
                                                          fbdformat::FbdConstantKind,
                                                          fbdformat::FbdExpressionKind,
                                                          fbdformat::FbdCommentKind,
                                                          fbdformat::FbdExitKind,
                                                          fbdformat::FbdMessageKind,
                                                          fbdformat::FbdProcedureCallKind,
                                                          fbdformat::FbdSequenceOpKind,
                                                          fbdformat::FbdDataArrayKind,
                                                          fbdformat::FbdVariableDAKind,
                                                          fbdformat::FbdConditionalOpKind,
                                                          fbdformat::FbdBlockOrderKind,
                                                          fbdformat::FbdConnectionKind,
                                                          fbdformat::FbdConnectionPointKind,
                                                          fbdformat::FbdContactKind,
                                                          fbdformat::FbdDataArrayNumberKind,
                                                          fbdformat::FbdBreakKind,
                                                          fbdformat::FbdDictionaryVariableKind,
                                                          fbdformat::FbdDictionaryConstantKind,
                                                          fbdformat::FbdDictionaryArgumentKind,
                                                          fbdformat::FbdDictionaryReturnKind};

// The layout of a table's records in the version a content holds.
using FbdLayoutOf = std::function<const fbdformat::FbdTableDefinition&(int32_t instance)>;

class FbdSchemeContent {
public:
    // A table of the file whose rows cannot be listed or read, or whose records have another size than the
    // version gives them.
    class TableError : public FbdTableError {
    public:
        explicit TableError(int32_t instance);
    };

    // The properties and no rows.
    explicit FbdSchemeContent(fbdformat::FbdRecord properties);

    // Reads the scheme file of that version whose tables have the layouts given; the properties take the expression
    // style of a new file. A missing table has no rows. Throws CFbdSchemeBuilder::FileNotFound, FileFormatError or
    // FileVersionError, or TableError; the file is never written.
    static FbdSchemeContent Read(const std::string& path, int32_t version, const FbdLayoutOf& layout);

    fbdformat::FbdRecord& Properties() { return properties_; }
    const fbdformat::FbdRecord& Properties() const { return properties_; }
    // Throws std::out_of_range for an instance that is not one of ContentTables.
    std::vector<fbdformat::FbdRecord>& Rows(int32_t instance);
    const std::vector<fbdformat::FbdRecord>& Rows(int32_t instance) const;

    // The properties with the version set, the rows of every table as they are; for a step that changes no record.
    FbdSchemeContent WithVersion(int32_t version) const;

private:
    fbdformat::FbdRecord properties_;
    std::array<std::vector<fbdformat::FbdRecord>, ContentTables.size()> rows_;
};

} // namespace studio
