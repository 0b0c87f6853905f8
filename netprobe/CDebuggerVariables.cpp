// Breakpoints on source elements and access to the controller's variables: program variables, arrays and
// constants by name, system variables with their attributes, internal variables, and the name lists of the
// variable panes.

#include "netprobe/CDebugger.h"
#include "netprobe/ControllerAttributes.h"
#include "netprobe/DebuggerTexts.h"
#include "platform/win/AnsiCase.h"

namespace netprobe {

namespace {

// Compared with the low 16 bits of an attribute number, so both 0xFFFF and 0xFFFFFFFF, a -1 passed
// as ULONG, select the variable's value instead of an attribute.
constexpr std::uint32_t OwnValue = 0xFFFF;
// Divides the protocol kinds between two groups of methods: 1 to 5 go through the system variable
// calls, higher ones through the internal variable calls. Kind 0 is refused by both.
constexpr std::uint8_t LastSystemKind = 5;

} // namespace

// Passes true for needsOne, so an element without instructions is a failure here. Removing or
// enabling on such an element succeeds with nothing to do.
HRESULT CDebugger::InsertBreakPoint(BSTR filename, ULONG elemType, ULONG elemNum) {
    return ElementBreakPoint(
        filename, elemType, elemNum, DebuggerTexts::InsertBreakPointFailed, true,
        [](Client& client, const ControllerPosition& at) { client.InsertBreakPoint(at.program, at.address); });
}

HRESULT CDebugger::RemoveBreakPoint(BSTR filename, ULONG elemType, ULONG elemNum) {
    return ElementBreakPoint(
        filename, elemType, elemNum, DebuggerTexts::RemoveBreakPointFailed, false,
        [](Client& client, const ControllerPosition& at) { client.RemoveBreakPoint(at.program, at.address); });
}

HRESULT CDebugger::EnableBreakPoint(BSTR filename, ULONG elemType, ULONG elemNum, LONG flag) {
    // The protocol takes one byte, so just the low byte of the flag is sent: 1 stays 1, and 256
    // becomes 0.
    const auto enable = static_cast<std::uint8_t>(flag);
    return ElementBreakPoint(filename, elemType, elemNum, DebuggerTexts::EnableBreakPointFailed, false,
                             [enable](Client& client, const ControllerPosition& at) {
                                 client.EnableBreakPoint(at.program, at.address, enable);
                             });
}

// Shared body of the three element breakpoint methods. The caller supplies the command, and this
// method finds the places to apply it and reports failures under failureText.
HRESULT CDebugger::ElementBreakPoint(BSTR filename, ULONG elemType, ULONG elemNum, const char* failureText,
                                     bool needsOne,
                                     const std::function<void(Client&, const ControllerPosition&)>& command) {
    const std::string file = com::ToUtf8(filename);
    return Operation(failureText, [&] {
        if (!CheckConnection()) {
            return false;
        }
        const std::vector<ControllerPosition> instructions =
            debugInfos_.FindElementInstructions(file, elemType, elemNum);
        // One source element can cover several instructions, and each gets its own command. If one
        // of them raises an error, the commands already sent stay in effect.
        for (const ControllerPosition& at : instructions) {
            Command([&](Client& client) { command(client, at); });
        }
        return !needsOne || !instructions.empty();
    });
}

HRESULT CDebugger::RemoveAllBreakPoints() {
    return EveryProgramBreakPoints(DebuggerTexts::RemoveAllBreakPointsFailed,
                                   [](Client& client, std::uint16_t program) { client.RemoveAllBreakPoints(program); });
}

HRESULT CDebugger::EnableAllBreakPoints(LONG flag) {
    const auto enable = static_cast<std::uint8_t>(flag);
    return EveryProgramBreakPoints(
        DebuggerTexts::EnableAllBreakPointsFailed,
        [enable](Client& client, std::uint16_t program) { client.EnableAllBreakPoints(program, enable); });
}

// Applies one command to each program in turn. The number of programs comes from the controller,
// not from the debug information, and a count of 0 succeeds without further commands.
HRESULT CDebugger::EveryProgramBreakPoints(const char* failureText,
                                           const std::function<void(Client&, std::uint16_t)>& command) {
    return Operation(failureText, [&] {
        if (!CheckConnection()) {
            return false;
        }
        const std::uint8_t rtePart = RtePart();
        std::uint16_t count = 0;
        Command([&](Client& client) { count = client.GetProgramCount(rtePart); });
        // Programs are numbered from 0, so a count of 3 gives 0, 1 and 2.
        for (std::uint16_t program = 0; program < count; ++program) {
            Command([&](Client& client) { command(client, program); });
        }
        return true;
    });
}

// Fits the reply to the expected size. With size 4, a reply of 6 bytes is cut to 4; a reply of 2
// bytes raises an error when exactSize is set and is otherwise returned as it is.
std::vector<std::uint8_t> CDebugger::ReadValue(std::uint16_t size,
                                               const std::function<std::vector<std::uint8_t>(Client&)>& read,
                                               bool exactSize) {
    std::vector<std::uint8_t> bytes;
    Command([&](Client& client) { bytes = read(client); });
    if (bytes.size() > size) {
        bytes.resize(size);
    }
    if (exactSize && bytes.size() != size) {
        throw ErrorMessage(ErrorText(0));
    }
    return bytes;
}

// The output VARIANT is emptied first and again on failure, so a failed read never hands out a stale value.
HRESULT CDebugger::ReadInto(VARIANT* val, const char* failureText,
                            const std::function<std::optional<com::Variant>()>& read) {
    if (!val) {
        return E_POINTER;
    }
    // The caller's VARIANT is plain output: its previous contents are overwritten without being
    // cleared, so it must not own anything on entry.
    com::Variant result;
    *val = result.Detach();
    // The value is collected in result and handed over after Operation has succeeded. A read that
    // returns no value counts as a failure, just like an error raised inside it.
    const HRESULT hr = Operation(failureText, [&] {
        std::optional<com::Variant> value = read();
        if (value) {
            result = std::move(*value);
        }
        return value.has_value();
    });
    if (SUCCEEDED(hr)) {
        *val = result.Detach();
    }
    return hr;
}

// Returns no name when the connection check fails, so callers need no check of their own. The
// lower-case form serves both for the lookups in the scopes and as the name sent to the controller
// for globals.
std::optional<std::string> CDebugger::NormalizeName(BSTR name) {
    if (!CheckConnection()) {
        return std::nullopt;
    }
    return win::CharLowerA(com::ToUtf8(name));
}

// The first match decides: local variable, global variable, local constant, global constant. A
// local therefore hides a global of the same name, and a local whose type has no format fails
// instead of falling through to the next group.
HRESULT CDebugger::GetVariableValue(BSTR name, VARIANT* val) {
    return ReadInto(val, DebuggerTexts::GetVariableValueFailed, [&]() -> std::optional<com::Variant> {
        const std::optional<std::string> key = NormalizeName(name);
        if (!key) {
            return std::nullopt;
        }
        // Local variables are addressed by program and address, so the read needs the program the
        // scopes currently describe. Globals are addressed by name.
        const std::uint16_t program = scopes_.CurrentProgram();
        if (const std::optional<VariableLocation> local = scopes_.FindVariable(*key)) {
            return ReadOfDataType(local->dataType, [&](Client& client) {
                return client.ReadLocalVariable(program, local->dataType, local->address);
            });
        }
        if (const std::optional<std::uint8_t> dataType = scopes_.FindGlobalVariable(*key)) {
            return ReadOfDataType(*dataType,
                                  [&](Client& client) { return client.ReadGlobalVariable(*dataType, *key); });
        }
        // Constants are answered from the scopes, with no read command sent from here.
        if (std::optional<com::Variant> constant = scopes_.FindLocalConstant(*key)) {
            return constant;
        }
        return scopes_.FindGlobalConstant(*key);
    });
}

// Searches local variables and then globals, as reading does, but not constants, so writing to a
// constant's name fails.
HRESULT CDebugger::SetVariableValue(BSTR name, VARIANT val) {
    return Operation(DebuggerTexts::SetVariableValueFailed, [&] {
        const std::optional<std::string> key = NormalizeName(name);
        if (!key) {
            return false;
        }
        const std::uint16_t program = scopes_.CurrentProgram();
        if (const std::optional<VariableLocation> local = scopes_.FindVariable(*key)) {
            return WriteValue(ValueFormat::ForDataType(local->dataType), val,
                              [&](Client& client, std::span<const std::uint8_t> bytes) {
                                  client.WriteLocalVariable(program, local->dataType, local->address, bytes);
                              });
        }
        if (const std::optional<std::uint8_t> dataType = scopes_.FindGlobalVariable(*key)) {
            return WriteValue(ValueFormat::ForDataType(*dataType), val,
                              [&](Client& client, std::span<const std::uint8_t> bytes) {
                                  client.WriteGlobalVariable(*dataType, *key, bytes);
                              });
        }
        return false;
    });
}

HRESULT CDebugger::GetArrayValue(BSTR name, ULONG index, VARIANT* val) {
    // Callers count elements from 1 and the controller from 0: index 1 becomes element 0, index 10
    // element 9. The index must be at least 1, as 0 would wrap round to 4294967295.
    const std::uint32_t element = index - 1;
    return ReadInto(val, DebuggerTexts::GetArrayValueFailed, [&]() -> std::optional<com::Variant> {
        const std::optional<std::string> key = NormalizeName(name);
        if (!key) {
            return std::nullopt;
        }
        const std::uint16_t program = scopes_.CurrentProgram();
        // Arrays have their own lookups, so the name of a simple variable is not found here and
        // the call fails. As with variables, a local array comes before a global one.
        if (const std::optional<VariableLocation> local = scopes_.FindArray(*key)) {
            return ReadOfDataType(local->dataType, [&](Client& client) {
                return client.ReadLocalArrayElement(program, local->dataType, local->address, element);
            });
        }
        if (const std::optional<std::uint8_t> dataType = scopes_.FindGlobalArray(*key)) {
            return ReadOfDataType(
                *dataType, [&](Client& client) { return client.ReadGlobalArrayElement(*dataType, *key, element); });
        }
        return std::nullopt;
    });
}

HRESULT CDebugger::SetArrayValue(BSTR name, ULONG index, VARIANT val) {
    // The same shift from 1-based to 0-based as in GetArrayValue, so both methods reach the same
    // element for the same index.
    const std::uint32_t element = index - 1;
    return Operation(DebuggerTexts::SetArrayValueFailed, [&] {
        const std::optional<std::string> key = NormalizeName(name);
        if (!key) {
            return false;
        }
        const std::uint16_t program = scopes_.CurrentProgram();
        // Local arrays are written by program and address, global ones by name. A name found in
        // neither group sends nothing and fails.
        if (const std::optional<VariableLocation> local = scopes_.FindArray(*key)) {
            return WriteValue(ValueFormat::ForDataType(local->dataType), val,
                              [&](Client& client, std::span<const std::uint8_t> bytes) {
                                  client.WriteLocalArrayElement(program, local->dataType, local->address, element,
                                                                bytes);
                              });
        }
        if (const std::optional<std::uint8_t> dataType = scopes_.FindGlobalArray(*key)) {
            return WriteValue(ValueFormat::ForDataType(*dataType), val,
                              [&](Client& client, std::span<const std::uint8_t> bytes) {
                                  client.WriteGlobalArrayElement(*dataType, *key, element, bytes);
                              });
        }
        return false;
    });
}

// The format is looked up before anything is sent, so a data type without one costs no command. It
// supplies both the expected size of the reply and the conversion to a VARIANT.
std::optional<com::Variant> CDebugger::ReadOfDataType(std::uint8_t dataType,
                                                      const std::function<std::vector<std::uint8_t>(Client&)>& read) {
    const std::optional<ValueFormat> format = ValueFormat::ForDataType(dataType);
    if (!format) {
        return std::nullopt;
    }
    return format->FromBytes(ReadValue(format->readSize, read));
}

// Shared by all the setters. It accepts an empty format so that they can pass the result of a
// lookup straight on, and it then returns false.
bool CDebugger::WriteValue(const std::optional<ValueFormat>& format, const VARIANT& value,
                           const std::function<void(Client&, std::span<const std::uint8_t>)>& write) {
    if (!format) {
        return false;
    }
    // The conversion comes before the command: a value that does not fit the format is refused
    // without anything having been written.
    const std::optional<std::vector<std::uint8_t>> bytes = format->ToBytes(value);
    if (!bytes) {
        return false;
    }
    Command([&](Client& client) { write(client, *bytes); });
    return true;
}

// Chooses how the bytes are read. The variable's own value takes its format from the protocol
// kind, any other attribute from the type listed for it in the controller attribute table. The
// table is searched by the caller's type, not by the protocol kind.
std::optional<ValueFormat> CDebugger::SystemValueFormat(std::uint32_t type, std::uint8_t kind, std::uint32_t attr) {
    if ((attr & 0xFFFF) == OwnValue) {
        return kind <= LastSystemKind ? ValueFormat::ForKind(kind) : std::nullopt;
    }
    analysis::TamoVarAttribute attribute;
    if (!FindControllerAttribute(static_cast<common::DbVarKind>(type), static_cast<std::int32_t>(attr), attribute)) {
        return std::nullopt;
    }
    return ValueFormat::ForAttribute(static_cast<VARTYPE>(attribute.type));
}

HRESULT CDebugger::GetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT* val) {
    return ReadInto(val, DebuggerTexts::GetSystemVariableValueFailed, [&]() -> std::optional<com::Variant> {
        if (!CheckConnection()) {
            return std::nullopt;
        }
        const std::uint8_t kind = ProtocolVarKind(type);
        const std::optional<ValueFormat> format = SystemValueFormat(type, kind, attr);
        // System variables need a kind from 1 to 5 and a number from 1 upwards. All of this is
        // settled before the read is sent.
        if (kind == 0 || kind > LastSystemKind || num == 0 || !format) {
            return std::nullopt;
        }
        const auto number = static_cast<std::uint16_t>(num);
        // Narrowing keeps the low 16 bits, the same part SystemValueFormat tests, so 0xFFFFFFFF
        // goes out as 0xFFFF.
        const auto attribute = static_cast<std::uint16_t>(attr);
        // Strings may be shorter than the read size, so the exact size is demanded just for the
        // other types.
        return format->FromBytes(ReadValue(
            format->readSize, [&](Client& client) { return client.ReadSystemVariable(kind, number, attribute); },
            format->type != VT_BSTR));
    });
}

