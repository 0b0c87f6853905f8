#pragma once
// The entry list of a data array as the numbering dialog edits it: decimal variable numbers and the interval
// marker "...", which stands for the numbers strictly between its neighbours. The rules here decide which lists
// may be committed, how a list expands and where each entry lands in the expanded array, and how a typed
// sequence text is read.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace studio {

inline constexpr std::string_view DataArrayIntervalMarker = "...";
// The widest variable number an entry may take.
inline constexpr int DataArrayMaxNumber = 65535;

using DataArrayEntries = std::vector<std::string>;

// Why a list cannot be committed, as the string-table ids of the messages that say so.
enum class DataArrayListFault {
    MarkerFirst = 3089,
    MarkerLast = 3090,
    EmptyEntry = 3091,
    MarkerEveryOther = 3092,
    MarkersAdjacent = 3093,
};

// The first rule the list breaks, in the order the dialog checks them; nothing for a valid list.
std::optional<DataArrayListFault> ValidateDataArrayEntries(const DataArrayEntries& entries);
// The message text of a fault.
std::string DataArrayListFaultText(DataArrayListFault fault);

// The numbers the list stands for, each marker replaced by the numbers strictly between its neighbours, counting
// down when the first neighbour is the larger. Meant for a valid list.
std::vector<int> ExpandDataArrayEntries(const DataArrayEntries& entries);

// The place in the expanded array of each entry, from 1; 0 for an empty entry and for a marker, which shows no
// place of its own.
std::vector<int> DataArrayEntryPlaces(const DataArrayEntries& entries);

// The entries a sequence text gives: every run of digits a decimal number ("%d"), every run of exactly three dots a
// marker; everything else separates.
DataArrayEntries ReadDataArraySequence(std::string_view text);

// The first number of a sequence text outside 1..65535, as typed; nothing when every number passes. A digit, '-'
// or '+' begins a number, which goes on over the digits that follow, so "5-3" holds the numbers 5 and -3.
std::optional<std::string> FindBadSequenceNumber(std::string_view text);

// The value of a number typed into an entry cell: its leading digits, when they read as 1..65535.
std::optional<int> ReadDataArrayCellNumber(std::string_view text);

} // namespace studio
