// The session's value access: the writes of the diagram's value dialogs and the reads of its online values, each
// a request to the debug manager.

#include "studio/project/ProjectDebugSession.h"
#include "studio/shell/DebugValueRequests.h"
#include "studio/shell/WatchValueText.h"

#include <array>
#include <optional>

namespace studio {

namespace {

// Indexed by kind minus 1, so the order carries the meaning and is not numeric: kind 2 gives
// 0x500, kind 3 gives 0x300.
constexpr std::array<std::int32_t, 5> DatabaseTables = {0x200, 0x500, 0x300, 0x400, 0x600};
// The attribute that holds a database variable's value, by kind.
constexpr std::array<std::int32_t, 5> ValueAttributes = {5, 5, 5, 6, 1};

enum Scope { Database = 1, Internal = 2, Program = 3, ArrayElement = 4, ProgramByName = 5 };

// The range check keeps kind - 1 inside both five-entry arrays; a caller that got a table may
// index ValueAttributes with the same kind.
std::optional<std::int32_t> DatabaseTable(int kind) {
    if (kind < 1 || kind > 5)
        return std::nullopt;
    return DatabaseTables[kind - 1];
}

// Internal variables use kinds 6 to 8, apart from the database's 1 to 5. The codes do not rise
// with the kind: 7 gives 0xA2 and 8 gives 0xA1.
std::optional<std::int32_t> InternalCode(int kind) {
    switch (kind) {
    case 6:
        return 0xA0;
    case 7:
        return 0xA2;
    case 8:
        return 0xA1;
    default:
        return std::nullopt;
    }
}

// Picks the variant type from the type code, then parses the text as that type. Codes 2, 7 and 8
// share VT_I4; a code not listed, such as 5, gives no value, and the callers then return before
// any request is sent.
std::optional<com::Variant> ValueOf(int typeCode, const std::string& text) {
    int variantType = VT_EMPTY;
    switch (typeCode) {
    case 1:
        variantType = VT_R4;
        break;
    case 2:
    case 7:
    case 8:
        variantType = VT_I4;
        break;
    case 3:
        variantType = VT_BOOL;
        break;
    case 4:
        variantType = VT_BSTR;
        break;
    case 6:
        variantType = VT_R8;
        break;
    default:
        return std::nullopt;
    }
    return ReadWatchValue(variantType, text).value;
}

} // namespace

// A kind without a table or code, or a scope not tested here, sends nothing.
void ProjectDebugSession::WriteNumberedValue(int scope, const std::string& name, int kind, int number, int attribute,
                                             int index, const com::Variant& written) {
    if (scope == Database) {
        if (const std::optional<std::int32_t> table = DatabaseTable(kind)) {
            DatabaseValueRequest request{written, *table, number, attribute};
            Broadcast(DebugValueRequests::WriteDatabaseVariable, &request, false);
        }
    } else if (scope == Internal) {
        if (const std::optional<std::int32_t> code = InternalCode(kind)) {
            InternalValueRequest request{written, *code, number};
            Broadcast(DebugValueRequests::WriteInternalVariable, &request, false);
        }
    } else if (scope == ArrayElement) {
        // An array element is found by name and index alone; kind, number and attribute play no
        // part.
        ArrayValueRequest request{name, index, written};
        Broadcast(DebugValueRequests::WriteArrayElement, &request, false);
    }
}

void ProjectDebugSession::WriteVariableValue(int scope, const std::string& name, int kind, int number, int attribute,
                                             int index, int typeCode, const std::string& text) {
    if (!IsDebugging())
        return;
    std::optional<com::Variant> value = ValueOf(typeCode, text);
    if (!value)
        return;
    if (scope == Program || scope == ProgramByName) {
        VariableValueRequest request{*value, name, 0};
        Broadcast(DebugValueRequests::WriteVariableByName, &request, false);
    } else {
        WriteNumberedValue(scope, name, kind, number, attribute, index, *value);
    }
    RefreshDebugViews(false, false);
}

void ProjectDebugSession::WriteIndexedVariableValue(int scope, const std::string& name, int kind,
                                                    const std::string& indexName, int attribute, int typeCode,
                                                    const std::string& text) {
    // Narrower than ValueOf: codes 6, 7 and 8 are turned away here although ValueOf converts them.
    if (!IsDebugging() || typeCode < 1 || typeCode > 4)
        return;
    std::optional<com::Variant> value = ValueOf(typeCode, text);
    if (!value)
        return;
    // The answer comes back in the same request object, so its value is examined after the
    // broadcast.
    VariableValueRequest read{com::Variant(), indexName, 1};
    Broadcast(DebugValueRequests::ReadVariableByName, &read, false);
    // Only a non-negative VT_I2 is taken as an index, which limits it to 0 to 32767; a request
    // left unanswered stops here too.
    if (read.value.Type() != VT_I2 || read.value.Get().iVal < 0)
        return;
    const int number = read.value.Get().iVal;
    // The value read serves as both number and index, because each scope uses just one of them: 12
    // means database number 12 or array element 12.
    WriteNumberedValue(scope, name, kind, number, attribute, number, *value);
    RefreshDebugViews(false, false);
}

void ProjectDebugSession::ReadDbVariableValue(int kind, int number, std::string& text) {
    const std::optional<std::int32_t> table = DatabaseTable(kind);
    // The table test also guards the ValueAttributes lookup below, which would otherwise run
    // outside the array for kind 0 or 6.
    if (!IsDebugging() || !table)
        return;
    DatabaseValueRequest request{com::Variant(), *table, number, ValueAttributes[kind - 1]};
    Broadcast(DebugValueRequests::ReadDatabaseVariable, &request, false);
    if (request.value.Type() == VT_BSTR)
        text = com::ToUtf8(request.value.Get().bstrVal);
}

} // namespace studio
