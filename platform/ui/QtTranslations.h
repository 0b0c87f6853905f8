#pragma once
// Qt's own Russian texts for its stock buttons and standard dialogs ("Отмена", "&Да", "&Нет"...), from the
// catalogue installed with Qt, and ours for the few texts of the file dialogs that catalogue lacks ("Папка" for a
// folder). Every program of the toolchain installs them at its start, before its first window.

class QCoreApplication;

namespace ui {

// False when Qt's catalogue is missing: the stock texts then stay English.
bool InstallQtTranslations(QCoreApplication& application);

} // namespace ui
