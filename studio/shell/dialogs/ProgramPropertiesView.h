#pragma once
// What the program-properties dialog shows for a language and unit kind: the items of its type box, the item
// selected, the window caption and the label of the name, apart from any window.

#include "studio/shell/DocumentKind.h"

#include <optional>
#include <string>
#include <vector>

namespace studio {

struct ProgramPropertiesView {
    std::vector<std::string> typeItems;
    std::optional<int> selectedItem;
    std::optional<std::string> caption; // nothing keeps the dialog's own
    std::string nameLabel;
    bool typeBoxEnabled = true;
};

ProgramPropertiesView DescribeProgramProperties(int language, int unitKind, bool fileMode);
// The unit kind of an item of the FBD type box (2, 4, 8, 9); nothing for another index.
std::optional<int> FbdUnitKindOfItem(int item);

} // namespace studio
