/*
 * Builds the main window and keeps its menus, toolbars, panes and status bar in step with the
 * active document, the project manager and the machine's installed programs. The constructor
 * registers handlers and services; OnCreate then makes the widgets in a fixed order and returns
 * false if the panes or the project manager cannot be set up. A triggered action goes through
 * ExecuteCommand along a chain of active view, frame and application, after which UpdateCommands
 * asks the same chain for every action's state. Layouts and toolbar buttons are stored per mode,
 * and SetToolbarMode swaps them.
 */
#include "studio/shell/CMainFrame.h"

#include "platform/ui/CommandActions.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/RecentFileList.h"
#include "studio/shell/CBar.h"
#include "studio/shell/COutputComponent.h"
#include "studio/shell/CRegistryHelper.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/CommandPicture.h"
#include "studio/shell/DebuggingWing.h"
#include "studio/shell/FileFunctions.h"
#include "studio/shell/FrameCommandTable.h"
#include "studio/shell/FrameDialogCommands.h"
#include "studio/shell/FrameShortcuts.h"
#include "studio/shell/HelpTopics.h"
#include "studio/shell/MainFrameToolbars.h"
#include "studio/shell/NameFunctions.h"
#include "studio/shell/RecentFilesMenu.h"
#include "studio/shell/ShellProjectManager.h"
#include "studio/shell/ShellStringTable.h"
#include "studio/shell/ShellTexts.h"
#include "studio/shell/SideProgramLauncher.h"
#include "studio/shell/ZoomableView.h"
#include "studio/shell/dialogs/CDlgTabRename.h"
#include "studio/shell/dialogs/CPageSetupDlg.h"
#include "studio/shell/documents/CChildFrame.h"
#include "studio/shell/documents/DocumentWindow.h"
#include "studio/shell/services/CVLPrint.h"
#include "studio/shell/services/IdeGridPrinting.h"
#include "studio/shell/services/IdePrinters.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>
#include <algorithm>

namespace studio {

namespace {

// Initial height in pixels asked for each of the three bottom panes; a loaded layout or
// KeepDocumentAreaFirst may change it afterwards.
constexpr int PaneSize = 130;

// Describes a toolbar entry that is a combo box instead of a button. FillToolbar looks a command
// up in this table to choose between the two, so a new box needs a row here as well as a case in
// CreateCombo.
struct ComboDefinition {
    std::uint32_t command;
    bool dropDown;
    int width;
    // The longest text the box shows, which its width must hold in the interface's font.
    const char* widest;
};
// The width is a lower limit in pixels. A box without a widest text measures as zero plus the
// furniture, so the platform box gets its plain 130; a counter text measuring 80 gives 80 + 32 =
// 112, which wins over the 70 of its row.
constexpr ComboDefinition Combos[] = {
    {CommandId::PlatformBox, false, 130, nullptr},        {CommandId::CycleCounterBox, false, 70, "99999 : 99999"},
    {CommandId::StepTimeBox, false, 60, "99999 мс"}, {CommandId::CycleTimeBox, false, 60, "99999 мс"},
    {CommandId::ZoomBox, true, 50, "200%"},
};
// The box's frame and its arrow beside the text.
constexpr int ComboFurniture = 32;
constexpr const char* StationBaseFailed = "Не удаётся запустить редактор БД контроллера";
constexpr const char* CurveSheetFailed = "Не удаётся запустить модуль конфигурирования трендов";
constexpr const char* ShelfDeskFailed = "Не удаётся запустить библиотекаря";
constexpr const char* TrendConfiguration = "trendcfg.xml";
constexpr int SideProgramReapInterval = 1000;

// The position in this list is the zoom index that the views store and receive through
// SetZoomIndex: index 3 is "100%". Inserting or reordering entries therefore changes what an
// existing index shows.
constexpr const char* ZoomTexts[] = {"25%", "50%", "75%", "100%", "125%", "150%", "200%"};
// The profile entry that holds the toolbar buttons, written under the section of each layout name
// beside that layout.
constexpr const char* ButtonsEntry = "Buttons";
// SetRecentFileList finds its menu by comparing this text with the menu's title, so it has to
// match the menu name in the frame command table exactly.
constexpr const char* FileMenu = "Файл";

// The panes that a toolbar command shows and hides.
struct PaneCommand {
    std::uint32_t command;
    const char* title;
};
// The title is the key by which FindDockingBar finds the pane, so each one must be the title its
// pane was created with in OnCreate.
constexpr PaneCommand PaneCommands[] = {
    {CommandId::ProjectWindow, ShellTexts::ProjectWindow},
    {CommandId::OutputWindow, ShellTexts::OutputWindow},
    {CommandId::VariablesWindow, ShellTexts::VariablesWindow},
    {CommandId::AutoVariablesWindow, ShellTexts::AutoVariablesWindow},
};

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// A menu item, a button or a box of the command: its picture, its tool tip and its status-bar prompt.
void DressAction(QAction& action, std::uint32_t command) {
    action.setIcon(CommandPicture(command));
    action.setToolTip(Text(CommandTip(command)));
    action.setStatusTip(Text(CommandPrompt(command)));
}

// The number comes first and the unit is taken from the string table, so 250 gives "250", a blank
// and the loaded unit.
QString MillisecondsText(int milliseconds) {
    return QStringLiteral("%1 %2").arg(milliseconds).arg(Text(GetShellStringTable().Load(ShellStrings::Milliseconds)));
}

// Leaves each box with exactly one item, the given text, and selects it. Clearing first keeps old
// values from piling up in the list as the display is refreshed.
void ShowInBoxes(const std::vector<QComboBox*>& boxes, const QString& text) {
    for (QComboBox* box : boxes) {
        box->clear();
        box->insertItem(0, text);
        box->setCurrentIndex(0);
    }
}

} // namespace

// The callbacks handed to the members read the project manager and the printer defaults when they
// are called, not now. No menu, toolbar or pane exists until OnCreate has run.
CMainFrame::CMainFrame(ui::ApplicationProfile& profile, std::unique_ptr<ShellProjectManager> projectManager)
    : profile_(profile), layouts_(profile), projectManager_(std::move(projectManager)), workbook_(new QMdiArea(this)),
      launcher_(std::make_unique<SideProgramLauncher>(GetModuleFolder())), target_([this]() -> const VLTargetCode* {
          return projectManager_ ? &projectManager_->GetTargetCode() : nullptr;
      }),
      print_(std::make_unique<CVLPrint>(
          [this]() -> std::optional<PrinterSetup> {
              PrintDialogRecord printer;
              if (!GetPrinterDefaults().GetPrinterDeviceDefaults(printer)) {
                  return std::nullopt;
              }
              return IdePrinters::PrinterSetupOf(QString::fromStdString(printer.deviceName));
          },
          [this](PageSetupValues& values) { return CPageSetupDlg::Run(values, this); })),
      gridPrinting_(std::make_unique<IdeGridPrinting>(*this)), sideProgramFolder_(new QFileSystemWatcher(this)),
      sideProgramReaper_(new QTimer(this)) {
    ui::SetGridPrintService(gridPrinting_.get());
    RegisterCommands();
    QApplication::instance()->installEventFilter(new HelpKey(*this));
    connect(sideProgramFolder_, &QFileSystemWatcher::directoryChanged, this, &CMainFrame::LearnSurroundings);
    WatchSideProgramFolder();
    // The timer is only configured here. StartSideProgram starts it after a successful launch, and
    // it stops itself on the first tick for which CollectEnded returns false, so it does not run
    // while there is nothing to collect.
    sideProgramReaper_->setInterval(SideProgramReapInterval);
    connect(sideProgramReaper_, &QTimer::timeout, this, [this] {
        if (!launcher_->CollectEnded()) {
            sideProgramReaper_->stop();
        }
    });
    workbook_->setViewMode(QMdiArea::TabbedView);
    workbook_->setTabsClosable(true);
    setCentralWidget(workbook_);
}

// Destroying the windows hides the panes and changes the active window; their notices must not reach a frame
// that is half gone.
CMainFrame::~CMainFrame() {
    // The registered service is owned by this frame and dies with it, so the global pointer must
    // be cleared. The comparison leaves alone a service that something else has registered in the
    // meantime.
    if (ui::GetGridPrintService() == gridPrinting_.get()) {
        ui::SetGridPrintService(nullptr);
    }
    for (CBar* bar : bars_) {
        bar->disconnect(this);
    }
    workbook_->disconnect(this);
    QGuiApplication::clipboard()->disconnect(this);
}

// The order matters: actions and panes first, then the project manager, which receives the
// finished frame, then the notices, and last the layouts, which need the toolbars and panes they
// arrange. On false the frame is only partly set up and must not be used.
bool CMainFrame::OnCreate() {
    CreateMenus();
    // Stored shortcuts are applied once CreateMenus has made the actions and given them their
    // initial keys; before that there would be no menu action to change.
    if (const std::optional<ShortcutTable> shortcuts = LoadShortcuts(profile_)) {
        ApplyShortcuts(*this, *shortcuts);
    }
    CreateToolbars();
    CreateStatusBar();
    setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);

