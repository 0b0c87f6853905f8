#pragma once
// A small scheme with one element of every kind at fixed places: the painting tests look for what each element
// draws where the element lies, and the image test writes it out for the eye.

#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElement.h"

#include <memory>
#include <vector>

namespace studio::testing {

inline const fbdformat::FbdRecord& Style() {
    return CFBDDefaultData::GetInstance().GetSchemeProperties();
}

struct FixtureScheme {
    std::vector<std::unique_ptr<CFBDElement>> elements;
    std::vector<std::unique_ptr<CFBDConnection>> connections;

    // The first element of the kind.
    CFBDElement& Find(int32_t kind) const;
};

FixtureScheme MakeFixtureScheme();

// A stored line from output 1 to input 1 through the points given, with the ends inverted as asked.
std::unique_ptr<CFBDConnection> LoadedLine(const std::vector<FbdPoint>& route, bool outputInverted, bool inputInverted);

} // namespace studio::testing
