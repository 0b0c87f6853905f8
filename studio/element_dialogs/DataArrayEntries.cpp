/*
 * Checks, expands and parses the text list behind a data array. Entries stay strings, and both the
 * expansion and the place calculation turn them into numbers through one saturating digit reader,
 * so they agree on values. ExpandDataArrayEntries counts on a list that ValidateDataArrayEntries
 * has passed, while DataArrayEntryPlaces also copes with empty fields and runs of markers. Typed
 * sequence text is split by ReadDataArraySequence without a range check; FindBadSequenceNumber
 * makes that check on the same text.
 */
#include "studio/element_dialogs/DataArrayEntries.h"

#include <cstdlib>

namespace studio {

namespace {

bool IsMarker(const std::string& entry) {
    return entry == DataArrayIntervalMarker;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number a run of digits (with an optional sign) reads as, saturated so that a long run stays out of range.
long long ReadLeadingNumber(std::string_view text) {
    std::size_t position = 0;
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+')) {
        negative = text[position] == '-';
        ++position;
    }
    long long value = 0;
    for (; position < text.size() && IsDigit(text[position]); ++position) {
        value = value * 10 + (text[position] - '0');
        // Clamping after each digit keeps the value at 65536 or less, so the next multiplication
        // cannot overflow: "999999" grows to 9999, then 99999 is cut to 65536, and each later
        // digit is cut back to 65536 again.
        if (value > DataArrayMaxNumber)
            value = DataArrayMaxNumber + 1;
    }
    return negative ? -value : value;
}

// The cast loses nothing, since the reader's result lies between -65536 and 65536. An entry
// without leading digits, an empty one included, gives 0.
int EntryValue(const std::string& entry) {
    return static_cast<int>(ReadLeadingNumber(entry));
}

bool InNumberRange(long long value) {
    return value >= 1 && value <= DataArrayMaxNumber;
}

} // namespace

std::optional<DataArrayListFault> ValidateDataArrayEntries(const DataArrayEntries& entries) {
    if (entries.empty())
        return std::nullopt;
    if (IsMarker(entries.front()))
        return DataArrayListFault::MarkerFirst;
    if (IsMarker(entries.back()))
        return DataArrayListFault::MarkerLast;
    for (const std::string& entry : entries) {
        if (entry.empty())
            return DataArrayListFault::EmptyEntry;
    }
    // Neither end is a marker by now, so the inner entries suffice and i + 1 is a valid index.
    for (std::size_t i = 1; i + 1 < entries.size(); ++i) {
        if (!IsMarker(entries[i]))
            continue;
        if (IsMarker(entries[i + 1]))
            return DataArrayListFault::MarkersAdjacent;
        // A number may not close one interval and open the next: 1 ... 5 ... 9 is refused, while 1
        // ... 5 6 ... 9 passes.
        if (i + 2 < entries.size() && IsMarker(entries[i + 2]))
            return DataArrayListFault::MarkerEveryOther;
    }
    return std::nullopt;
}

std::string DataArrayListFaultText(DataArrayListFault fault) {
    switch (fault) {
    case DataArrayListFault::MarkerFirst:
        return "Интервал между номерами не может стоять на первом месте";
    case DataArrayListFault::MarkerLast:
        return "Интервал между номерами не может стоять на последнем месте";
    case DataArrayListFault::EmptyEntry:
        return "В списке номеров массива данных не должны быть пустые поля";
    case DataArrayListFault::MarkerEveryOther:
        return "Интервалы между номерами не могут следовать через один";
    case DataArrayListFault::MarkersAdjacent:
        return "Интервалы между номерами не могут следовать друг за другом";
    }
    return {};
}

std::vector<int> ExpandDataArrayEntries(const DataArrayEntries& entries) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!IsMarker(entries[i])) {
            numbers.push_back(EntryValue(entries[i]));
            continue;
        }
        // A marker at either end lacks a neighbour and adds nothing; the test also keeps the two
        // reads below in bounds.
        if (i == 0 || i + 1 >= entries.size())
            continue;
        const int from = EntryValue(entries[i - 1]);
        const int to = EntryValue(entries[i + 1]);
        const int step = from < to ? 1 : -1;
        // Both ends are left to their own entries: 3 ... 6 adds 4 and 5, and 6 ... 3 adds 5 and 4.
        // Equal ends must stop at once, because the step would otherwise lead away from the
        // target.
        for (int number = from + step; from != to && number != to; number += step)
            numbers.push_back(number);
    }
    return numbers;
}

// The counter holds the length of the expanded array so far. For 3 ... 7 9, the 3 takes place 1,
// the marker adds 7 - 3 - 1 = 3, so 7 takes place 5 and 9 place 6.
std::vector<int> DataArrayEntryPlaces(const DataArrayEntries& entries) {
    std::vector<int> places(entries.size(), 0);
    int counter = 0;
    std::optional<int> lastNumber;
    std::size_t row = 0;
    while (row < entries.size()) {
        const std::string& entry = entries[row];
        // An empty field leaves lastNumber alone, so a marker after it still measures from the
        // number before it.
        if (entry.empty()) {
            ++row;
            continue;
        }
        if (!IsMarker(entry)) {
            places[row] = ++counter;
            lastNumber = EntryValue(entry);
            ++row;
            continue;
        }
        // A run of markers counts as one interval, so the same gap is not added twice.
        std::size_t next = row + 1;
        while (next < entries.size() && IsMarker(entries[next]))
            ++next;
        if (lastNumber && next < entries.size() && !entries[next].empty()) {
            const int distance = std::abs(EntryValue(entries[next]) - *lastNumber);
            // Equal neighbours have nothing between them; without the test the counter would drop
            // by one.
            counter += distance > 0 ? distance - 1 : 0;
        }
        row = next;
    }
    return places;
}

DataArrayEntries ReadDataArraySequence(std::string_view text) {
    DataArrayEntries entries;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = position;
        if (IsDigit(text[position])) {
            while (end < text.size() && IsDigit(text[end]))
                ++end;
            // Passing through the reader normalises the text: "007" becomes "7", and a number
            // above 65535 becomes "65536", still out of range.
            entries.push_back(std::to_string(ReadLeadingNumber(text.substr(position, end - position))));
        } else if (text[position] == '.') {
            while (end < text.size() && text[end] == '.')
                ++end;
            // The dots are taken as a whole run, so four dots give no marker at all.
            if (end - position == 3)
                entries.emplace_back(DataArrayIntervalMarker);
        } else {
            ++end;
        }
        position = end;
    }
    return entries;
}

std::optional<std::string> FindBadSequenceNumber(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        const char c = text[position];
        if (!IsDigit(c) && c != '-' && c != '+') {
            ++position;
            continue;
        }
        std::size_t end = position + 1;
        while (end < text.size() && IsDigit(text[end]))
            ++end;
        const std::string_view token = text.substr(position, end - position);
        // A sign with no digits after it reads as 0 and is therefore reported too.
        if (!InNumberRange(ReadLeadingNumber(token)))
            return std::string(token);
        position = end;
    }
    return std::nullopt;
}

std::optional<int> ReadDataArrayCellNumber(std::string_view text) {
    // A leading sign is refused here although the reader would accept one. Text after the digits
    // is ignored, so "12a" gives 12.
    if (text.empty() || !IsDigit(text.front()))
        return std::nullopt;
    const long long value = ReadLeadingNumber(text);
    if (!InNumberRange(value))
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace studio
