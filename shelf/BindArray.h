#pragma once
// A table of yes/no cells: one row per function, one column per target. Columns can only be added while the
// table has no rows; a new row has every cell clear. The table holds no reference on its row keys.
//
// Columns are numbered in the order they were added (the numbers address the bits); callers that list or store
// columns use the key order of GetColumns.

#include "shelf/DefaultBindArrayErrorHandler.h"

#include <cstddef>
#include <map>
#include <vector>

namespace shelf {

template <class Row, class Column, class ErrorHandler = DefaultBindArrayErrorHandler<Row, Column>> class BindArray {
public:
    void AddColumn(const Column& column) {
        if (!rows_.empty()) {
            throw typename ErrorHandler::RowsPresentError(rows_.size());
        }
        if (!columns_.emplace(column, columns_.size()).second) {
            throw typename ErrorHandler::ColumnAlreadyExistError(column);
        }
    }

    void AddRow(const Row& row) {
        if (columns_.empty()) {
            throw typename ErrorHandler::NoColumnsError();
        }
        if (!rows_.emplace(row, std::vector<bool>(columns_.size())).second) {
            throw typename ErrorHandler::RowAlreadyExistError(row);
        }
    }

    void RemoveRow(const Row& row) {
        if (rows_.erase(row) == 0) {
            throw typename ErrorHandler::RowNotFoundError(row);
        }
    }

    bool GetCell(const Row& row, const Column& column) const {
        const auto& bits = FindRow(rows_, row);
        return bits[ColumnNumber(column)];
    }

    void SetCell(const Row& row, const Column& column, bool value) {
        auto& bits = FindRow(rows_, row);
        bits[ColumnNumber(column)] = value;
    }

    bool HasRow(const Row& row) const { return rows_.contains(row); }

    void GetRows(std::vector<Row>& rows) const {
        rows.clear();
        for (const auto& entry : rows_) {
            rows.push_back(entry.first);
        }
    }

    void GetColumns(std::vector<Column>& columns) const {
        columns.clear();
        for (const auto& entry : columns_) {
            columns.push_back(entry.first);
        }
    }

    std::size_t GetRowCount() const { return rows_.size(); }
    std::size_t GetColumnCount() const { return columns_.size(); }

private:
    template <class Rows> static auto& FindRow(Rows& rows, const Row& row) {
        const auto found = rows.find(row);
        if (found == rows.end()) {
            throw typename ErrorHandler::RowNotFoundError(row);
        }
        return found->second;
    }

    std::size_t ColumnNumber(const Column& column) const {
        const auto found = columns_.find(column);
        if (found == columns_.end()) {
            throw typename ErrorHandler::ColumnNotFoundError(column);
        }
        return found->second;
    }

    std::map<Column, std::size_t> columns_;
    std::map<Row, std::vector<bool>> rows_;
};

} // namespace shelf
