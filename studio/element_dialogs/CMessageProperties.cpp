/*
 * Edits a message as either a dictionary event with a binding or a free text. exec loads the
 * dialog from one set of values shared by the whole process, the radio handlers switch modes, and
 * accept validates the fields and writes back to that set. The free text, the argument count and
 * the picked variables belong to the dialog object instead, so a caller passes the text in before
 * exec. Mode changes end in UpdateEnabled, which derives the enabled fields from the radios alone.
 */
#include "studio/element_dialogs/CMessageProperties.h"

#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/DialogButtons.h"
#include "studio/element_dialogs/MessageBinding.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>

namespace studio {

namespace {

constexpr int VariableNameLength = 7;
constexpr int PositionLength = 24;

// All four radios share one parent, where Qt's automatic exclusivity would make them a single
// group. They are two independent pairs, dictionary or text and variable or position, so one radio
// of each pair can be checked at the same time.
QRadioButton* PlainRadio(const char* text, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    // The dialog checks and unchecks its radios itself.
    radio->setAutoExclusive(false);
    return radio;
}

QLineEdit* DigitsBox(QWidget* parent) {
    auto* box = new QLineEdit(parent);
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), box));
    return box;
}

// An empty box gives no number, while a typed 0 is a number. Digits beyond the range of int make
// toInt return 0, so they count as a number too.
std::optional<int> NumberIn(const QLineEdit* box) {
    if (box->text().isEmpty()) {
        return std::nullopt;
    }
    return box->text().toInt();
}

} // namespace

// The one instance is created on the first call and lives until the program ends. Callers get a
// reference, so what accept writes is what the next dialog's exec reads.
MessageValues& CMessageProperties::ProgramValues() {
    static MessageValues values;
    return values;
}

CMessageProperties::CMessageProperties(MessagePickers& pickers, int runTimeKind, QWidget* parent)
    : QDialog(parent), pickers_(pickers), runTimeKind_(runTimeKind) {
    setWindowTitle("Свойства сообщения");
    auto* layout = new QGridLayout(this);
    dictionaryRadio_ = PlainRadio("Сообщение из словаря", this);
    layout->addWidget(dictionaryRadio_, 0, 0, 1, 3);
    layout->addWidget(new QLabel("Словарь:", this), 1, 0);
    dictNumber_ = DigitsBox(this);
    layout->addWidget(dictNumber_, 1, 1);
    dictName_ = new QLabel("Название словаря", this);
    layout->addWidget(dictName_, 1, 2);
    layout->addWidget(new QLabel("Событие:", this), 2, 0);
    eventNumber_ = DigitsBox(this);
    layout->addWidget(eventNumber_, 2, 1);
    eventText_ = new QLabel("Форматная строка", this);
    layout->addWidget(eventText_, 2, 2);
    pickEvent_ = new QPushButton("Выбрать...", this);
    layout->addWidget(pickEvent_, 1, 3);
    variableRadio_ = PlainRadio("Переменная:", this);
    layout->addWidget(variableRadio_, 3, 0);
    variable_ = new QLineEdit(this);
    variable_->setMaxLength(VariableNameLength);
    layout->addWidget(variable_, 3, 1);
    pickVariable_ = new QPushButton("Выбрать...", this);
    layout->addWidget(pickVariable_, 3, 3);
    positionRadio_ = PlainRadio("Позиция:", this);
    layout->addWidget(positionRadio_, 4, 0);
    position_ = new QLineEdit(this);
    position_->setMaxLength(PositionLength);
    layout->addWidget(position_, 4, 1, 1, 2);
    textRadio_ = PlainRadio("Текстовое сообщение", this);
    layout->addWidget(textRadio_, 5, 0, 1, 3);
    textBox_ = new QPlainTextEdit(this);
    layout->addWidget(textBox_, 6, 0, 1, 4);
    layout->addWidget(ui::MakeOkCancelButtons(*this), 7, 0, 1, 4);

    // Unlike toggled, clicked does not fire on setChecked, so the mode methods can set the radios
    // without being called again. With exclusivity off, a click on a checked radio unchecks it,
    // and the handler then checks it back.
    connect(dictionaryRadio_, &QRadioButton::clicked, this, [this] { SetDictionaryMode(); });
    connect(textRadio_, &QRadioButton::clicked, this, [this] { SetTextMode(); });
    connect(variableRadio_, &QRadioButton::clicked, this, [this] { SetSubMode(true); });
    connect(positionRadio_, &QRadioButton::clicked, this, [this] { SetSubMode(false); });
    connect(pickEvent_, &QPushButton::clicked, this, [this] { PickEvent(); });
    connect(pickVariable_, &QPushButton::clicked, this, [this] { PickVariable(); });
}

int CMessageProperties::exec() {
    const MessageValues& values = ProgramValues();
    if (values.kind == TextMessage) {
        SetTextMode();
        textBox_->setPlainText(QString::fromStdString(text_));
    } else if (values.kind == VariableMessage || values.kind == PositionMessage) {
        if (ServerTarget() || ControllerTarget()) {
            // Only the SCADA targets of kinds 4 and 3 take dictionary messages.
            if (runTimeKind_ == 2 || runTimeKind_ == 1) {
                SetTextMode();
                // UpdateEnabled leaves this radio alone, so it stays disabled through later mode
                // changes.
                dictionaryRadio_->setEnabled(false);
            } else {
                SetDictionaryMode();
            }
        }
        // SetDictionaryMode checks the position radio when the variable one is off, so the binding
        // is settled after it. For a kept VariableMessage in a new dialog, the position radio is
        // checked first and this call moves the check to the variable radio.
        SetSubMode(values.kind == VariableMessage);
        // A kept 0 means that nothing has been chosen yet: the box is not filled and the label
        // keeps its placeholder caption.
        if (values.dictNumber != 0) {
            dictNumber_->setText(QString::number(values.dictNumber));
            dictName_->setText(QString::fromStdString(values.dictName));
        }
        if (values.eventNumber != 0) {
            eventNumber_->setText(QString::number(values.eventNumber));
            eventText_->setText(QString::fromStdString(values.eventText));
        }
        (values.kind == VariableMessage ? variable_ : position_)->setText(QString::fromStdString(values.binding));
    }
    UpdateEnabled();
    return QDialog::exec();
}

