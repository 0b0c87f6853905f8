#pragma once
// The code of one program as it is generated: the instruction stream (section 0 of the code file), the initial
// contents of the local data area (section 1), the ranges of indexed operands (section 2) and the project
// variables the program uses (section 3). Save writes it as the code file and codes the instruction section for
// the target versions that need it.
//
// Texts are UTF-8 here; they enter the code and the file in the code page of the target: OEM 866 for the
// controllers (run-time-system code 3), Windows-1251 otherwise.

#include "common/SectionFile.h"
#include "compiler/codegen/BufferedFile.h"
#include "platform/com/Variant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace codegen {

class CodeImage {
public:
    // Kind flags of a global.
    static constexpr std::uint32_t GlobalScalar = 1;
    static constexpr std::uint32_t GlobalScalarWithValue = 2;
    static constexpr std::uint32_t GlobalArray = 4;

    static constexpr std::uint32_t PlainFormatVersion = 2;

    struct IndexRange {
        std::uint32_t number;
        std::uint32_t firstDataWord;
        std::uint32_t wordCount;
    };

    struct Global {
        std::uint32_t number;
        std::string name;
        std::uint32_t type; // VARTYPE
        std::uint32_t kindFlags;
        com::Variant initialValue; // with GlobalScalarWithValue
        std::uint32_t elementCount;
    };

    using SixDwords = std::array<std::uint32_t, 6>;

    // targetWord: low byte the run-time-system code, bytes 1 and 2 the key parts of the section coder.
    CodeImage(std::uint32_t targetWord, std::uint32_t targetVersionCode);

    void Reset();
    std::uint32_t InstructionCount() const { return instructionCount_; }
    std::uint32_t RuntimeSystemCode() const { return targetWord_ & 0xFF; }

    void EmitWord(std::uint16_t word);
    void EmitDword(std::uint32_t value);
    void EmitTicCode(std::uint16_t code);
    void EmitOperandCode(std::uint16_t code);
    void EmitOperand(std::uint16_t code, std::uint16_t value);
    void EmitOperand(std::uint16_t code, std::uint16_t first, std::uint16_t second);
    void EmitOperand(std::uint16_t code, std::uint32_t value);
    void EmitOperand(std::uint16_t code, std::uint32_t first, std::uint16_t second);
    void EmitLocalOperand(std::uint32_t offset);
    void EmitLocalArrayElement(std::uint32_t loopTable, std::uint32_t offset);
    void EmitGlobalOperand(std::uint32_t globalId, std::uint32_t offset);
    void EmitGlobalArrayElement(std::uint32_t loopTable, std::uint32_t globalId, std::uint32_t offset);
    void EmitLocalString(std::uint32_t offset, std::uint32_t sizeInWords);
    void EmitString(std::string_view text);
    // The results are byte offsets of the 32-bit values to patch.
    std::size_t EmitGosub(std::uint32_t target, std::uint32_t returnCell);
    void EmitReturn(std::uint32_t returnCell);
    void EmitSystemCall(std::uint32_t functionNumber, std::uint16_t flags);
    void EmitNamedCall(std::string_view name, std::uint16_t flags);
    std::size_t EmitPatchableDword(std::uint32_t value);
    std::size_t EmitPatchableBlock(const SixDwords& values);
    void PatchDword(std::size_t offset, std::uint32_t value);
    // False, with nothing written, when the block would run past the code.
    bool PatchBlock(std::size_t offset, const SixDwords& values);

    // Each returns the index of the first data word it added.
    std::uint32_t AddDataWord(std::uint16_t word);
    std::uint32_t AddDataDword(std::uint32_t value);
    std::uint32_t AddDataFloat(float value);
    std::uint32_t AddDataDouble(double value);
    // u32 capacity, u32 length, then the bytes two per word with at least one zero byte after the text.
    std::uint32_t AddDataString(std::string_view text);

    std::uint32_t AddIndexRange(std::uint32_t firstDataWord, std::uint32_t wordCount);
    std::uint32_t AddGlobal(std::string_view name, std::uint32_t type, std::optional<com::Variant> initialValue);
    std::uint32_t AddGlobalArray(std::string_view name, std::uint32_t type, std::uint32_t elementCount);

    // Writes the code file; localDataSize is the data area's size in words.
    void Save(const std::string& fileName, std::uint32_t localDataSize) const;

    const std::vector<std::uint8_t>& Code() const { return code_; }
    const std::vector<std::uint16_t>& DataWords() const { return dataWords_; }
    const std::vector<IndexRange>& IndexRanges() const { return ranges_; }
    const std::vector<Global>& Globals() const { return globals_; }

    using CodeFile = common::SectionFile<BufferedFile>;

private:
    void WriteGlobals(CodeFile& file) const;
    // The text in the code page of the target's code files.
    std::string StoredText(std::string_view text) const;
    std::uint32_t AddDataWords(std::uint64_t value, int wordCount);
    // The format version the instruction section is coded with; none when it stays plain.
    std::optional<std::uint32_t> CodedFormatVersion() const;

    std::uint32_t targetWord_;
    std::uint32_t targetVersionCode_;
    std::vector<std::uint8_t> code_;
    std::vector<std::uint16_t> dataWords_;
    std::vector<IndexRange> ranges_;
    std::vector<Global> globals_;
    std::uint32_t instructionCount_ = 0;
};

} // namespace codegen
