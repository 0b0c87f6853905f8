#pragma once
// The registry of the database names a picker, an element dialog or a check may offer: the variables and
// attributes of the server's and the controller's databases. (The declarations of the open scheme are the diagram
// document's shared declaration lists, and the project's are the project manager's: each has one home.) The
// loaders fill the lists in place, each refill replacing a list whole in the loader's order; nobody sorts them
// here (the pickers sort index lists of their own). User-interface thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace debugging {

struct DbVariable {
    std::int32_t number = 0;
    std::string name;
    std::string purpose;
    // With 24-character controller names: position, name and purpose run together.
    std::string position;

    bool operator==(const DbVariable&) const = default;
};

struct AttrEntry {
    // "Л", "Ц", "В", "С" or "---".
    std::string typeLetter;
    // Decimal text.
    std::string number;
    std::string name;

    bool operator==(const AttrEntry&) const = default;
};

// The five variable groups of both databases, in the order of the lists below.
inline constexpr std::size_t DbGroupCount = 5;
inline constexpr std::array<std::uint32_t, DbGroupCount> ServerGroupCodes = {0x20001, 0x20002, 0x20003, 0x20004,
                                                                             0x20009};
inline constexpr std::array<std::uint32_t, DbGroupCount> ControllerKindCodes = {0x200, 0x500, 0x300, 0x400, 0x600};
// The position of a server group code (0x20001 ...) or of its short form (1, 2, 3, 4, 9); none for others.
std::optional<std::size_t> GroupPosition(std::uint32_t groupCode);

class CVariableList {
public:
    virtual ~CVariableList() = default;

    std::array<std::vector<AttrEntry>, DbGroupCount> serverAttributes;
    std::array<std::vector<AttrEntry>, DbGroupCount> controllerAttributes;
    std::array<std::vector<DbVariable>, DbGroupCount> serverVariables;
    std::array<std::vector<DbVariable>, DbGroupCount> controllerVariables;
};

// The registry of the process.
CVariableList& VariableRegistry();

} // namespace debugging
