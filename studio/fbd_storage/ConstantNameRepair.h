#pragma once
// Makes the name of every dictionary constant of a converted scheme a valid identifier that fits its field, and
// gives the constant elements that showed an old name the new one. A name that is not valid is either replaced
// by its proposal without asking or asked for in the identifier-replacement dialog of the message service.

#include "studio/fbd_storage/OldSchemeRecords.h"

#include <string>
#include <string_view>

namespace studio {

class ConstantNameRepair {
public:
    // The longest name a name field holds, in characters of code page 1251.
    static constexpr std::size_t MaxNameLength = 63;

    // The scheme's dictionary of constants and its constant elements; the location is shown in the dialog as
    // where the constants occur.
    ConstantNameRepair(OldSchemeRecords& scheme, std::string location);

    // Repairs every constant in the dictionary's order: without asking when replaceAll is set, else asking for
    // each name, until the user chooses "Заменить все", which sets replaceAll and repairs the rest without
    // asking. ProjectConversionBreak when the user cancels.
    void Run(bool& replaceAll);

    // The name with "_" before a leading digit, and "_" in place of a leading character that is neither a name
    // letter nor "_" and of every later one that is neither letter, digit nor "_"; cut to MaxNameLength.
    static std::string Propose(std::string_view name);
    // A valid identifier of at most MaxNameLength characters.
    static bool IsValid(std::string_view name);

private:
    bool IsFree(std::string_view name) const;
    // The proposal to make when this one is taken: one "_" longer, or once it fills its field, ended by the first
    // number that makes it free.
    std::string Grown(const std::string& proposal) const;
    std::string FreeProposal(std::string_view name) const;
    void Rename(fbdformat::FbdRecord& constant, const std::string& newName);
    void RepairAll();
    // False when the user chose to replace all names without asking.
    bool Ask(fbdformat::FbdRecord& constant);

    OldSchemeRecords::RecordList& constants_;
    OldSchemeRecords::RecordList& elements_;
    std::string location_;
};

} // namespace studio
