#pragma once
// "Свойства сообщения": a message element's message, either an event of a dictionary bound to a variable or to a
// position, or a free text. The values of the last confirmed or edited message are kept for the program's run,
// so that a new message element starts with them. OK checks the dictionary, the event and the variable name and
// stays open on the first failure.

#include "studio/element_dialogs/EventDictionaries.h"
#include "studio/element_dialogs/VariableChoice.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace studio {

// 1 a dictionary message bound to a variable, 2 a text message, 3 a dictionary message bound to a position.
enum MessageKind : int { VariableMessage = 1, TextMessage = 2, PositionMessage = 3 };

// The message values kept between openings.
struct MessageValues {
    int kind = VariableMessage;
    int dictNumber = 0;
    std::string dictName;
    int eventNumber = 0;
    std::string eventText;
    // The variable name or the position.
    std::string binding;
};

// The pickers the dialog opens: the event picker over the server's or the controller's dictionaries, and the
// variable picker in its database-only mode.
class MessagePickers {
public:
    virtual ~MessagePickers() = default;
    // The event chosen, starting at the numbers; none when the dictionaries cannot be read (after the picker's
    // message) or the picker is cancelled.
    virtual std::optional<MessageEvent> PickEvent(bool controller, int dictNumber, int eventNumber) = 0;
    // The event of the numbers; none after the picker's message when there is no such dictionary or event.
    virtual std::optional<MessageEvent> CheckEvent(bool controller, int dictNumber, int eventNumber) = 0;
    virtual std::vector<ElementPropertiesData> PickVariable() = 0;
};

class CMessageProperties : public QDialog {
public:
    // The target's run-time kind decides which dictionaries the messages come from: 4 and 2 the server's, 3 and 1
    // the controller's.
    CMessageProperties(MessagePickers& pickers, int runTimeKind, QWidget* parent = nullptr);

    // The values kept for the program's run.
    static MessageValues& ProgramValues();

    int GetArgCount() const { return argCount_; }
    void SetArgCount(int count) { argCount_ = count; }
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::vector<ElementPropertiesData>& GetPicked() const { return picked_; }

    int exec() override;
    void accept() override;

    QRadioButton* GetDictionaryRadio() const { return dictionaryRadio_; }
    QRadioButton* GetTextRadio() const { return textRadio_; }
    QRadioButton* GetVariableRadio() const { return variableRadio_; }
    QRadioButton* GetPositionRadio() const { return positionRadio_; }
    QLineEdit* GetDictNumberBox() const { return dictNumber_; }
    QLineEdit* GetEventNumberBox() const { return eventNumber_; }
    QLineEdit* GetVariableBox() const { return variable_; }
    QLineEdit* GetPositionBox() const { return position_; }
    QLabel* GetDictNameLabel() const { return dictName_; }
    QLabel* GetEventTextLabel() const { return eventText_; }
    QPushButton* GetPickEventButton() const { return pickEvent_; }
    QPushButton* GetPickVariableButton() const { return pickVariable_; }
    QPlainTextEdit* GetTextBox() const { return textBox_; }

private:
    bool ServerTarget() const { return runTimeKind_ == 4 || runTimeKind_ == 2; }
    bool ControllerTarget() const { return runTimeKind_ == 3 || runTimeKind_ == 1; }
    void SetDictionaryMode();
    void SetTextMode();
    void SetSubMode(bool variable);
    void UpdateEnabled();
    void PickEvent();
    void PickVariable();
    // The event as the program keeps its text.
    MessageEvent Received(MessageEvent event) const;
    // False after the message when the variable box holds a name that is not a database variable's.
    bool CheckVariableName() const;
    void Warn(const std::string& text) const;

    MessagePickers& pickers_;
    int runTimeKind_;
    int argCount_ = 0;
    std::string text_;
    std::vector<ElementPropertiesData> picked_;
    QRadioButton* dictionaryRadio_;
    QRadioButton* textRadio_;
    QRadioButton* variableRadio_;
    QRadioButton* positionRadio_;
    QLineEdit* dictNumber_;
    QLineEdit* eventNumber_;
    QLineEdit* variable_;
    QLineEdit* position_;
    QLabel* dictName_;
    QLabel* eventText_;
    QPushButton* pickEvent_;
    QPushButton* pickVariable_;
    QPlainTextEdit* textBox_;
};

} // namespace studio
