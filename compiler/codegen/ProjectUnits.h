#pragma once
// The units of a project by name, for the generators that handle for each program only the units it reaches:
// looking those up, instead of passing every unit of the project for every program, keeps a translation linear in
// the size of what it writes. Names compare ignoring case, as the call graph's do.

#include "compiler/frontend/Project.h"
#include "platform/win/NameHashTable.h"

#include <cstddef>
#include <string>
#include <vector>

namespace codegen {

class ProjectUnits {
public:
    // The project's lists, in the order a visit of the project takes them.
    enum class List { Programs, Procedures, Functions, Algoblocks };
    struct Unit {
        List list;
        std::size_t index;
        frontend::Node* node;
    };

    // A unit whose name is no identifier is left out: no name reaches it.
    explicit ProjectUnits(frontend::Project& project);

    // The units whose names are among names, in the order of the project's lists and of each list.
    std::vector<Unit> Named(const win::NameHashSet& names) const;

private:
    win::NameHashMap<std::vector<Unit>> units_;
};

} // namespace codegen