    CBar* outputBar = CreateDockingBar(ShellTexts::OutputWindow, Qt::BottomDockWidgetArea, 1, PaneSize);
    CBar* variablesBar = CreateDockingBar(ShellTexts::VariablesWindow, Qt::BottomDockWidgetArea, 2, PaneSize);
    CBar* autoVariablesBar = CreateDockingBar(ShellTexts::AutoVariablesWindow, Qt::BottomDockWidgetArea, 3, PaneSize);
    if (outputBar == nullptr || variablesBar == nullptr || autoVariablesBar == nullptr) {
        return false;
    }
    output_ = new COutputComponent(outputBar);
    outputBar->setWidget(output_);
    // The watch panes exist only when the debugging part supplies a factory for them; otherwise
    // watchPanes_ stays empty and both docking bars remain without that content. The callback asks
    // for a new tab name and returns nothing when the dialog is cancelled.
    if (const DebuggingWing& wing = GetDebuggingWing(); wing.makeWatchPanes) {
        watchPanes_ = wing.makeWatchPanes(*projectManager_, *variablesBar, *autoVariablesBar,
                                          [this](const std::string& label) -> std::optional<std::string> {
                                              CDlgTabRename dialog(this);
                                              dialog.SetName(label);
                                              if (dialog.exec() != QDialog::Accepted)
                                                  return std::nullopt;
                                              return dialog.GetName();
                                          });
    }
    variablesBar->hide();
    autoVariablesBar->hide();
    KeepVariablesPaneInMode();

    if (!projectManager_->Initialize(*this)) {
        return false;
    }
    target_.Load();

