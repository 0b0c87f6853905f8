#include "compiler/codegen/OutputFile.h"

#include "compiler/codegen/OutputFileStream.h"

namespace codegen {

bool WriteOutputFile(const std::string& path, std::string_view bytes) {
    return WriteOutputFile(path, std::vector<std::string_view>{bytes});
}

bool WriteOutputFile(const std::string& path, const std::vector<std::string_view>& pieces) {
    OutputFileStream file(path);
    for (const std::string_view piece : pieces) {
        file.Write(piece);
    }
    return file.Close();
}

} // namespace codegen
