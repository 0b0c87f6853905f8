/*
 * Builds the editor's window and connects it with the presenter in both directions. Menu and
 * toolbar actions go through the command router to the handlers set up in CreateCommands, while
 * tree selection, attribute edits and page controls call the presenter directly. The presenter
 * answers through the view methods, which fill the tree and the pages. Tree items carry a code
 * and, for variables, a number, and these are what the selection handler reports. Changes the
 * presenter makes to the tree are done with its signals blocked, so they do not come back as user
 * selections.
 */
#include "stationbase/MainFrame.h"

#include "common/Installation.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Pictograms.h"
#include "platform/ui/StandardCommandIds.h"
#include "platform/ui/widgets/HelpWindow.h"
#include "stationbase/AttributePage.h"
#include "stationbase/ControllerDbKind.h"
#include "stationbase/CreateDbDialog.h"
#include "stationbase/StationBaseCommands.h"
#include "stationbase/TypeChangeDialog.h"
#include "version/VelmorVersion.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

namespace stationbase {

namespace {

// A code without a row in the kind table gives an empty icon.
QIcon KindPictogram(int code) {
    const KindInfo* kind = FindKind(code);
    return kind != nullptr ? ui::Pictogram(QString::fromLatin1(kind->pictogram)) : QIcon();
}

constexpr int CodeRole = Qt::UserRole;
// Set on variable items only: the variable's number within its group, counted from 1.
constexpr int NumberRole = Qt::UserRole + 1;
constexpr int PaneWidth = 200;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

// Runs a command under the wait cursor, as every file command does.
template <class Command> void Waiting(Command command) {
    // Override cursors form a stack in Qt, so each one set here must be matched by one restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    command();
    QApplication::restoreOverrideCursor();
}

} // namespace

MainFrame::MainFrame(const TamoVarAttrInfo& attributes, QWidget* parent) : QMainWindow(parent) {
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    tree_ = new QTreeWidget(splitter);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    tree_->setMinimumWidth(PaneWidth);
    pages_ = new QStackedWidget(splitter);
    pages_->setMinimumWidth(PaneWidth);
    // Pages are found by index: 0 is empty, 1 the options, 2 the count, 3 the attributes. ShowPage
    // casts its Page value straight to this index, so this order and the enum must change
    // together.
    pages_->addWidget(new QWidget(pages_));
    pages_->addWidget(CreateOptionsPage());
    pages_->addWidget(CreateCountPage());
    attributePage_ = new AttributePage(pages_);
    pages_->addWidget(attributePage_);
    splitter->addWidget(tree_);
    splitter->addWidget(pages_);
    splitter->setChildrenCollapsible(false);
    // Only the pages get a stretch factor, so they take up the extra width when the window grows.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({PaneWidth, 700});
    setCentralWidget(splitter);
    resize(960, 600);
    CreateCommands();

    connect(tree_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnCurrentItemChanged(item); });
    connect(attributePage_, &AttributePage::valueChanged, this,
            [this](int row, const QString& text) { presenter_->AttributeChanged(row, text.toStdString()); });
    // Created last, so that the presenter receives a window whose pages and actions already exist.
    // The handlers connected above read presenter_ only when they run.
    presenter_ = std::make_unique<StationBasePresenter>(*this, attributes);
}

MainFrame::~MainFrame() = default;