    // The commands follow the events that change their states: another program window, a pane shown or
    // hidden (each pane's own notice), the clipboard for pasting; the views report their own changes.
    connect(workbook_, &QMdiArea::subWindowActivated, this, &CMainFrame::ForgetLinePaneOfOtherWindows);
    connect(workbook_, &QMdiArea::subWindowActivated, this, &CMainFrame::UpdateCommands);
    // The document list learns the active document from the tabbed area on each query, so there is
    // no second record to keep up to date. A window that is not a CChildFrame counts as no
    // document.
    documents_.SetActiveDocumentQuery([this]() -> CDocAbstract* {
        const auto* frame = qobject_cast<CChildFrame*>(workbook_->activeSubWindow());
        return frame == nullptr ? nullptr : frame->GetDocument();
    });
    documents_.AddListener([this](DocumentEvent, CProgramDoc&) { UpdateCommands(); });
    DocumentWindow::MarkModifiedDocuments(documents_);
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &CMainFrame::UpdateCommands);

    // A home without a debugging layout yet starts its first session with the automatic watch pane below the
    // documents, beside the output.
    if (!LoadLayout(DebugLayout)) {
        autoVariablesBar->show();
    }
    // Entering the edit mode begins by saving what is on the screen as the debugging layout. That
    // is why the debugging layout has to be loaded just before: otherwise the default arrangement
    // would overwrite the stored one.
    SetToolbarMode(EditMode);
    // Outside a debugging session the pane is hidden after this call whatever its state was,
    // because ToggleDockingBar ends with KeepVariablesPaneInMode.
    ToggleDockingBar(ShellTexts::VariablesWindow);
    UpdateTitle();
    LearnSurroundings();
    return true;
}

// Queries the registry, the default printer and the side programs once and keeps the answers.
// CurrentState runs for one command after another during an update and reads these stored answers
// instead of repeating the queries.
void CMainFrame::LearnSurroundings() {
    surroundings_.standalone = CRegistryHelper().IsStandalone();
    PrintDialogRecord printer;
    surroundings_.printerInstalled = printerDefaults_->GetPrinterDeviceDefaults(printer);
    surroundings_.stationBasePresent = launcher_->IsProgramPresent(SideProgramLauncher::StationBase);
    surroundings_.curveSheetPresent = launcher_->IsProgramPresent(SideProgramLauncher::CurveSheet);
    surroundings_.shelfDeskPresent = launcher_->IsProgramPresent(SideProgramLauncher::ShelfDesk);
    UpdateCommands();
}

// Coming back to the IDE is when programs, printers or the registry may have changed behind it.
void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // The event arrives both when the window gains and when it loses activation; the second test
    // keeps only the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        LearnSurroundings();
    }
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    KeepDocumentAreaFirst();
}

// The document area keeps the priority: the panes docked above and below it give up their room until each has at
// most a quarter of the height they share with the documents, and all of them together at most a half.
void CMainFrame::KeepDocumentAreaFirst() {
    QList<QDockWidget*> panes;
    QList<int> heights;
    // The shared height is the document area plus each docked, shown pane above or below it.
    // Hidden, floating and side panes take nothing from that height and are left out.
    int room = workbook_->height();
    for (CBar* bar : bars_) {
        const Qt::DockWidgetArea area = dockWidgetArea(bar);
        if (!bar->isHidden() && !bar->isFloating() &&
            (area == Qt::BottomDockWidgetArea || area == Qt::TopDockWidgetArea)) {
            panes.append(bar);
            room += bar->height();
        }
    }
    // With documents at 300 and two panes at 130 and 370 the room is 800, so the limit is min(800
    // / 4, 800 / 2 / 2) = 200. With three panes in the same room it falls to 800 / 2 / 3 = 133.
    // The empty case is split off because it would divide by zero.
    const int most = panes.isEmpty() ? 0 : std::max(std::min(room / 4, room / 2 / static_cast<int>(panes.size())), 0);
    bool tooTall = false;
    for (QDockWidget* pane : panes) {
        // A pane is only ever shrunk: in the example the 130 stays and the 370 becomes 200. The
        // minimum size hint overrides the limit, since the pane's contents would not fit in less.
        heights.append(std::min(pane->height(), std::max(most, pane->minimumSizeHint().height())));
        tooTall = tooTall || heights.back() < pane->height();
    }
    // Without a pane over its limit nothing is resized, so heights the user has chosen within the
    // limits survive every window resize.
    if (tooTall) {
        resizeDocks(panes, heights, Qt::Vertical);
    }
}

// The application is the last link of the command chain. The pointer is not owned and must stay
// valid as long as the frame routes commands to it.
void CMainFrame::SetApplicationTarget(ui::CommandTarget* application) {
    application_ = application;
    UpdateCommands();
}

void CMainFrame::SetPrinterDefaults(PrinterDefaults& printers) {
    printerDefaults_ = &printers;
    LearnSurroundings();
}

void CMainFrame::CreateToolbars() {
    for (const ToolbarDefinition& definition : DefaultToolbars()) {
        auto* toolbar = new QToolBar(Text(GetShellStringTable().Load(definition.titleString)), this);
        // QMainWindow's own state saving recognises toolbars by object name, so the name is the
        // fixed id and not the title, which comes from the string table.
        toolbar->setObjectName(QString::number(definition.id));
        toolbar->setIconSize(QSize(24, 24));
        FillToolbar(*toolbar, customization_.GetButtons(definition.id));
        // Each toolbar starts a row of its own, but the translation bar stands beside the elements bar.
        if (!toolbars_.empty() && definition.id != FrameToolbars::Translation) {
            addToolBarBreak(Qt::TopToolBarArea);
        }
        addToolBar(Qt::TopToolBarArea, toolbar);
        toolbars_[definition.id] = toolbar;
    }
    // Records which buttons are really on the toolbars. ApplyToolbarCustomization compares against
    // this copy to find the toolbars it has to refill.
    shownCustomization_ = customization_;
}

