// Variable access: program variables and arrays by name, system variables and their attributes, internal
// variables, and the name lists of the watch panes. Every number the client sends is checked against its table
// before anything is read or written.

#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "probe/CVLDebugger.h"
#include "probe/DebuggerMessages.h"
#include "probe/interpreter/ValueType.h"
#include "probe/interpreter/VariantValue.h"

#include <cstring>

namespace probe {

namespace {

// The client passes the attribute as an unsigned ULONG, and the casts to int32 turn 4294967295
// into this -1, which asks for the variable's own value instead of one of its attributes.
constexpr std::int32_t ValueAttribute = -1;

// The type in which a system variable's own value is kept.
VARTYPE ValueType(common::DbVarKind kind) {
    // Kinds not listed here have no value type of their own and give VT_EMPTY.
    switch (kind) {
    case common::DbVarAnalogInput:
    case common::DbVarAnalogOutput:
    case common::DbVarManualInput:
        return VT_R4;
    case common::DbVarDiscreteInput:
    case common::DbVarDiscreteOutput:
        return VT_BOOL;
    default:
        return VT_EMPTY;
    }
}

// Whether `size` bytes at the offset lie inside a record of `recordSize` bytes.
bool FitsRecord(std::int64_t offset, std::size_t size, int recordSize) {
    // The sum is made in 64 bits, so a large offset cannot wrap round and pass. With a record of
    // 20 bytes, a 4-byte field at offset 16 ends at 20 and fits, while one at 17 ends at 21 and is
    // refused. A size of 0 is refused too.
    return offset >= 0 && size > 0 && offset + static_cast<std::int64_t>(size) <= recordSize;
}

// The text of a record field, up to its terminating zero or the record's end.
std::string FieldText(const std::uint8_t* record, std::int64_t offset, int recordSize) {
    // The offset must already have passed FitsRecord with a size of at least 1, or the length
    // below would go negative and become huge as a size_t. In a record of 40 bytes, a text at
    // offset 32 yields at most 8 bytes, even with no zero among them.
    const auto* text = reinterpret_cast<const char*>(record + offset);
    return std::string(text, strnlen(text, static_cast<std::size_t>(recordSize - offset)));
}

// Detach hands the string to the VARIANT, whose holder frees it with VariantClear. Whatever the
// VARIANT held before is not released, so it must come in empty.
void SetText(VARIANT& value, const std::string& utf8) {
    value.vt = VT_BSTR;
    value.bstrVal = com::Bstr::FromUtf8(utf8).Detach();
}

// These two overloads let NextName walk sets of names and maps keyed by name alike: a set's
// element is the name itself, a map's entry carries it as its first member.
template <class Key> const std::string& KeyOf(const Key& key) {
    return key;
}
template <class Key, class Value> const std::string& KeyOf(const std::pair<const Key, Value>& entry) {
    return entry.first;
}

} // namespace

// Null means that there is either no current program or no current unit in it. A unit that is not
// null therefore proves that CurrentOrNull() gives a program too.
const interpreter::DebugUnit* CVLDebugger::CurrentUnit() {
    const interpreter::VLDebugWorkSpace* program = CurrentOrNull();
    return program != nullptr ? program->CurrentUnit() : nullptr;
}

// The current program is asked first and the global variables only when it does not know the name,
// so a program's variable hides a global of the same name. A name found in neither still returns
// S_OK, with the VARIANT left VT_EMPTY.
HRESULT CVLDebugger::GetVariableValue(BSTR name, VARIANT* val) {
    if (val == nullptr) {
        return E_POINTER;
    }
    // The VARIANT is an out parameter and may hold garbage, so it is initialised, not cleared.
    // Clearing it here could free a pointer that was never valid.
    VariantInit(val);
    const std::string key = win::CharLowerA(com::ToUtf8(name));
    if (interpreter::VLDebugWorkSpace* program = CurrentOrNull();
        program != nullptr && program->GetVariableValue(key, val)) {
        return S_OK;
    }
    // Drops anything the unsuccessful program lookup may have put into the result, so that a name
    // unknown to the globals as well comes back empty.
    VariantClear(val);
    const interpreter::TypedValueArray* global = globalDB_ ? globalDB_->GetValues(key) : nullptr;
    // Only a global with exactly one element is read as a plain variable; arrays are reached
    // element by element through GetArrayValue.
    if (global != nullptr && global->GetCount() == 1) {
        interpreter::ReadVariantValue(static_cast<VARTYPE>(global->GetType()), global->GetElement(0), *val,
                                      interpreter::LogicalRead::StoredByte);
    }
    return S_OK;
}

// Looks the name up in the same order as GetVariableValue, so a write lands on the variable that a
// read would show. A name that is not found changes nothing and still returns S_OK.
HRESULT CVLDebugger::SetVariableValue(BSTR name, VARIANT val) {
    const std::string key = win::CharLowerA(com::ToUtf8(name));
    if (interpreter::VLDebugWorkSpace* program = CurrentOrNull();
        program != nullptr && program->SetVariableValue(key, val)) {
        return S_OK;
    }
    const interpreter::TypedValueArray* global = globalDB_ ? globalDB_->GetValues(key) : nullptr;
    if (global != nullptr && global->GetCount() == 1) {
        interpreter::WriteVariantValue(static_cast<VARTYPE>(global->GetType()), val, global->GetElement(0));
    }
    return S_OK;
}

// The client counts elements from 1 and the storage from 0. In a global array of 10, index 10
// reads element 9, and index 11 fails the test 10 < 10 and leaves the result empty.
HRESULT CVLDebugger::GetArrayValue(BSTR name, ULONG index, VARIANT* val) {
    if (val == nullptr) {
        return E_POINTER;
    }
    VariantInit(val);
    // Index 0 must leave before the subtractions below: the index is unsigned, and 0 - 1 would
    // wrap to 4294967295.
    if (index == 0) {
        return S_OK;
    }
    const std::string key = win::CharLowerA(com::ToUtf8(name));
    if (interpreter::VLDebugWorkSpace* program = CurrentOrNull();
        program != nullptr && program->GetArrayValue(key, index - 1, val)) {
        return S_OK;
    }
    VariantClear(val);
    const interpreter::TypedValueArray* global = globalDB_ ? globalDB_->GetValues(key) : nullptr;
    if (global != nullptr && index - 1 < global->GetCount()) {
        interpreter::ReadVariantValue(static_cast<VARTYPE>(global->GetType()), global->GetElement(index - 1), *val,
                                      interpreter::LogicalRead::StoredByte);
    }
    return S_OK;
}

// Takes the same 1-based index as GetArrayValue. Index 0, an index past the end and an unknown
// name all leave the data alone and return S_OK.
HRESULT CVLDebugger::SetArrayValue(BSTR name, ULONG index, VARIANT val) {
    if (index == 0) {
        return S_OK;
    }
    const std::string key = win::CharLowerA(com::ToUtf8(name));
    if (interpreter::VLDebugWorkSpace* program = CurrentOrNull();
        program != nullptr && program->SetArrayValue(key, index - 1, val)) {
        return S_OK;
    }
    const interpreter::TypedValueArray* global = globalDB_ ? globalDB_->GetValues(key) : nullptr;
    if (global != nullptr && index - 1 < global->GetCount()) {
        interpreter::WriteVariantValue(static_cast<VARTYPE>(global->GetType()), val, global->GetElement(index - 1));
    }
    return S_OK;
}

// Apart from a null pointer, every outcome returns S_OK. A missing record, a field that does not
// fit and a read that throws all show up only as an empty VARIANT.
HRESULT CVLDebugger::GetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT* val) {
    if (val == nullptr) {
        return E_POINTER;
    }
    VariantInit(val);
    try {
        if (IsControllerMode()) {
            ReadControllerVariable(type, num, static_cast<std::int32_t>(attr), *val);
        } else {
            ReadServerVariable(type, num, static_cast<std::int32_t>(attr), *val);
        }
    } catch (const std::exception&) {
        // A server that no longer answers has nothing to read.
        VariantClear(val);
    }
    return S_OK;
}

