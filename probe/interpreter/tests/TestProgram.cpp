/*
 * Builds code files in memory as little-endian bytes, so that tests can make programs without the
 * translator. The factories of Op produce finished operand bytes, and the instruction methods
 * append those after a 16-bit code. TestProgram keeps code, data words, ranges and globals in
 * separate buffers that grow independently, and Bytes joins them behind a fixed head. The adding
 * methods return the offset or number that later operands refer to, so data is normally added
 * before the instructions that use it.
 */
#include "probe/interpreter/tests/TestProgram.h"

#include "common/InstructionSet.h"

#include <cstring>
#include <fstream>

namespace interpretertest {

// The low byte goes first whatever the host's byte order: 0x1234 becomes 34 12.
void Append16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Append32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
    Append16(bytes, static_cast<std::uint16_t>(value));
    Append16(bytes, static_cast<std::uint16_t>(value >> 16));
}

// The length prefix counts bytes, not characters, and no terminator follows the text.
void AppendString(std::vector<std::uint8_t>& bytes, const std::string& text) {
    Append32(bytes, static_cast<std::uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The stream is a temporary, closed at the end of the statement, so a caller can open the file
    // as soon as this returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

namespace {

// The index operand is copied whole, code and payload, after the dwords. An index may therefore
// carry an index of its own, and the pointer is needed only during the call.
Op Make(std::uint16_t code, std::initializer_list<std::uint32_t> dwords, const Op* index = nullptr) {
    Op op;
    Append16(op.bytes, code);
    for (std::uint32_t value : dwords) {
        Append32(op.bytes, value);
    }
    if (index != nullptr) {
        op.bytes.insert(op.bytes.end(), index->bytes.begin(), index->bytes.end());
    }
    return op;
}

// A section has a 32-byte head: id, body size and 24 zero bytes. The size leaves the head out, so
// a body of 6 bytes is recorded as 6 and takes 38 in the file.
void AppendSection(std::vector<std::uint8_t>& file, std::uint32_t id, const std::vector<std::uint8_t>& body) {
    Append32(file, id);
    Append32(file, static_cast<std::uint32_t>(body.size()));
    file.insert(file.end(), 24, 0);
    file.insert(file.end(), body.begin(), body.end());
}

} // namespace

Op Op::Local(std::uint32_t offset) {
    return Make(33, {offset});
}
Op Op::LocalArray(std::uint32_t offset, const Op& index) {
    return Make(34, {0, offset}, &index);
}
Op Op::Global(std::uint32_t number, std::uint32_t offset) {
    return Make(35, {number, offset});
}
Op Op::GlobalArray(std::uint32_t number, std::uint32_t byteOffset, const Op& index) {
    return Make(36, {0, number, byteOffset}, &index);
}
Op Op::LocalString(std::uint32_t offset, std::uint32_t words) {
    return Make(37, {offset, words});
}
// The number is 16 bits wide here, so Make, which writes dwords, cannot be used: this operand
// takes 4 bytes, not 6.
Op Op::System(std::uint16_t code, std::uint16_t number) {
    Op op;
    Append16(op.bytes, code);
    Append16(op.bytes, number);
    return op;
}
Op Op::Field(std::uint16_t code, std::uint16_t number, std::uint16_t descriptor, std::uint32_t capacity) {
    Op op = System(code, number);
    Append16(op.bytes, descriptor);
    // A zero capacity is left out rather than written as 0, so the operand is 6 bytes long without
    // it and 10 with it.
    if (capacity != 0) {
        Append32(op.bytes, capacity);
    }
    return op;
}
Op Op::SystemArray(std::uint16_t code, std::uint32_t range, const Op& index) {
    return Make(code, {range}, &index);
}
Op Op::SystemArrayField(std::uint16_t code, std::uint32_t range, std::uint16_t descriptor, const Op& index,
                        std::uint32_t capacity) {
    // The index is not passed to Make because the descriptor and the capacity must stand between
    // the range and the index.
    Op op = Make(code, {range});
    Append16(op.bytes, descriptor);
    if (capacity != 0) {
        Append32(op.bytes, capacity);
    }
    op.bytes.insert(op.bytes.end(), index.bytes.begin(), index.bytes.end());
    return op;
}
Op Op::Internal(std::uint16_t code, std::uint16_t number) {
    return System(code, number);
}
Op Op::InternalArray(std::uint16_t code, const Op& index) {
    return Make(code, {0}, &index);
}
Op Op::Raw(std::uint16_t code) {
    return Make(code, {});
}

std::uint32_t TestProgram::AddWord(std::int16_t value) {
    data_.push_back(static_cast<std::uint16_t>(value));
    return static_cast<std::uint32_t>(data_.size() - 1);
}

std::uint32_t TestProgram::AddDword(std::uint32_t value) {
    // The low word is stored first and its offset stands for the whole value: 0x00010002 becomes
    // the words 2, 1.
    const std::uint32_t offset = AddWord(static_cast<std::int16_t>(value & 0xFFFF));
    AddWord(static_cast<std::int16_t>(value >> 16));
    return offset;
}

std::uint32_t TestProgram::AddFloat(float value) {
    std::uint32_t bits;
    // Copies the bit pattern instead of converting the number: 1.0f is 0x3F800000, stored as the
    // words 0x0000, 0x3F80.
    std::memcpy(&bits, &value, 4);
    return AddDword(bits);
}

std::uint32_t TestProgram::AddDouble(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, 8);
    const std::uint32_t offset = AddDword(static_cast<std::uint32_t>(bits));
    AddDword(static_cast<std::uint32_t>(bits >> 32));
    return offset;
}

std::uint32_t TestProgram::AddWords(std::uint32_t count) {
    const auto offset = static_cast<std::uint32_t>(data_.size());
    data_.resize(data_.size() + count, 0);
    return offset;
}

// The text must not be longer than the capacity, because all of it is copied into a buffer of that
// size. "abc" with capacity 5 gives the words 5, 0, 3, 0 and then 0x6261, 0x0063, 0x0000.
std::uint32_t TestProgram::AddString(const std::string& text, std::uint32_t capacity) {
    const std::uint32_t offset = AddDword(capacity);
    AddDword(static_cast<std::uint32_t>(text.size()));
    // An odd capacity is rounded up to whole words, so the loop below can read bytes in pairs
    // without passing the end.
    std::vector<std::uint8_t> bytes(capacity + (capacity % 2), 0);
    std::memcpy(bytes.data(), text.data(), text.size());
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        data_.push_back(static_cast<std::uint16_t>(bytes[i] | (bytes[i + 1] << 8)));
    }
    return offset;
}

