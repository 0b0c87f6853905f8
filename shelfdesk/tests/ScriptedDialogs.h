#pragma once
// Dialogs that answer as a test says: each runs a function over the model, and "Отмена" where none is given.

#include "shelfdesk/core/CommandDialogs.h"

namespace shelfdesk::testing {

class ScriptedDialogs : public CommandDialogs {
public:
    std::function<bool(LibraryDlgModel&)> library;
    std::function<bool(FunctionDlgModel&)> function;
    std::function<bool(ArgumentDlgModel&)> argument;
    std::function<bool(ResultDlgModel&)> result;
    std::optional<std::string> password;
    std::vector<std::string> toOpen;
    std::optional<std::string> toSave;
    int functionShown = 0;

    bool EditLibrary(LibraryDlgModel& model) override { return library && library(model); }
    // Shown again while `accept` refuses, as the dialog is; the script sees the model each time.
    bool EditFunction(FunctionDlgModel& model, const std::function<bool(const FunctionDlgModel&)>& accept) override {
        while (function && function(model)) {
            ++functionShown;
            if (accept(model)) {
                return true;
            }
        }
        return false;
    }
    bool EditArgument(ArgumentDlgModel& model) override { return argument && argument(model); }
    bool EditResult(ResultDlgModel& model) override { return result && result(model); }
    std::optional<std::string> AskPassword(const std::string&) override { return password; }
    std::vector<std::string> ChooseLibrariesToOpen() override { return toOpen; }
    std::optional<std::string> ChooseLibraryToSave(const std::string&) override { return toSave; }
};

} // namespace shelfdesk::testing
