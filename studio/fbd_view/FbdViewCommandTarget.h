#pragma once
// What the diagram view hands to the object that carries out its commands: the commands themselves by id, the
// context menu and the double click, which select and edit the elements of the document the view shows.

#include "platform/ui/CommandRouter.h"
#include "studio/fbd_model/FbdGeometry.h"

#include <QPoint>
#include <Qt>

namespace studio {

class FbdViewCommandTarget : public ui::CommandTarget {
public:
    // Selects what lies under the point and shows the menu at the screen position.
    virtual void ShowContextMenu(FbdPoint point, QPoint screenPosition) = 0;
    // True when the double click was taken; the view repaints.
    virtual bool DoubleClick(FbdPoint point) = 0;
    // True when the key is one of the commands' keys, which then ran.
    virtual bool Key(int key, Qt::KeyboardModifiers modifiers) = 0;
};

} // namespace studio
