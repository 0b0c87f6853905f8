#pragma once
// The "..." button beside a folder field of the project dialogs: the folder picker starts at the field's folder
// and a folder chosen replaces the field's text.

class QLineEdit;
class QWidget;

void BrowseFolderField(QWidget* owner, QLineEdit& field, const char* title);
