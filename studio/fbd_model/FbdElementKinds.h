#pragma once
// What the diagram model knows of the kind codes beyond their tables (which fbdformat holds): which codes are
// elements and containers, and the style block each element kind takes its look from. The contact data types
// are declared with the call template, which carries them from the catalogue.

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/FunctionCallTemplate.h"

#include <cstdint>
#include <string_view>

namespace studio {

// A line names the input it enters in 16 bits, so no contact is numbered beyond this.
constexpr int32_t MaxContactNumber = 32767;

bool IsElementKind(int32_t kind);
// The elements other elements can lie in: loop, IF and order blocks.
bool IsContainerKind(int32_t kind);
// The name of the kind's block in the scheme properties record ("Function" for FBDFunctionWidth and its
// neighbours); empty for a code that is no element kind.
std::string_view StyleBlockName(int32_t kind);

} // namespace studio
