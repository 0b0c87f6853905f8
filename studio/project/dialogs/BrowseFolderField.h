#pragma once

class QLineEdit;
class QWidget;

namespace studio {

// The "..." button beside a folder field of the project dialogs: the folder picker starts at the field's folder
// and a folder chosen replaces the field's text.


void BrowseFolderField(QWidget* owner, QLineEdit& field, const char* title);

} // namespace studio
