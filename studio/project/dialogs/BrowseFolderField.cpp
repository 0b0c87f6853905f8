/*
 * Hands the field's text to the folder picker and reads the picker back only when Browse returns
 * true; otherwise the field keeps its text.
 */
#include "studio/project/dialogs/BrowseFolderField.h"

#include "studio/shell/dialogs/C_BrowseFolderA.h"

#include <QLineEdit>

namespace studio {

void BrowseFolderField(QWidget* owner, QLineEdit& field, const char* title) {
    C_BrowseFolderA picker(owner);
    picker.SetTitle(title);
    picker.SetCaption("Выберите папку");
    picker.SetFolder(field.text().toStdString());
    if (picker.Browse())
        field.setText(QString::fromStdString(picker.GetFolder()));
}

} // namespace studio
