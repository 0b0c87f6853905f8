#pragma once
// A refused input of a dialog: the message to show and the control that gets the focus.

#include <string>

namespace shelfdesk {

struct DialogError {
    std::string message;
    int controlId;
};

} // namespace shelfdesk
