#pragma once
// Message boxes behind an interface, so that a test scripts the user's answers and reads what was shown.

#include <deque>
#include <string>
#include <vector>

namespace ui {

enum class MessageIcon { None, Information, Exclamation, Error, Question };
// The buttons offered and the answer given, numbered as the window framework numbered them.
enum class MessageButtons { Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4 };
enum class MessageAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// How the dialog that asks for a valid identifier in place of an invalid one ended: "Отмена", "Заменить" with the
// new name typed, or "Заменить все", which reads no name.
enum class NameReplaceChoice { Cancel = 0, Replace = 1, ReplaceAll = 2 };
struct NameReplaceAnswer {
    NameReplaceChoice choice = NameReplaceChoice::Cancel;
    std::string newName;
};

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                               MessageButtons buttons = MessageButtons::Ok) = 0;
    // The dialog "Замена имен идентификаторов" for a constant: the invalid name, where it occurs and the proposal
    // the new-name field starts with. A service that cannot ask cancels, which changes nothing.
    virtual NameReplaceAnswer AskNameReplace(const std::string& name, const std::string& location,
                                             const std::string& proposal);
};

// Shows the boxes on the screen. A box asked for without a caption bears the program's title, as every box of
// the program does, rather than the name of its executable.
class WidgetMessageService : public MessageService {
public:
    explicit WidgetMessageService(std::string programTitle) : programTitle_(std::move(programTitle)) {}

    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;

private:
    std::string programTitle_;
};

// Records every box and answers from a script; Ok once the script is used up.
class ScriptedMessageService : public MessageService {
public:
    struct Shown {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };
    struct NameReplaceAsked {
        std::string name;
        std::string location;
        std::string proposal;
    };

    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;
    // Cancels once the script is used up, so that a dialog asked again and again ends.
    NameReplaceAnswer AskNameReplace(const std::string& name, const std::string& location,
                                     const std::string& proposal) override;

    std::deque<MessageAnswer> answers;
    std::vector<Shown> shown;
    std::deque<NameReplaceAnswer> nameReplaceAnswers;
    std::vector<NameReplaceAsked> nameReplaceAsked;
};

// Without a screen: writes each box to the standard error and gives the answer that changes nothing (No or
// Cancel where offered).
class UnattendedMessageService : public MessageService {
public:
    MessageAnswer Show(const std::string& text, const std::string& caption, MessageIcon icon,
                       MessageButtons buttons) override;
};

// The service in use: the one a test or a headless run put in place, else the default the program chose
// (the widget one in the IDE), else the unattended one.
MessageService& GetMessageService();
void SetMessageService(MessageService* service);
void SetDefaultMessageService(MessageService* service);

} // namespace ui
