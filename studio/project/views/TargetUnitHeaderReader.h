#pragma once
// The unit headers of the project's text files, their declarations typed by the type names of the project's
// target: the shared keyword store is brought up to that target before every reading.

#include "studio/project/UnitHeaderReader.h"

namespace studio {

class TargetUnitHeaderReader final : public UnitHeaderReader {
public:
    UnitHeaders ParseFile(const std::string& path) const override;
    UnitHeaders ParseText(const std::string& text) const override;
};

} // namespace studio
