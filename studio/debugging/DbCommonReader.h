#pragma once
// The common database file of a SCADA project, read for one channel (one controller): which variables of a
// group belong to it, linked channels included, and one field of each of them. A file that is missing or lacks
// the variable tables (group 2) or the channel table (group 3) gives a reader that is not open, whose every
// query fails quietly.

#include "studio/debugging/TableStoreFile.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace debugging {

class DbCommonReader {
public:
    // What a field of a group's variable table stands for.
    enum Role : int { NumberInChannel = 0, Channel = 1, CountInChannelTable = 2, LongName = 3 };

    struct ChannelInfo {
        std::int32_t kind = 0;
        std::int32_t link1 = 0;
        std::int32_t link2 = 0;
    };

    // A channel of this kind takes the variables of its linked channels too.
    static constexpr std::int32_t LinkingKind = 16;

    explicit DbCommonReader(const std::string& path);

    bool IsOpen() const { return file_.IsOpen(); }

    static bool FindFieldId(std::int32_t group, Role role, std::int32_t& field);
    bool HasField(std::int32_t group, Role role) const;
    bool GetChannelInfo(std::int32_t channel, ChannelInfo& info) const;
    // The record ids of the group's variables that belong to the channel, in record order, a linked channel's
    // after its own; a channel met again through the links is not followed twice.
    bool CollectChannelRows(std::int32_t channel, std::int32_t group, std::vector<std::int32_t>& rows,
                            std::set<std::int32_t>& visited) const;
    bool GetChannelVariableCount(std::int32_t channel, std::int32_t group, std::int32_t& count) const;
    // The role's field of every variable of the channel, by its number in the channel (1 .. count).
    bool ReadChannelColumn(std::int32_t channel, std::int32_t group, Role role,
                           std::map<std::int32_t, StoreValue>& out) const;

private:
    // The channel table's row of the channel; none without one.
    std::optional<std::int32_t> ChannelRow(std::int32_t channel) const;
    std::optional<std::int32_t> ChannelValue(std::int32_t row, std::int32_t field) const;

    TableStoreFile file_;
};

} // namespace debugging
