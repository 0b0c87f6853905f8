#pragma once
// "Замена имен идентификаторов": asks, while an old scheme is converted, for a valid name in place of a constant's
// invalid one. "Заменить" takes the name typed; "Заменить все" takes every proposal without asking again.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace studio {

class CEditIdentName;

class DlgConstantReplace : public QDialog {
public:
    enum Answer { None = 0, Replace = 1, ReplaceAll = 2 };

    explicit DlgConstantReplace(QWidget* parent = nullptr);

    void SetOldName(const std::string& name) { oldName_ = name; }
    void SetLocation(const std::string& location) { location_ = location; }
    void SetNewName(const std::string& name) { newName_ = name; }
    int GetAnswer() const { return answer_; }
    // After "Заменить" the name typed, otherwise the proposal.
    const std::string& GetNewName() const { return newName_; }

    int exec() override;

    CEditIdentName* GetNameEdit() const { return nameEdit_; }

private:
    void Finish(Answer answer);

    std::string oldName_;
    std::string location_;
    std::string newName_;
    int answer_ = None;
    QLabel* oldNameText_;
    QLineEdit* locationEdit_;
    CEditIdentName* nameEdit_;
};

} // namespace studio