void CVLDebugger::ReadControllerVariable(common::DbVarKind kind, std::uint32_t number, std::int32_t attribute,
                                         VARIANT& value) {
    // Exchanged holds this lock while its operation runs, so a read from another thread waits for
    // the step or cycle to finish instead of seeing the data halfway through it. It is held until
    // the method returns.
    const auto lock = ControllerLock();
    if (!controllerDB_ || !controllerDB_->Exists(kind, number)) {
        return;
    }
    // The variable's own value comes straight from GetValue2 and needs neither the record nor the
    // attribute table; the attributes below are fields of the record, found through that table.
    if (attribute == ValueAttribute) {
        if (const auto* stored = static_cast<const std::uint8_t*>(controllerDB_->GetValue2(kind, number))) {
            interpreter::ReadVariantValue(ValueType(kind), stored, value, interpreter::LogicalRead::OneOrZero);
        }
        return;
    }
    const std::uint8_t* record = controllerDB_->GetRecord(kind, number);
    const int recordSize = controllerDB_->RecordSize(kind);
    const auto type = static_cast<VARTYPE>(controllerAttributes_->GetType(kind, attribute));
    const std::int64_t offset = controllerAttributes_->GetOffset(kind, attribute);
    // A text needs only its first byte inside the record, because FieldText stops at the record's
    // end. Other types must fit in full. No address is formed from the offset until this test has
    // passed.
    if (record == nullptr ||
        !FitsRecord(offset, type == VT_BSTR ? 1 : interpreter::ValueAccessSize(type), recordSize)) {
        return;
    }
    // Controller texts are in the OEM code page, whereas ReadServerVariable converts from the ANSI
    // one. Swapping the two would garble characters outside ASCII.
    if (type == VT_BSTR) {
        SetText(value, win::OemToUtf8(FieldText(record, offset, recordSize)));
    } else if (type == VT_BOOL) {
        value.vt = VT_BOOL;
        // Logical attributes are single bits of a byte. The offset picks the byte and the low
        // three bits of the shift pick the bit: with a byte of 0x24 and a shift of 10, 10 & 7 is
        // 2, 0x24 >> 2 is 9, and the result is 1.
        value.boolVal = (record[offset] >> (controllerAttributes_->GetShift(kind, attribute) & 7)) & 1;
    } else {
        interpreter::ReadVariantValue(type, record + offset, value, interpreter::LogicalRead::OneOrZero);
    }
}

