/*
 * Edits toolbar button lists through two list widgets, one offering the commands of a group and
 * one showing the chosen toolbar. Edits go to the shared arrangement first and the button list is
 * then rebuilt from it, so a row in that list is the button's place in the arrangement, and the
 * code converts between the two freely. The push buttons and the drops both insert through
 * InsertAt, where command 0 stands for a separator. Drags run through an event filter on the two
 * viewports: a press is remembered, a far enough move starts the drag, and a drop ends in Drop.
 */
#include "studio/shell/dialogs/ToolbarCommandsPage.h"

#include "studio/shell/CMainFrame.h"
#include "studio/shell/CommandPicture.h"
#include "studio/shell/MainFrameToolbars.h"
#include "studio/shell/ToolbarCustomization.h"

#include <QApplication>
#include <QComboBox>
#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

namespace studio {

namespace {

constexpr const char* SeparatorText = "—— разделитель ——";

// Constructing the item with the list as its parent appends it and gives the list ownership. The
// command id stays in UserRole, where AddCommand and StartDrag read it back; 0 is the separator
// and gets a fixed text.
QListWidgetItem* CommandItem(std::uint32_t command, QListWidget& list) {
    const QString text = command == 0 ? QString::fromUtf8(SeparatorText)
                                      : QString::fromStdString(ToolbarCustomization::ButtonText(command));
    auto* item = new QListWidgetItem(CommandPicture(command), text, &list);
    item->setData(Qt::UserRole, command);
    return item;
}

QPushButton* Button(const char* text, QWidget* parent, QVBoxLayout& layout) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    layout.addWidget(button);
    return button;
}

} // namespace

