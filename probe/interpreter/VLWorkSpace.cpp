/*
 * Loads a program from its code file and holds what it runs on: local data, index ranges, global
 * names, code and position. LoadProgram reads the sections and decodes the code once to check and
 * count it; LinkProgram, called after it, decodes the kept section again into code_, and Restart
 * begins another cycle. The rest translates between code words and instruction ordinals, finds the
 * storage of local texts and records the system variables used.
 */
#include "probe/interpreter/VLWorkSpace.h"

#include "common/CodeFileLimits.h"
#include "common/InstructionSet.h"
#include "common/RtsCode.h"
#include "probe/interpreter/BuiltinFunctionRegistry.h"
#include "probe/interpreter/ByteReader.h"
#include "probe/interpreter/DirectText.h"
#include "probe/interpreter/OutFileRead.h"
#include "probe/interpreter/StringValue.h"
#include "probe/interpreter/TypedValueArray.h"
#include "probe/interpreter/VLWorkSpaceLinkedCode.h"
#include "probe/interpreter/ValueType.h"

#include <algorithm>
#include <cstring>

namespace interpreter {

namespace {

std::string Number(std::uint32_t value) {
    return std::to_string(value);
}

} // namespace

VLWorkSpace::UnknownRtsTypeError::UnknownRtsTypeError(std::string program, std::uint32_t fileCode_,
                                                      std::uint32_t expected_)
    : Error(std::move(program),
            "run-time-system code " + Number(fileCode_) + " where " + Number(expected_) + " is expected"),
      fileCode(fileCode_), expected(expected_) {}

VLWorkSpace::UnknownTicCodeError::UnknownTicCodeError(std::string program, std::uint32_t code_)
    : Error(std::move(program), "unknown instruction code " + Number(code_)), code(code_) {}

VLWorkSpace::UnknownOpCodeError::UnknownOpCodeError(std::string program, std::uint32_t code_)
    : Error(std::move(program), "unknown operand code " + Number(code_)), code(code_) {}

VLWorkSpace::VariableNotFoundError::VariableNotFoundError(std::string program, std::uint32_t kind_,
                                                          std::uint32_t number_)
    : Error(std::move(program), "no variable " + Number(number_) + " of kind " + Number(kind_)), kind(kind_),
      number(number_) {}

VLWorkSpace::SystemFunctionNotFoundError::SystemFunctionNotFoundError(std::string program, std::uint32_t number_)
    : Error(std::move(program), "no system function " + Number(number_)), number(number_) {}

// The message is composed in the base before function_ is moved into the member.
VLWorkSpace::UserFunctionNotFoundError::UserFunctionNotFoundError(std::string program, std::string function_)
    : Error(std::move(program), "no function " + function_), function(std::move(function_)) {}

VLWorkSpace::VLWorkSpace(bool controllerMode, common::VLSystemDBInt* systemDB, VLInternalDBInt* internalDB,
                         VLGlobalDB* globalDB, const VLShelfMgrInt* libraryManager)
    : systemDB_(systemDB), internalDB_(internalDB), globalDB_(globalDB), libraryManager_(libraryManager),
      controllerMode_(controllerMode) {}

VLWorkSpace::~VLWorkSpace() = default;

RowMap* VLWorkSpace::UsedVariables(common::DbVarKind kind) {
    // Null for a kind the table does not know; a known kind gets an empty map on first request,
    // even when nothing was registered for it.
    return common::FindDbVarKind(kind) != nullptr ? &usedVariables_[kind] : nullptr;
}

// The raw code section and the counts stay. Without code_ the ordinal lookups give -1 or NoWord
// and CodeWordCount gives 0.
void VLWorkSpace::ReleaseOperands() {
    localData_.clear();
    cellTexts_.clear();
    code_.reset();
}

// Local data and texts are left alone, so a new cycle starts on what the last one left until the
// program's own code writes them.
void VLWorkSpace::Restart() {
    pc_ = 0;
    ended_ = false;
    jumpsLeft_ = CycleJumpLimit;
}

void VLWorkSpace::Prefetch() const {
    // Asks for at most the first 256 bytes of the code and of the local data; a block of 100 bytes
    // gets two requests, at 0 and 64. These are only hints to the processor and change no state.
    constexpr std::size_t lineBytes = 64, lines = 4;
    const auto ask = [](const void* start, std::size_t bytes) {
        for (std::size_t offset = 0; offset < std::min(bytes, lines * lineBytes); offset += lineBytes) {
            __builtin_prefetch(static_cast<const std::uint8_t*>(start) + offset);
        }
    };
    if (code_) {
        ask(code_->words.data(), code_->words.size() * sizeof(CodeWord));
    }
    ask(localData_.data(), localData_.size() * sizeof(std::uint16_t));
}

std::int32_t VLWorkSpace::CurrentOrdinal() const {
    return OrdinalAt(pc_);
}

std::int32_t VLWorkSpace::OrdinalAt(std::size_t word) const {
    // Without code, or for a position at or past the end of the words, there is no instruction to
    // name.
    if (!code_ || word >= code_->words.size()) {
        return -1;
    }
    return code_->ordinalOf[word];
}

// Tells a cell whose text is kept apart from one holding its text in place. A text in place starts
// with a head whose first four bytes are a nonzero capacity, and needs room behind that head; a
// cell failing either refers to a text elsewhere.
bool VLWorkSpace::RefersToText(const std::uint8_t* cell, std::size_t room) {
    if (room < TextCellSize) {
        return false;
    }
    std::uint32_t capacity = 0;
    std::memcpy(&capacity, cell, sizeof capacity);
    return room <= StringValue::HeadSize || capacity == 0;
}

std::uint8_t* VLWorkSpace::CellText(std::size_t byteOffset) {
    // The first request for an offset creates an empty text and later ones return the same
    // storage. Its address stays good until the texts are cleared, as LoadProgram and
    // ReleaseOperands do.
    auto [kept, added] = cellTexts_.try_emplace(byteOffset);
    if (added) {
        kept->second = std::make_unique<std::uint8_t[]>(TypedValueArray::TextElementSize);
        StringValue(kept->second.get()).Initialize(TypedValueArray::TextCapacity);
    }
    return kept->second.get();
}

DirectString VLWorkSpace::CellStorage(const std::uint8_t* cell) {
    auto* data = reinterpret_cast<std::uint8_t*>(localData_.data());
    if (localData_.empty() || cell < data || cell >= data + LocalDataBytes()) {
        return {nullptr, 0};
    }
    const auto offset = static_cast<std::size_t>(cell - data);
    // Looked up before the cell's bytes are judged: once a cell has a text kept apart it stays
    // with it, whatever has since been written into the local data there.
    if (const auto kept = cellTexts_.find(offset); kept != cellTexts_.end()) {
        return {kept->second.get(), TypedValueArray::TextCapacity};
    }
    const std::size_t room = LocalDataBytes() - offset;
    if (RefersToText(cell, room)) {
        return {CellText(offset), TypedValueArray::TextCapacity};
    }
    if (room <= StringValue::HeadSize) {
        return {nullptr, 0};
    }
    // The size passed on is what remains from behind the head to the end of the local data, not
    // the capacity written in the cell.
    return {data + offset, static_cast<std::uint32_t>(std::min<std::size_t>(room - StringValue::HeadSize, UINT32_MAX))};
}

std::string_view VLWorkSpace::LocalText(const std::uint8_t* cell) {
    const DirectString storage = CellStorage(cell);
    return storage.storage == nullptr ? std::string_view() : DirectText(storage);
}

std::vector<std::size_t> VLWorkSpace::KeptTextCells() const {
    std::vector<std::size_t> offsets;
    offsets.reserve(cellTexts_.size());
    for (const auto& [offset, storage] : cellTexts_) {
        offsets.push_back(offset);
    }
    return offsets;
}

void VLWorkSpace::SetLocalText(const std::uint8_t* cell, std::string_view text) {
    // A cell without storage, such as an address outside the local data, makes the write do
    // nothing.
    if (const DirectString storage = CellStorage(cell); storage.storage != nullptr) {
        AssignDirect(storage, text);
    }
}

std::uint64_t VLWorkSpace::LinkedCodeWord(std::uint32_t ordinal) const {
    const std::size_t word = WordOfOrdinal(ordinal);
    return word == PointStops::NoWord ? 0 : code_->words[word].number;
}

std::size_t VLWorkSpace::CodeWordCount() const {
    return code_ ? code_->Size() : 0;
}

bool VLWorkSpace::StreamsCode() const {
    return code_ && code_->words.size() * sizeof(CodeWord) > 32 * 1024;
}

std::size_t VLWorkSpace::WordOfOrdinal(std::uint32_t ordinal) const {
    // The last entry of wordOf is not given out: with five entries, ordinals 0 to 3 have a word
    // and 4 gives NoWord. The sum is formed as size_t, so that where this is 64 bits wide the
    // largest ordinal does not wrap to 0.
    if (!code_ || ordinal + std::size_t{1} >= code_->wordOf.size()) {
        return PointStops::NoWord;
    }
    return code_->wordOf[ordinal];
}

void VLWorkSpace::LoadProgram(const std::string& path, std::uint32_t expectedRtsCode) {
    name_ = path;
    // What belonged to the previous program goes before the file is opened, so a load that fails
    // there leaves none of its code, ranges or names behind.
    codeSize_ = instructionCount_ = jumpCount_ = 0;
    code_.reset();
    codeSection_.clear();
    ranges_.clear();
    globalNames_.clear();
    OutFileRead file(path + ".out");
    rtsCode_ = file.GetRtsCode();
    // Compared before any section is read, so a program for another run-time system changes
    // neither the local data nor the shared globals.
    if (rtsCode_ != expectedRtsCode) {
        throw UnknownRtsTypeError(name_, rtsCode_, expectedRtsCode);
    }
    const common::StringConversion conversion = common::CodeFileTextConversion(rtsCode_);
    try {
        const std::uint32_t dataSize = file.GetDataSize();
        // The size comes from the file and is limited before the allocation it determines.
        if (dataSize > common::MaxLocalDataWords) {
            throw DamagedFileError(name_, "local data area of " + Number(dataSize) + " words");
        }
        localData_.assign(dataSize, 0);
        cellTexts_.clear();
        if (dataSize > 0) {
            if (const auto data = file.ReadSection(OutFileRead::DataSection)) {
                // The section may be shorter than the area, and the rest stays zero: 12 bytes for
                // 10 words leave the last 8 bytes zero.
                if (data->size() > LocalDataBytes()) {
                    throw DamagedFileError(name_, "initial data larger than the local data area");
                }
                std::copy(data->begin(), data->end(), reinterpret_cast<std::uint8_t*>(localData_.data()));
            }
        }
        if (const auto section = file.ReadSection(OutFileRead::RangeSection)) {
            ByteReader reader(*section);
            const std::uint32_t count = reader.Dword();
            for (std::uint32_t i = 0; i < count; ++i) {
                // Braces evaluate their elements from left to right, which keeps the three reads
                // in file order.
                Range range{reader.Dword(), reader.Dword(), reader.Dword()};
                // Ranges count 16-bit words, hence the doubling. In 100 words, first 90 with count
                // 10 just fits and count 11 is refused. The 64-bit sum keeps a huge first from
                // wrapping to a small one.
                if ((static_cast<std::uint64_t>(range.first) + range.count) * 2 > LocalDataBytes()) {
                    throw DamagedFileError(name_, "index range " + Number(i + 1) + " outside the local data area");
                }
                ranges_.push_back(range);
            }
        }
        if (const auto section = file.ReadSection(OutFileRead::GlobalSection)) {
            ByteReader reader(*section);
            // This dword is skipped; the records are read until the section ends.
            reader.Dword();
            while (!reader.AtEnd()) {
                reader.Dword();
                const std::string name = reader.String(conversion);
                const std::uint32_t type = reader.Dword();
                const std::uint32_t flags = reader.Dword();
                globalNames_.push_back(name);
                // Only a record with one of the three low bits declares a global and needs a type
                // with a known element size, or a string. Without them it adds just its name to
                // globalNames_.
                if ((flags & 7) != 0 && type != VT_BSTR && ArrayElementSize(type) == 0) {
                    throw DamagedFileError(name_, "global " + name + " of type " + Number(type));
                }
                if ((flags & 1) != 0) {
                    // A clash with a global of an earlier program throws VariableTypeError, which
                    // the handler below does not catch; globals from the records before it stay
                    // declared.
                    globalDB_->AddVariable(name, type, InitialValue{});
                } else if ((flags & 2) != 0) {
                    InitialValue value;
                    value.type = reader.Dword();
                    // The value carries its own type, and that type decides how many bytes are
                    // read, so the next record is found only if each case takes exactly its own.
                    switch (value.type) {
                    case VT_I2:
                        value.value.i16 = static_cast<std::int16_t>(reader.Word());
                        break;
                    case VT_I4:
                    case VT_R4:
                        // A VT_R4 travels as its four raw bytes; no conversion from integer to
                        // float takes place.
                        value.value.i32 = static_cast<std::int32_t>(reader.Dword());
                        break;
                    case VT_R8: {
                        const std::uint64_t bits = reader.Qword();
                        std::memcpy(&value.value.r64, &bits, 8);
                        break;
                    }
                    case VT_BSTR:
                        value.text = reader.RawString();
                        break;
                    case VT_BOOL:
                    case VT_I1:
                    case VT_UI1:
                        value.value.byte = reader.Byte();
                        break;
                    default:
                        break;
                    }
                    globalDB_->AddVariable(name, type, value);
                } else if ((flags & 4) != 0) {
                    const std::uint32_t count = reader.Dword();
                    if (count == 0 || count > common::MaxGlobalArrayCount) {
                        throw DamagedFileError(name_, "global array " + name + " of " + Number(count) + " elements");
                    }
                    globalDB_->AddArray(name, type, count);
                }
            }
        }
        if (auto section = file.ReadSection(OutFileRead::CodeSection)) {
            // Stored first because Decode works from codeSection_. The decoded result serves only
            // for the counts and is then dropped, so code that cannot be decoded fails the load
            // rather than the later link.
            codeSection_ = std::move(*section);
            const std::unique_ptr<LinkedCode> checked = Decode();
            codeSize_ = static_cast<std::uint32_t>(checked->Size());
            instructionCount_ = static_cast<std::uint32_t>(checked->wordOf.size());
            jumpCount_ = checked->jumps;
        }
    } catch (const ByteReader::EndError&) {
        throw DamagedFileError(name_, "a section ends inside a record");
    }
}

void VLWorkSpace::LinkProgram() {
    // Dropped before decoding, so if Decode throws, the workspace is left without code instead of
    // with the old one.
    code_.reset();
    pc_ = 0;
    ended_ = false;
    if (!codeSection_.empty()) {
        code_ = Decode();
    }
    // Called for an empty program too, after code_ is replaced, so a derived class can discard
    // what it built from the old words.
    Linked();
}

std::size_t VLWorkSpace::SystemCount(common::DbVarKind kind) {
    const auto found = systemCounts_.find(kind);
    if (found != systemCounts_.end()) {
        return found->second;
    }
    // Records are numbered 1..count, and numbers are 16-bit: the count is the last number that exists.
    std::uint32_t low = 0, high = 0xFFFF;
    // Number low exists or is 0, and none above high exists. The middle is rounded up so that the
    // range shrinks: with low 4 and high 5 it is 5, while 4 would repeat forever. The search takes
    // 16 questions.
    while (low < high) {
        const std::uint32_t middle = (low + high + 1) / 2;
        if (systemDB_->Exists(kind, middle) != 0) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    // Kept per kind, so later calls do not ask the database again.
    return systemCounts_[kind] = low;
}

void VLWorkSpace::RegisterSystemVariable(common::DbVarKind kind, std::uint32_t number) {
    if (systemDB_ == nullptr || systemDB_->Exists(kind, number) == 0) {
        throw VariableNotFoundError(name_, kind, number);
    }
    // In controller mode only the existence check applies and nothing is recorded.
    if (!controllerMode_) {
        // A number registered again keeps its first entry, as try_emplace does not overwrite.
        usedVariables_[kind].try_emplace(static_cast<std::uint16_t>(number),
                                         static_cast<std::uint16_t>(systemDB_->GetRecordIndex(kind, number)));
    }
}

} // namespace interpreter
