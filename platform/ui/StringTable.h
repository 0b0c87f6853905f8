#pragma once
// The texts of the program by numeric id, as the resources of the window framework held them.

#include <cstdint>
#include <map>
#include <string>

namespace ui {

class StringTable {
public:
    void Add(std::uint32_t id, std::string text) { texts_.insert_or_assign(id, std::move(text)); }
    // Empty for an id without a text.
    const std::string& Load(std::uint32_t id) const;

private:
    std::map<std::uint32_t, std::string> texts_;
};

} // namespace ui