void CVLDebugger::ReadServerVariable(common::DbVarKind kind, std::uint32_t number, std::int32_t attribute,
                                     VARIANT& value) {
    // Exists is asked before GetRecord, so a number the client made up never reaches the record
    // lookup. Without a database or a record the result stays empty.
    const std::uint8_t* record =
        serverDB_ && serverDB_->Exists(kind, number) ? serverDB_->GetRecord(kind, number) : nullptr;
    if (record == nullptr) {
        return;
    }
    VARTYPE type = ValueType(kind);
    // On the server side the value lies in the record like any other field, so value and
    // attributes differ only in where type and offset come from and then share one path. For an
    // attribute, the table gives the type and a field id, and the database turns that id into an
    // offset.
    std::int64_t offset = serverDB_->GetValueOffset(kind);
    if (attribute != ValueAttribute) {
        type = static_cast<VARTYPE>(serverAttributes_->GetType(kind, attribute));
        offset = serverDB_->GetFieldOffset(kind, serverAttributes_->GetId(kind, attribute));
    }
    const int recordSize = serverDB_->RecordSize(kind);
    if (!FitsRecord(offset, type == VT_BSTR ? 1 : interpreter::ValueAccessSize(type), recordSize)) {
        return;
    }
    if (type == VT_BSTR) {
        SetText(value, win::AnsiToUtf8(FieldText(record, offset, recordSize)));
    } else {
        interpreter::ReadVariantValue(type, record + offset, value, interpreter::LogicalRead::OneOrZero);
    }
}

