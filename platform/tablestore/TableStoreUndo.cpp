/*
 * Keeps undo and redo as images of changed rows instead of copies of tables. The attached tables
 * journal a row's form before its first change; TakeStep drains those journals, a commit stores
 * the result in history_, and an undo or redo reverts a step after Present has captured the
 * current rows for the opposite list. LastChanges is rebuilt by each successful Undo or Redo.
 */
#include "platform/tablestore/TableStoreUndo.h"

#include "platform/tablestore/TableStoreDb.h"

#include <algorithm>

namespace tablestore {

TableStoreUndo::TableStoreUndo(TableStoreDb& database) : database_(database) {}

bool TableStoreUndo::AttachTable(int32_t group, int32_t instance) {
    TableStoreTable* table = database_.OpenTable(group, instance);
    if (table == nullptr)
        return false;
    const auto key = std::make_pair(group, instance);
    if (std::find(attached_.begin(), attached_.end(), key) == attached_.end())
        attached_.push_back(key);
    // The reset that follows covers the tables attached earlier too: their pending changes join
    // the new starting state and their steps are gone.
    table->StartJournal();
    Reset();
    return true;
}

void TableStoreUndo::Reset() {
    history_.clear();
    redone_.clear();
    // The step is thrown away on purpose: taking it empties the journals, so the next commit does
    // not pick up changes made before the reset.
    TakeStep(std::string());
}

void TableStoreUndo::CommitStep(const std::string& caption) {
    history_.push_back(TakeStep(caption));
    redone_.clear();
}

void TableStoreUndo::JoinLastStep() {
    if (history_.empty()) {
        CommitStep(std::string());
        return;
    }
    Step& last = history_.back();
    // A row the last step changed already keeps the form it had before that step.
    for (auto& [key, rows] : TakeStep(std::string()).tables)
        last.tables[key].insert(rows.begin(), rows.end());
    redone_.clear();
}

bool TableStoreUndo::Undo(int count) {
    if (count < 1 || static_cast<std::size_t>(count) > history_.size())
        return false;
    lastChanges_.clear();
    // Uncommitted changes go back first, so that Present below captures the committed rows for
    // redo.
    Revert(TakeStep(std::string()));
    for (int i = 0; i < count; ++i) {
        // Must precede the revert; afterwards the rows would already hold their old form and a
        // redo would change nothing.
        redone_.push_back(Present(history_.back()));
        Revert(history_.back());
        history_.pop_back();
    }
    return true;
}

bool TableStoreUndo::Redo() {
    if (redone_.empty())
        return false;
    lastChanges_.clear();
    Revert(TakeStep(std::string()));
    history_.push_back(Present(redone_.back()));
    Revert(redone_.back());
    redone_.pop_back();
    return true;
}

TableStoreUndo::Step TableStoreUndo::Present(const Step& step) const {
    Step present{step.caption, {}};
    for (const auto& [key, changes] : step.tables) {
        const TableStoreTable* table = database_.OpenTable(key.first, key.second);
        if (table == nullptr)
            continue;
        RowChanges& rows = present.tables[key];
        for (const auto& [recordId, before] : changes) {
            const auto row = table->Content().rows.find(recordId);
            // An absent row is recorded as nullopt, so a later revert removes it again.
            rows.emplace(recordId, row == table->Content().rows.end() ? std::nullopt : std::optional<Row>(row->second));
        }
    }
    return present;
}

std::string TableStoreUndo::UndoCaption() const {
    return CanUndo() ? history_.back().caption : std::string();
}

TableStoreUndo::Step TableStoreUndo::TakeStep(const std::string& caption) {
    Step step{caption, {}};
    for (const auto& key : attached_) {
        if (TableStoreTable* table = database_.OpenTable(key.first, key.second)) {
            RowChanges changes = table->TakeJournal();
            if (!changes.empty())
                step.tables.emplace(key, std::move(changes));
        }
    }
    return step;
}

void TableStoreUndo::Revert(const Step& step) {
    // A row changed twice keeps its earlier form.
    const Step present = Present(step);
    for (const auto& [key, rows] : present.tables)
        lastChanges_[key].insert(rows.begin(), rows.end());
    for (const auto& [key, changes] : step.tables) {
        if (TableStoreTable* table = database_.OpenTable(key.first, key.second))
            table->Revert(changes);
    }
}

} // namespace tablestore
