#pragma once
// The code of one program for run-time-system codes 1 and 2 as the old run-time systems load it: 16-bit words of
// code, the value tables of sequence statements, the string constants, and the library calls listed for linking.
// Every address is one word, counted from the start of the ".out" file.

#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace codegen {

class OldCodeImage {
public:
    // A patch aimed at a word the code does not have.
    class BadPosition : public std::logic_error {
    public:
        explicit BadPosition(std::size_t position);
    };
    // Code, data and strings together need more words than one-word addresses reach.
    class TooLarge : public std::runtime_error {
    public:
        explicit TooLarge(std::size_t words);
    };

    static constexpr uint16_t EndOfCode = 0xFFFE;
    static constexpr std::size_t MaximumWords = 65536;

    // Empties everything for the next program.
    void Clear();

    std::size_t CodeLength() const { return code_.size(); }
    const std::vector<uint16_t>& Code() const { return code_; }
    const std::vector<uint16_t>& Data() const { return data_; }
    const std::vector<uint16_t>& LibraryNumbers() const { return libraryNumbers_; }
    const std::vector<uint16_t>& LinkSlots() const { return linkSlots_; }

    void EmitWord(uint16_t word);
    // A memory operand of four words: area, index, extra, attribute.
    void EmitOperand(uint16_t area, uint16_t index, uint16_t extra = 0, uint16_t attribute = 0);
    // The operand of a system variable whose number is the current element of the value table that ends at
    // dataOffset; the offset becomes a file address at placement.
    void EmitRelocatedDataOperand(uint16_t area, uint16_t dataOffset);
    // The immediate 234 whose value becomes the address of the text at placement; texts are stored once.
    void EmitStringReference(const std::string& bytes);
    // A placeholder word; the position is returned for a later Patch.
    std::size_t EmitPlaceholder();

    void Patch(std::size_t position, uint16_t word);
    uint16_t WordAt(std::size_t position) const;

    // The position of the first run of words in the data tables equal to values, appending them when no such run
    // exists; returns the offset just past the run.
    uint16_t PlaceValueTable(const std::vector<uint16_t>& values);

    // A library call's link slot at the current end of code, and the function's number.
    void AddLibraryCall(uint16_t number);

    // Closes the code with its end word, turns data offsets and strings into addresses. Call sites are patched by
    // the caller before. Throws TooLarge when the program does not fit.
    void Place();

    // Throw OutputFileError when the file cannot be written whole.
    void WriteOut(const std::string& path) const;
    void WriteLab(const std::string& path) const;

private:
    std::vector<uint16_t> code_;
    std::vector<uint16_t> data_;
    // Ordered by the bytes as stored, unsigned, a prefix before the longer text.
    std::map<std::string, std::vector<std::size_t>> strings_;
    std::vector<std::size_t> relocations_;
    std::vector<uint16_t> libraryNumbers_;
    std::vector<uint16_t> linkSlots_;
};

} // namespace codegen
