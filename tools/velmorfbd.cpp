// Writes diagram scheme files from their readable descriptions (UTF-8 text, one row per line; see
// testing/FbdSchemeDescription.h), for the example project and for tests.
//
//     velmorfbd <description> <scheme.dfb>

#include "platform/win/RegularFile.h"
#include "testing/FbdSchemeDescription.h"
#include "testing/FbdSchemeWriter.h"

#include <iostream>
#include <optional>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velmorfbd <description> <scheme.dfb>\n";
        return 2;
    }
    const std::optional<std::string> text = win::ReadRegularFile(argv[1]);
    if (!text) {
        std::cerr << "velmorfbd: cannot read " << argv[1] << "\n";
        return 1;
    }
    try {
        testing_peers::FbdSchemeDescription::Write(*text, argv[2]);
    } catch (const testing_peers::FbdSchemeWriter::Error& error) {
        std::cerr << "velmorfbd: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
