#pragma once
// The position texts of a scheme's database variables, shown beside them while the view's position option is
// on: while debugging on a controller remotely, what the debugger reports of each database variable; otherwise
// the entry of the database list of the variable's type. A variable nobody knows shows "?".

#include <map>
#include <string>

namespace studio {

class CFBDElement;
class FbdScheme;
class FbdViewHost;

using FbdPositionTexts = std::map<const CFBDElement*, std::string>;

FbdPositionTexts CollectVariablePositions(const FbdScheme& scheme, FbdViewHost& host);

inline constexpr const char* UnknownPositionText = "?";

} // namespace studio
