/*
 * Turns typed page numbers and ranges into 0-based page indexes. The list is consumed from the
 * front, one part at a time, with ParseNumber judging each number. The first bad part rejects the
 * whole list.
 */
#include "sheetout/PageList.h"

#include <algorithm>
#include <climits>
#include <string>

namespace sheetout {

namespace page_list {

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

} // namespace

int ParseNumber(std::string_view text) {
    text = Trim(text);
    long long value = 0;
    // Spaces inside a number fail here, since only the outer ones were trimmed. The cap also keeps
    // value * 10 within long long however many digits follow.
    for (const char c : text) {
        if (c < '0' || c > '9')
            return -1;
        // A number past any page count only needs to stay past it.
        value = std::min<long long>(value * 10 + (c - '0'), INT_MAX);
    }
    return static_cast<int>(value);
}

std::optional<std::vector<int>> ParsePageList(std::string_view text, int total) {
    std::string rest(Trim(text));
    // The added comma closes the last part, so every part ends at a comma. An empty list or a
    // trailing comma leaves an empty part, which parses as 0 and is refused.
    rest += ',';
    std::vector<int> pages;
    for (auto at = rest.find_first_of(",-"); at != std::string::npos; at = rest.find_first_of(",-")) {
        if (rest[at] == ',') {
            const int page = ParseNumber(std::string_view(rest).substr(0, at));
            if (page <= 0)
                return std::nullopt;
            if (page <= total)
                pages.push_back(page - 1);
            rest.erase(0, at + 1);
            continue;
        }
        // With a total of 4, "3-6" yields 2 and 3, as does "6-3" after the swap. "1-2-3" fails
        // because "2-3" is not a number.
        const auto comma = rest.find(',', at);
        int first = ParseNumber(std::string_view(rest).substr(0, at));
        int last = ParseNumber(std::string_view(rest).substr(at + 1, comma - at - 1));
        if (first <= 0 || last <= 0)
            return std::nullopt;
        if (last < first)
            std::swap(first, last);
        // Only pages up to the total are listed, so a range far beyond it costs nothing.
        for (int page = first; page <= std::min(last, total); ++page)
            pages.push_back(page - 1);
        rest.erase(0, comma + 1);
    }
    if (pages.empty())
        return std::nullopt;
    return pages;
}

} // namespace page_list

} // namespace sheetout