// Empties the toolbar and rebuilds it from the list, where command 0 stands for a separator. It
// serves both the first filling and later customization.
void CMainFrame::FillToolbar(QToolBar& toolbar, const std::vector<std::uint32_t>& commands) {
    // The boxes of the toolbar go with it; the buttons' actions are shared and stay.
    for (auto& [command, boxes] : combos_) {
        // The boxes must leave combos_ before they are deleted; otherwise the Show and Update
        // methods would write to dead widgets, and CreateCombo could take an outgoing box as its
        // model.
        std::erase_if(boxes, [&](QComboBox* box) { return box->parentWidget() == &toolbar; });
    }
    for (QAction* action : toolbar.actions()) {
        if (auto* box = qobject_cast<QWidgetAction*>(action)) {
            // Deleting the widget action takes its box along. The deletion is deferred to the
            // event loop, so a change started from within one of these boxes does not destroy it
            // in the middle of its own signal.
            box->deleteLater();
        }
    }
    toolbar.clear();
    for (const std::uint32_t command : commands) {
        const bool isBox = std::any_of(std::begin(Combos), std::end(Combos),
                                       [&](const ComboDefinition& c) { return c.command == command; });
        if (command == 0) {
            toolbar.addSeparator();
        } else if (isBox) {
            CreateCombo(command, toolbar);
        } else {
            toolbar.addAction(CommandAction(command));
        }
    }
}

// Returns the one toolbar action of the command, making it on first use. Toolbars showing the same
// command share it, so one state update reaches them all. The frame owns it, which is why clearing
// a toolbar does not destroy it.
QAction* CMainFrame::CommandAction(std::uint32_t command) {
    if (QAction* action = GetCommand(command)) {
        return action;
    }
    const QString text = QString::fromStdString(ToolbarCustomization::ButtonText(command));
    auto* action = new QAction(text, this);
    DressAction(*action, command);
    action->setData(command);
    action->setCheckable(CommandMark(command) != FrameMark::None);
    // The connection is to triggered, not toggled: UpdateCommands checks and unchecks actions from
    // code, and that must not execute the command again. No shortcut is set here, because the same
    // key on this action and on the menu's would be ambiguous to Qt.
    connect(action, &QAction::triggered, this, [this, command] { ExecuteCommand(command); });
    addAction(action);
    commands_[command] = action;
    return action;
}

// Refills only the toolbars whose button lists differ from those shown. The update at the end is
// needed because newly made actions start out enabled and unchecked.
void CMainFrame::ApplyToolbarCustomization() {
    for (const std::uint32_t id : customization_.ChangedToolbars(shownCustomization_)) {
        if (QToolBar* toolbar = GetToolbar(id)) {
            FillToolbar(*toolbar, customization_.GetButtons(id));
        }
    }
    shownCustomization_ = customization_;
    UpdateCommands();
}

void CMainFrame::CreateMenus() {
    std::map<std::string, QMenu*> menus;
    // The radio marks: one group per set of choices, keyed by its first choice. The group only draws the marks; the
    // rules decide which choice is checked.
    std::map<std::uint32_t, QActionGroup*> groups;
    for (const FrameCommand& command : FrameCommandList()) {
        // A reference into the map: the first command naming a menu creates it and stores it in
        // the same slot. The menus therefore stand in the menu bar in the order in which the
        // command table first mentions them.
        QMenu*& menu = menus[command.menu];
        if (menu == nullptr) {
            menu = menuBar()->addMenu(QString::fromUtf8(command.menu));
        }
        QAction* action = menu->addAction(QString::fromStdString(IdeCommands().MenuLabel(command.id)));
        DressAction(*action, command.id);
        // The keys act in the whole frame, wherever the focus is; a key the focused text view takes for itself
        // is claimed by the view before it reaches them. The keys of the windows' own commands are only shown.
        if (!command.windowKeys) {
            action->setShortcuts(ui::CommandKeys(IdeCommands(), command.id));
        }
        action->setData(command.id);
        action->setCheckable(CommandMark(command.id) != FrameMark::None);
        if (const std::span<const std::uint32_t> group = RadioGroup(command.id); !group.empty()) {
            QActionGroup*& actions = groups[group.front()];
            if (actions == nullptr) {
                actions = new QActionGroup(this);
            }
            actions->addAction(action);
        }
        connect(action, &QAction::triggered, this, [this, id = command.id] { ExecuteCommand(id); });
        // Menu actions are kept apart from the toolbar actions in commands_. A command present in
        // both places has two actions, and UpdateCommands has to visit both collections.
        menuCommands_.emplace_back(command.id, action);
    }
}

// Makes one box for a toolbar and registers it under its command. The command must have a row in
// Combos, since the search result is dereferenced without a test; FillToolbar checks this before
// calling.
QComboBox* CMainFrame::CreateCombo(std::uint32_t command, QToolBar& toolbar) {
    const auto& definition = *std::find_if(std::begin(Combos), std::end(Combos),
                                           [&](const ComboDefinition& c) { return c.command == command; });
    auto* box = new QComboBox(&toolbar);
    box->setObjectName(QString::number(command));
    box->setMinimumWidth(std::max(
        definition.width, box->fontMetrics().horizontalAdvance(QString::fromUtf8(definition.widest)) + ComboFurniture));
    box->setToolTip(Text(CommandTip(command)));
    box->setStatusTip(Text(CommandPrompt(command)));
    QAction* action = toolbar.addWidget(box);
    action->setData(command);
    // The boxes only display; the zoom box waits for a diagram view to act on.
    action->setEnabled(command == CommandId::ZoomBox);
    std::vector<QComboBox*>& instances = combos_[command];
    // A box put on a second toolbar shows what the first one shows.
    const QComboBox* first = instances.empty() ? nullptr : instances.front();
    // The box is registered before it is filled because the Show methods below reach boxes only
    // through combos_; a box added later would miss its initial text.
    instances.push_back(box);
    switch (command) {
    case CommandId::PlatformBox:
        FillPlatformBox(*box);
        if (first != nullptr) {
            box->setCurrentIndex(first->currentIndex());
        }
        break;
    case CommandId::CycleCounterBox:
    case CommandId::StepTimeBox:
    case CommandId::CycleTimeBox:
        if (first != nullptr) {
            ShowInBoxes({box}, first->currentText());
        } else if (command == CommandId::CycleCounterBox) {
            ShowCycleCounterCombo(0, 0);
        } else if (command == CommandId::StepTimeBox) {
            ShowStepTimeCombo(0);
        } else {
            ShowCycleTimeCombo(0);
        }
        break;
    case CommandId::ZoomBox:
        for (const char* zoom : ZoomTexts) {
            box->addItem(QString::fromUtf8(zoom));
        }
        // A second zoom box copies the first one's index. A first box takes the default, and the
        // next UpdateCommands replaces it with the zoom of the active diagram view, if there is
        // one.
        box->setCurrentIndex(first != nullptr ? first->currentIndex() : ZoomableView::DefaultZoom);
        box->setEnabled(ActiveZoomableView() != nullptr);
        // The activated signal comes only from a choice by the user. Setting the index from code
        // does not raise it, so keeping several boxes equal cannot loop back into OnZoomSelected.
        connect(box, &QComboBox::activated, this, &CMainFrame::OnZoomSelected);
        break;
    default:
        break;
    }
    return box;
}

