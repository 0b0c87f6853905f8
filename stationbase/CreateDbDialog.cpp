/*
 * Builds the form for a new database, turns its fields into a request and lets it close with OK
 * only when that request passes the checks. The constructor creates the count fields in a loop and
 * files them under their control numbers. Request reads them back by the same numbers, and accept
 * uses the number in a fault to find the field that gets the focus.
 */
#include "stationbase/CreateDbDialog.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "stationbase/CControllerDataBase.h"
#include "stationbase/CreateDbCheck.h"
#include "stationbase/StationBasePresenter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace stationbase {

// The browse callback is only stored here and runs when the \"...\" button is clicked, so whatever
// it captures must outlive the dialog.
CreateDbDialog::CreateDbDialog(QWidget* parent, std::function<std::string()> browse)
    : QDialog(parent), browse_(std::move(browse)) {
    setWindowTitle("Создать БД");
    auto* layout = new QVBoxLayout(this);
    auto* place = new QFormLayout;
    name_ = new QLineEdit(this);
    name_->setMaxLength(259);
    path_ = new QLineEdit(this);
    path_->setMaxLength(259);
    auto* choose = new QPushButton("...", this);
    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(path_, 1);
    pathRow->addWidget(choose);
    place->addRow("Имя базы данных контроллера:", name_);
    place->addRow("Путь:", pathRow);
    layout->addLayout(place);

    // Each row pairs a control number with its group title, and the row order is the order on the
    // screen. Request looks up all five numbers with at(), which throws for a missing one, so a
    // row cannot be dropped here alone.
    const struct {
        int control;
        const char* group;
    } groups[] = {{AnalogInputCountEdit, "Переменные ВА"},
                  {AnalogOutputCountEdit, "Переменные АВ"},
                  {DiscreteOutputCountEdit, "Переменные ДВ"},
                  {DiscreteInputCountEdit, "Переменные ВД"},
                  {ManualInputCountEdit, "Переменные РВ"}};
    // Three groups to a row, each with its label above its field, so that the dialog fits a screen of 800 by 600.
    constexpr int GroupsPerRow = 3;
    auto* countGrid = new QGridLayout;
    int position = 0;
    for (const auto& group : groups) {
        auto* box = new QGroupBox(group.group, this);
        auto* boxLayout = new QVBoxLayout(box);
        auto* count = new QSpinBox(box);
        // This is the range that IsCountInRange accepts, and a spin box holds its value within it.
        // A fault raised from this dialog therefore concerns the path or the name.
        count->setRange(1, static_cast<int>(CControllerDataBase::MaximumRecords));
        count->setValue(1);
        boxLayout->addWidget(new QLabel("Количество переменных", box));
        boxLayout->addWidget(count);
        counts_[group.control] = count;
        // The fifth group has position 4, so it lands in row 4 / 3 = 1 and column 4 % 3 = 1.
        countGrid->addWidget(box, position / GroupsPerRow, position % GroupsPerRow);
        ++position;
    }
    layout->addLayout(countGrid);

    auto* extra = new QGroupBox("Дополнительно:", this);
    auto* extraLayout = new QVBoxLayout(extra);
    longPositions_ = new QCheckBox("Поддержка 24-х символьной позиции", extra);
    eventProtocolV2_ = new QCheckBox("Поддержка протокола событий версии 2.0 (для SCADA Tamoplex 3.0 и выше)", extra);
    longPositions_->setChecked(true);
    eventProtocolV2_->setChecked(true);
    extraLayout->addWidget(longPositions_);
    extraLayout->addWidget(eventProtocolV2_);
    layout->addWidget(extra);

    layout->addWidget(ui::MakeOkCancelButtons(*this));
    connect(choose, &QPushButton::clicked, this, [this] {
        // An empty answer means the choice was cancelled, and the path already typed stays. A
        // chosen folder is cut to the same 259 characters that the field allows.
        if (const std::string folder = browse_(); !folder.empty()) {
            path_->setText(QString::fromStdString(folder).left(259));
        }
    });
}

// The texts are taken as typed, without trimming, so a name of blanks alone does not count as
// empty.
CreateDbRequest CreateDbDialog::Request() const {
    CreateDbRequest request;
    request.name = name_->text().toStdString();
    request.path = path_->text().toStdString();
    request.analogInputs = counts_.at(AnalogInputCountEdit)->value();
    request.analogOutputs = counts_.at(AnalogOutputCountEdit)->value();
    request.discreteOutputs = counts_.at(DiscreteOutputCountEdit)->value();
    request.discreteInputs = counts_.at(DiscreteInputCountEdit)->value();
    request.manualInputs = counts_.at(ManualInputCountEdit)->value();
    request.longPositions = longPositions_->isChecked();
    request.eventProtocolV2 = eventProtocolV2_->isChecked();
    return request;
}

// Returning without calling QDialog::accept keeps the dialog open with its entries intact.
void CreateDbDialog::accept() {
    const auto fault = CheckCreateDbRequest(Request());
    if (!fault) {
        QDialog::accept();
        return;
    }
    ui::GetMessageService().Show(fault->message, StationBasePresenter::Caption, ui::MessageIcon::Exclamation);
    // The CreateDbControl prefix is needed because plain NameEdit and PathEdit name this class's
    // own methods here. The casts give the branches the common type QWidget*.
    QWidget* field = fault->control == CreateDbControl::NameEdit   ? static_cast<QWidget*>(name_)
                     : fault->control == CreateDbControl::PathEdit ? static_cast<QWidget*>(path_)
                                                                   : counts_.at(fault->control);
    field->setFocus();
}

} // namespace stationbase
