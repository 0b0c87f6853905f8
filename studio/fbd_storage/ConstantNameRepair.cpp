/*
 * Checks the names in the constant dictionary, works out identifiers for the unfit ones and
 * carries each new name over to the elements that showed the old one. Run asks about unfit names
 * one at a time until told to replace the rest, which it leaves to RepairAll; both ways end in
 * Rename. The lists are references into the scheme's records, so a rename counts at once in the
 * next check for a taken name, and the scheme must outlive the object.
 */
#include "studio/fbd_storage/ConstantNameRepair.h"

#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/MessageService.h"
#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "studio/fbd_storage/SchemeOpenerErrors.h"
#include "studio/shell/CharacterClasses.h"

#include <algorithm>

using fbdformat::FbdField;

namespace studio {

using fbdformat::FbdRecord;

namespace {

constexpr fbdformat::FbdFieldName NameField = fbdformat::FbdField::FBDDictName;

// The proposal is made and measured in code page 1251, where the character tests work and a character is a byte.
std::string CutToField(std::string ansi) {
    ansi.resize(std::min(ansi.size(), ConstantNameRepair::MaxNameLength));
    return ansi;
}

} // namespace

ConstantNameRepair::ConstantNameRepair(OldSchemeRecords& scheme, std::string location)
    : constants_(scheme.Records(fbdformat::FbdDictionaryConstantKind)),
      elements_(scheme.Records(fbdformat::FbdConstantKind)), location_(std::move(location)) {}

// Passing a result through again changes nothing, which lets the callers loop on it: "1abc"
// becomes "_1abc" and then stays.
std::string ConstantNameRepair::Propose(std::string_view name) {
    std::string ansi = win::Utf8ToAnsi(name);
    if (ansi.empty())
        return "_";
    const auto first = static_cast<unsigned char>(ansi[0]);
    if (!IsNameLetter(first) && first != '_') {
        if (IsDigit(first))
            ansi.insert(ansi.begin(), '_');
        else
            ansi[0] = '_';
    }
    for (std::size_t i = 1; i < ansi.size(); ++i) {
        if (!IsLetterOrDigit(static_cast<unsigned char>(ansi[i])) && ansi[i] != '_')
            ansi[i] = '_';
    }
    // The cut comes last because an underscore put before a digit adds a character: 63 digits
    // become 64 and lose the last one.
    return win::AnsiToUtf8(CutToField(std::move(ansi)));
}

bool ConstantNameRepair::IsValid(std::string_view name) {
    // Measured in code page 1251: 40 Cyrillic letters take 80 bytes in UTF-8 and still fit.
    return IsValidIdentifierUnderscore(name) && win::Utf8ToAnsi(name).size() <= MaxNameLength;
}

bool ConstantNameRepair::IsFree(std::string_view name) const {
    return std::none_of(constants_.begin(), constants_.end(), [&](const FbdRecord& constant) {
        // Names that differ in case alone count as the same, so "Max" is taken once "MAX" exists.
        return win::CompareNoCase(constant.GetText(NameField), name) == 0;
    });
}

std::string ConstantNameRepair::Grown(const std::string& proposal) const {
    const std::string ansi = win::Utf8ToAnsi(proposal);
    if (ansi.size() < MaxNameLength)
        return proposal + "_";
    for (int number = 1;; ++number) {
        // The number replaces the tail, so the length stays at 63: the first 61 characters are
        // kept before "_1", 60 before "_10".
        const std::string suffix = "_" + std::to_string(number);
        const std::string numbered = win::AnsiToUtf8(ansi.substr(0, MaxNameLength - suffix.size()) + suffix);
        if (IsFree(numbered))
            return numbered;
    }
}

std::string ConstantNameRepair::FreeProposal(std::string_view name) const {
    std::string proposal = Propose(name);
    // Ends because each round adds an underscore until the field is full, after which Grown
    // returns a free name.
    while (!IsFree(proposal))
        proposal = Propose(Grown(proposal));
    return proposal;
}

void ConstantNameRepair::Rename(FbdRecord& constant, const std::string& newName) {
    // Read before SetText, as the elements are still to be compared with the old name.
    const std::string oldName = constant.GetText(NameField);
    constant.SetText(NameField, newName);
    for (FbdRecord& element : elements_) {
        if (win::CompareNoCase(element.GetText(FbdField::FBDText), oldName) == 0)
            element.SetText(FbdField::FBDText, newName);
    }
}

void ConstantNameRepair::RepairAll() {
    for (FbdRecord& constant : constants_) {
        const std::string name = constant.GetText(NameField);
        if (!IsValid(name))
            Rename(constant, FreeProposal(name));
    }
}

bool ConstantNameRepair::Ask(FbdRecord& constant) {
    const std::string name = constant.GetText(NameField);
    std::string proposal = name;
    for (;;) {
        proposal = Propose(proposal);
        const ui::NameReplaceAnswer answer = ui::GetMessageService().AskNameReplace(name, location_, proposal);
        switch (answer.choice) {
        case ui::NameReplaceChoice::Cancel:
            throw ProjectConversionBreak();
        case ui::NameReplaceChoice::ReplaceAll:
            return false;
        case ui::NameReplaceChoice::Replace:
            if (IsValid(answer.newName) && IsFree(answer.newName)) {
                Rename(constant, answer.newName);
                return true;
            }
            // A taken name lengthens the last proposal, not the name typed; after an invalid one
            // the same proposal is shown again.
            if (IsValid(answer.newName))
                proposal = Grown(proposal);
            break;
        }
    }
}

void ConstantNameRepair::Run(bool& replaceAll) {
    if (!replaceAll) {
        for (FbdRecord& constant : constants_) {
            if (IsValid(constant.GetText(NameField)))
                continue;
            if (!Ask(constant)) {
                replaceAll = true;
                break;
            }
        }
    }
    // RepairAll starts from the first constant again; names already replaced in the dialog are
    // valid by now and are passed over.
    if (replaceAll)
        RepairAll();
}

} // namespace studio