void CMainFrame::FillPlatformBox(QComboBox& box) {
    box.clear();
    for (std::size_t i = 0; i < target_.GetCount(); ++i) {
        const VLTargetCode code = target_.GetAt(i);
        box.addItem(Text(target_.GetDisplayName(&code)));
    }
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("59393"));
    linePane_ = new QLabel(bar);
    // Reserves the width of 29 blanks, so that short line texts do not make the status bar
    // rearrange itself. Being a permanent widget, the pane is not covered by temporary messages.
    linePane_->setMinimumWidth(linePane_->fontMetrics().horizontalAdvance(QString(29, ' ')));
    bar->addPermanentWidget(linePane_);
    for (const char* key : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(QString::fromUtf8(key), bar);
        label->setEnabled(false);
        bar->addPermanentWidget(label);
    }
    bar->showMessage(QStringLiteral("Готово"));
}

// Size is a height for panes above and below and a width for panes at the sides. An area other
// than left, top or right falls back to the bottom. The row has no effect of its own, so callers
// must create the panes of one side in row order.
CBar* CMainFrame::CreateDockingBar(const std::string& title, Qt::DockWidgetArea area, [[maybe_unused]] int row,
                                   int size) {
    auto* bar = new CBar(Text(title), nextBarId_++, this);
    if (area != Qt::LeftDockWidgetArea && area != Qt::TopDockWidgetArea && area != Qt::RightDockWidgetArea) {
        area = Qt::BottomDockWidgetArea;
    }
    // The panes of one side stack in the order they are made, which is the order of their rows.
    const Qt::Orientation rows =
        area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea ? Qt::Horizontal : Qt::Vertical;
    addDockWidget(area, bar, rows);
    resizeDocks({bar}, {size}, rows == Qt::Vertical ? Qt::Vertical : Qt::Horizontal);
    connect(bar, &QDockWidget::visibilityChanged, this, [this] { UpdateCommands(); });
    bars_.push_back(bar);
    return bar;
}

// Panes are identified by window title without regard to case, and the first match in creation
// order is returned. Null means that no pane has the title.
CBar* CMainFrame::FindDockingBar(const std::string& title) const {
    for (CBar* bar : bars_) {
        if (CompareNoCase(bar->windowTitle().toStdString(), title) == 0) {
            return bar;
        }
    }
    return nullptr;
}

void CMainFrame::ToggleDockingBar(const std::string& title) {
    if (CBar* bar = FindDockingBar(title)) {
        // The test is isHidden and not isVisible: a pane in a frame that is not on the screen yet
        // counts as invisible without having been hidden, and toggling would then go the wrong
        // way.
        bar->setVisible(bar->isHidden());
    }
    KeepVariablesPaneInMode();
    UpdateCommands();
}

// The variables pane shows what a debugging session reads; outside a session it has nothing to show.
void CMainFrame::KeepVariablesPaneInMode() {
    CBar* bar = FindDockingBar(ShellTexts::VariablesWindow);
    if (bar != nullptr && !bar->isHidden() && !(projectManager_ && projectManager_->IsDebugging())) {
        bar->hide();
    }
}

// The chain is built anew for each use, because the active window may have changed. The view entry
// is null when there is no active window or its widget is not a command target.
ui::CommandRouter::Chain CMainFrame::CommandChain() {
    ui::CommandTarget* view = nullptr;
    if (const QMdiSubWindow* child = workbook_->activeSubWindow()) {
        view = dynamic_cast<ui::CommandTarget*>(child->widget());
    }
    return {view, this, application_};
}

// Brings zoom boxes, toolbar actions and menu actions up to date from one chain, so a command's
// button and menu item show the same state. Setting these states raises no triggered signal and
// thus executes nothing.
void CMainFrame::UpdateCommands() {
    UpdateZoomBoxes();
    const ui::CommandRouter::Chain chain = CommandChain();
    const auto update = [&](std::uint32_t id, QAction* action) {
        const ui::CommandState state = ui::CommandRouter::Update(chain, id);
        action->setEnabled(state.enabled);
        if (action->isCheckable()) {
            action->setChecked(state.checked);
        }
    };
    for (const auto& [id, action] : commands_) {
        update(id, action);
    }
    for (const auto& [id, action] : menuCommands_) {
        update(id, action);
    }
}

// The update follows even when no target handled the command: a checkable action flips its own
// mark when triggered, and the update puts back the mark that the real state calls for.
bool CMainFrame::ExecuteCommand(std::uint32_t id) {
    const bool done = ui::CommandRouter::Execute(CommandChain(), id);
    UpdateCommands();
    return done;
}

