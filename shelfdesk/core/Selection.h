#pragma once
// What the user last selected in a tree or a list, reduced to a state that says which parts are meaningful.

#include <cstddef>
#include <vector>

namespace shelfdesk {

enum class SelectionState {
    NoSelection,
    GroupSelected,
    LibrarySelected,
    FunctionSelected,
    PlatformBindingSelected,
    ListLibrarySelected,
    ListFunctionSelected,
    ListArgumentSelected,
};

// Groups of libraries.
inline constexpr int AvailableGroup = 1;
inline constexpr int OtherGroup = 2;
// The item data of the binding item of a library in the binding tree.
inline constexpr int PlatformBindingItem = 2;

struct Selection {
    SelectionState state = SelectionState::NoSelection;
    int group = 0;
    // Numbers in the librarian document; 0 none.
    std::size_t library = 0;
    // 1-based positions, in selection order.
    std::vector<std::size_t> functions;
    std::vector<std::size_t> args;
    std::vector<std::size_t> rets;
    int bindKind = 0;
};

} // namespace shelfdesk
