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
    table->StartJournal();
    Reset();
    return true;
}

void TableStoreUndo::Reset() {
    history_.clear();
    TakeStep(std::string());
}

void TableStoreUndo::CommitStep(const std::string& caption) {
    history_.push_back(TakeStep(caption));
}

bool TableStoreUndo::Undo(int count) {
    if (count < 1 || static_cast<std::size_t>(count) > history_.size())
        return false;
    Revert(database_, TakeStep(std::string()));
    for (int i = 0; i < count; ++i) {
        Revert(database_, history_.back());
        history_.pop_back();
    }
    return true;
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

void TableStoreUndo::Revert(TableStoreDb& database, const Step& step) {
    for (const auto& [key, changes] : step.tables) {
        if (TableStoreTable* table = database.OpenTable(key.first, key.second))
            table->Revert(changes);
    }
}

} // namespace tablestore
