// libFuzzer entry over velmordis: the bytes as a code file, disassembled whole. A damaged file may be refused with
// an exception of the standard kinds; it must never be read past its end or make the reader allocate what the
// file cannot hold.

#include "compiler/codegen/CodeFileDisassembler.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// One file per process, removed at exit.
class FuzzFile {
public:
    const std::string& Write(const std::uint8_t* data, std::size_t size) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path_;
    }

private:
    testing_peers::TemporaryFolder folder_;
    std::string path_ = folder_.File("program.out");
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzFile file;
    try {
        codegen::CodeFileDisassembler::DisassembleFile(file.Write(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