ToolbarCommandsPage::ToolbarCommandsPage(const CMainFrame& frame, ToolbarCustomization& arrangement,
                                         QWidget* parent)
    : QWidget(parent),
      arrangement_(arrangement),
      groups_(new QListWidget(this)),
      commands_(new QListWidget(this)),
      toolbar_(new QComboBox(this)),
      buttons_(new QListWidget(this)) {
    for (const ToolbarCustomization::ButtonGroup& group : ToolbarCustomization::ButtonGroups()) {
        groups_->addItem(QString::fromStdString(group.title));
    }
    // Only toolbars the frame really has are offered. The id goes in as item data because
    // ChosenToolbar reads it from there, so skipped definitions do not shift anything.
    for (const ToolbarDefinition& definition : DefaultToolbars()) {
        if (const QToolBar* toolbar = frame.GetToolbar(definition.id)) {
            toolbar_->addItem(toolbar->windowTitle(), definition.id);
        }
    }

    auto* actions = new QVBoxLayout;
    actions->addStretch();
    connect(Button("Добавить >", this, *actions), &QPushButton::clicked, this, &ToolbarCommandsPage::AddCommand);
    connect(Button("Разделитель >", this, *actions), &QPushButton::clicked, this, &ToolbarCommandsPage::AddSeparator);
    connect(Button("< Убрать", this, *actions), &QPushButton::clicked, this, &ToolbarCommandsPage::RemoveButton);
    connect(Button("Сброс", this, *actions), &QPushButton::clicked, this, &ToolbarCommandsPage::ResetToolbar);
    actions->addStretch();

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Категории:"), this));
    left->addWidget(groups_);
    left->addWidget(new QLabel(QStringLiteral("Кнопки:"), this));
    left->addWidget(commands_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Панель инструментов:"), this));
    right->addWidget(toolbar_);
    right->addWidget(buttons_);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(actions);
    layout->addLayout(right);

    // In a Qt item view mouse and drop events arrive at the viewport, not at the list itself, so
    // both the filter and the drop flag belong there.
    for (QListWidget* list : {commands_, buttons_}) {
        list->viewport()->installEventFilter(this);
        list->viewport()->setAcceptDrops(true);
    }
    // Connected after the boxes are filled. Setting row 0 then fires ShowGroup, but the combo box
    // chose its first entry while it was being filled, before the connection, so the buttons need
    // the direct ShowToolbar call.
    connect(groups_, &QListWidget::currentRowChanged, this, &ToolbarCommandsPage::ShowGroup);
    connect(toolbar_, &QComboBox::currentIndexChanged, this, &ToolbarCommandsPage::ShowToolbar);
    groups_->setCurrentRow(0);
    ShowToolbar();
}

void ToolbarCommandsPage::AddCommand() {
    if (const QListWidgetItem* item = commands_->currentItem()) {
        Insert(item->data(Qt::UserRole).toUInt());
    }
}

void ToolbarCommandsPage::AddSeparator() {
    Insert(0);
}

void ToolbarCommandsPage::RemoveButton() {
    const int row = buttons_->currentRow();
    if (row >= 0 && arrangement_.RemoveButton(ChosenToolbar(), static_cast<std::size_t>(row))) {
        ShowToolbar();
        // The selection stays at the same row, so repeated presses remove one button after
        // another. With three buttons, removing row 2 selects row 1; removing the only button
        // gives -1, no selection.
        buttons_->setCurrentRow(std::min(row, buttons_->count() - 1));
    }
}

void ToolbarCommandsPage::ResetToolbar() {
    arrangement_.ResetToolbar(ChosenToolbar());
    ShowToolbar();
}

std::uint32_t ToolbarCommandsPage::ChosenToolbar() const {
    return toolbar_->currentData().toUInt();
}

void ToolbarCommandsPage::Insert(std::uint32_t command) {
    const int row = buttons_->currentRow();
    // With no row chosen the place is the button count, which appends.
    InsertAt(row < 0 ? arrangement_.GetButtons(ChosenToolbar()).size() : static_cast<std::size_t>(row), command);
}

void ToolbarCommandsPage::InsertAt(std::size_t place, std::uint32_t command) {
    if (arrangement_.InsertButton(ChosenToolbar(), place, command)) {
        ShowToolbar();
        // The choice moves on to the button that was pushed back, so commands added in turn keep
        // their order. Inserting at 1 among three buttons chooses row 2; inserting at 3 makes
        // four, 4 is not below 4, and -1 keeps the next one going to the end.
        buttons_->setCurrentRow(static_cast<int>(place) + 1 < buttons_->count() ? static_cast<int>(place) + 1 : -1);
    }
}

void ToolbarCommandsPage::ShowGroup(int group) {
    commands_->clear();
    const auto& groups = ToolbarCustomization::ButtonGroups();
    // The row is -1 when no group is current; the list then stays empty. Rows match ButtonGroups
    // by index because the constructor added them in that order.
    if (group >= 0 && group < static_cast<int>(groups.size())) {
        for (const std::uint32_t command : groups[group].commands) {
            CommandItem(command, *commands_);
        }
    }
}

void ToolbarCommandsPage::ShowToolbar() {
    buttons_->clear();
    for (const std::uint32_t command : arrangement_.GetButtons(ChosenToolbar())) {
        CommandItem(command, *buttons_);
    }
}

bool ToolbarCommandsPage::eventFilter(QObject* watched, QEvent* event) {
    QListWidget* list = watched == commands_->viewport() ? commands_
                        : watched == buttons_->viewport() ? buttons_
                                                          : nullptr;
    if (list == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // The press is not consumed, so the list still selects the item as usual.
        pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // Small shakes during a click must not become a drag. The distance is the sum of both
        // axes: 6 right and 5 down count as 11.
        if ((move->buttons() & Qt::LeftButton) &&
            (move->position().toPoint() - pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
            StartDrag(*list, list == commands_ ? CommandMimeType : ButtonMimeType);
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases. Returning
        // true keeps the list's own drag handling from overruling the answer.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (AcceptsDrop(*list, *drag->mimeData())) {
            drag->acceptProposedAction();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (AcceptsDrop(*list, *drop->mimeData())) {
            Drop(*list, *drop->mimeData(), drop->position().toPoint());
            drop->acceptProposedAction();
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// The command's id, or the button's place, travels as decimal text.
void ToolbarCommandsPage::StartDrag(QListWidget& list, const char* mimeType) {
    // Taken from the point of the press, since the pointer may already be over a neighbouring
    // item. A press on empty space drags nothing.
    const QListWidgetItem* item = list.itemAt(pressedAt_);
    if (item == nullptr) {
        return;
    }
    auto* data = new QMimeData;
    // A button travels by place and not by command, as the same command, a separator for one, can
    // stand on the toolbar several times.
    const QString value = &list == commands_ ? item->data(Qt::UserRole).toString() : QString::number(list.row(item));
    data->setData(QString::fromUtf8(mimeType), value.toUtf8());
    auto* drag = new QDrag(&list);
    drag->setMimeData(data);
    // The drop is handled by the event filter while exec runs and may rebuild the button list, so
    // item must not be used after this call.
    drag->exec(Qt::MoveAction | Qt::CopyAction);
}

bool ToolbarCommandsPage::AcceptsDrop(const QListWidget& target, const QMimeData& data) const {
    const bool button = data.hasFormat(QString::fromUtf8(ButtonMimeType));
    return &target == buttons_ ? button || data.hasFormat(QString::fromUtf8(CommandMimeType)) : button;
}

// Moving within the toolbar is a removal followed by an insertion. In A B C D, dragging B (1) onto
// D (3) leaves A C D, the place becomes 2, and the result is A C B D.
void ToolbarCommandsPage::Drop(QListWidget& target, const QMimeData& data, const QPoint& position) {
    const std::size_t count = arrangement_.GetButtons(ChosenToolbar()).size();
    const QListWidgetItem* onto = target.itemAt(position);
    const std::size_t place = onto == nullptr ? count : static_cast<std::size_t>(target.row(onto));
    if (data.hasFormat(QString::fromUtf8(CommandMimeType))) {
        InsertAt(place, data.data(QString::fromUtf8(CommandMimeType)).toUInt());
        return;
    }
    const std::size_t from = data.data(QString::fromUtf8(ButtonMimeType)).toUInt();
    if (from >= count) {
        return;
    }
    // Read before the removal, after which this place holds the next button or none.
    const std::uint32_t command = arrangement_.GetButtons(ChosenToolbar())[from];
    if (!arrangement_.RemoveButton(ChosenToolbar(), from)) {
        return;
    }
    if (&target == commands_) {
        ShowToolbar();
        return;
    }
    // Taken out first, the button's own place no longer counts among those after it.
    InsertAt(place > from ? place - 1 : place, command);
}

} // namespace studio
