/*
 * Builds a program's code file in memory and writes it out at the end. The Emit methods append
 * little-endian bytes to the instruction stream, while the Add methods fill three separate tables
 * and hand back an index or number to the caller. Values that are not known yet are emitted with a
 * placeholder, and the caller keeps their byte offsets for the Patch methods. Save then writes the
 * non-empty parts as sections to a temporary file, and codes the instruction section in a second
 * pass if the target version asks for it.
 */
#include "compiler/codegen/CodeImage.h"

#include "common/FileBase.h"
#include "common/InstructionSet.h"
#include "common/OutfileCoder.h"
#include "common/RtsCode.h"
#include "common/SectionFile.h"
#include "common/TargetVersionTable.h"
#include "compiler/codegen/OperandKind.h"
#include "compiler/codegen/OutputFile.h"
#include "compiler/codegen/VariantData.h"

#include <bit>
#include <cstdio>

namespace codegen {

CodeImage::CodeImage(std::uint32_t targetWord, std::uint32_t targetVersionCode)
    : targetWord_(targetWord), targetVersionCode_(targetVersionCode) {}

// The target word and version stay, so the image can take another program for the same target.
// Data indexes start from 0 and range and global numbers from 1 again, so results handed out
// before no longer apply.
void CodeImage::Reset() {
    code_.clear();
    dataWords_.clear();
    ranges_.clear();
    globals_.clear();
    instructionCount_ = 0;
}

// Low byte first whatever the host's byte order: 0x1234 is stored as 34 12.
void CodeImage::EmitWord(std::uint16_t word) {
    code_.push_back(static_cast<std::uint8_t>(word));
    code_.push_back(static_cast<std::uint8_t>(word >> 8));
}

// Low word first, which together with EmitWord gives the little-endian layout that PatchDword
// later writes over.
void CodeImage::EmitDword(std::uint32_t value) {
    EmitWord(static_cast<std::uint16_t>(value));
    EmitWord(static_cast<std::uint16_t>(value >> 16));
}

// The only place where the instruction count grows. An opcode written through EmitWord would reach
// the stream but be missing from InstructionCount.
void CodeImage::EmitTicCode(std::uint16_t code) {
    EmitWord(code);
    ++instructionCount_;
}

void CodeImage::EmitOperandCode(std::uint16_t code) {
    EmitWord(code);
}

void CodeImage::EmitOperand(std::uint16_t code, std::uint16_t value) {
    EmitOperandCode(code);
    EmitWord(value);
}

void CodeImage::EmitOperand(std::uint16_t code, std::uint16_t first, std::uint16_t second) {
    EmitOperand(code, first);
    EmitWord(second);
}

// The argument's type picks the overload and so the width: a 16-bit value takes two bytes after
// the code, a 32-bit one four. Changing the type of a caller's variable therefore changes the
// layout of the stream.
void CodeImage::EmitOperand(std::uint16_t code, std::uint32_t value) {
    EmitOperandCode(code);
    EmitDword(value);
}

void CodeImage::EmitOperand(std::uint16_t code, std::uint32_t first, std::uint16_t second) {
    EmitOperand(code, first);
    EmitWord(second);
}

void CodeImage::EmitLocalOperand(std::uint32_t offset) {
    EmitOperand(OperandKind::LocalCell, offset);
}

void CodeImage::EmitLocalArrayElement(std::uint32_t loopTable, std::uint32_t offset) {
    EmitOperand(OperandKind::LocalArrayElement, loopTable);
    EmitDword(offset);
}

void CodeImage::EmitGlobalOperand(std::uint32_t globalId, std::uint32_t offset) {
    EmitOperand(OperandKind::Global, globalId);
    EmitDword(offset);
}

void CodeImage::EmitGlobalArrayElement(std::uint32_t loopTable, std::uint32_t globalId, std::uint32_t offset) {
    EmitOperand(OperandKind::GlobalArrayElement, loopTable);
    EmitDword(globalId);
    EmitDword(offset);
}

void CodeImage::EmitLocalString(std::uint32_t offset, std::uint32_t sizeInWords) {
    EmitOperand(OperandKind::StringCell, offset);
    EmitDword(sizeInWords);
}

// The length counts the bytes after conversion, not the UTF-8 bytes of the argument. No padding
// follows, so a text of odd length shifts the next word by an odd number of bytes.
void CodeImage::EmitString(std::string_view text) {
    const std::string stored = StoredText(text);
    EmitDword(static_cast<std::uint32_t>(stored.size()));
    code_.insert(code_.end(), stored.begin(), stored.end());
}

// The offset returned is that of the target, two bytes past the start of the instruction, so a
// jump can be emitted before its target is known. The return cell must be final here.
std::size_t CodeImage::EmitGosub(std::uint32_t target, std::uint32_t returnCell) {
    EmitTicCode(tic::GOSUB);
    const std::size_t offset = EmitPatchableDword(target);
    EmitDword(returnCell);
    return offset;
}

void CodeImage::EmitReturn(std::uint32_t returnCell) {
    EmitTicCode(tic::RETSUB);
    EmitDword(returnCell);
}

void CodeImage::EmitSystemCall(std::uint32_t functionNumber, std::uint16_t flags) {
    EmitTicCode(tic::CALL_SYS);
    EmitDword(functionNumber);
    EmitWord(flags);
}

void CodeImage::EmitNamedCall(std::string_view name, std::uint16_t flags) {
    EmitTicCode(tic::CALL_NAMED);
    EmitString(name);
    EmitWord(flags);
}

// Taken before the write, the offset points at the first byte of the value. It stays valid while
// code is appended, because it is no pointer into the growing vector.
std::size_t CodeImage::EmitPatchableDword(std::uint32_t value) {
    const std::size_t offset = code_.size();
    EmitDword(value);
    return offset;
}

std::size_t CodeImage::EmitPatchableBlock(const SixDwords& values) {
    const std::size_t offset = code_.size();
    for (const std::uint32_t value : values) {
        EmitDword(value);
    }
    return offset;
}

// The caller must pass an offset with four emitted bytes behind it, such as one from
// EmitPatchableDword.
void CodeImage::PatchDword(std::size_t offset, std::uint32_t value) {
    win::StoreLittleEndian(code_.data() + offset, value);
}

bool CodeImage::PatchBlock(std::size_t offset, const SixDwords& values) {
    // Six values take 24 bytes, so in 100 bytes of code the last accepted offset is 76.
    if (offset + values.size() * 4 > code_.size()) {
        return false;
    }
    for (const std::uint32_t value : values) {
        PatchDword(offset, value);
        offset += 4;
    }
    return true;
}

// Splits the value into words, lowest first: 0x00012345 with two words becomes 0x2345, 0x0001. The
// result counts words, not bytes. The word count may be 4 at most, since a shift by 64 bits is
// undefined.
std::uint32_t CodeImage::AddDataWords(std::uint64_t value, int wordCount) {
    const auto first = static_cast<std::uint32_t>(dataWords_.size());
    for (int word = 0; word < wordCount; ++word) {
        dataWords_.push_back(static_cast<std::uint16_t>(value >> (16 * word)));
    }
    return first;
}

std::uint32_t CodeImage::AddDataWord(std::uint16_t word) {
    return AddDataWords(word, 1);
}

std::uint32_t CodeImage::AddDataDword(std::uint32_t value) {
    return AddDataWords(value, 2);
}

std::uint32_t CodeImage::AddDataFloat(float value) {
    return AddDataWords(std::bit_cast<std::uint32_t>(value), 2);
}

std::uint32_t CodeImage::AddDataDouble(double value) {
    return AddDataWords(std::bit_cast<std::uint64_t>(value), 4);
}

std::uint32_t CodeImage::AddDataString(std::string_view text) {
    const std::string stored = StoredText(text);
    const auto length = static_cast<std::uint32_t>(stored.size());
    // Rounds to an even size with room for a zero byte: length 3 gives 4, length 4 gives 6, and an
    // empty text gives 2.
    const std::uint32_t capacity = (length + 2) & ~1u;
    const std::uint32_t first = AddDataDword(capacity);
    AddDataDword(length);
    for (std::uint32_t byte = 0; byte < capacity; byte += 2) {
        // Each char becomes an unsigned byte before the two are joined. A char above 0x7F can be
        // negative, and its sign bits would otherwise spill over the high byte.
        const auto low = static_cast<std::uint8_t>(byte < length ? stored[byte] : 0);
        const auto high = static_cast<std::uint8_t>(byte + 1 < length ? stored[byte + 1] : 0);
        AddDataWord(static_cast<std::uint16_t>(low | high << 8));
    }
    // This is the index of the capacity; the text itself begins four words later.
    return first;
}

// Numbers start at 1, so the range with number n is ranges_[n - 1].
std::uint32_t CodeImage::AddIndexRange(std::uint32_t firstDataWord, std::uint32_t wordCount) {
    const auto number = static_cast<std::uint32_t>(ranges_.size() + 1);
    ranges_.push_back({number, firstDataWord, wordCount});
    return number;
}

// Scalars and arrays share one sequence of numbers. The name is not looked up, so adding it twice
// gives two entries. It is kept as UTF-8, unlike the texts in code and data, which are converted
// at once.
std::uint32_t CodeImage::AddGlobal(std::string_view name, std::uint32_t type,
                                   std::optional<com::Variant> initialValue) {
    const auto number = static_cast<std::uint32_t>(globals_.size() + 1);
    // The kinds exclude each other: a scalar with a value gets 2, not 1 | 2. WriteGlobals relies
    // on this, as it tests GlobalScalar first and would then skip the value.
    const std::uint32_t flags = initialValue ? GlobalScalarWithValue : GlobalScalar;
    globals_.push_back({number, std::string(name), type, flags, initialValue.value_or(com::Variant()), 0});
    return number;
}

std::uint32_t CodeImage::AddGlobalArray(std::string_view name, std::uint32_t type, std::uint32_t elementCount) {
    const auto number = static_cast<std::uint32_t>(globals_.size() + 1);
    globals_.push_back({number, std::string(name), type, GlobalArray, com::Variant(), elementCount});
    return number;
}

std::string CodeImage::StoredText(std::string_view text) const {
    return common::Utf8ToFileText(text, common::CodeFileTextConversion(RuntimeSystemCode()));
}

// The section's length is known only once its body is written: the head is written again over the first one.
void CodeImage::WriteGlobals(CodeFile& file) const {
    const std::int64_t headPosition = file.Seek(0, common::FileBase::SeekCurrent);
    file.WriteSectionHead({3, 0});
    file.WriteDword(static_cast<std::uint32_t>(globals_.size()));
    for (const Global& global : globals_) {
        file.WriteDword(global.number);
        file.WriteString(global.name);
        file.WriteDword(global.type);
        file.WriteDword(global.kindFlags);
        if ((global.kindFlags & GlobalScalar) != 0) {
            continue;
        }
        if ((global.kindFlags & GlobalScalarWithValue) != 0) {
            file.WriteDword(global.initialValue.Type());
            WriteVariantData(file, global.initialValue.Get(), UnsignedByteData::Written);
        } else if ((global.kindFlags & GlobalArray) != 0) {
            file.WriteDword(global.elementCount);
        }
    }
    const std::uint32_t length = file.GetTransferred();
    file.Seek(headPosition, common::FileBase::SeekSet);
    file.WriteSectionHead({3, length});
    // The rewritten head left the position at the start of the body, so it has to go back to the
    // end.
    file.Seek(0, common::FileBase::SeekEnd);
}

// A code missing from the version table gives no format, even if it lies between 12 and 18. Within
// that span the code alone decides; other codes are judged by their version number.
std::optional<std::uint32_t> CodeImage::CodedFormatVersion() const {
    const auto code = static_cast<std::int32_t>(targetVersionCode_);
    const std::optional<float> version = common::TargetVersionTable::Instance().FindVersion(code);
    if (!version) {
        return std::nullopt;
    }
    if (code >= 12 && code <= 15) {
        return 4;
    }
    if (code >= 16 && code <= 18) {
        return 6;
    }
    // The f suffix matters: 7.11 has no exact binary form, so a float would never equal the double
    // 7.11.
    if (*version == 7.11f) {
        return 4;
    }
    if (*version == 8.0f) {
        return 6;
    }
    return std::nullopt;
}

void CodeImage::Save(const std::string& fileName, std::uint32_t localDataSize) const {
    ReplaceOutputFile(fileName, [&](const std::string& temporary) {
        {
            // The inner block ends the life of this file object before OutfileCoder is given the
            // same file name.
            CodeFile file(temporary, common::FileBase::WriteCreateFlags, common::FileBase::ReadWriteMode,
                          common::CodeFileTextConversion(RuntimeSystemCode()));
            common::FileHeadBytes head{};
            // The explicit type keeps each mark at two bytes; the literals are int and would
            // otherwise be stored as four.
            win::StoreLittleEndian<std::uint16_t>(head.data(), 0xFFFE);
            win::StoreLittleEndian<std::uint16_t>(head.data() + 2, 0xFFFF);
            // Coded targets get the plain version here too, because the instruction section is
            // still plain at this point.
            win::StoreLittleEndian(head.data() + 4, PlainFormatVersion);
            win::StoreLittleEndian(head.data() + 8, localDataSize);
            win::StoreLittleEndian(head.data() + 12, RuntimeSystemCode());
            file.WriteHead(head);
            if (!code_.empty()) {
                file.WriteSectionHead({0, static_cast<std::uint32_t>(code_.size())});
                file.WriteBytes(code_.data(), code_.size());
            }
            if (!dataWords_.empty()) {
                file.WriteSectionHead({1, static_cast<std::uint32_t>(2 * dataWords_.size())});
                for (const std::uint16_t word : dataWords_) {
                    file.WriteWord(word);
                }
            }
            if (!ranges_.empty()) {
                // Three 32-bit fields for each range plus the leading count: two ranges give 28
                // bytes.
                file.WriteSectionHead({2, static_cast<std::uint32_t>(12 * ranges_.size() + 4)});
                file.WriteDword(static_cast<std::uint32_t>(ranges_.size()));
                for (const IndexRange& range : ranges_) {
                    file.WriteDword(range.number);
                    file.WriteDword(range.firstDataWord);
                    file.WriteDword(range.wordCount);
                }
            }
            if (!globals_.empty()) {
                WriteGlobals(file);
            }
            file.Flush();
        }
        // The key parts come from the middle bytes of the target word: 0x050203 gives 2 and 5,
        // while the low byte 3 is the run-time-system code.
        if (const std::optional<std::uint32_t> formatVersion = CodedFormatVersion()) {
            // A coder failure leaves a readable plain file behind; the loaders go by the head's format version.
            common::OutfileCoder(temporary).CodeSection((targetWord_ >> 8) & 0xFF, (targetWord_ >> 16) & 0xFF,
                                                        *formatVersion);
        }
    });
}

} // namespace codegen