// In controller mode a write that finds no target is dropped and still reports S_OK. In server
// mode an exception, which Commit may raise, becomes a reported failure.
HRESULT CVLDebugger::SetSystemVariableValue(ULONG type, ULONG num, ULONG attr, VARIANT val) {
    if (IsControllerMode()) {
        WriteControllerVariable(type, num, static_cast<std::int32_t>(attr), val);
        return S_OK;
    }
    try {
        if (WriteServerVariable(type, num, static_cast<std::int32_t>(attr), val)) {
            return S_OK;
        }
    } catch (const std::exception&) {
    }
    return ReportFailure(DebuggerMessages::ServerNotRunning);
}

void CVLDebugger::WriteControllerVariable(common::DbVarKind kind, std::uint32_t number, std::int32_t attribute,
                                          const VARIANT& value) {
    const auto lock = ControllerLock();
    if (!controllerDB_ || !controllerDB_->Exists(kind, number)) {
        return;
    }
    std::uint8_t* record = controllerDB_->GetRecord(kind, number);
    const int recordSize = controllerDB_->RecordSize(kind);
    // The value has storage of its own, so this branch can work even when the record is null; only
    // the copy kept for a manual input needs the record.
    if (attribute == ValueAttribute) {
        const VARTYPE type = ValueType(kind);
        if (auto* stored = static_cast<std::uint8_t*>(controllerDB_->GetValue(kind, number))) {
            interpreter::WriteVariantValue(type, value, stored);
        }
        // A manual input keeps its value in its record as well.
        const std::int64_t offset = controllerAttributes_->GetOffset(kind, ValueAttribute);
        if (kind == common::DbVarManualInput && controllerAttributes_->GetType(kind, ValueAttribute) == VT_R4 &&
            record != nullptr && FitsRecord(offset, 4, recordSize)) {
            interpreter::WriteVariantValue(VT_R4, value, record + offset);
        }
        return;
    }
    const auto type = static_cast<VARTYPE>(controllerAttributes_->GetType(kind, attribute));
    const std::int64_t offset = controllerAttributes_->GetOffset(kind, attribute);
    // Text attributes cannot be written. They are dropped here together with fields that would run
    // past the record.
    if (record == nullptr || type == VT_BSTR || !FitsRecord(offset, interpreter::ValueAccessSize(type), recordSize)) {
        return;
    }
    if (type == VT_BOOL) {
        const auto bit = static_cast<std::uint8_t>(1u << (controllerAttributes_->GetShift(kind, attribute) & 7));
        // Only the addressed bit changes, and its neighbours in the byte keep their state. With a
        // byte of 0x24 and a shift of 2 the mask is 0x04, so false leaves 0x20; with a shift of 1,
        // true gives 0x26. VARIANT_TRUE is -1 and counts as set, like any other nonzero value.
        record[offset] = value.iVal != 0 ? record[offset] | bit : record[offset] & ~bit;
    } else {
        interpreter::WriteVariantValue(type, value, record + offset);
    }
}

