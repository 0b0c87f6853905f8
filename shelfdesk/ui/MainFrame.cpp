#include "shelfdesk/ui/MainFrame.h"

#include "common/Installation.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Pictograms.h"
#include "platform/ui/widgets/AboutDialog.h"
#include "version/VelmorVersion.h"
#include "platform/ui/widgets/HelpWindow.h"
#include "shelfdesk/core/LibrarianCommands.h"
#include "shelfdesk/core/LibrarianDoc.h"
#include "shelfdesk/core/ShelfDeskTexts.h"
#include "shelfdesk/core/WindowSettings.h"
#include "shelfdesk/ui/ListContainer.h"
#include "shelfdesk/ui/QtCommandDialogs.h"
#include "shelfdesk/ui/TreeContainer.h"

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

// `theme` names the desktop theme's picture of a standard action, taken before our `pictogram`.
struct CommandText {
    std::uint32_t id;
    const char* text;
    const char* keys;
    const char* pictogram;
    const char* theme;
    const char* tip;
};

constexpr std::uint32_t HelpId = 33010;
constexpr std::uint32_t ViewToolbarId = 59392;
constexpr std::uint32_t ViewStatusBarId = 59393;
constexpr std::uint32_t AboutId = 57664;
constexpr std::uint32_t ExitId = 57665;
constexpr const char* HelpTopic = "shelfdesk";

const CommandText CommandTexts[] = {
    {57600, "Создать...", "Ctrl+N", "file-new", "document-new", "Создать библиотеку"},
    {57601, "Открыть...", "Ctrl+O", "file-open", "document-open", "Открыть библиотеку"},
    {57603, "Сохранить", "Ctrl+S", "file-save", "document-save", "Сохранить библиотеку"},
    {57604, "Сохранить как...", "", "file-save-as", "document-save-as", "Сохранить библиотеку под другим именем"},
    {33000, "Сохранить все", "", "file-save-all", "", "Сохранить все библиотеки"},
    {57602, "Закрыть", "", "file-close", "", "Закрыть библиотеку"},
    {57635, "Вырезать", "Ctrl+X", "cut", "edit-cut", "Вырезать в буфер обмена"},
    {57634, "Копировать", "Ctrl+C", "copy", "edit-copy", "Копировать в буфер обмена"},
    {57637, "Вставить", "Ctrl+V", "paste", "edit-paste", "Вставить из буфера обмена"},
    {57632, "Удалить", "Del", "delete", "", "Удалить выделенное"},
    {33001, "Новая функция", "", "function", "", "Добавить функцию в библиотеку"},
    {33002, "Новый аргумент", "", "argument", "", "Добавить аргумент функции"},
    {33003, "Новое возвращаемое значение", "", "result", "", "Добавить возвращаемое значение функции"},
    {33005, "Свойства", "", "project-properties", "", "Свойства выделенного"},
    {33008, "Ввести", "", "unlock", "", "Ввести пароль библиотеки"},
    {33009, "Блокировать", "", "lock", "", "Снова закрыть библиотеку для изменений"},
    {HelpId, "Помощь", "F1", "help-ide", "", "Справка по программе"},
    {ViewToolbarId, "Панель инструментов", "", "", "", "Показать или скрыть панель инструментов"},
    {ViewStatusBarId, "Строка состояния", "", "", "", "Показать или скрыть строку состояния"},
    {AboutId, "О программе", "", "about", "", "Версия программы"},
    {ExitId, "Выход", "", "", "", "Завершить работу"},
};

const std::vector<std::vector<std::uint32_t>> Menus{
    {57600, 57601, 57603, 57604, 33000, 57602, 0, ExitId},
    {57635, 57634, 57637, 57632, 0, 33001, 33002, 33003, 0, 33005},
    {33008, 33009},
    {ViewToolbarId, ViewStatusBarId},
    {HelpId, AboutId},
};
const char* const MenuTitles[] = {"Файл", "Правка", "Пароль", "Вид", "Помощь"};
const std::vector<std::uint32_t> ToolbarButtons{57600, 57601, 57603, 33000, 0,     33008, 33009,
                                                0,     57635, 57634, 57637, 57632, 33005};
const std::map<int, std::vector<std::uint32_t>> ContextMenus{
    {200, {57600, 57601}},
    {201, {57600, 57601, 57602, 0, 33001, 0, 57637, 0, 33005}},
    {202, {33001, 33002, 33003, 0, 57635, 57634, 57637, 57632, 0, 33005}},
    {203, {33002, 33003, 0, 57635, 57634, 57637, 0, 33005}},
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
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    setCentralWidget(splitter_);
    BuildCommands();
    statusBar()->showMessage(QStringLiteral("Готов"));
    // Without a stored position the left pane is 200 pixels wide, or as wide as its tabs where this font needs more.
    const auto fallback = std::max<std::uint32_t>(DefaultSplitterPos, trees_->tabBar()->sizeHint().width());
    const int position = static_cast<int>(ReadSplitterPos(fallback, SettingsKey, SplitterPrefix));
    splitter_->setSizes({position, std::max(1, width() - position)});
    UpdateSelection();
    RefreshViews();
}

