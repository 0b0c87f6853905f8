/*
 * Builds the main window around one document, with trees on the left, lists on the right and a
 * command object that the menus and bars reach through Run. A click in a list, or a changed
 * selection in the trees, leads to UpdateSelection, which works out a Selection, hands it to the
 * commands and lets ShowListForState choose the right-hand page. RefreshViews then refills both
 * panes and updates which commands are enabled. The commands hold callbacks into the same methods.
 * Closing asks the commands first and then saves the window placement and the splitter position.
 */
#include "shelfdesk/ui/MainFrame.h"

#include "common/Installation.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/widgets/AboutDialog.h"
#include "platform/ui/widgets/HelpWindow.h"
#include "shelfdesk/core/LibrarianCommands.h"
#include "shelfdesk/core/LibrarianDoc.h"
#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/core/WindowSettings.h"
#include "shelfdesk/ui/ListContainer.h"
#include "shelfdesk/ui/QtCommandDialogs.h"
#include "shelfdesk/ui/TreeContainer.h"
#include "version/VelmorVersion.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <algorithm>

namespace shelfdesk {

namespace {

using namespace ui::StandardCommandId;

constexpr const char* HelpTopic = "shelfdesk";

// The menus and the bars: the commands in order, 0 for a separator. The menus' titles are their lines' places.
const std::vector<std::vector<std::uint32_t>> Menus{
    {FileNew, FileOpen, FileSave, FileSaveAs, FileSaveAll, FileClose, 0, AppExit},
    {EditCut, EditCopy, EditPaste, EditDeleteSelection, 0, Id(CommandId::NewFunction), Id(CommandId::NewArgument),
     Id(CommandId::NewResult), 0, Id(CommandId::Properties)},
    {Id(CommandId::EnterPassword), Id(CommandId::LockLibrary)},
    {ViewToolbar, ViewStatusBar},
    {Help, AppAbout},
};
const std::vector<std::uint32_t> ToolbarButtons{FileNew,
                                                FileOpen,
                                                FileSave,
                                                FileSaveAll,
                                                0,
                                                Id(CommandId::EnterPassword),
                                                Id(CommandId::LockLibrary),
                                                0,
                                                EditCut,
                                                EditCopy,
                                                EditPaste,
                                                EditDeleteSelection,
                                                Id(CommandId::Properties)};
// Keyed by the menu number that a pane passes to ShowContextMenu. ListContainer sends 201 for
// libraries, 202 for functions and 203 for arguments and results.
const std::map<int, std::vector<std::uint32_t>> ContextMenus{
    {200, {FileNew, FileOpen}},
    {201, {FileNew, FileOpen, FileClose, 0, Id(CommandId::NewFunction), 0, EditPaste, 0, Id(CommandId::Properties)}},
    {202,
     {Id(CommandId::NewFunction), Id(CommandId::NewArgument), Id(CommandId::NewResult), 0, EditCut, EditCopy, EditPaste,
      EditDeleteSelection, 0, Id(CommandId::Properties)}},
    {203,
     {Id(CommandId::NewArgument), Id(CommandId::NewResult), 0, EditCut, EditCopy, EditPaste, 0,
      Id(CommandId::Properties)}},
};

} // namespace

MainFrame::MainFrame(const std::string& dataFolder, QWidget* parent)
    : QMainWindow(parent), document_(std::make_unique<LibrarianDoc>(dataFolder)),
      dialogs_(std::make_unique<QtCommandDialogs>(this)), splitter_(new QSplitter(Qt::Horizontal, this)),
      trees_(new TreeContainer(splitter_)), lists_(new ListContainer(splitter_)) {
    setWindowTitle(QString::fromUtf8(Texts::Title));
    try {
        document_->Open();
    } catch (const std::exception&) {
        // The window still opens, empty, so that the user sees why nothing can be edited.
        document_ = std::make_unique<LibrarianDoc>(dataFolder);
        ui::GetMessageService().Show(Texts::NoLibrarian, Texts::Title, ui::MessageIcon::Error);
    }
    // Must follow the try block, which may have replaced the document: the commands are built on
    // the object, and the panes below are given a pointer to it.
    commands_ = std::make_unique<LibrarianCommands>(*document_, *dialogs_);
    commands_->refreshViews = [this] { RefreshViews(); };
    commands_->showListForState = [this] { ShowListForState(); };
    commands_->forgetTakenRows = [this] { lists_->ForgetTakenRows(); };
    trees_->SetDocument(document_.get());
    lists_->SetDocument(document_.get());
    trees_->selectionChanged = [this] { UpdateSelection(); };
    lists_->rowsTaken = [this] { UpdateSelection(); };
    lists_->bindingChanged = [this] { UpdateCommandStates(); };
    trees_->contextMenu = [this](int menu, const QPoint& global) { ShowContextMenu(menu, global); };
    lists_->contextMenu = [this](int menu, const QPoint& global) { ShowContextMenu(menu, global); };

    splitter_->setChildrenCollapsible(false);
    // When the window is resized, the left pane keeps its width and the right pane takes the
    // difference.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
    // The actions must exist before the first refresh below, because UpdateCommandStates uses them
    // without a null check.
    BuildCommands();
    statusBar()->showMessage(QStringLiteral("Готов"));
    // Without a stored position the left pane is 200 pixels wide, or as wide as its tabs where this font needs more.
    const auto fallback = std::max<std::uint32_t>(DefaultSplitterPos, trees_->tabBar()->sizeHint().width());
    // A stored position wins over the fallback. With nothing stored and tabs 260 pixels wide, the
    // left pane starts at 260. In a window narrower than the position, the right pane is still
    // given 1 pixel and not a negative size.
    const int position = static_cast<int>(ReadSplitterPos(fallback, SettingsKey, SplitterPrefix));
    splitter_->setSizes({position, std::max(1, width() - position)});
    // While neither pane has the focus this returns without setting a selection, so the refresh
    // after it is what fills the panes and sets the command states.
    UpdateSelection();
    RefreshViews();
}

MainFrame::~MainFrame() = default;

QAction* MainFrame::Action(std::uint32_t id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void MainFrame::BuildCommands() {
    const ui::CommandRegistry& registry = LibrarianCommandRegistry();
    for (const ui::Command& command : registry.All()) {
        // The menus, the toolbar and the context menus all look up this one action, so its enabled
        // and checked states hold wherever it appears.
        QAction* action = ui::MakeCommandAction(registry, command.id, this);
        connect(action, &QAction::triggered, this, [this, id = command.id] { Run(id); });
        actions_[command.id] = action;
    }
    const auto add = [this](QWidget& target, const std::vector<std::uint32_t>& ids) {
        ui::AddCommandActions(target, ids, [this](std::uint32_t id) { return Action(id); });
    };
    for (const std::vector<std::uint32_t>& menu : Menus) {
        // The title is taken from the first command of the line, so a line of Menus must begin
        // with a registered command and not with a separator.
        add(*menuBar()->addMenu(QString::fromUtf8(registry.Find(menu.front())->menu)), menu);
    }
    QToolBar* toolbar = addToolBar(QString::fromStdString(registry.MenuText(ViewToolbar)));
    toolbar->setMovable(false);
    add(*toolbar, ToolbarButtons);
    for (const auto& [id, shown] : {std::pair<std::uint32_t, QWidget*>{ViewToolbar, toolbar},
                                    std::pair<std::uint32_t, QWidget*>{ViewStatusBar, statusBar()}}) {
        QAction* action = Action(id);
        action->setCheckable(true);
        // Set before the connection is made, so this first change sends nothing to the bar. Later
        // toggles show or hide it directly, without going through the command object.
        action->setChecked(true);
        connect(action, &QAction::toggled, shown, &QWidget::setVisible);
    }
}

void MainFrame::Run(std::uint32_t id) {
    switch (id) {
    case AppExit:
        // Leads to closeEvent, so this command asks the same question as the window's own close
        // button.
        close();
        break;
    case AppAbout:
        ui::AboutDialog(QString::fromUtf8(Texts::AboutTitle), QString::fromLatin1(version::Text), this).exec();
        break;
    case Help:
        ui::HelpWindow::ShowOver(*this,
                                 QString::fromStdString(common::Installation::OfThisProgram().HelpFolder().string()),
                                 QString::fromLatin1(HelpTopic), Texts::Title);
        break;
    default:
        // The bars' switches act through their toggles.
        if (id != ViewToolbar && id != ViewStatusBar) {
            // Standard ids such as FileNew take this cast too, so CommandId must use the same
            // numbers for them.
            commands_->Execute(static_cast<CommandId>(id));
        }
        break;
    }
}

void MainFrame::ShowContextMenu(int menu, const QPoint& global) {
    const auto found = ContextMenus.find(menu);
    if (found == ContextMenus.end()) {
        return;
    }
    QMenu popup(this);
    ui::AddCommandActions(popup, found->second, [this](std::uint32_t id) { return Action(id); });
    popup.exec(global);
}

// Reads the pane that has the focus, trees first; when neither has it, the earlier selection
// stays. In the trees the deepest level decides. With library 2 and third 5, the library tree
// gives FunctionSelected with functions {5}, and the binding tree gives PlatformBindingSelected
// with bindKind 5. With third 0, or on another tree page, library 2 gives LibrarySelected.
void MainFrame::UpdateSelection() {
    Selection selection;
    if (trees_->HasFocus()) {
        const TreeContainer::TreeSelection tree = trees_->GetSelection();
        selection.group = tree.group;
        selection.library = tree.library;
        const int page = trees_->currentIndex();
        if (page == TreeContainer::LibraryTree && tree.third != 0) {
            selection.functions = {tree.third};
            selection.state = SelectionState::FunctionSelected;
        } else if (page == TreeContainer::BindTree && tree.third != 0) {
            selection.bindKind = static_cast<int>(tree.third);
            selection.state = SelectionState::PlatformBindingSelected;
        } else if (tree.library != 0) {
            selection.state = SelectionState::LibrarySelected;
        } else if (tree.group != 0) {
            selection.state = SelectionState::GroupSelected;
        }
    } else if (lists_->HasFocus()) {
        selection = lists_->GetSelection();
    } else {
        return;
    }
    commands_->SetSelection(selection);
    ShowListForState();
}

// States set from the trees choose the page on the right. States set by a click in a list fall to
// the default case and keep the page, so taking a row does not replace the list it is in. A
// library shows its files while the file tree is current and its functions otherwise.
void MainFrame::ShowListForState() {
    const Selection& selection = commands_->GetSelection();
    switch (selection.state) {
    case SelectionState::GroupSelected:
        lists_->ShowList(ListContainer::LibraryList, selection.group, 0, 0);
        break;
    case SelectionState::LibrarySelected:
        lists_->ShowList(trees_->currentIndex() == TreeContainer::FileTree ? ListContainer::FileList
                                                                           : ListContainer::FunctionList,
                         selection.group, selection.library, 0);
        break;
    case SelectionState::FunctionSelected:
        // front needs a non-empty list; UpdateSelection puts one function in whenever it sets this
        // state.
        lists_->ShowList(ListContainer::ArgumentList, selection.group, selection.library, selection.functions.front());
        break;
    case SelectionState::PlatformBindingSelected:
        lists_->ShowList(ListContainer::BindList, selection.group, selection.library, 0);
        break;
    default:
        break;
    }
    // Needed after each case, because ShowList switches the page without filling it.
    RefreshViews();
}

void MainFrame::RefreshViews() {
    trees_->RefillActivePage();
    lists_->RefreshShownList();
    UpdateCommandStates();
}

void MainFrame::UpdateCommandStates() {
    for (const CommandId command : TableCommands) {
        Action(Id(command))->setEnabled(commands_->IsEnabled(command));
    }
}

void MainFrame::RestoreSettings() {
    const QRect area = screen()->availableGeometry();
    // QRect::right is the last pixel inside the area, while a placement holds the edge just after
    // it. An area from 0 that is 1920 wide has right() 1919, so 1920 is passed.
    const WindowPlacement placement =
        ReadWindowPlacement(SettingsKey, MainFramePrefix)
            .value_or(WindowPlacement::Default(area.left(), area.top(), area.right() + 1, area.bottom() + 1));
    // Set even when the window is to be maximized, so that leaving the maximized state returns to
    // this size.
    setGeometry(placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top);
    if (placement.showCmd == WindowPlacement::ShowMaximized) {
        setWindowState(Qt::WindowMaximized);
    }
}

void MainFrame::SaveSettings() {
    WindowPlacement placement;
    // The unmaximized rectangle, so a maximized window does not overwrite its normal size. Left
    // 100 and width 800 have right() 899, stored as 900, and RestoreSettings gets the width back
    // as 900 - 100.
    const QRect normal = normalGeometry();
    placement.left = normal.left();
    placement.top = normal.top();
    placement.right = normal.right() + 1;
    placement.bottom = normal.bottom() + 1;
    placement.showCmd = isMaximized() ? WindowPlacement::ShowMaximized : WindowPlacement::ShowNormal;
    WriteWindowPlacement(placement, SettingsKey, MainFramePrefix);
    WriteSplitterPos(static_cast<std::uint32_t>(splitter_->sizes().value(0)), SettingsKey, SplitterPrefix);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // On a refusal the window stays open and no settings are written.
    if (!commands_->QueryClose()) {
        event->ignore();
        return;
    }
    SaveSettings();
    event->accept();
}

} // namespace shelfdesk
