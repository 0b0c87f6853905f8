#pragma once
// The names a dictionary grid refuses, answered from the keyword store: its reserved words, and the two-letter
// prefixes of system variables, which the store keeps among them.

#include "platform/ui/grid/ReservedNames.h"

namespace studio {

class CKeyWordsStore;

class KeyWordReservedNames : public ui::ReservedNames {
public:
    // The store must outlive this.
    explicit KeyWordReservedNames(const CKeyWordsStore& words) : words_(words) {}

    bool IsKeyWord(std::string_view name) const override;
    bool IsSystemPrefix(std::string_view prefix) const override;

private:
    const CKeyWordsStore& words_;
};

} // namespace studio