MainFrame::~MainFrame() = default;

QAction* MainFrame::Action(std::uint32_t id) const {
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void MainFrame::BuildCommands() {
    for (const CommandText& command : CommandTexts) {
        auto* action = new QAction(QString::fromUtf8(command.text), this);
        action->setData(command.id);
        if (*command.keys != '\0') {
            action->setShortcut(QKeySequence(QString::fromUtf8(command.keys)));
        }
        action->setIcon(
            ui::ThemedPictogram(QString::fromLatin1(command.theme), QString::fromLatin1(command.pictogram)));
        action->setToolTip(QString::fromUtf8(command.tip));
        action->setStatusTip(QString::fromUtf8(command.tip));
        actions_[command.id] = action;
    }
    for (const CommandId command : TableCommands) {
        connect(Action(static_cast<std::uint32_t>(command)), &QAction::triggered, this,
                [this, command] { commands_->Execute(command); });
    }
    connect(Action(ExitId), &QAction::triggered, this, &QWidget::close);
    connect(Action(AboutId), &QAction::triggered, this,
            [this] { ui::AboutDialog(QString::fromUtf8(Texts::AboutTitle), QString::fromLatin1(version::Text), this).exec(); });
    connect(Action(HelpId), &QAction::triggered, this, [this] {
        ui::HelpWindow::ShowOver(*this,
                                 QString::fromStdString(common::Installation::OfThisProgram().HelpFolder().string()),
                                 QString::fromLatin1(HelpTopic), Texts::Title);
    });
    const auto add = [this](auto* target, const std::vector<std::uint32_t>& ids) {
        for (const std::uint32_t id : ids) {
            if (id == 0) {
                target->addSeparator();
            } else {
                target->addAction(Action(id));
            }
        }
    };
    for (std::size_t index = 0; index < Menus.size(); ++index) {
        add(menuBar()->addMenu(QString::fromUtf8(MenuTitles[index])), Menus[index]);
    }
    QToolBar* toolbar = addToolBar(QStringLiteral("Панель инструментов"));
    toolbar->setMovable(false);
    add(toolbar, ToolbarButtons);
    for (const auto& [id, shown] : {std::pair<std::uint32_t, QWidget*>{ViewToolbarId, toolbar},
                                    std::pair<std::uint32_t, QWidget*>{ViewStatusBarId, statusBar()}}) {
        QAction* action = Action(id);
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::toggled, shown, &QWidget::setVisible);
    }
}

void MainFrame::ShowContextMenu(int menu, const QPoint& global) {
    const auto found = ContextMenus.find(menu);
    if (found == ContextMenus.end()) {
        return;
    }
    QMenu popup(this);
    for (const std::uint32_t id : found->second) {
        if (id == 0) {
            popup.addSeparator();
        } else {
            popup.addAction(Action(id));
        }
    }
    popup.exec(global);
}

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
        lists_->ShowList(ListContainer::ArgumentList, selection.group, selection.library, selection.functions.front());
        break;
    case SelectionState::PlatformBindingSelected:
        lists_->ShowList(ListContainer::BindList, selection.group, selection.library, 0);
        break;
    default:
        break;
    }
    RefreshViews();
}

void MainFrame::RefreshViews() {
    trees_->RefillActivePage();
    lists_->RefreshShownList();
    UpdateCommandStates();
}

void MainFrame::UpdateCommandStates() {
    for (const CommandId command : TableCommands) {
        Action(static_cast<std::uint32_t>(command))->setEnabled(commands_->IsEnabled(command));
    }
}

void MainFrame::RestoreSettings() {
    const QRect area = screen()->availableGeometry();
    const WindowPlacement placement =
        ReadWindowPlacement(SettingsKey, MainFramePrefix)
            .value_or(WindowPlacement::Default(area.left(), area.top(), area.right() + 1, area.bottom() + 1));
    setGeometry(placement.left, placement.top, placement.right - placement.left, placement.bottom - placement.top);
    if (placement.showCmd == WindowPlacement::ShowMaximized) {
        setWindowState(Qt::WindowMaximized);
    }
}

void MainFrame::SaveSettings() {
    WindowPlacement placement;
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
    if (!commands_->QueryClose()) {
        event->ignore();
        return;
    }
    SaveSettings();
    event->accept();
}

} // namespace shelfdesk
