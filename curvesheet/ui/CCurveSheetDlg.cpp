/*
 * Builds the main window and ties its controls to commands. Buttons and the list's actions call
 * Run with a command id, and the router finds the handler and state that the constructor
 * registered through Handle. The handlers change the plotters through the list or a dialog, and
 * those that add or delete mark the document modified. Closing runs through CloseWithPrompt,
 * whichever of accept, reject or closeEvent it starts from.
 */
#include "curvesheet/ui/CCurveSheetDlg.h"

#include "common/Installation.h"
#include "curvesheet/CurveSheetCommands.h"
#include "curvesheet/ui/CDlg_SaveConfirm.h"
#include "curvesheet/ui/PenDialogs.h"
#include "curvesheet/ui/PlotterDialogs.h"
#include "curvesheet/ui/TrendLists.h"
#include "platform/ui/CommandActions.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/Pictograms.h"
#include "platform/ui/StandardCommandIds.h"
#include "platform/ui/widgets/AboutDialog.h"
#include "platform/ui/widgets/HelpWindow.h"
#include "version/VelmorVersion.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace curvesheet {
namespace {

constexpr const char* NoFreePlotterId = "Нет свободных идентификаторов самописцев.";

} // namespace

CCurveSheetDlg::CCurveSheetDlg(TrendDocument& document, QWidget* parent) : QDialog(parent), document_(document) {
    setWindowTitle(QString::fromUtf8(Title));
    // Adds to the flags the dialog already has instead of replacing them; the minimise button is
    // what makes the restoring step in Raise necessary.
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    using namespace ui::StandardCommandId;
    const auto button = [this](std::uint32_t id) {
        QPushButton* made = ui::MakeCommandButton(CurveSheetCommands(), id, this);
        connect(made, &QPushButton::clicked, this, [this, id] { Run(id); });
        return made;
    };
    global = button(CommandId::GlobalSettings);
    save = button(FileSave);
    close = button(FileClose);
    close->setDefault(true);
    about = button(AppAbout);
    list = new CListPlotter(document, this);
    add = button(CommandId::AddRow);
    edit = button(CommandId::EditRow);
    remove = button(EditDeleteSelection);
    pens = button(CommandId::PlotterPens);
    setWindowIcon(ui::Pictogram(QStringLiteral("plotter")));
    // Builds the state function of a command: selected(true) enables it for exactly one selected
    // row, selected(false) for one or more. The inner lambda copies the flag, since it outlives
    // this call, and reads the selection anew each time the state is asked for.
    const auto selected = [this](bool one) {
        return [this, one] {
            const auto count = list->selectedItems().size();
            return ui::CommandState{one ? count == 1 : count >= 1, false};
        };
    };
    Handle(CommandId::GlobalSettings, [this] { CDlg_GlobalParameters(document_, this).exec(); });
    Handle(FileSave, [this] { document_.Save(); });
    // The button ends the dialog with Accepted, while Escape and the close box go through reject
    // and end it with Rejected; both ask the same question first.
    Handle(FileClose, [this] { accept(); });
    Handle(AppAbout,
           [this] { ui::AboutDialog(QString::fromUtf8(Title), QString::fromLatin1(version::Text), this).exec(); });
    Handle(CommandId::AddRow, [this] { Add(); });
    Handle(
        CommandId::EditRow, [this] { Edit(); }, selected(false));
    Handle(
        EditDeleteSelection, [this] { Delete(); }, selected(false));
    Handle(
        CommandId::PlotterPens, [this] { OpenPens(); }, selected(true));
    // Installed on the application and not on this window, so that it also sees the events of the
    // dialogs opened from here.
    QApplication::instance()->installEventFilter(
        new ui::HelpKey(QString::fromStdString(common::Installation::OfThisProgram().HelpFolder().string()),
                        QStringLiteral("curvesheet"), Title, this));

    auto* top = new QHBoxLayout;
    top->addWidget(global);
    top->addWidget(save);
    top->addStretch();
    top->addWidget(about);
    top->addWidget(close);
    auto* rowButtons = new QHBoxLayout;
    for (QPushButton* button : {add, edit, remove, pens}) {
        rowButtons->addWidget(button);
    }
    rowButtons->addStretch();
    auto* group = new QGroupBox(QStringLiteral("Параметры самописцев"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(list);
    groupLayout->addLayout(rowButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(group);
    resize(1000, 420);

    // Each action carries its command id in its data. The id is copied into the lambda, so a menu
    // item or key takes the same path through Run as the matching button.
    for (QAction* action : {list->editAction, list->deleteAction, list->pensAction}) {
        connect(action, &QAction::triggered, this, [this, id = action->data().toUInt()] { Run(id); });
    }
    // A double click calls Edit directly, past the router and the command's state; that is why
    // Edit tests the selection itself.
    connect(list, &QTreeWidget::itemDoubleClicked, this, &CCurveSheetDlg::Edit);
    connect(list, &QTreeWidget::itemSelectionChanged, this, &CCurveSheetDlg::UpdateButtons);

    list->Fill();
    // Sets the first button states explicitly, as filling the list need not change the selection
    // and so need not emit the signal.
    UpdateButtons();
}

void CCurveSheetDlg::Raise() {
    // Clears only the minimised bit, so a window that was maximised before comes back maximised.
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void CCurveSheetDlg::Run(std::uint32_t id) {
    ui::CommandRouter::Execute({this}, id);
}

// Covers just the three commands registered with a state function; the others do not depend on the
// selection. It has to run after every change of the rows or the selection, or the buttons show an
// outdated state.
void CCurveSheetDlg::UpdateButtons() {
    for (const auto& [id, button] :
         {std::pair{CommandId::EditRow, edit}, std::pair{ui::StandardCommandId::EditDeleteSelection, remove},
          std::pair{CommandId::PlotterPens, pens}}) {
        button->setEnabled(ui::CommandRouter::Update({this}, id).enabled);
    }
}

void CCurveSheetDlg::Add() {
    try {
        list->AddPlotter(PlotterParams());
        // Reached only when AddPlotter did not throw, so running out of identifiers leaves the
        // document's modified mark as it was.
        document_.SetModified();
    } catch (const NoFreeIdError&) {
        ui::GetMessageService().Show(NoFreePlotterId, "", ui::MessageIcon::Exclamation);
    }
    UpdateButtons();
}

void CCurveSheetDlg::Edit() {
    if (!list->selectedItems().isEmpty()) {
        CDlg_EditPlotter(document_, *list, this).exec();
    }
}

// Has no selection test of its own: the command's state demands at least one selected row.
void CCurveSheetDlg::Delete() {
    list->DeleteSelected();
    UpdateButtons();
    document_.SetModified();
}

// Takes the first id because the command is enabled for a single row only; the pens dialog can
// switch to another plotter itself.
void CCurveSheetDlg::OpenPens() {
    const std::vector<std::uint16_t> ids = list->SelectedIds();
    if (!ids.empty()) {
        CDlg_ListPen(document_, ids.front(), this).exec();
    }
}

// True means the window may end. An unmodified document gives true without a question, and the
// default branch takes "Отмена" as well as Escape in the prompt.
bool CCurveSheetDlg::CloseWithPrompt() {
    if (!document_.IsModified()) {
        return true;
    }
    switch (CDlg_SaveConfirm(this).exec()) {
    case CDlg_SaveConfirm::Save:
        return document_.Save();
    case CDlg_SaveConfirm::DontSave:
        return true;
    default:
        return false;
    }
}

void CCurveSheetDlg::reject() {
    if (CloseWithPrompt()) {
        // Ends the dialog through done, since calling reject here again would repeat the prompt.
        QDialog::done(QDialog::Rejected);
    }
}

void CCurveSheetDlg::accept() {
    if (CloseWithPrompt()) {
        QDialog::done(QDialog::Accepted);
    }
}

void CCurveSheetDlg::closeEvent(QCloseEvent* event) {
    // The event is ignored before the question is asked, so the close request alone never hides
    // the window; only done, reached through reject, does. After "Отмена" the window simply stays.
    event->ignore();
    reject();
}

} // namespace curvesheet
