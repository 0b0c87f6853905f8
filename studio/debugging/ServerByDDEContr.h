#pragma once
// The variables of a controller's database for the pickers and checks: all five groups of a controller-database
// folder at once, one of them selected at a time, with the long names that the SCADA project's common database
// gives the controller's variables. It also refills the registry's controller lists from such a folder.

#include "studio/debugging/DataBase.h"
#include "studio/debugging/VariableRegistry.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace common {
class VLControllerDB;
}

namespace debugging {

class ServerByDDEContr : public studio::VariableList {
public:
    explicit ServerByDDEContr(CVariableList& registry = VariableRegistry()) : registry_(registry) {}

    // Where the long names come from: the common database file of the project and the project's channel.
    void SetCommonDatabase(std::string path, std::int32_t channel);

    // Reads the folder's five groups; an unreadable folder leaves them empty.
    void Open(const std::string& folder);
    // Only for a folder other than the last one (letter case aside): reads its groups and refills the
    // registry's controller lists from it.
    void Reopen(const std::string& folder);
    // Selects a group by its server group code (0x20001 ...); any other code keeps the selection.
    void SelectGroup(std::uint32_t groupCode);
    int HasLongNames() const { return hasLongNames_; }

    // Refills the registry's five controller-variable lists from the folder; 0 (and the lists as they were) when
    // it cannot be read.
    int LoadFromFiles(const std::string& folder);
    int AreControllerListsLoaded() const { return controllerListsLoaded_; }

    std::int32_t GetCount() const override { return static_cast<std::int32_t>(current_.size()); }
    std::int32_t GetNumber(std::int32_t i) const override;
    std::optional<std::string> GetName(std::int32_t i) const override;
    std::optional<std::string> GetPurpose(std::int32_t i) const override;
    // With 24-character names: position, name and purpose run together.
    std::optional<std::string> GetPosition(std::int32_t i) const override;
    // Empty when the common database has none.
    std::optional<std::string> GetLongName(std::int32_t i) const override;
    unsigned GetIndexList(std::vector<int>& out) const;

private:
    using Groups = std::array<std::vector<std::unique_ptr<DbVarRecord>>, DbGroupCount>;
    // The five groups of the folder; false when it cannot be read.
    static bool ReadFolder(const std::string& folder, Groups& groups, int& hasLongNames);
    void LoadGroups();
    void ReadLongNames();
    std::optional<std::string> Text(std::int32_t i, std::string DbVarRecord::*text) const;

    CVariableList& registry_;
    std::vector<const DbVarRecord*> current_;
    int hasLongNames_ = 0;
    Groups groups_;
    std::string folder_;
    std::uint32_t currentGroup_ = 0;
    std::string commonDatabase_;
    std::int32_t channel_ = 0;
    int controllerListsLoaded_ = 0;
};

} // namespace debugging
