#pragma once
// The function dialog: number, names, export name, description, flags, binding kind and the lists of arguments
// and results with their buttons. It edits its model and the caller writes the model into the library.

#include "shelfdesk/core/FunctionDlgModel.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace shelfdesk {

class FunctionDlg : public QDialog {
    Q_OBJECT

public:
    FunctionDlg(FunctionDlgModel& model, QWidget* parent = nullptr);
    void accept() override;
    void UpdateControls();

private:
    struct ListButtons {
        QToolButton* add;
        QToolButton* remove;
        QToolButton* up;
        QToolButton* down;
        QToolButton* properties;
    };

    // False when the number cannot be read: the dialog beeps and focuses the number.
    bool StoreFields();
    QWidget* MakeList(QTreeWidget*& list, ListButtons& buttons, int listId, int firstButtonId, int propertiesId,
                      const QStringList& columns, const char* what);
    void ArgOperation(const std::function<void()>& operation);
    void EditArg(bool isNew);
    void EditRet(bool isNew);
    template <class Dialog, class Model, class Row>
    void EditRow(bool isNew, std::vector<Row>& rows, std::size_t& current, void (FunctionDlgModel::*add)(const Row&));

    FunctionDlgModel& model_;
    FunctionDlgModel shown_;
    QLineEdit* number_;
    QLineEdit* name1_;
    QLineEdit* name2_;
    QLineEdit* exportName_;
    QLineEdit* description_;
    QCheckBox* numbering_;
    QComboBox* bindKind_;
    QCheckBox* variableInputs_;
    QCheckBox* variableOutputs_;
    QTreeWidget* args_ = nullptr;
    QTreeWidget* rets_ = nullptr;
    ListButtons argButtons_{};
    ListButtons retButtons_{};
    QPushButton* ok_ = nullptr;
};

} // namespace shelfdesk