std::uint32_t TestProgram::AddRange(std::uint32_t first, std::uint32_t count) {
    // Each range is three entries, led by its 1-based number. For the second range 3 / 3 + 1 gives
    // 2, and after the pushes 6 / 3 returns the same 2.
    ranges_.push_back(static_cast<std::uint32_t>(ranges_.size() / 3 + 1));
    ranges_.push_back(first);
    ranges_.push_back(count);
    return static_cast<std::uint32_t>(ranges_.size() / 3);
}

std::uint32_t TestProgram::AddGlobal(const std::string& name, std::uint32_t type, std::vector<std::uint8_t> initial) {
    Append32(globals_, ++globalCount_);
    AppendString(globals_, name);
    Append32(globals_, type);
    // With 1 the record ends here; with 2 the type is repeated and the initial bytes follow. No
    // length is written for them, so the caller must supply as many as the type takes.
    Append32(globals_, initial.empty() ? 1 : 2);
    if (!initial.empty()) {
        Append32(globals_, type);
        globals_.insert(globals_.end(), initial.begin(), initial.end());
    }
    return globalCount_;
}

std::uint32_t TestProgram::AddGlobalArray(const std::string& name, std::uint32_t type, std::uint32_t count) {
    // Arrays and plain globals share one counter, so their numbers form a single sequence in the
    // order of adding.
    Append32(globals_, ++globalCount_);
    AppendString(globals_, name);
    Append32(globals_, type);
    Append32(globals_, 4);
    Append32(globals_, count);
    return globalCount_;
}

std::uint32_t TestProgram::Emit(std::uint16_t tic, std::initializer_list<Op> operands) {
    Append16(code_, tic);
    for (const Op& op : operands) {
        code_.insert(code_.end(), op.bytes.begin(), op.bytes.end());
    }
    // The count before the increment is the ordinal, so the first instruction is 0.
    return instructions_++;
}

// The target precedes the condition operands and is written as given. To jump forward, the caller
// must know the target beforehand or patch the bytes through Code().
std::uint32_t TestProgram::Jump(std::uint16_t tic, std::uint32_t target, std::initializer_list<Op> condition) {
    Append16(code_, tic);
    Append32(code_, target);
    for (const Op& op : condition) {
        code_.insert(code_.end(), op.bytes.begin(), op.bytes.end());
    }
    return instructions_++;
}