void CMainFrame::RegisterCommands() {
    for (const PaneCommand& pane : PaneCommands) {
        Handle(pane.command, [this, title = pane.title] { ToggleDockingBar(title); });
    }
    for (const std::uint32_t option : {CommandId::ShowGrid, CommandId::AttachToGrid, CommandId::PageMarking}) {
        Handle(option, [this, option] { ToggleViewOption(option); });
    }
    Handle(CommandId::RollingOutputMode, [this] {
        if (projectManager_) {
            // Switches between modes 1 and 2. A value other than 2 leads to 2, so the first use
            // from an unset mode also lands on a defined one.
            projectManager_->SetRollingOutputMode(projectManager_->GetRollingOutputMode() == 2 ? 1 : 2);
        }
    });
    Handle(CommandId::EditControllerDb, [this] { OnEditControllerDb(); });
    Handle(CommandId::ConfigureTrends, [this] { OnConfigureTrends(); });
    Handle(CommandId::EditLibraries, [this] { OnEditLibraries(); });
}

// The states of the frame's commands come from the command table's rules; the frame carries out its own,
// the dialogs, and passes the project, file, translation and debugging commands to the project manager.
bool CMainFrame::OnCommand(std::uint32_t id) {
    // The frame's own handling gets the first try. Only a command that is listed in the frame
    // command table goes on to the project manager; an unlisted id is reported as not handled.
    if (ui::CommandTarget::OnCommand(id) || RunFrameDialogCommand(*this, id)) {
        return true;
    }
    return projectManager_ && FindFrameCommand(id) != nullptr && projectManager_->OnCommand(id);
}

// Gathers the facts on which the table's rules decide. The id matters only for paneShown, which is
// filled when the command belongs to a pane. Without a project manager the project fields keep
// their defaults and the mode is the edit mode.
FrameConditions CMainFrame::CurrentState(std::uint32_t id) const {
    FrameConditions state;
    if (projectManager_) {
        state.projectOpen = projectManager_->IsProjectOpen();
        state.debugging = projectManager_->IsDebugging();
        state.remoteDebugging = projectManager_->IsRemoteDebugging();
        state.rollingOutputMode = projectManager_->GetRollingOutputMode();
        state.showGrid = projectManager_->GetShowGrid();
        state.attachToGrid = projectManager_->GetAttachToGrid();
        state.pageMarking = projectManager_->GetPageMarking();
    }
    state.ideMode = state.debugging ? IdeModeDebug : IdeModeEdit;
    state.childActive = workbook_->activeSubWindow() != nullptr;
    // Differs from childActive: windows can be open while none of them is active.
    state.documentOpen = !workbook_->subWindowList().isEmpty();
    state.standalone = surroundings_.standalone;
    state.printerInstalled = surroundings_.printerInstalled;
    state.stationBasePresent = surroundings_.stationBasePresent;
    state.curveSheetPresent = surroundings_.curveSheetPresent;
    state.shelfDeskPresent = surroundings_.shelfDeskPresent;
    for (const PaneCommand& pane : PaneCommands) {
        if (pane.command == id) {
            const CBar* bar = FindDockingBar(pane.title);
            state.paneShown = bar != nullptr && !bar->isHidden();
        }
    }
    return state;
}

bool CMainFrame::OnUpdateCommand(std::uint32_t id, ui::CommandState& state) {
    const FrameCommand* command = FindFrameCommand(id);
    if (command == nullptr) {
        return false;
    }
    // The rules come first, and a decision from them is final. Only an undecided command is
    // offered to the project manager and then to the application. False is returned solely for ids
    // outside the table.
    if (const auto decided = DecideFrameCommand(*command, CurrentState(id))) {
        state = *decided;
        return true;
    }
    if (projectManager_ && projectManager_->OnUpdateCommand(id, state)) {
        return true;
    }
    // The application opens the files of its document kinds while no project manager does.
    if (application_ != nullptr && application_->OnUpdateCommand(id, state)) {
        return true;
    }
    // Without a project manager that decides, its commands stay disabled.
    state = ui::CommandState{false, false};
    return true;
}

void CMainFrame::ToggleViewOption(std::uint32_t id) {
    if (!projectManager_) {
        return;
    }
    switch (id) {
    case CommandId::ShowGrid:
        projectManager_->SetShowGrid(!projectManager_->GetShowGrid());
        break;
    case CommandId::AttachToGrid:
        projectManager_->SetAttachToGrid(!projectManager_->GetAttachToGrid());
        break;
    // RegisterCommands binds three options to this method, so the remaining case is the page
    // marking. Another option bound here needs its own case, or it would switch the page marking.
    default:
        projectManager_->SetPageMarking(!projectManager_->GetPageMarking());
        break;
    }
    // Only the active window is asked to repaint, through its inner widget, which is what draws
    // the option.
    if (QMdiSubWindow* child = workbook_->activeSubWindow()) {
        child->widget()->update();
    }
}

// The owner is the widget the text speaks for. The text survives a window activation only if that
// widget lies inside the activated window; with a null owner it is cleared on the next activation.
void CMainFrame::SetLinePaneText(const std::string& text, const QWidget* owner) {
    linePane_->setText(QString::fromStdString(text));
    linePaneOwner_ = owner;
}

QString CMainFrame::GetLinePaneText() const {
    return linePane_->text();
}

void CMainFrame::ForgetLinePaneOfOtherWindows(QMdiSubWindow* active) {
    // If the text belongs to a view in window A, activating window B clears it, while activating A
    // again keeps it. An activation notice without a window clears it as well.
    if (!linePaneOwner_ || active == nullptr || !active->isAncestorOf(linePaneOwner_)) {
        SetLinePaneText({}, nullptr);
    }
}

// The new launcher may look in another folder, so the watcher is moved to that folder and the
// presence of each program is asked again.
void CMainFrame::SetSideProgramLauncher(std::unique_ptr<SideProgramLauncher> launcher) {
    launcher_ = std::move(launcher);
    WatchSideProgramFolder();
    LearnSurroundings();
}