void MainFrame::CreateCommands() {
    using namespace ui::StandardCommandId;
    const ui::CommandRegistry& registry = StationBaseCommands();
    Handle(FileNew, [this] { Waiting([this] { presenter_->New(); }); });
    Handle(FileOpen, [this] { Waiting([this] { presenter_->OpenDb({}); }); });
    Handle(FileSave, [this] { Waiting([this] { presenter_->Save(); }); });
    Handle(FileSaveAs, [this] { Waiting([this] { presenter_->SaveAs(); }); });
    // Goes through close() so that closeEvent can still refuse, just as with the window's own
    // close button.
    Handle(AppExit, [this] { close(); });
    Handle(EditCopy, [this] { presenter_->Copy(); });
    Handle(EditPaste, [this] { presenter_->Paste(); });
    Handle(Help, [this] {
        ui::HelpWindow::ShowOver(*this,
                                 QString::fromStdString(common::Installation::OfThisProgram().HelpFolder().string()),
                                 QStringLiteral("stationbase"), StationBasePresenter::Caption);
    });
    Handle(AppAbout, [] {
        ui::GetMessageService().Show(std::string("Редактор БД контроллера. V ") + version::Text,
                                     StationBaseCommands().ButtonText(AppAbout), ui::MessageIcon::Information);
    });
    for (const ui::Command& command : registry.All()) {
        // The toolbar command gets no action here because the toolbar supplies its own toggle
        // action further down.
        if (command.id != ViewToolbar) {
            QAction* action = ui::MakeCommandAction(registry, command.id, this);
            connect(action, &QAction::triggered, this,
                    [this, id = command.id] { ui::CommandRouter::Execute({this}, id); });
            actions_[command.id] = action;
        }
    }

    toolBar_ = new QToolBar(this);
    toolBar_->setMovable(false);
    const auto action = [this](std::uint32_t id) { return actions_.at(id); };
    ui::AddCommandActions(
        *toolBar_, std::array<std::uint32_t, 9>{FileNew, FileOpen, FileSave, 0, EditCopy, EditPaste, 0, Help, AppAbout},
        action);
    addToolBar(toolBar_);
    QAction* showToolBar = toolBar_->toggleViewAction();
    showToolBar->setText(QString::fromStdString(registry.MenuText(ViewToolbar)));
    // Stored with the others so that the menu code below and EnableDatabaseCommands find it by id
    // as well.
    actions_[ViewToolbar] = showToolBar;

    const auto menu = [&](std::uint32_t first) {
        // The menu takes its title from the command passed in. The lookup is not tested for null,
        // so that command must be in the registry.
        return menuBar()->addMenu(QString::fromUtf8(registry.Find(first)->menu));
    };
    ui::AddCommandActions(*menu(FileNew),
                          std::array<std::uint32_t, 6>{FileNew, FileOpen, FileSave, FileSaveAs, 0, AppExit}, action);
    ui::AddCommandActions(*menu(EditCopy), std::array<std::uint32_t, 2>{EditCopy, EditPaste}, action);
    ui::AddCommandActions(*menu(ViewToolbar), std::array<std::uint32_t, 1>{ViewToolbar}, action);
    ui::AddCommandActions(*menu(Help), std::array<std::uint32_t, 2>{Help, AppAbout}, action);
}

QWidget* MainFrame::CreateOptionsPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    longPositions_ = new QCheckBox("Поддержка 24-х символьной позиции", page);
    eventProtocolV2_ = new QCheckBox("Поддержка протокола событий 2.0 (SCADA Tamoplex 3.0 и выше)", page);
    layout->addWidget(longPositions_);
    layout->addWidget(eventProtocolV2_);
    layout->addStretch(1);
    // clicked comes only from the user, not from setChecked, so ShowOptions can set the boxes
    // without calling the presenter back.
    connect(longPositions_, &QCheckBox::clicked, this, [this](bool on) { presenter_->SetLongPositions(on); });
    connect(eventProtocolV2_, &QCheckBox::clicked, this, [this](bool on) { presenter_->SetEventProtocolV2(on); });
    return page;
}

QWidget* MainFrame::CreateCountPage() {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Количество переменных", page));
    countLabel_ = new QLabel(page);
    row->addWidget(countLabel_);
    countEdit_ = new QLineEdit(page);
    // Limits typing to ten digits but not to the permitted range: an empty text, 0 or 9999999999
    // can still reach ApplyCount.
    countEdit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{0,10}"), countEdit_));
    row->addWidget(countEdit_);
    applyButton_ = new QPushButton("Применить", page);
    row->addWidget(applyButton_);
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
    connect(applyButton_, &QPushButton::clicked, this,
            [this] { Waiting([this] { presenter_->ApplyCount(countEdit_->text().toStdString()); }); });
    return page;
}

void MainFrame::SetTitle(const std::string& title) {
    setWindowTitle(Text(title));
}

void MainFrame::EnableDatabaseCommands(bool enabled) {
    // The flag must be set before the loop, because the router asks OnUpdateCommand, which reads
    // it.
    databaseOpen_ = enabled;
    for (const auto& [id, action] : actions_) {
        action->setEnabled(ui::CommandRouter::Update({this}, id).enabled);
    }
}

bool MainFrame::OnUpdateCommand(std::uint32_t id, ui::CommandState& state) {
    const ui::Command* command = StationBaseCommands().Find(id);
    if (command == nullptr) {
        // False tells the router that this window does not know the command.
        return false;
    }
    // A command is disabled only when its rule is DatabaseOpen and no database is open.
    state = {command->rule != DatabaseOpen || databaseOpen_, false};
    return true;
}

void MainFrame::ShowTree(const std::vector<TreeGroup>& groups) {
    // Clearing and refilling can change the current item, and without the blocker the presenter
    // would be told of a selection while the tree is half built.
    const QSignalBlocker blocker(tree_);
    tree_->clear();
    // No groups means no root either: the tree stays empty.
    if (groups.empty()) {
        return;
    }
    auto* root = new QTreeWidgetItem(tree_, {"БД контроллера"});
    root->setData(0, CodeRole, RootItem);
    root->setIcon(0, ui::Pictogram(QStringLiteral("controller-db")));
    for (const TreeGroup& group : groups) {
        auto* item = new QTreeWidgetItem(root, {Text(group.text)});
        item->setData(0, CodeRole, group.code);
        item->setIcon(0, KindPictogram(group.code));
        // Works only because the group item already hangs under the root and carries its code,
        // which is how GroupItem finds it.
        AppendVariables(group.code, group.variables);
    }
    root->setExpanded(true);
}

