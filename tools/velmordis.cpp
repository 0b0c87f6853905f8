// Prints the sections and instructions of code files of run-time-system codes 3 and 4, decoding a coded
// instruction section.
//
//     velmordis <file.out>...

#include "compiler/codegen/CodeFileDisassembler.h"

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: velmordis <file.out>...\n";
        return 2;
    }
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        try {
            std::cout << argv[i] << ":\n" << codegen::CodeFileDisassembler::DisassembleFile(argv[i]);
        } catch (const std::exception& error) {
            std::cerr << argv[i] << ": " << error.what() << "\n";
            status = 1;
        }
    }
    return status;
}