HRESULT CDebugger::SetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT val) {
    return Operation(DebuggerTexts::SetSystemVariableValueFailed, [&] {
        if (!CheckConnection()) {
            return false;
        }
        const std::uint8_t kind = ProtocolVarKind(type);
        // The format is not checked here because WriteValue refuses an empty one.
        if (kind == 0 || kind > LastSystemKind || num == 0) {
            return false;
        }
        const auto number = static_cast<std::uint16_t>(num);
        const auto attribute = static_cast<std::uint16_t>(attr);
        return WriteValue(SystemValueFormat(type, kind, attr), val,
                          [&](Client& client, std::span<const std::uint8_t> bytes) {
                              client.WriteSystemVariable(kind, number, attribute, bytes);
                          });
    });
}

HRESULT CDebugger::GetInternalVariableValue(ULONG type, ULONG num, VARIANT* val) {
    return ReadInto(val, DebuggerTexts::GetInternalVariableValueFailed, [&]() -> std::optional<com::Variant> {
        if (!CheckConnection()) {
            return std::nullopt;
        }
        const std::uint8_t kind = ProtocolVarKind(type);
        // The counterpart of the test in the system variable methods: kinds up to 5, including 0,
        // are refused here. Internal variables have no attributes, so the kind alone gives the
        // format.
        if (kind <= LastSystemKind || num == 0) {
            return std::nullopt;
        }
        const ValueFormat format = *ValueFormat::ForKind(kind);
        const auto number = static_cast<std::uint16_t>(num);
        return format.FromBytes(
            ReadValue(format.readSize, [&](Client& client) { return client.ReadInternalVariable(kind, number); }));
    });
}