// Searches the root's direct children by code; null when the tree is empty or has no such group.
QTreeWidgetItem* MainFrame::GroupItem(int code) const {
    QTreeWidgetItem* root = tree_->topLevelItem(0);
    for (int index = 0; root && index < root->childCount(); ++index) {
        if (root->child(index)->data(0, CodeRole).toInt() == code) {
            return root->child(index);
        }
    }
    return nullptr;
}

void MainFrame::SelectRoot() {
    // The presenter is not told of this selection, so the page on the right does not change by
    // itself.
    const QSignalBlocker blocker(tree_);
    tree_->setCurrentItem(tree_->topLevelItem(0));
}

// Removes the variables numbered `first` and above; `first` counts from 1 and must not be 0. With
// 10 variables and first = 8, items 10, 9 and 8 go and 7 remain. Working from the end leaves the
// remaining numbers correct.
void MainFrame::RemoveVariables(int code, std::size_t first) {
    QTreeWidgetItem* group = GroupItem(code);
    const QSignalBlocker blocker(tree_);
    while (group && group->childCount() >= static_cast<int>(first)) {
        // takeChild detaches the item and passes its ownership to the caller, hence the delete.
        delete group->takeChild(group->childCount() - 1);
    }
}

void MainFrame::AppendVariables(int code, const std::vector<std::string>& texts) {
    QTreeWidgetItem* group = GroupItem(code);
    if (group == nullptr) {
        return;
    }
    const QIcon icon = KindPictogram(code);
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(texts.size()));
    for (const std::string& text : texts) {
        auto* item = new QTreeWidgetItem({Text(text)});
        item->setData(0, CodeRole, VariableItem);
        item->setIcon(0, icon);
        // The new items join the group only after the loop, so childCount() stays fixed while
        // items.size() grows. With 3 variables present, two new texts get the numbers 4 and 5.
        item->setData(0, NumberRole, group->childCount() + items.size() + 1);
        items.push_back(item);
    }
    group->addChildren(items);
}

void MainFrame::OnCurrentItemChanged(QTreeWidgetItem* item) {
    // No current item is reported as the root.
    if (item == nullptr) {
        presenter_->OnTreeSelChanged(RootItem, 0);
        return;
    }
    const int code = item->data(0, CodeRole).toInt();
    if (code == VariableItem && item->parent()) {
        // A variable is reported by its group's code and its own number. Number 0 therefore means
        // the group or the root itself.
        presenter_->OnTreeSelChanged(item->parent()->data(0, CodeRole).toInt(),
                                     item->data(0, NumberRole).toULongLong());
    } else {
        presenter_->OnTreeSelChanged(code, 0);
    }
}

void MainFrame::ShowPage(Page page) {
    pages_->setCurrentIndex(static_cast<int>(page));
}

void MainFrame::ShowOptions(bool longPositions, bool eventProtocolV2) {
    longPositions_->setChecked(longPositions);
    eventProtocolV2_->setChecked(eventProtocolV2);
}

void MainFrame::ShowCount(const std::string& label, std::int64_t count) {
    countLabel_->setText(Text(label));
    countEdit_->setText(QString::number(count));
}

void MainFrame::ShowAttributes(const std::string& title, const std::vector<AttributeRow>& rows) {
    attributePage_->Show(title, rows);
}

void MainFrame::UpdateAttributeRow(std::size_t row, const AttributeRow& content) {
    attributePage_->UpdateRow(row, content);
}

std::string MainFrame::BrowseForDbFolder(bool forSaving) {
    const QString title = forSaving ? "Сохранить БД Контроллера" : "Открыть БД Контроллера";
    // The active window is the parent because the New dialog also calls this, and the folder
    // dialog should then open over it. Cancelling gives an empty string; forSaving changes only
    // the title.
    return QFileDialog::getExistingDirectory(QApplication::activeWindow(), title).toStdString();
}

std::optional<CreateDbRequest> MainFrame::AskNewDatabase() {
    CreateDbDialog dialog(this, [this] { return BrowseForDbFolder(false); });
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.Request();
}

bool MainFrame::WarnOfTypeChange() {
    TypeChangeDialog dialog(QApplication::activeWindow() ? QApplication::activeWindow() : this);
    // How the dialog was closed does not matter; only the StopWarning answer is passed on.
    dialog.exec();
    return dialog.StopWarning();
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // The presenter decides, and ignoring the event keeps the window open.
    if (presenter_->CanClose()) {
        event->accept();
    } else {
        event->ignore();
    }
}

} // namespace stationbase
