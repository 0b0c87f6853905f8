/*
 * Cuts a file name into views of the caller's characters, which must outlive the results.
 */
#include "compiler/frontend/SourceFileName.h"

#include "platform/win/AnsiCompare.h"

namespace frontend {

std::string_view BareName(std::string_view fileName) {
    const std::size_t slash = fileName.rfind('/');
    return slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
}

bool HasExtension(std::string_view fileName, std::string_view extension) {
    const std::string_view bare = BareName(fileName);
    const std::size_t dot = bare.rfind('.');
    // The dot belongs to the extension compared; a dot in a folder name is cut off beforehand.
    return dot != std::string_view::npos && win::lstrcmpiA(bare.substr(dot), extension) == 0;
}

std::string_view Stem(std::string_view fileName) {
    const std::string_view bare = BareName(fileName);
    // Without a dot, rfind gives npos and the whole name stays.
    return bare.substr(0, bare.rfind('.'));
}

} // namespace frontend
