/*
 * Puts modal Qt dialogs behind the CommandDialogs interface: a command passes in a model or a name
 * and gets back acceptance, or an empty result when the user cancels.
 */
#pragma once
// The commands' dialogs on the screen, owned by the main window.

#include "shelfdesk/core/CommandDialogs.h"

class QWidget;

namespace shelfdesk {

class QtCommandDialogs : public CommandDialogs {
public:
    explicit QtCommandDialogs(QWidget* owner) : owner_(owner) {}

    bool EditLibrary(LibraryDlgModel& model) override;
    bool EditFunction(FunctionDlgModel& model, const std::function<bool(const FunctionDlgModel&)>& accept) override;
    bool EditArgument(ArgumentDlgModel& model) override;
    bool EditResult(ResultDlgModel& model) override;
    std::optional<std::string> AskPassword(const std::string& libraryName) override;
    std::vector<std::string> ChooseLibrariesToOpen() override;
    std::optional<std::string> ChooseLibraryToSave(const std::string& initialName) override;

private:
    // Parent given to the dialogs; not owned, so it must outlive this object.
    QWidget* owner_;
};

} // namespace shelfdesk
