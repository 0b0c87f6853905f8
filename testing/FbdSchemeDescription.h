#pragma once
// A scheme file from a readable description: one row per line, the table named by its definition name (or
// "scheme" for the properties row), then the fields by name, "FBDText=\"Насос\"" for a text and a plain number
// otherwise. A row without RecordID gets the next free id. Blank lines and lines starting with '#' are skipped.
// After a line "styled" every element and line row starts from its kind's look in the scheme properties (pens,
// brushes and fonts, not the size), so that the IDE draws it as its kind is drawn by default; the row's own fields
// win.
//
//   scheme FBDSchemeType=1
//   styled
//   FbdElementVariable RecordID=1 FBDRunOrder=2 FBDVariableName="Уровень" FBDValueType=1
//   FbdConnection FBDSourceTable=303 FBDSourceNumber=1 FBDOutputNumber=1 FBDDestinTable=302 ...

#include <cstdint>
#include <string>
#include <string_view>

namespace testing_peers {

class FbdSchemeDescription {
public:
    // Writes the scheme described by the UTF-8 text to the path as a file of the format version, an older one in
    // that version's tables and layouts; throws FbdSchemeWriter::Error naming the line of a fault, such as a field
    // the version's layout has not.
    static void Write(std::string_view description, const std::string& path, int32_t version = 9);
};

} // namespace testing_peers
