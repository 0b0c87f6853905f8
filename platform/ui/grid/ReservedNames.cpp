/*
 * Answers whether a word is reserved by lower-casing the stored lists and the asked word with the
 * same function, so a plain set lookup ignores letter case.
 */
#include "platform/ui/grid/ReservedNames.h"

#include "platform/win/AnsiCase.h"

namespace ui {

namespace {

std::unordered_set<std::string> LowerCased(const std::vector<std::string>& words) {
    std::unordered_set<std::string> lowered;
    for (const auto& word : words) {
        lowered.insert(win::CharLowerA(word));
    }
    return lowered;
}

} // namespace

ReservedNameList::ReservedNameList(const std::vector<std::string>& keyWords, const std::vector<std::string>& prefixes)
    : keyWords_(LowerCased(keyWords)), prefixes_(LowerCased(prefixes)) {}

bool ReservedNameList::IsKeyWord(std::string_view name) const {
    return keyWords_.contains(win::CharLowerA(name));
}

bool ReservedNameList::IsSystemPrefix(std::string_view prefix) const {
    return prefixes_.contains(win::CharLowerA(prefix));
}

const ReservedNames& NoReservedNames() {
    // Built on the first call and shared by later ones; both its sets are empty, so it answers no
    // to each question.
    static const ReservedNameList none;
    return none;
}

} // namespace ui
