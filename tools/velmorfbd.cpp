// Writes diagram scheme files from their readable descriptions (UTF-8 text, one row per line; see
// testing/FbdSchemeDescription.h), for the example project and for tests.
//
//     velmorfbd <description> <scheme.dfb>

#include "testing/FbdSchemeDescription.h"
#include "testing/FbdSchemeWriter.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: velmorfbd <description> <scheme.dfb>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        std::cerr << "velmorfbd: cannot read " << argv[1] << "\n";
        return 1;
    }
    try {
        testing_peers::FbdSchemeDescription::Write(text.str(), argv[2]);
    } catch (const testing_peers::FbdSchemeWriter::Error& error) {
        std::cerr << "velmorfbd: " << argv[1] << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
