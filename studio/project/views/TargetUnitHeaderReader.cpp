/*
 * Wraps a temporary TextUnitHeaderReader around the shared keyword store for each reading, so the
 * class itself holds no state.
 */
#include "studio/project/views/TargetUnitHeaderReader.h"

#include "studio/shell/ShellServices.h"

namespace studio {

UnitHeaders TargetUnitHeaderReader::ParseFile(const std::string& path) const {
    return TextUnitHeaderReader(GetKeyWordsStore()).ParseFile(path);
}

UnitHeaders TargetUnitHeaderReader::ParseText(const std::string& text) const {
    return TextUnitHeaderReader(GetKeyWordsStore()).ParseText(text);
}

} // namespace studio
