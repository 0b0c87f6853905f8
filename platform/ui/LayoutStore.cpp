/*
 * Passes the bytes of Qt's saveState through the profile, with the profile name as the section. Qt
 * matches toolbars and docks by objectName, so each needs a stable, unique one, and they should
 * exist before Load is called.
 */
#include "platform/ui/LayoutStore.h"

#include <QByteArray>
#include <QMainWindow>

namespace ui {

namespace {
constexpr const char* StateEntry = "State";
}

void LayoutStore::Save(const QMainWindow& window, const std::string& profileName) {
    const QByteArray state = window.saveState();
    profile_.WriteProfileBinary(profileName, StateEntry, std::vector<std::uint8_t>(state.begin(), state.end()));
}

bool LayoutStore::Load(QMainWindow& window, const std::string& profileName) {
    const auto state = profile_.GetProfileBinary(profileName, StateEntry);
    if (!state) {
        return false;
    }
    return window.restoreState(
        QByteArray(reinterpret_cast<const char*>(state->data()), static_cast<qsizetype>(state->size())));
}

} // namespace ui