HRESULT CDebugger::SetInternalVariableValue(ULONG type, ULONG num, VARIANT val) {
    return Operation(DebuggerTexts::SetInternalVariableValueFailed, [&] {
        if (!CheckConnection()) {
            return false;
        }
        const std::uint8_t kind = ProtocolVarKind(type);
        // The same limits as for reading: a kind above 5 and a number from 1 upwards.
        if (kind <= LastSystemKind || num == 0) {
            return false;
        }
        const auto number = static_cast<std::uint16_t>(num);
        return WriteValue(ValueFormat::ForKind(kind), val, [&](Client& client, std::span<const std::uint8_t> bytes) {
            client.WriteInternalVariable(kind, number, bytes);
        });
    });
}

// Takes the names as a snapshot, so later changes in the scopes show up after the next start. The
// cursor is emptied first; after a failed start NextName reports the end at once instead of going
// on with an old list.
HRESULT CDebugger::StartNames(NameCursor& cursor, std::optional<std::vector<std::string>> names) {
    cursor = NameCursor{};
    if (!names) {
        return E_FAIL;
    }
    cursor.names = std::move(*names);
    return S_OK;
}

// Hands out one name for each call. The caller owns the returned string and must free it.
HRESULT CDebugger::NextName(NameCursor& cursor, BSTR* name, LONG* done) {
    if (!name || !done) {
        return E_POINTER;
    }
    // The end is told in two ways, done set to 1 and E_FAIL, and name is left untouched. With two
    // names, the third call and those after it end here.
    if (cursor.next >= cursor.names.size()) {
        *done = 1;
        return E_FAIL;
    }
    *done = 0;
    *name = com::Bstr::FromUtf8(cursor.names[cursor.next++]).Detach();
    return S_OK;
}

// Each of the three lists has its own cursor, so they can be read in turns without disturbing one
// another. A start must come before the first name is fetched, and repeating it begins the list
// again.
HRESULT CDebugger::InitLocalVarsEnum() {
    return StartNames(localNames_, scopes_.LocalVariables());
}

HRESULT CDebugger::GetNextLocalVar(BSTR* name, LONG* done) {
    return NextName(localNames_, name, done);
}

HRESULT CDebugger::InitGlobalVarsEnum() {
    return StartNames(globalNames_, scopes_.GlobalVariables());
}

HRESULT CDebugger::GetNextGlobalVar(BSTR* name, LONG* done) {
    return NextName(globalNames_, name, done);
}

// Goes through the same StartNames as the other two, so automatic names are also fixed at this
// moment and have to be started again after a step to be current.
HRESULT CDebugger::InitAutoVarsEnum() {
    return StartNames(autoNames_, scopes_.AutomaticVariables());
}

HRESULT CDebugger::GetNextAutoVar(BSTR* name, LONG* done) {
    return NextName(autoNames_, name, done);
}

} // namespace netprobe
