#pragma once
// The undo history of chosen tables of a store: each committed step remembers the rows it changed as they were
// before, and undoing a step puts them all back as they were at the commit before it. Changes not committed
// yet are dropped by an undo or a redo as well. The steps undone can be redone until the next commit. A table is
// watched by one history at a time.

#include "platform/tablestore/TableStoreTable.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tablestore {

class TableStoreDb;

class TableStoreUndo {
public:
    // Rows by table (group, instance) and record id, each as it was before a change.
    using ChangedRows = std::map<std::pair<int32_t, int32_t>, RowChanges>;

    explicit TableStoreUndo(TableStoreDb& database);

    // Puts the table under this history, which then starts anew from the present state; false for a missing
    // table.
    bool AttachTable(int32_t group, int32_t instance);
    // Forgets every step: the present state is the one undo comes back to.
    void Reset();
    void CommitStep(const std::string& caption);
    // Adds the changes since the last commit to the last step, under its caption, as a part of the same edit; a
    // step of its own when there is none.
    void JoinLastStep();
    // Goes back the number of steps; false (and nothing changed) when there are fewer.
    bool Undo(int count);
    bool CanUndo() const { return !history_.empty(); }
    // Makes the last step undone again; false (and nothing changed) without one.
    bool Redo();
    bool CanRedo() const { return !redone_.empty(); }
    // The caption of the step an undo would take back; empty without one.
    std::string UndoCaption() const;
    // The rows the last Undo or Redo changed, changes not committed included, each as it was before it: what the
    // objects built from the tables stood for.
    const ChangedRows& LastChanges() const { return lastChanges_; }

private:
    struct Step {
        std::string caption;
        std::map<std::pair<int32_t, int32_t>, RowChanges> tables;
    };
    // The changes since the last commit, taken from every attached table.
    Step TakeStep(const std::string& caption);
    // Puts the step's rows back, noting in lastChanges_ those not noted yet as they are now.
    void Revert(const Step& step);
    // The rows the step holds, as they are now: the step that takes a revert of it back.
    Step Present(const Step& step) const;

    TableStoreDb& database_;
    std::vector<std::pair<int32_t, int32_t>> attached_;
    std::vector<Step> history_;
    std::vector<Step> redone_;
    ChangedRows lastChanges_;
};

} // namespace tablestore
