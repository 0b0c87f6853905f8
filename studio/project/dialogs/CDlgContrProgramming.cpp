/*
 * Starts from a copy of the caller's choice and the units' stored marks, keeps the boxes, the list
 * and the OK button consistent on each click, and writes results only in accept. savedChecks_
 * holds one check per list row and remembers the selection while the list is disabled and grey. On
 * OK the program marks go straight into the units, while the three boxes land in choice_ for the
 * caller to fetch.
 */
#include "studio/project/dialogs/CDlgContrProgramming.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/ControllerPrograms.h"
#include "studio/project/dialogs/ProgramCheckList.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace studio {

namespace {

// The unit's stored mark of the entry's check: 1 checked, 2 grey.
std::int32_t MarkOf(Qt::CheckState check) {
    return check == Qt::Checked ? 1 : check == Qt::PartiallyChecked ? 2 : 0;
}

} // namespace

CDlgContrProgramming::CDlgContrProgramming(CProjectManager& manager, const ControllerProgrammingChoice& choice,
                                           QWidget* parent)
    : QDialog(parent), manager_(manager), choice_(choice),
      updatePrograms_(new QCheckBox(QStringLiteral("Обновление программ"), this)),
      updateDb_(new QCheckBox(QStringLiteral("Обновление БД контроллера"), this)),
      initEnvironment_(new QCheckBox(QStringLiteral("Инициализация среды исполнения"), this)),
      programs_(new QListWidget(this)), buttons_(ui::MakeOkCancelButtons(*this)) {
    setWindowTitle(QStringLiteral("Программирование контроллера"));
    updatePrograms_->setObjectName("updatePrograms");
    updateDb_->setObjectName("updateDb");
    initEnvironment_->setObjectName("initEnvironment");
    programs_->setObjectName("programs");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(updatePrograms_);
    layout->addWidget(programs_);
    layout->addWidget(updateDb_);
    layout->addWidget(initEnvironment_);
    layout->addWidget(buttons_);

    updatePrograms_->setChecked(choice.programs != 0);
    updateDb_->setChecked(choice.database != 0);
    initEnvironment_->setChecked(choice.runtime != 0);
    initEnvironment_->setEnabled(!updateDb_->isChecked());
    program_check_list::Fill(*programs_, manager.GetModel());
    for (int i = 0; i < programs_->count(); ++i) {
        const std::int32_t mark = program_check_list::Unit(*programs_->item(i)).loadToStationBase;
        // A grey mark 2 from an earlier OK comes back as a plain check, so the selection survives
        // a run that loaded no programs.
        savedChecks_.push_back(mark != 0 ? Qt::Checked : Qt::Unchecked);
        programs_->item(i)->setCheckState(savedChecks_.back());
    }
    // Brings the list into line with the first box. The list is still enabled here, so with the
    // box off the checks just set are saved again unchanged and then turned grey.
    OnUpdateProgramsClicked();

    // clicked does not fire for setChecked, so a handler that changes a box itself must also
    // refresh the OK button.
    connect(updatePrograms_, &QCheckBox::clicked, this, &CDlgContrProgramming::OnUpdateProgramsClicked);
    connect(updateDb_, &QCheckBox::clicked, this, &CDlgContrProgramming::OnUpdateDbClicked);
    connect(initEnvironment_, &QCheckBox::clicked, this, &CDlgContrProgramming::UpdateOkButton);
}

void CDlgContrProgramming::OnUpdateProgramsClicked() {
    const bool enabled = updatePrograms_->isChecked();
    savedChecks_.resize(programs_->count(), Qt::Unchecked);
    for (int i = 0; i < programs_->count(); ++i) {
        QListWidgetItem& item = *programs_->item(i);
        if (enabled) {
            item.setCheckState(savedChecks_[i] == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
            item.setFlags(item.flags() | Qt::ItemIsEnabled);
        } else {
            // Saved only while the list is still enabled; a repeated call with the box off would
            // otherwise overwrite the user's checks with the grey state.
            if (programs_->isEnabled())
                savedChecks_[i] = item.checkState();
            item.setCheckState(savedChecks_[i] == Qt::Unchecked ? Qt::Unchecked : Qt::PartiallyChecked);
            item.setFlags(item.flags() & ~Qt::ItemIsEnabled);
        }
    }
    // Must follow the loop, which reads the old state to tell whether the checks are the user's.
    programs_->setEnabled(enabled);
    UpdateOkButton();
}

void CDlgContrProgramming::OnUpdateDbClicked() {
    // Loading the database forces the initialisation. Clearing the database box later leaves this
    // one checked and only frees it for change.
    if (updateDb_->isChecked())
        initEnvironment_->setChecked(true);
    initEnvironment_->setEnabled(!updateDb_->isChecked());
    UpdateOkButton();
}

void CDlgContrProgramming::UpdateOkButton() {
    buttons_->button(QDialogButtonBox::Ok)
        ->setEnabled(updatePrograms_->isChecked() || updateDb_->isChecked() || initEnvironment_->isChecked());
}

void CDlgContrProgramming::accept() {
    if (!program_check_list::WithinLimit(*programs_,
                                         controller_programs::ProgrammingLimit(manager_.GetTargetCode().m_ver)))
        return;
    choice_.programs = updatePrograms_->isChecked() ? 1 : 0;
    choice_.database = updateDb_->isChecked() ? 1 : 0;
    choice_.runtime = initEnvironment_->isChecked() ? 1 : 0;
    anyProgramChosen_ = false;
    for (int i = 0; i < programs_->count(); ++i) {
        const std::int32_t mark = MarkOf(programs_->item(i)->checkState());
        program_check_list::Unit(*programs_->item(i)).loadToStationBase = mark;
        // Grey entries count too: with the programs box off and one parked program, its mark is 2
        // and the result is true.
        anyProgramChosen_ = anyProgramChosen_ || mark != 0;
    }
    QDialog::accept();
}

} // namespace studio
