#pragma once
// How a dialog refuses its input: the message with the dialog's caption, and the focus on the control named by
// its id (the controls carry their ids as object names).

#include "platform/ui/MessageService.h"
#include "shelfdesk/core/DialogError.h"

#include <QDialog>
#include <optional>

namespace shelfdesk {

// True when there was nothing to refuse.
bool AcceptOrRefuse(QDialog& dialog, const std::optional<DialogError>& error,
                    ui::MessageIcon icon = ui::MessageIcon::Exclamation);
// Names a control by its id.
template <class Widget> Widget* WithId(Widget* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

} // namespace shelfdesk
