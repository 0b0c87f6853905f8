#pragma once
// A tiny emitter of code files for the engine's tests: it lays out the head, the instruction section, the
// local data words, the range table and the globals exactly as the translator's code file does.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace interpretertest {

// One value operand in file form: the operand code and its payload (and a nested index operand).
struct Op {
    std::vector<std::uint8_t> bytes;

    static Op Local(std::uint32_t offset);
    static Op LocalArray(std::uint32_t offset, const Op& index);
    static Op Global(std::uint32_t number, std::uint32_t offset = 0);
    static Op GlobalArray(std::uint32_t number, std::uint32_t byteOffset, const Op& index);
    static Op LocalString(std::uint32_t offset, std::uint32_t words);
    static Op System(std::uint16_t code, std::uint16_t number);
    static Op Field(std::uint16_t code, std::uint16_t number, std::uint16_t descriptor, std::uint32_t capacity = 0);
    static Op SystemArray(std::uint16_t code, std::uint32_t range, const Op& index);
    static Op SystemArrayField(std::uint16_t code, std::uint32_t range, std::uint16_t descriptor, const Op& index,
                               std::uint32_t capacity = 0);
    static Op Internal(std::uint16_t code, std::uint16_t number);
    static Op InternalArray(std::uint16_t code, const Op& index);
    static Op Raw(std::uint16_t code);
};

struct Argument {
    std::uint16_t vartype;
    Op operand;
};

class TestProgram {
public:
    explicit TestProgram(std::uint32_t rtsCode = 4) : rtsCode_(rtsCode) {}

    // Local data: the word offset of what was added.
    std::uint32_t AddWord(std::int16_t value);
    std::uint32_t AddDword(std::uint32_t value);
    std::uint32_t AddFloat(float value);
    std::uint32_t AddDouble(double value);
    std::uint32_t AddWords(std::uint32_t count);
    // A string value (capacity, length, text) of the given capacity; the offset of its head.
    std::uint32_t AddString(const std::string& text, std::uint32_t capacity);
    std::uint32_t AddRange(std::uint32_t first, std::uint32_t count);
    // Globals: the 1-based name number. `initial` empty means none.
    std::uint32_t AddGlobal(const std::string& name, std::uint32_t type, std::vector<std::uint8_t> initial = {});
    std::uint32_t AddGlobalArray(const std::string& name, std::uint32_t type, std::uint32_t count);

    // Instructions: each returns the instruction's ordinal.
    std::uint32_t Emit(std::uint16_t tic, std::initializer_list<Op> operands = {});
    std::uint32_t Jump(std::uint16_t tic, std::uint32_t target, std::initializer_list<Op> condition = {});
    std::uint32_t Gosub(std::uint32_t target, std::uint32_t slot);
    std::uint32_t Return(std::uint32_t slot);
    std::uint32_t Timer(std::uint16_t tic, const Op& timer);
    std::uint32_t Block(std::uint16_t tic, const std::uint32_t (&words)[6]);
    // Lists in file order: variable outputs (flags bit 1), outputs, variable inputs (flags bit 0), inputs.
    std::uint32_t CallNamed(const std::string& name, std::uint16_t flags,
                            const std::vector<std::vector<Argument>>& lists);
    std::uint32_t CallSystem(std::uint32_t number, std::uint16_t flags,
                             const std::vector<std::vector<Argument>>& lists);
    std::uint32_t Ordinal() const { return instructions_; }
    std::vector<std::uint8_t>& Code() { return code_; }
    std::vector<std::uint16_t>& Data() { return data_; }

    // The whole file; `dataSize` defaults to the data words added.
    std::vector<std::uint8_t> Bytes(std::uint32_t version = 2, std::int64_t dataSize = -1) const;
    // Writes `base` + ".out" and returns `base`.
    std::string Save(const std::string& base, std::uint32_t version = 2, std::int64_t dataSize = -1) const;

private:
    void Lists(std::uint16_t flags, const std::vector<std::vector<Argument>>& lists);
    std::uint32_t rtsCode_;
    std::vector<std::uint8_t> code_;
    std::vector<std::uint16_t> data_;
    std::vector<std::uint32_t> ranges_;
    std::vector<std::uint8_t> globals_;
    std::uint32_t globalCount_ = 0;
    std::uint32_t instructions_ = 0;
};

// A damaged program whose cycle never ends: a move at its first instruction, then a call of that instruction, or a
// return to it (its return slot holds ordinal 0), then the end that it never reaches.
TestProgram EndlessCycleProgram(bool callsFirst);

void Append16(std::vector<std::uint8_t>& bytes, std::uint16_t value);
void Append32(std::vector<std::uint8_t>& bytes, std::uint32_t value);
void AppendString(std::vector<std::uint8_t>& bytes, const std::string& text);
void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

} // namespace interpretertest