// A side program installed or removed enables or disables its command as it happens.
void CMainFrame::WatchSideProgramFolder() {
    // The old folder has to go first, or its changes would still trigger LearnSurroundings. The
    // test is there because QFileSystemWatcher warns when given an empty list.
    if (!sideProgramFolder_->directories().isEmpty()) {
        sideProgramFolder_->removePaths(sideProgramFolder_->directories());
    }
    sideProgramFolder_->addPath(QString::fromStdString(launcher_->GetFolder()));
}

// The folder goes to the editor as one argument, whatever blanks it holds, and from the project's folder: the
// editor does not start where the IDE did.
void CMainFrame::OnEditControllerDb() {
    if (!projectManager_) {
        return;
    }
    if (!StartSideProgram(SideProgramLauncher::StationBase, {ProjectDbFolder()})) {
        ui::GetMessageService().Show(StationBaseFailed, ShellTexts::ApplicationTitle, ui::MessageIcon::Error);
    }
}

void CMainFrame::OnConfigureTrends() {
    if (!projectManager_) {
        return;
    }
    // When a restart is requested, the running program is closed first so that the new start reads
    // the configuration afresh. The request is cleared before the start, so a failed launch does
    // not leave it pending.
    if (projectManager_->GetTrendRestart()) {
        launcher_->Close(SideProgramLauncher::CurveSheet);
    }
    projectManager_->SetTrendRestart(false);
    const std::string configuration = ProjectDbFolder() + "/" + TrendConfiguration;
    if (!StartSideProgram(SideProgramLauncher::CurveSheet, {"-xml_path", configuration})) {
        ui::GetMessageService().Show(CurveSheetFailed, ShellTexts::ApplicationTitle, ui::MessageIcon::Error);
    }
}

// Every launch goes through here, so that a successful one also starts the timer that collects
// ended programs. A failure is only returned; each caller shows its own message.
bool CMainFrame::StartSideProgram(const char* program, const std::vector<std::string>& arguments) {
    if (!launcher_->Start(program, arguments)) {
        return false;
    }
    sideProgramReaper_->start();
    return true;
}

// Resolves the database path against the project folder. It uses the project manager without a
// test, so callers must have checked for one.
std::string CMainFrame::ProjectDbFolder() const {
    return ResolveProjectPath(projectManager_->GetProjectFolder(), projectManager_->GetProjectDbPath());
}

// The librarian edits the libraries of the data folder, which need no project.
void CMainFrame::OnEditLibraries() {
    if (!StartSideProgram(SideProgramLauncher::ShelfDesk, {})) {
        ui::GetMessageService().Show(ShelfDeskFailed, ShellTexts::ApplicationTitle, ui::MessageIcon::Error);
    }
}

// The layout and the buttons are stored under the same name and belong together: LoadLayout needs
// both to restore the toolbars as they were.
void CMainFrame::SaveLayout(const char* name) {
    layouts_.Save(*this, name);
    profile_.WriteProfileString(name, ButtonsEntry, customization_.Save());
}

// The buttons first: the layout then places the toolbars as they are filled.
bool CMainFrame::LoadLayout(const char* name) {
    // The stored text is read into a separate object, so an unreadable entry leaves the current
    // buttons as they are. The result of the method speaks only of the layout, not of the buttons.
    ToolbarCustomization saved;
    const std::string buttons = profile_.GetProfileString(name, ButtonsEntry, "");
    if (!buttons.empty() && saved.Load(buttons)) {
        customization_ = saved;
        ApplyToolbarCustomization();
    }
    // A layout may have been saved with the variables pane shown, so the pane is checked again
    // once the layout is in place.
    const bool loaded = layouts_.Load(*this, name);
    KeepVariablesPaneInMode();
    // The panes take the heights of the layout once it is laid out.
    QTimer::singleShot(0, this, [this] { KeepDocumentAreaFirst(); });
    return loaded;
}

// Saves the arrangement on the screen under the mode being left and loads that of the mode being
// entered. The mode being left is assumed to be the other one, not read from toolbarMode_:
// entering the edit mode twice would store the edit arrangement as the debugging layout.
void CMainFrame::SetToolbarMode(int mode) {
    if (mode == EditMode) {
        SaveLayout(DebugLayout);
        // Without a layout of its own the edit mode shows no watch pane.
        if (!LoadLayout(EditLayout)) {
            FindDockingBar(ShellTexts::AutoVariablesWindow)->hide();
        }
    } else if (mode == DebugMode) {
        SaveLayout(EditLayout);
        LoadLayout(DebugLayout);
    }
    toolbarMode_ = mode;
    // Loading a layout may have refilled toolbars with new boxes that start from zeros or
    // defaults, so the values are written again from the project manager.
    if (projectManager_) {
        ShowStepTimeCombo(projectManager_->GetStepTime());
        ShowCycleTimeCombo(projectManager_->GetCycleTime());
        ShowCycleCounterCombo(projectManager_->GetCyclesDone(), projectManager_->GetCyclesSet());
    }
    UpdatePlatformComboItems();
    UpdateCommands();
}

void CMainFrame::ShowStepTimeCombo(int milliseconds) {
    ShowInBoxes(GetCombos(CommandId::StepTimeBox), MillisecondsText(milliseconds));
}

void CMainFrame::ShowCycleTimeCombo(int milliseconds) {
    ShowInBoxes(GetCombos(CommandId::CycleTimeBox), MillisecondsText(milliseconds));
}

void CMainFrame::ShowCycleCounterCombo(int done, int total) {
    ShowInBoxes(GetCombos(CommandId::CycleCounterBox), QStringLiteral("%1 : %2").arg(done).arg(total));
}