std::uint32_t TestProgram::Gosub(std::uint32_t target, std::uint32_t slot) {
    Append16(code_, 53);
    Append32(code_, target);
    Append32(code_, slot);
    return instructions_++;
}

std::uint32_t TestProgram::Return(std::uint32_t slot) {
    Append16(code_, 54);
    Append32(code_, slot);
    return instructions_++;
}

std::uint32_t TestProgram::Timer(std::uint16_t tic, const Op& timer) {
    return Emit(tic, {timer});
}

// The reference to an array of six makes the compiler reject any other number of words.
std::uint32_t TestProgram::Block(std::uint16_t tic, const std::uint32_t (&words)[6]) {
    Append16(code_, tic);
    for (std::uint32_t word : words) {
        Append32(code_, word);
    }
    return instructions_++;
}

// The number of lists is not written, so it must agree with the flags. An empty list still needs
// its place, as a zero count. The instruction is counted by the callers, not here.
void TestProgram::Lists(std::uint16_t flags, const std::vector<std::vector<Argument>>& lists) {
    Append16(code_, flags);
    for (const std::vector<Argument>& list : lists) {
        Append32(code_, static_cast<std::uint32_t>(list.size()));
        for (const Argument& argument : list) {
            Append16(code_, argument.vartype);
            code_.insert(code_.end(), argument.operand.bytes.begin(), argument.operand.bytes.end());
        }
    }
}

std::uint32_t TestProgram::CallNamed(const std::string& name, std::uint16_t flags,
                                     const std::vector<std::vector<Argument>>& lists) {
    Append16(code_, 56);
    AppendString(code_, name);
    Lists(flags, lists);
    return instructions_++;
}

std::uint32_t TestProgram::CallSystem(std::uint32_t number, std::uint16_t flags,
                                      const std::vector<std::vector<Argument>>& lists) {
    Append16(code_, 55);
    Append32(code_, number);
    Lists(flags, lists);
    return instructions_++;
}

std::vector<std::uint8_t> TestProgram::Bytes(std::uint32_t version, std::int64_t dataSize) const {
    std::vector<std::uint8_t> file;
    Append16(file, 0xFFFE);
    Append16(file, 0xFFFF);
    Append32(file, version);
    // A given size changes only this field; the data section still holds the words actually added,
    // so the two can be made to differ.
    Append32(file, dataSize < 0 ? static_cast<std::uint32_t>(data_.size()) : static_cast<std::uint32_t>(dataSize));
    Append32(file, rtsCode_);
    // The fields above fill 16 bytes; zeros pad the head to 256, where the first section starts.
    file.resize(256, 0);
    // An empty part gets no section at all, not one with an empty body.
    if (!code_.empty()) {
        AppendSection(file, 0, code_);
    }
    if (!data_.empty()) {
        std::vector<std::uint8_t> body;
        // The head counts data in words but the section in bytes: three words give 3 there and a
        // section size of 6.
        for (std::uint16_t word : data_) {
            Append16(body, word);
        }
        AppendSection(file, 1, body);
    }
    if (!ranges_.empty()) {
        std::vector<std::uint8_t> body;
        // The count is of ranges, not of stored values: two ranges are six values, written as 2
        // and a body of 28 bytes.
        Append32(body, static_cast<std::uint32_t>(ranges_.size() / 3));
        for (std::uint32_t value : ranges_) {
            Append32(body, value);
        }
        AppendSection(file, 2, body);
    }
    if (globalCount_ > 0) {
        std::vector<std::uint8_t> body;
        Append32(body, globalCount_);
        body.insert(body.end(), globals_.begin(), globals_.end());
        AppendSection(file, 3, body);
    }
    return file;
}

std::string TestProgram::Save(const std::string& base, std::uint32_t version, std::int64_t dataSize) const {
    WriteFile(base + ".out", Bytes(version, dataSize));
    return base;
}

TestProgram EndlessCycleProgram(bool callsFirst) {
    TestProgram program;
    // The initialisers run left to right, so the value is word 0 and the slot is words 1 and 2.
    const std::uint32_t value = program.AddWord(0), slot = program.AddDword(0);
    // Moving the value onto itself leaves the data unchanged, so each pass through the loop starts
    // from the same state.
    program.Emit(tic::MOV_I16_DD, {Op::Local(value), Op::Local(value)});
    if (callsFirst) {
        program.Gosub(0, slot);
    } else {
        program.Return(slot);
    }
    program.Emit(tic::END);
    return program;
}

} // namespace interpretertest