bool CVLDebugger::WriteServerVariable(common::DbVarKind kind, std::uint32_t number, std::int32_t attribute,
                                      const VARIANT& value) {
    // A write with no record to go to counts as done and returns true, so the client is not told
    // that the server is down merely because a number does not exist.
    std::uint8_t* record = serverDB_ && serverDB_->Exists(kind, number) ? serverDB_->GetRecord(kind, number) : nullptr;
    if (record == nullptr) {
        return true;
    }
    VARTYPE type = ValueType(kind);
    std::int64_t offset = serverDB_->GetValueOffset(kind);
    if (attribute != ValueAttribute) {
        type = static_cast<VARTYPE>(serverAttributes_->GetType(kind, attribute));
        offset = serverDB_->GetFieldOffset(kind, serverAttributes_->GetId(kind, attribute));
    }
    // The server keeps reals and 32-bit integers alike in four bytes.
    if (type == VT_R4) {
        type = VT_I4;
    }
    if (type == VT_BSTR || !FitsRecord(offset, interpreter::ValueAccessSize(type), serverDB_->RecordSize(kind))) {
        return true;
    }
    // Attribute mode sends only the fields that differ from a reference, and the next exchange re-reads every
    // record before it takes its own: the record as it was before this write is the reference, so that the
    // field written reaches the server now instead of being lost.
    std::unique_ptr<common::VLServerDB> before;
    // The copy has to be made before the value is written below; taken afterwards it would equal
    // the new record, and Commit would find no difference to send. Without attribute mode, Commit
    // gets a null reference.
    if (exchangeMode_ != NOEXCHANGE && serverDB_->IsAttributeMode()) {
        before = std::make_unique<common::VLServerDB>(*serverDB_);
    }
    if (std::uint32_t* changed = serverDB_->GetChangedFlag(kind, number)) {
        *changed = 1;
    }
    interpreter::WriteVariantValue(type, value, record + offset);
    // With NOEXCHANGE the value stays in the local record only. Otherwise it goes out at once,
    // with the same 0 that EndExchange passes when no cycle has ended. If Commit throws, the local
    // record already holds the new value.
    if (exchangeMode_ != NOEXCHANGE) {
        serverDB_->Commit(0, before.get());
    }
    return true;
}

HRESULT CVLDebugger::GetInternalVariableValue(ULONG type, ULONG num, VARIANT* val) {
    if (val == nullptr) {
        return E_POINTER;
    }
    VariantInit(val);
    // Internal variables are numbered from 1 up to Count(type). With a count of 8, numbers 1 to 8
    // are read, and 0 or 9 leave the result empty.
    if (!internalDB_ || num == 0 || num > internalDB_->Count(type)) {
        return S_OK;
    }
    std::uint32_t vartype = 0;
    // GetVariable supplies both the address and, through its last argument, the type, so vartype
    // means something only after this call.
    if (const auto* stored = static_cast<const std::uint8_t*>(internalDB_->GetVariable(type, num, vartype))) {
        interpreter::ReadVariantValue(static_cast<VARTYPE>(vartype), stored, *val, interpreter::LogicalRead::OneOrZero);
    }
    return S_OK;
}

HRESULT CVLDebugger::SetInternalVariableValue(ULONG type, ULONG num, VARIANT val) {
    // Applies the same range as the read; a number outside it is ignored and S_OK is returned.
    if (!internalDB_ || num == 0 || num > internalDB_->Count(type)) {
        return S_OK;
    }
    std::uint32_t vartype = 0;
    if (auto* stored = static_cast<std::uint8_t*>(internalDB_->GetVariable(type, num, vartype))) {
        interpreter::WriteVariantValue(static_cast<VARTYPE>(vartype), val, stored);
    }
    return S_OK;
}

// The position remembers the last name given, not an iterator, so the walk survives names being
// added or removed between two calls. With a, c and d in the list and c given last, upper_bound
// finds d, even if c has gone meanwhile. The container must be ordered by name. The returned
// pointer refers to the position itself and holds until the next call changes it.
template <class Names> const std::string* CVLDebugger::NextName(const Names& names, NamePosition& position) {
    if (!position.positioned) {
        return nullptr;
    }
    const auto next = position.last ? names.upper_bound(*position.last) : names.begin();
    if (next == names.end()) {
        return nullptr;
    }
    position.last = KeyOf(*next);
    return &*position.last;
}

