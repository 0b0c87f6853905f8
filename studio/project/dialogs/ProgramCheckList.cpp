/*
 * Builds a checkable list of the model's program units and reads it back. Fill stores a pointer to
 * the unit in the entry, Unit turns it back into a reference, and WithinLimit counts the marks
 * before a dialog goes on. The entries do not own their units, so the list must not be used once
 * the model has dropped them.
 */
#include "studio/project/dialogs/ProgramCheckList.h"

#include "platform/ui/MessageService.h"
#include "studio/project/CProjectModel.h"
#include "studio/project/ProjectTexts.h"

namespace studio::program_check_list {

namespace {

constexpr std::int32_t ProgramUnit = 2;

} // namespace

void Fill(QListWidget& list, CProjectModel& model, const std::function<bool(const ProjectUnitEntry&)>& take) {
    for (const auto& unit : model.GetUnits()) {
        // The filter is asked only about program units, and an empty one takes them all.
        if (unit->frameState.unitKind != ProgramUnit || (take && !take(*unit)))
            continue;
        auto* item = new QListWidgetItem(QString::fromStdString(unit->name), &list);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(unit.get())));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Valid only for entries made by Fill, whose user data holds the unit's pointer.
ProjectUnitEntry& Unit(const QListWidgetItem& item) {
    return *static_cast<ProjectUnitEntry*>(item.data(Qt::UserRole).value<void*>());
}

int CountMarked(const QListWidget& list) {
    int count = 0;
    for (int i = 0; i < list.count(); ++i) {
        if (list.item(i)->checkState() != Qt::Unchecked)
            ++count;
    }
    return count;
}

bool WithinLimit(const QListWidget& list, int limit) {
    // The limit itself is still allowed: with a limit of 4, four marks pass and a fifth brings the
    // refusal.
    if (CountMarked(list) <= limit)
        return true;
    ui::GetMessageService().Show(project_texts::TooManyPrograms, {}, ui::MessageIcon::None);
    return false;
}

} // namespace studio::program_check_list
