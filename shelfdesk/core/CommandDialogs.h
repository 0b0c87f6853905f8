#pragma once
// The dialogs the commands open, behind an interface so that the commands run without a screen.

#include "shelfdesk/core/ArgumentDlgModel.h"
#include "shelfdesk/core/FunctionDlgModel.h"
#include "shelfdesk/core/LibraryDlgModel.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace shelfdesk {

class CommandDialogs {
public:
    virtual ~CommandDialogs() = default;
    // Each shows the dialog modally over the model and gives true for OK (the model then holds the input).
    virtual bool EditLibrary(LibraryDlgModel& model) = 0;
    // `accept` is asked after OK; when it refuses, the dialog is shown again with the user's input.
    virtual bool EditFunction(FunctionDlgModel& model, const std::function<bool(const FunctionDlgModel&)>& accept) = 0;
    virtual bool EditArgument(ArgumentDlgModel& model) = 0;
    virtual bool EditResult(ResultDlgModel& model) = 0;
    // The typed password; none for "Отмена".
    virtual std::optional<std::string> AskPassword(const std::string& libraryName) = 0;
    // The library files chosen to open; empty for "Отмена".
    virtual std::vector<std::string> ChooseLibrariesToOpen() = 0;
    virtual std::optional<std::string> ChooseLibraryToSave(const std::string& initialName) = 0;
};

} // namespace shelfdesk
