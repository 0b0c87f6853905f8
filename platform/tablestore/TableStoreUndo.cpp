#include "platform/tablestore/TableStoreUndo.h"

#include "platform/tablestore/TableStoreDb.h"

#include <algorithm>

namespace tablestore {

TableStoreUndo::TableStoreUndo(TableStoreDb& database) : database_(database) {
    Reset();
}

bool TableStoreUndo::AttachTable(int32_t group, int32_t instance) {
    if (database_.OpenTable(group, instance) == nullptr)
        return false;
    const auto key = std::make_pair(group, instance);
    if (std::find(attached_.begin(), attached_.end(), key) == attached_.end())
        attached_.push_back(key);
    Reset();
    return true;
}

void TableStoreUndo::Reset() {
    history_.clear();
    history_.push_back(TakeStep(std::string()));
}

void TableStoreUndo::CommitStep(const std::string& caption) {
    history_.push_back(TakeStep(caption));
}

bool TableStoreUndo::Undo(int count) {
    if (count < 1 || static_cast<std::size_t>(count) >= history_.size())
        return false;
    history_.resize(history_.size() - static_cast<std::size_t>(count));
    for (const auto& [key, rows] : history_.back().tables) {
        if (TableStoreTable* table = database_.OpenTable(key.first, key.second))
            table->RestoreRows(rows);
    }
    return true;
}

std::string TableStoreUndo::UndoCaption() const {
    return CanUndo() ? history_.back().caption : std::string();
}

TableStoreUndo::Step TableStoreUndo::TakeStep(const std::string& caption) const {
    Step step{caption, {}};
    for (const auto& key : attached_) {
        if (const TableStoreTable* table = database_.OpenTable(key.first, key.second))
            step.tables.emplace(key, table->GetRows());
    }
    return step;
}

} // namespace tablestore
