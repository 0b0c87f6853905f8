#pragma once
// The pickers the message dialog opens in the IDE: the event picker over the dictionaries of the project's target,
// and the variable picker with only its database page.

#include "studio/element_dialogs/CDlgVariableDB2.h"
#include "studio/element_dialogs/CMessageProperties.h"

namespace studio {

class DialogMessagePickers : public MessagePickers {
public:
    // The settings give the database page and the controller's folder, whose ".dic" files are its dictionaries.
    DialogMessagePickers(const VariableSources& sources, DbPageSettings settings, QWidget* parent = nullptr)
        : sources_(sources), settings_(std::move(settings)), parent_(parent) {}

    std::optional<MessageEvent> PickEvent(bool controller, int dictNumber, int eventNumber) override;
    std::optional<MessageEvent> CheckEvent(bool controller, int dictNumber, int eventNumber) override;
    std::vector<ElementPropertiesData> PickVariable() override;

private:
    const VariableSources& sources_;
    DbPageSettings settings_;
    QWidget* parent_;
};

} // namespace studio
