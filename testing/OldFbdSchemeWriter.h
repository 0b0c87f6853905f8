#pragma once
// Writes scheme files of the older format versions 3 to 5 for tests, each row in the layout its version stored.

#include "testing/FbdSchemeWriter.h"

#include <cstdint>
#include <string>

namespace testing_peers {

class OldFbdSchemeWriter : public FbdSchemeWriter {
public:
    // A new scheme of the version and scheme type, with every table of the version but the one left out, and the
    // look of a new file as far as the version's properties record reaches.
    OldFbdSchemeWriter(const std::string& path, int32_t version, int32_t schemeType, int32_t without = 0);
};

} // namespace testing_peers
