#pragma once
// The project's own dictionaries of variables and constants: two tables of an in-memory table store (group
// 301, instances 320 and 321), each with its undo history, read from and written to the [VARIABLES] and
// [CONSTANTS] sections of the project file. Row ids are handed out afresh on every read, in file order.

#include "platform/tablestore/TableStoreDb.h"
#include "platform/tablestore/TableStoreUndo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace studio {

class TransactedProfileFile;

struct ProjectVariableRow {
    static constexpr std::size_t Size = 264;
    std::uint32_t id = 0;
    std::string name;
    std::string type;
    std::string value;
    std::int32_t dimension = 0;
    std::string comment;

    bool operator==(const ProjectVariableRow&) const = default;
};

struct ProjectConstantRow {
    static constexpr std::size_t Size = 260;
    std::uint32_t id = 0;
    std::string name;
    std::string type;
    std::string value;
    std::string comment;

    bool operator==(const ProjectConstantRow&) const = default;
};

class ProjectDictionaries {
public:
    static constexpr std::int32_t Group = 301;
    static constexpr std::int32_t VariablesTable = 320;
    static constexpr std::int32_t ConstantsTable = 321;

    // Fresh empty tables with empty undo histories.
    void Create();
    void Release();
    bool IsCreated() const { return database_ != nullptr; }

    // Creates the tables anew and fills them from the file.
    void Read(const TransactedProfileFile& file);
    void Write(TransactedProfileFile& file) const;

    tablestore::TableStoreTable* GetVariableTable() const { return variables_; }
    tablestore::TableStoreTable* GetConstantTable() const { return constants_; }
    tablestore::TableStoreUndo* GetVariableUndo() const { return variableUndo_.get(); }
    tablestore::TableStoreUndo* GetConstantUndo() const { return constantUndo_.get(); }

    // Whole rows; texts are UTF-8 here and cut to 63 code-page characters in the table.
    std::optional<ProjectVariableRow> ReadVariableRow(std::int32_t id) const;
    bool WriteVariableRow(const ProjectVariableRow& row);
    std::optional<ProjectConstantRow> ReadConstantRow(std::int32_t id) const;
    bool WriteConstantRow(const ProjectConstantRow& row);
    std::int32_t AddVariable(ProjectVariableRow row);
    std::int32_t AddConstant(ProjectConstantRow row);

private:
    std::unique_ptr<tablestore::TableStoreDb> database_;
    tablestore::TableStoreTable* variables_ = nullptr;
    tablestore::TableStoreTable* constants_ = nullptr;
    std::unique_ptr<tablestore::TableStoreUndo> variableUndo_;
    std::unique_ptr<tablestore::TableStoreUndo> constantUndo_;
};

} // namespace studio
