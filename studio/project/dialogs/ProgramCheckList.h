#pragma once
// The check list of the project's programs that the controller dialogs share: one entry per program unit, the
// unit as the entry's data, and the count the dialogs hold against the target's limit.

#include <QListWidget>
#include <functional>

namespace studio {

class CProjectModel;
struct ProjectUnitEntry;

namespace program_check_list {

// Appends the program units that `take` accepts (all of them without it), each unchecked.
void Fill(QListWidget& list, CProjectModel& model, const std::function<bool(const ProjectUnitEntry&)>& take = {});
ProjectUnitEntry& Unit(const QListWidgetItem& item);
// The entries whose check is not clear (a grey check counts).
int CountMarked(const QListWidget& list);
// Shows the refusal and gives false when more entries are marked than the limit allows.
bool WithinLimit(const QListWidget& list, int limit);

} // namespace program_check_list

} // namespace studio
