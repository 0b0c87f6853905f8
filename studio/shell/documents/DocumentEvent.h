#pragma once

namespace studio {

// What happens to an open document, as its keeper and the keeper's listeners learn it.
enum class DocumentEvent {
    Opened,
    Closed,
    ModifiedChanged,
    Saved,
    // The engineer pressed the close box of its window: its keeper asks to save and closes it.
    CloseRequested,
};

} // namespace studio
