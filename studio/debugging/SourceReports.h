#pragma once
// How the data sources let the engineer know that a database could not be read: a message box with an
// exclamation icon, or the dialog that says the server's database is not loaded. The windows supply both; a
// report that nobody supplied is not shown.

#include <functional>
#include <string>

namespace debugging {

struct SourceReports {
    std::function<void(const std::string& text)> message;
    // Shows the server dialog; true when the engineer asked not to be shown it again.
    std::function<bool()> serverDialog;
};

} // namespace debugging
