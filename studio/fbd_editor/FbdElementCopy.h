#pragma once
// A copy of an element of any kind, made by its kind's copy constructor: no id, no lines, no marks.

#include "fbdformat/FbdRecord.h"

#include <memory>

namespace studio {

class CFBDElement;

// The style fills what the copy does not take from the source.
std::unique_ptr<CFBDElement> CopyElement(CFBDElement& source, const fbdformat::FbdRecord& style);

} // namespace studio