HRESULT CVLDebugger::InitLocalVarsEnum() {
    // Without a current unit the earlier position is left as it was.
    if (const interpreter::DebugUnit* unit = CurrentUnit()) {
        localUnit_ = unit;
        locals_ = NamePosition{true, std::nullopt};
    }
    return S_OK;
}

HRESULT CVLDebugger::GetNextLocalVar(BSTR* name, LONG* done) {
    if (name == nullptr || done == nullptr) {
        return E_POINTER;
    }
    const interpreter::DebugUnit* unit = CurrentUnit();
    if (unit == nullptr) {
        return S_OK;
    }
    // The walk belongs to the unit it was started in. If execution has moved to another unit
    // since, the list ends here instead of going on with that unit's names; the client has to call
    // InitLocalVarsEnum again.
    const std::string* next = unit == localUnit_ ? NextName(unit->locals, locals_) : nullptr;
    *done = next == nullptr ? 1 : 0;
    if (next != nullptr) {
        *name = com::Bstr::FromUtf8(*next).Detach();
    }
    return S_OK;
}

HRESULT CVLDebugger::InitGlobalVarsEnum() {
    if (CurrentUnit() != nullptr) {
        globals_ = NamePosition{true, std::nullopt};
    }
    return S_OK;
}

HRESULT CVLDebugger::GetNextGlobalVar(BSTR* name, LONG* done) {
    if (name == nullptr || done == nullptr) {
        return E_POINTER;
    }
    const std::string* next = globalDB_ ? NextName(globalDB_->Variables(), globals_) : nullptr;
    *done = next == nullptr ? 1 : 0;
    if (next != nullptr) {
        // A global of two or more elements is returned as an empty name while done stays 0. The
        // position still holds the real name, so the next call moves on; a client must go by done,
        // not by an empty name, to find the end.
        const bool array = globalDB_->GetCount(*next) >= 2;
        *name = com::Bstr::FromUtf8(array ? std::string() : *next).Detach();
    }
    return S_OK;
}

HRESULT CVLDebugger::InitAutoVarsEnum() {
    // Clears the thread's COM error object, so that an E_FAIL from here is not read together with
    // the description of some earlier error.
    SetErrorInfo(0, nullptr);
    const interpreter::VLDebugWorkSpace* program = CurrentOrNull();
    const interpreter::DebugUnit* unit = CurrentUnit();
    // The program pointer is used only after the unit has proved not null, which implies a
    // program; the order of the two tests matters.
    if (unit == nullptr || !program->UnitVariables().contains(unit->name)) {
        autos_ = NamePosition{};
        return E_FAIL;
    }
    // The unit is remembered by name, where the walk over locals keeps a pointer. GetNextAutoVar
    // looks that name up again in the current program on each call, so this walk does not stop
    // merely because another unit has become current.
    autoUnit_ = unit->name;
    autos_ = NamePosition{true, std::nullopt};
    return S_OK;
}

HRESULT CVLDebugger::GetNextAutoVar(BSTR* name, LONG* done) {
    SetErrorInfo(0, nullptr);
    if (name == nullptr || done == nullptr) {
        return E_POINTER;
    }
    const std::string* next = nullptr;
    if (const interpreter::VLDebugWorkSpace* program = CurrentOrNull()) {
        const auto names = program->UnitVariables().find(autoUnit_);
        if (names != program->UnitVariables().end()) {
            next = NextName(names->second, autos_);
        }
    }
    // The end of the list is reported as done = 1 with E_FAIL, unlike the local and global walks,
    // which end with S_OK. A unit the current program does not know ends the walk in the same way.
    if (next == nullptr) {
        *done = 1;
        return E_FAIL;
    }
    *done = 0;
    *name = com::Bstr::FromUtf8(*next).Detach();
    return S_OK;
}

} // namespace probe
