/*
 * Runs a filter checkbox and one text field per column, and reports through two callbacks. An edit
 * or a focus change makes that field's column the current one, then either rebuilds the list, when
 * filtering is on, or runs a quick search. The owner's rebuild reads the current column and its
 * mask back from here, so both are set before it is called.
 */
#include "studio/element_dialogs/VariablePageFilter.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace studio {

VariablePageFilter::VariablePageFilter(int fieldCount, bool keepMasksUnfiltered, Actions actions, QWidget* parent)
    : QWidget(parent), keepMasksUnfiltered_(keepMasksUnfiltered), actions_(std::move(actions)),
      masks_(static_cast<std::size_t>(fieldCount)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    check_ = new QCheckBox("Фильтрация", this);
    layout->addWidget(check_);
    for (int column = 1; column <= fieldCount; ++column) {
        auto* field = new QLineEdit(this);
        field->installEventFilter(this);
        // textEdited comes from typing only, not from setText.
        connect(field, &QLineEdit::textEdited, this, [this, column] { FieldChanged(column); });
        layout->addWidget(field);
        fields_.push_back(field);
    }
    connect(check_, &QCheckBox::toggled, this, [this](bool on) { Toggled(on); });
}

bool VariablePageFilter::IsFiltering() const {
    return check_->isChecked();
}

bool VariablePageFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            if (fields_[i] == watched) {
                FieldChanged(static_cast<int>(i) + 1);
            }
        }
    }
    // Passing the event on lets the field still handle its focus normally.
    return QWidget::eventFilter(watched, event);
}

void VariablePageFilter::FieldChanged(int column) {
    filterColumn_ = column;
    const std::string text = GetField(column)->text().toStdString();
    // With keepMasksUnfiltered_, text typed for a quick search also becomes the mask that Toggled
    // puts back when filtering is switched on.
    if (IsFiltering() || keepMasksUnfiltered_) {
        masks_[static_cast<std::size_t>(column - 1)] = text;
    }
    if (IsFiltering()) {
        actions_.rebuild();
    } else {
        actions_.quickSearch(column, text);
    }
}

void VariablePageFilter::Toggled(bool on) {
    if (on) {
        for (int column = 1; column <= static_cast<int>(fields_.size()); ++column) {
            {
                const QSignalBlocker blocker(GetField(column));
                GetField(column)->setText(QString::fromStdString(keepMasksUnfiltered_ ? Mask(column) : std::string()));
            }
            // Each pass makes its column current and rebuilds, so with three fields the list ends
            // up filtered by column 3.
            FieldChanged(column);
        }
        return;
    }
    // Column 0 has to be set before the rebuild for the list to show all rows again. The masks
    // themselves are not cleared.
    filterColumn_ = 0;
    for (QLineEdit* field : fields_) {
        const QSignalBlocker blocker(field);
        field->clear();
    }
    actions_.rebuild();
}

} // namespace studio
