/*
 * Collects one program as separate code, value tables and strings, then joins them into a single
 * image with one-word addresses. While code is emitted, words that depend on the final layout are
 * remembered by position in relocations_ and strings_, and Place fills them in once the code
 * length is fixed. Emitting and patching therefore come first, then Place exactly once, then the
 * writing. WriteOut has to keep the order and padding that Place counted with.
 */
#include "compiler/codegen/OldCodeImage.h"

#include "compiler/codegen/OutputFile.h"

#include <algorithm>

namespace codegen {

namespace {

constexpr uint16_t ImmediateInteger = 234;
constexpr uint16_t IndexFromValueTable = 0xFFFF;

// Writes the low byte first, whatever the byte order of the host.
void AppendWords(std::string& bytes, const std::vector<uint16_t>& words) {
    for (const uint16_t word : words) {
        bytes += static_cast<char>(word & 0xFF);
        bytes += static_cast<char>(word >> 8);
    }
}

// Room for the text, its closing zero and padding to a whole word: two bytes and three bytes both
// need 2 words, an empty text 1. WriteOut has to pad to the same length.
std::size_t StringWords(const std::string& bytes) {
    return bytes.size() / 2 + 1;
}

} // namespace

OldCodeImage::BadPosition::BadPosition(std::size_t position)
    : std::logic_error("code position " + std::to_string(position) + " is beyond the code") {}

OldCodeImage::TooLarge::TooLarge(std::size_t words)
    : std::runtime_error("the program needs " + std::to_string(words) + " words") {}

void OldCodeImage::Clear() {
    code_.clear();
    data_.clear();
    strings_.clear();
    relocations_.clear();
    libraryNumbers_.clear();
    linkSlots_.clear();
}

void OldCodeImage::EmitWord(uint16_t word) {
    code_.push_back(word);
}

void OldCodeImage::EmitOperand(uint16_t area, uint16_t index, uint16_t extra, uint16_t attribute) {
    code_.insert(code_.end(), {area, index, extra, attribute});
}

void OldCodeImage::EmitRelocatedDataOperand(uint16_t area, uint16_t dataOffset) {
    EmitWord(area);
    EmitWord(IndexFromValueTable);
    // The position is taken before the offset is pushed, so it is the index of the offset word
    // itself.
    relocations_.push_back(code_.size());
    EmitWord(dataOffset);
    EmitWord(0);
}

void OldCodeImage::EmitStringReference(const std::string& bytes) {
    EmitWord(ImmediateInteger);
    strings_[bytes].push_back(EmitPlaceholder());
}

std::size_t OldCodeImage::EmitPlaceholder() {
    code_.push_back(0);
    return code_.size() - 1;
}

void OldCodeImage::Patch(std::size_t position, uint16_t word) {
    if (position >= code_.size()) {
        throw BadPosition(position);
    }
    code_[position] = word;
}

uint16_t OldCodeImage::WordAt(std::size_t position) const {
    if (position >= code_.size()) {
        throw BadPosition(position);
    }
    return code_[position];
}

// A match may lie inside an earlier table or across two neighbours, so placed words must not
// change afterwards. With 5, 6, 7, 8 stored, the values 6, 7 are found at 1 and 3 is returned. An
// empty list adds nothing and returns the current end.
uint16_t OldCodeImage::PlaceValueTable(const std::vector<uint16_t>& values) {
    auto run = std::search(data_.begin(), data_.end(), values.begin(), values.end());
    if (run == data_.end() || values.empty()) {
        run = data_.insert(data_.end(), values.begin(), values.end());
    }
    return static_cast<uint16_t>((run - data_.begin()) + static_cast<std::ptrdiff_t>(values.size()));
}

void OldCodeImage::AddLibraryCall(uint16_t number) {
    libraryNumbers_.push_back(number);
    linkSlots_.push_back(static_cast<uint16_t>(code_.size()));
}

// A second run would append another end word and add the code length to the offsets again.
void OldCodeImage::Place() {
    code_.push_back(EndOfCode);
    std::size_t words = code_.size() + data_.size();
    for (const auto& [bytes, positions] : strings_) {
        words += StringWords(bytes);
    }
    // Every address is one word: beyond it, jumps, data and strings would silently point elsewhere.
    if (words > MaximumWords) {
        throw TooLarge(words);
    }
    const auto codeLength = static_cast<uint16_t>(code_.size());
    // The tables directly follow the code, end word included: with 100 words of code, offset 3
    // becomes address 103.
    for (const std::size_t position : relocations_) {
        code_[position] = static_cast<uint16_t>(code_[position] + codeLength);
    }
    std::size_t address = code_.size() + data_.size();
    for (const auto& [bytes, positions] : strings_) {
        for (const std::size_t position : positions) {
            code_[position] = static_cast<uint16_t>(address);
        }
        address += StringWords(bytes);
    }
}

void OldCodeImage::WriteOut(const std::string& path) const {
    std::string bytes;
    AppendWords(bytes, code_);
    AppendWords(bytes, data_);
    for (const auto& [text, positions] : strings_) {
        bytes += text;
        bytes += '\0';
        // Everything before a text fills whole words, so the parity of the total shows whether
        // this text needs a second zero.
        if (bytes.size() % 2 != 0) {
            bytes += '\0';
        }
    }
    WriteOutputFile(path, bytes);
}

// All numbers come first, then all link slots in the same order; the two lists are equally long,
// so the halves of the file match entry by entry.
void OldCodeImage::WriteLab(const std::string& path) const {
    std::string bytes;
    AppendWords(bytes, libraryNumbers_);
    AppendWords(bytes, linkSlots_);
    WriteOutputFile(path, bytes);
}

} // namespace codegen
