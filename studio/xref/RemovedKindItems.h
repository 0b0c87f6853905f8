#pragma once
// The kinds that cannot be duplicated ("Глоб.константы", "Лок.константы", "Функции"), taken out of the object-type
// tree while the duplicate mode is on and put back, in their old places with their children and checks, when it
// ends.

#include "studio/xref/CheckTree.h"

#include <optional>
#include <string>
#include <vector>

namespace studio {

struct RemovedKindItem {
    std::string parentText;
    std::string previousText;
    bool hadPrevious = false;
    bool checked = false;
    std::optional<KindRecord> kind;
    std::string text;
};

class RemovedKindItems {
public:
    void Remove(CheckTree& kinds);
    void Restore(CheckTree& kinds);

    const std::vector<RemovedKindItem>& Items() const { return removed_; }

private:
    std::vector<RemovedKindItem> removed_;
};

} // namespace studio
