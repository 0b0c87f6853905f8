#pragma once
// The commands of the diagram view, as the menus, the toolbars, the keys and the context menu send them: arming an
// insertion, the editing commands over the document's selection and undo steps, the display switches, the zoom,
// printing and the copy as a picture, each with the rule that enables and checks it. Editing commands act only in
// the editing mode; most of them fall back to the idle state in a debugging session.

#include "studio/fbd_editor/FbdElementRef.h"
#include "studio/fbd_view/FbdViewCommandTarget.h"

#include <cstdint>
#include <string>
#include <vector>

namespace studio {

class CFBDEditorDoc;
class CFBDEditorView;
class FbdCommandDialogs;
class FbdInsertionTarget;
class FbdViewHost;

class FbdViewCommands final : public FbdViewCommandTarget {
public:
    struct MenuItem {
        std::uint32_t id;
        std::string text;
        ui::CommandState state;
    };

    // All must outlive this; the host tells the IDE mode.
    FbdViewCommands(CFBDEditorDoc& document, CFBDEditorView& view, const FbdViewHost& host,
                    FbdInsertionTarget& insertion, FbdCommandDialogs& dialogs);

    // Outside the editing mode the state goes back to idle and no menu is offered: false.
    bool SelectForContextMenu(FbdPoint point);
    // The context menu's items with their states as they are now.
    std::vector<MenuItem> ContextMenuItems();
    void ShowContextMenu(FbdPoint point, QPoint screenPosition) override;
    bool DoubleClick(FbdPoint point) override;
    // The keys run their commands through the frame when the view is its active window, so that the toolbars
    // follow; elsewhere the view runs them itself. A disabled command's key does nothing.
    bool Key(int key, Qt::KeyboardModifiers modifiers) override;

    // The command of the key with its modifiers; 0 for none.
    static std::uint32_t KeyCommand(int key, Qt::KeyboardModifiers modifiers);

    // The names of the data arrays of the selected loop blocks and of the loop blocks around them, each once.
    std::vector<std::string> OfferedDataArrays() const;

private:
    void RegisterInsertions();
    void RegisterEditing();
    void RegisterDisplay();
    void RegisterOutput();
    bool Editing() const;
    // Opens the insert command's dialog and sets its state; a dialog ended otherwise than with OK idles.
    void Arm(std::uint32_t command, std::int32_t state, bool withDialog);
    void ArmDataArrayVariables();
    void ChangeElement();
    void ToggleDisplayOption(std::uint32_t option);
    void Print(std::uint32_t command);
    void CopyAsPicture();
    CFBDElement* HitAnyElement(FbdPoint point, FbdElementRef& ref) const;

    CFBDEditorDoc& document_;
    CFBDEditorView& view_;
    const FbdViewHost& host_;
    FbdInsertionTarget& insertion_;
    FbdCommandDialogs& dialogs_;
    FbdElementRef hit_;
    FbdPoint lastPoint_{};
};

} // namespace studio
