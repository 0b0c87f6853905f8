/*
 * Fills a check list from the project model and, on OK, turns the checks into update marks on the
 * units and a list of names in chosen_. The constructor clears old marks only when it offers all
 * programs; opened for one program, it leaves the marks of the units alone. accept tests the limit
 * before it changes anything, so a refused OK keeps the dialog open with marks and names as they
 * were.
 */
#include "studio/project/dialogs/CDlgContrProgramUpdate.h"

#include "platform/ui/widgets/DialogButtons.h"
#include "studio/project/CProjectManager.h"
#include "studio/project/ControllerPrograms.h"
#include "studio/project/dialogs/ProgramCheckList.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace studio {

CDlgContrProgramUpdate::CDlgContrProgramUpdate(CProjectManager& manager, const std::string& programName,
                                               QWidget* parent)
    : QDialog(parent), manager_(manager), programs_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Обновление программ"));
    programs_->setObjectName("programs");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(programs_);
    layout->addWidget(ui::MakeOkCancelButtons(*this));

    if (programName.empty()) {
        for (const auto& unit : manager.GetModel().GetUnits())
            unit->updateMark = 0;
        program_check_list::Fill(*programs_, manager.GetModel());
    } else {
        bool found = false;
        program_check_list::Fill(*programs_, manager.GetModel(), [&](const ProjectUnitEntry& unit) {
            // Lets through only the first unit with the name, so a second unit of the same name is
            // left out.
            const bool first = !found && unit.name == programName;
            found = found || first;
            return first;
        });
        programs_->setEnabled(false);
    }
    for (int i = 0; i < programs_->count(); ++i)
        programs_->item(i)->setCheckState(Qt::Checked);
}

void CDlgContrProgramUpdate::accept() {
    const std::optional<int> limit = controller_programs::UpdateLimit(manager_.GetTargetCode().m_ver);
    if (limit && !program_check_list::WithinLimit(*programs_, *limit))
        return;
    chosen_.clear();
    for (int i = 0; i < programs_->count(); ++i) {
        // An unchecked program needs no reset here, since the constructor set the marks to 0 when
        // it offered the full list.
        if (programs_->item(i)->checkState() == Qt::Unchecked)
            continue;
        ProjectUnitEntry& unit = program_check_list::Unit(*programs_->item(i));
        unit.updateMark = 1;
        chosen_.push_back(unit.name);
    }
    QDialog::accept();
}

} // namespace studio