// Fills the boxes with the known targets while the project manager reports them unfilled, then
// selects the project's target in each of them.
void CMainFrame::UpdatePlatformComboItems() {
    const std::vector<QComboBox*> boxes = GetCombos(CommandId::PlatformBox);
    if (boxes.empty() || !projectManager_) {
        return;
    }
    if (!projectManager_->IsPlatformComboFilled()) {
        target_.Load();
        for (QComboBox* box : boxes) {
            FillPlatformBox(*box);
        }
        // The boxes count as filled only if at least one target was loaded, so an empty result
        // leads to another attempt on the next call.
        projectManager_->SetPlatformComboFilled(target_.GetCount() > 0);
    }
    const VLTargetCode& project = projectManager_->GetTargetCode();
    for (QComboBox* box : boxes) {
        if (target_.Contains(&project)) {
            box->setCurrentText(Text(target_.GetDisplayName(&project)));
        } else {
            // A project target that is not in the list selects the first entry; an empty box gets
            // -1, which is Qt's index for no selection.
            box->setCurrentIndex(box->count() > 0 ? 0 : -1);
        }
    }
}

void CMainFrame::SelectZoomComboItem(int index) {
    for (QComboBox* box : GetCombos(CommandId::ZoomBox)) {
        box->setCurrentIndex(index);
    }
}

// Returns the active view only if it can zoom and its file kind is FbdDocument. Null therefore
// also covers zoomable views of other kinds, and the callers treat it as zoom being unavailable.
ZoomableView* CMainFrame::ActiveZoomableView() const {
    const QMdiSubWindow* child = workbook_->activeSubWindow();
    auto* view = child != nullptr ? dynamic_cast<ZoomableView*>(child->widget()) : nullptr;
    return view != nullptr && view->GetFileKind() == FbdDocument ? view : nullptr;
}

void CMainFrame::OnZoomSelected(int index) {
    // The other zoom boxes follow the choice before the view receives it, so all toolbars show the
    // same index.
    SelectZoomComboItem(index);
    if (ZoomableView* view = ActiveZoomableView()) {
        view->SetZoomIndex(index);
    }
}

// The zoom acts on a diagram program's own view only, not on its dictionaries or a text program.
void CMainFrame::UpdateZoomBoxes() {
    const ZoomableView* view = ActiveZoomableView();
    for (QComboBox* box : GetCombos(CommandId::ZoomBox)) {
        box->setEnabled(view != nullptr);
        if (view != nullptr) {
            // The view's own index is authoritative. Without a diagram view the box is disabled
            // but keeps its last value.
            box->setCurrentIndex(view->GetZoomIndex());
        }
    }
}

bool CMainFrame::OpenProjectByPath(const std::string& path) {
    return projectManager_ && projectManager_->OpenProject(path);
}

// Must come after CreateMenus, since it searches the finished menu bar. If no menu carries the
// file menu's title, recentFiles_ is left as it was, and UpdateRecentFileMenu does nothing while
// it is null.
void CMainFrame::SetRecentFileList(const ui::RecentFileList& list) {
    for (QAction* menu : menuBar()->actions()) {
        if (menu->menu() != nullptr && menu->text() == QString::fromUtf8(FileMenu)) {
            recentFiles_ = new RecentFilesMenu(*menu->menu(), list, [this](std::uint32_t id) { ExecuteCommand(id); });
        }
    }
}

void CMainFrame::UpdateRecentFileMenu() {
    if (recentFiles_ != nullptr) {
        recentFiles_->Update();
    }
}

void CMainFrame::UpdateTitle() {
    SetTitleText(projectManager_ ? projectManager_->GetFrameTitle() : ShellTexts::ApplicationTitle);
    setWindowTitle(Text(titleText_));
}

// Only stores the text. The caption on the screen changes in UpdateTitle, which first replaces the
// stored text with the project manager's title or the application's.
void CMainFrame::SetTitleText(const std::string& text) {
    titleText_ = text;
}

QToolBar* CMainFrame::GetToolbar(std::uint32_t id) const {
    const auto found = toolbars_.find(id);
    return found == toolbars_.end() ? nullptr : found->second;
}

// Finds toolbar actions only. A command that appears just in the menus gives null here and has to
// be looked up with GetMenuCommand.
QAction* CMainFrame::GetCommand(std::uint32_t id) const {
    const auto found = commands_.find(id);
    return found == commands_.end() ? nullptr : found->second;
}

QAction* CMainFrame::GetMenuCommand(std::uint32_t id) const {
    // Entries are kept in the order of the command table, so a command listed in several menus
    // yields its first action.
    const auto found = std::ranges::find(menuCommands_, id, &std::pair<std::uint32_t, QAction*>::first);
    return found == menuCommands_.end() ? nullptr : found->second;
}

QComboBox* CMainFrame::GetCombo(std::uint32_t command) const {
    const std::vector<QComboBox*> boxes = GetCombos(command);
    return boxes.empty() ? nullptr : boxes.front();
}

// Returns a copy of the list, empty for a command without boxes, so callers can loop without a
// test even if the toolbars are refilled meanwhile.
std::vector<QComboBox*> CMainFrame::GetCombos(std::uint32_t command) const {
    const auto found = combos_.find(command);
    return found == combos_.end() ? std::vector<QComboBox*>() : found->second;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // An open preview refuses the closing before the project is touched. Otherwise the project
    // manager closes the project, and its refusal keeps the window open with nothing saved or
    // removed here.
    if (projectManager_->IsPreviewShown() || !projectManager_->CloseProject()) {
        event->ignore();
        return;
    }
    // The layout is saved only in the edit mode; an arrangement on the screen in the debugging
    // mode must not end up under the edit name.
    if (toolbarMode_ == EditMode) {
        SaveLayout(EditLayout);
    }
    if (watchPanes_) {
        watchPanes_->RemoveAllTabs();
    }
    event->accept();
}

} // namespace studio
