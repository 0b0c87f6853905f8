#pragma once
// A readable listing of a code file: the head fields, the instructions of section 0 one per line with their
// ordinals, the data words, the range table and the globals. Tests compare generated code against such
// listings, and velmordis prints them.
//
// Operands are written as "kind(payload, ...)", an index operand after its operand in brackets; texts in
// quotes, decoded from the file's code page.

#include "common/FileBaseEx.h"
#include "common/FileNameError.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace codegen {

class CodeFileDisassembler {
public:
    // The instruction stream ends inside an instruction, or holds a code the instruction set lacks.
    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The instructions of a code section, one line each ("0: JMP 1").
    static std::string DisassembleCode(const std::vector<std::uint8_t>& code, common::StringConversion texts);
    // The whole file, the instruction section decoded when it is coded.
    static std::string DisassembleFile(const std::string& fileName);
};

} // namespace codegen
