#pragma once
// The message of a per-cell dictionary check, with a box that silences further messages until the IDE closes.
// The silencing is never stored.

#include <QDialog>
#include <string>

class QCheckBox;
class QLabel;

namespace studio {

class CDictionaryMessageDlg : public QDialog {
    Q_OBJECT
public:
    explicit CDictionaryMessageDlg(const std::string& message, QWidget* parent = nullptr);

    QCheckBox* SilenceBox() const { return silence_; }
    QLabel* MessageLabel() const { return message_; }

    static bool IsSilenced();
    static void SetSilenced(bool silenced);
    // Shows the message modally unless silenced.
    static void ShowMessage(const std::string& message, QWidget* parent = nullptr);

private:
    QLabel* message_;
    QCheckBox* silence_;
};

} // namespace studio