void CMessageProperties::SetDictionaryMode() {
    dictionaryRadio_->setChecked(true);
    textRadio_->setChecked(false);
    if (!variableRadio_->isChecked()) {
        positionRadio_->setChecked(true);
    }
    UpdateEnabled();
}

// The variable and position radios are disabled but keep their state, so going back to dictionary
// mode restores the earlier binding choice.
void CMessageProperties::SetTextMode() {
    textRadio_->setChecked(true);
    dictionaryRadio_->setChecked(false);
    UpdateEnabled();
}

void CMessageProperties::SetSubMode(bool variable) {
    variableRadio_->setChecked(variable);
    positionRadio_->setChecked(!variable);
    UpdateEnabled();
}

void CMessageProperties::UpdateEnabled() {
    // The binding fields follow their radios only while the message is a dictionary's; a text message disables
    // every field of a dictionary message, whichever binding was last chosen.
    const bool dictionary = dictionaryRadio_->isChecked();
    for (QWidget* widget : std::initializer_list<QWidget*>{dictNumber_, eventNumber_, pickEvent_, dictName_, eventText_,
                                                           variableRadio_, positionRadio_}) {
        widget->setEnabled(dictionary);
    }
    variable_->setEnabled(dictionary && variableRadio_->isChecked());
    pickVariable_->setEnabled(dictionary && variableRadio_->isChecked());
    position_->setEnabled(dictionary && positionRadio_->isChecked());
    textBox_->setEnabled(textRadio_->isChecked());
}

// Both picked and checked events pass through here, so the label and the kept text have the same
// form. The event is taken by value, and the caller's copy is untouched.
MessageEvent CMessageProperties::Received(MessageEvent event) const {
    if (ControllerTarget()) {
        event.eventText = ControllerEventText(event.eventText);
    }
    return event;
}

void CMessageProperties::PickEvent() {
    if (!ServerTarget() && !ControllerTarget()) {
        return;
    }
    // A blank box starts the picker at 0: a dictionary box holding 12 with a blank event box
    // passes 12 and 0. Cancelling leaves the boxes, the labels and the argument count as they
    // were.
    const std::optional<MessageEvent> picked =
        pickers_.PickEvent(ControllerTarget(), NumberIn(dictNumber_).value_or(0), NumberIn(eventNumber_).value_or(0));
    if (!picked) {
        return;
    }
    const MessageEvent event = Received(*picked);
    argCount_ = event.argCount;
    dictNumber_->setText(QString::number(event.dictNumber));
    eventNumber_->setText(QString::number(event.eventNumber));
    dictName_->setText(QString::fromStdString(event.dictName));
    eventText_->setText(QString::fromStdString(event.eventText));
}

void CMessageProperties::PickVariable() {
    // The list is replaced even when nothing is picked, so GetPicked is then empty while the box
    // keeps its text. Only the first picked variable supplies the name.
    picked_ = pickers_.PickVariable();
    if (!picked_.empty()) {
        variable_->setText(QString::fromStdString(BindingName(picked_.front().group, picked_.front().number)));
    }
}

void CMessageProperties::Warn(const std::string& text) const {
    ui::GetMessageService().Show(text, {}, ui::MessageIcon::Exclamation);
}

bool CMessageProperties::CheckVariableName() const {
    const std::string text = BindingNameCheckText(CheckBindingName(variable_->text().toStdString()));
    if (!text.empty()) {
        Warn(text);
    }
    return text.empty();
}

void CMessageProperties::accept() {
    MessageValues& values = ProgramValues();
    if (dictionaryRadio_->isChecked()) {
        const std::optional<int> dictNumber = NumberIn(dictNumber_);
        if (!dictNumber) {
            Warn("Выберите номер словаря.");
            return;
        }
        values.dictNumber = *dictNumber;
        const std::optional<int> eventNumber = NumberIn(eventNumber_);
        if (!eventNumber) {
            Warn("Выберите номер события.");
            return;
        }
        values.eventNumber = *eventNumber;
        const bool variable = variableRadio_->isChecked();
        if (variable && !CheckVariableName()) {
            return;
        }
        if (!ServerTarget() && !ControllerTarget()) {
            Warn("Некорректная версия целевой платформы");
            return;
        }
        // Numbers can be typed by hand, which refreshes neither the labels nor the argument count.
        // The event is therefore fetched again by its numbers, and its own name, text and count
        // are stored rather than what the labels show.
        const std::optional<MessageEvent> checked =
            pickers_.CheckEvent(ControllerTarget(), values.dictNumber, values.eventNumber);
        if (!checked) {
            return;
        }
        const MessageEvent event = Received(*checked);
        values.dictName = event.dictName;
        values.eventText = event.eventText;
        argCount_ = event.argCount;
        values.binding = (variable ? variable_ : position_)->text().toStdString();
        values.kind = variable ? VariableMessage : PositionMessage;
    } else if (textRadio_->isChecked()) {
        values.kind = TextMessage;
        // The free text stays in this object, not in the shared values, whose dictionary fields
        // keep what they held for a later dictionary message. Without an event there are no
        // arguments to count.
        text_ = textBox_->toPlainText().toStdString();
        argCount_ = 0;
    }
    QDialog::accept();
}

} // namespace studio
