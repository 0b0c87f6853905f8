#pragma once
// How the program gives a diagram document the dialogs of its view's commands: the view asks for them when it is
// made, and they open over it.

#include "studio/fbd_editor/FbdCommandDialogs.h"

#include <functional>
#include <memory>

class QWidget;

namespace studio {

class CFBDEditorDoc;

using FbdCommandDialogsMaker =
    std::function<std::unique_ptr<FbdCommandDialogs>(CFBDEditorDoc& document, QWidget& view)>;

} // namespace studio
