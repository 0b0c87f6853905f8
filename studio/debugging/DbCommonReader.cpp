/*
 * Finds the variables of one channel in the common database file and reads a chosen field of each.
 * A channel's own row is found by its number; the rows of a group are found by comparing their
 * channel field, and for a linking channel the search repeats for its links. ReadChannelColumn
 * joins these steps and keys the result by the number in the channel. Missing tables, fields or
 * values come back as false or as no value.
 */
#include "studio/debugging/DbCommonReader.h"

#include "studio/debugging/StoreGroups.h"
#include "studio/debugging/VariableRegistry.h"

#include <algorithm>
#include <array>

namespace debugging {

namespace {

constexpr std::int32_t ChannelGroup = 3;
constexpr std::int32_t ChannelTable = 10;
constexpr std::int32_t ChannelNumberField = 1;
constexpr std::int32_t ChannelKindField = 12;
constexpr std::int32_t FirstLinkField = 24;
constexpr std::int32_t SecondLinkField = 30;

// The field number of each role, per group in the order 1, 2, 3, 4, 9.
constexpr std::array<std::array<std::int32_t, 4>, DbGroupCount> RoleFields = {{
    {2, 1, 6, 67},
    {2, 1, 7, 125},
    {2, 1, 8, 47},
    {2, 1, 9, 48},
    {2, 1, 10, 37},
}};

std::optional<std::size_t> ShortGroupPosition(std::int32_t group) {
    // The range is tested before the cast, since a negative group would turn into a large unsigned
    // code. Values from 0x10000 up are refused here.
    return group > 0 && group < 0x10000 ? GroupPosition(static_cast<std::uint32_t>(group)) : std::nullopt;
}

bool Contains(const std::optional<std::vector<std::int32_t>>& numbers, std::int32_t field) {
    // A field list that could not be read counts as one without the field.
    return numbers && std::find(numbers->begin(), numbers->end(), field) != numbers->end();
}

} // namespace

DbCommonReader::DbCommonReader(const std::string& path) {
    // All or nothing: if either group fails to open, the file is closed again, so IsOpen stands
    // for both being there.
    if (file_.Open(path) && (!file_.OpenGroup(VariableTables) || !file_.OpenGroup(ChannelGroup))) {
        file_.Close();
    }
}

bool DbCommonReader::FindFieldId(std::int32_t group, Role role, std::int32_t& field) {
    const auto position = ShortGroupPosition(group);
    // Role is a plain int enum and indexes the table below, hence the check of both ends. Group 9
    // with LongName takes the last row, fourth entry: field 37.
    if (!position || role < NumberInChannel || role > LongName) {
        return false;
    }
    field = RoleFields[*position][static_cast<std::size_t>(role)];
    return true;
}

bool DbCommonReader::HasField(std::int32_t group, Role role) const {
    std::int32_t field = 0;
    return FindFieldId(group, role, field) && Contains(file_.GetFieldIds(VariableTables, group), field);
}

std::optional<std::int32_t> DbCommonReader::ChannelValue(std::int32_t row, std::int32_t field) const {
    const auto value = file_.ReadValue(ChannelGroup, ChannelTable, field, row);
    return value ? ToInt32(*value) : std::nullopt;
}

std::optional<std::int32_t> DbCommonReader::ChannelRow(std::int32_t channel) const {
    const auto channels = file_.ReadColumn(ChannelGroup, ChannelTable, ChannelNumberField);
    if (!channels) {
        return std::nullopt;
    }
    for (const auto& [record, value] : *channels) {
        // A value that is no number compares unequal and is skipped. If a channel number occurs
        // twice, the first record returned wins.
        if (ToInt32(value) == channel) {
            return record;
        }
    }
    return std::nullopt;
}

bool DbCommonReader::GetChannelInfo(std::int32_t channel, ChannelInfo& info) const {
    const auto fields = file_.GetFieldIds(ChannelGroup, ChannelTable);
    for (const std::int32_t needed : {ChannelNumberField, ChannelKindField, FirstLinkField, SecondLinkField}) {
        if (!Contains(fields, needed)) {
            return false;
        }
    }
    const auto row = ChannelRow(channel);
    if (!row) {
        return false;
    }
    const auto kind = ChannelValue(*row, ChannelKindField);
    const auto link1 = ChannelValue(*row, FirstLinkField);
    const auto link2 = ChannelValue(*row, SecondLinkField);
    if (!kind || !link1 || !link2) {
        return false;
    }
    // Written only once all three values have been read, so a failure leaves the caller's info
    // untouched.
    info = {*kind, *link1, *link2};
    return true;
}

bool DbCommonReader::CollectChannelRows(std::int32_t channel, std::int32_t group, std::vector<std::int32_t>& rows,
                                        std::set<std::int32_t>& visited) const {
    // visited holds the chain of channels from the first one down to this one. If 5 links to 7 and
    // 7 back to 5, the second visit to 5 ends here with success and adds nothing.
    if (visited.count(channel) != 0) {
        return true;
    }
    // An empty set marks the outermost call, the one that clears rows; the caller must therefore
    // pass an empty set, or old rows stay in.
    if (visited.empty()) {
        rows.clear();
    }
    visited.insert(channel);

    bool result = false;
    std::int32_t channelField = 0;
    if (HasField(group, Channel) && FindFieldId(group, Channel, channelField)) {
        if (const auto channels = file_.ReadColumn(VariableTables, group, channelField)) {
            result = true;
            for (const auto& [record, value] : *channels) {
                const auto number = ToInt32(value);
                if (!number) {
                    // One unreadable channel number fails the whole collection. Rows found before
                    // it remain in the vector, so rows mean nothing when the result is false.
                    result = false;
                    break;
                }
                if (*number == channel) {
                    rows.push_back(record);
                }
            }
        }
    }
    ChannelInfo info;
    // Links count only for a channel of the linking kind. A link of 0 is none, and after a failure
    // the remaining link is not followed.
    if (GetChannelInfo(channel, info) && HasField(group, NumberInChannel) && info.kind == LinkingKind) {
        for (const std::int32_t link : {info.link1, info.link2}) {
            if (link != 0 && result) {
                result = CollectChannelRows(link, group, rows, visited);
            }
        }
    }
    // Taking the channel off the chain leaves the set empty after the outermost call, ready for
    // another one.
    visited.erase(channel);
    return result;
}

bool DbCommonReader::GetChannelVariableCount(std::int32_t channel, std::int32_t group, std::int32_t& count) const {
    std::int32_t countField = 0;
    const auto fields = file_.GetFieldIds(ChannelGroup, ChannelTable);
    // The count field lies in the channel table, not in the group's own table, so HasField would
    // look in the wrong place and the channel fields are checked instead.
    if (!FindFieldId(group, CountInChannelTable, countField) || !Contains(fields, ChannelNumberField) ||
        !Contains(fields, countField)) {
        return false;
    }
    const auto row = ChannelRow(channel);
    const auto value = row ? ChannelValue(*row, countField) : std::nullopt;
    if (!value) {
        return false;
    }
    count = *value;
    return true;
}

bool DbCommonReader::ReadChannelColumn(std::int32_t channel, std::int32_t group, Role role,
                                       std::map<std::int32_t, StoreValue>& out) const {
    std::int32_t numberField = 0;
    std::int32_t roleField = 0;
    if (!HasField(group, NumberInChannel) || !HasField(group, role) ||
        !FindFieldId(group, NumberInChannel, numberField) || !FindFieldId(group, role, roleField)) {
        return false;
    }
    std::vector<std::int32_t> rows;
    std::set<std::int32_t> visited;
    std::int32_t count = 0;
    // The count is that of the channel asked for, and it limits the rows of linked channels too.
    if (!CollectChannelRows(channel, group, rows, visited) || !GetChannelVariableCount(channel, group, count)) {
        return false;
    }
    // Rows are taken by ascending record id, so when two carry the same number the later record
    // wins: with records 4 and 9 both numbered 2, out[2] comes from 9.
    std::sort(rows.begin(), rows.end());
    for (const std::int32_t row : rows) {
        const auto numberValue = file_.ReadValue(VariableTables, group, numberField, row);
        const auto number = numberValue ? ToInt32(*numberValue) : std::nullopt;
        if (!number) {
            return false;
        }
        // With a count of 3, numbers 0 and 5 are passed over and 2 is kept. A missing field value
        // is entered as an empty one, whereas an unreadable number fails the call with out perhaps
        // partly filled. Entries already in out are not cleared.
        if (*number > 0 && *number <= count) {
            out[*number] = file_.ReadValue(VariableTables, group, roleField, row).value_or(StoreValue{});
        }
    }
    return true;
}

} // namespace debugging
