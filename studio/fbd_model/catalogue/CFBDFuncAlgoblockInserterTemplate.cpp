// The call template of a function chosen in the catalogue: which member is called under which name, and its input
// and output contacts from the library function or from the project unit's interface.
#include "platform/win/AnsiCase.h"
#include "studio/fbd_model/catalogue/CFBDFuncAlgoblockInserter.h"
#include "studio/fbd_model/catalogue/ProjectUnitKind.h"

#include <algorithm>
#include <charconv>

namespace studio {

namespace {

using Contacts = std::map<std::uint32_t, ContactTemplate>;

// Far more inputs than an element can show: a bound, so that a slip of the typing hand cannot make an element of
// millions of contacts.
constexpr int MaxExtraInputs = 1000;

// The leading decimal number of the text, 0 when it has none.
int LeadingCount(const std::string& text) {
    const std::size_t start = text.find_first_not_of(" \t\n\v\f\r");
    if (start == std::string::npos) {
        return 0;
    }
    const char* first = text.data() + start + (text[start] == '+' ? 1 : 0);
    long long count = 0;
    if (std::from_chars(first, text.data() + text.size(), count).ec == std::errc::result_out_of_range) {
        return *first == '-' ? 0 : MaxExtraInputs;
    }
    return static_cast<int>(std::clamp<long long>(count, 0, MaxExtraInputs));
}

// The message functions take values of any type in their extra inputs.
bool IsMessage(const std::string& functionName) {
    const std::string lowered = win::CharLowerA(functionName);
    return lowered == "message2" || lowered == "message3" || lowered == "сообщение2" || lowered == "сообщение3";
}

// A call under the base name of a family of typed members takes values of any type on the side's contacts; a call
// of a typed member keeps the member's types.
void ApplyTypedGroupRule(const CatalogueItem& item, const std::string& functionName, std::size_t inputCount,
                         std::size_t outputCount, Contacts& contacts) {
    const std::string base = CFBDFuncAlgoblockInserter::StripTypeSuffix(functionName);
    if (base != functionName) {
        return;
    }
    const auto group = item.Groups.find(
        CFBDFuncAlgoblockInserter::MakeKey(base, static_cast<int>(inputCount), static_cast<int>(outputCount)));
    if (group == item.Groups.end() || group->second.Members.size() <= 1) {
        return;
    }
    for (auto& [index, contact] : contacts) {
        contact.Type = FbdAnyType;
    }
}

// The member's name as its interface is read by: the first when it has one, else the second.
const std::string& ReadName(const CatalogueFunction& member) {
    return member.Name1.empty() ? member.Name2 : member.Name1;
}

const analysis::CachedFunction* FindLibraryFunction(const CatalogueItem& item, const CatalogueFunction& member) {
    const std::string& name = ReadName(member);
    if (item.Library == nullptr || name.empty()) {
        return nullptr;
    }
    const int index = item.Library->FindFunction(name);
    return index < 0 ? nullptr : &item.Library->GetFunction(index);
}

// From index first on, numbers shifted by numberShift from those declared. A text file declares no numbers: its
// declarations are numbered by their place, so that each contact has a number of its own for the lines to take.
void AddDeclared(const std::vector<Declaration>& declarations, std::uint32_t first, std::int32_t numberShift,
                 Contacts& contacts) {
    for (const Declaration& declaration : declarations) {
        const std::int32_t number =
            declaration.Number != 0 ? declaration.Number + numberShift : static_cast<std::int32_t>(first) + 1;
        contacts[first++] = {number, declaration.Type, declaration.Name};
    }
}

// The inputs from the unit's interface as read for the inputs declared, the outputs as read for the name alone.
template <typename Description>
void ReadProjectContacts(CProjectManager& project, const CatalogueFunction& member, bool inputs, Contacts& contacts) {
    using Kind = ProjectUnitKind<Description>;
    Description description;
    if (!inputs) {
        (project.*Kind::ReadInterface)(ReadName(member), description);
        AddDeclared(description.*Kind::Outputs, 0, 0, contacts);
        return;
    }
    (project.*Kind::GetInterface)(ReadName(member), member.DeclaredArgCount, description);
    if constexpr (Kind::IsAlgoblock) {
        // The algoblock's number comes first, and the declared inputs after it.
        contacts[0] = {1, FbdInteger16, "N"};
        AddDeclared(description.*Kind::Inputs, 1, 1, contacts);
    } else {
        AddDeclared(description.*Kind::Inputs, 0, 0, contacts);
    }
}

} // namespace

std::int32_t CFBDFuncAlgoblockInserter::VariantTypeToContactType(std::uint16_t type) {
    switch (type) {
    case VT_I2:
        return FbdInteger16;
    case VT_I4:
        return FbdInteger32;
    case VT_R4:
        return FbdReal32;
    case VT_R8:
        return FbdReal64;
    case VT_BSTR:
        return FbdString;
    case VT_BOOL:
        return FbdLogical;
    case VT_I1:
        return FbdInteger8;
    default:
        return FbdAnyType;
    }
}

const CatalogueItem* CFBDFuncAlgoblockInserter::FindItemEntry(const std::string& shortName) const {
    const std::string wanted = win::CharLowerA(shortName);
    const auto found = std::find_if(items_.begin(), items_.end(), [&](const CatalogueItem& item) {
        return win::CharLowerA(item.ShortName) == wanted;
    });
    return found == items_.end() ? nullptr : &*found;
}

bool CFBDFuncAlgoblockInserter::FindItem(const std::string& shortName, CatalogueItem& item) const {
    const CatalogueItem* found = FindItemEntry(shortName);
    if (found == nullptr) {
        return false;
    }
    item = *found;
    return true;
}

int CFBDFuncAlgoblockInserter::FillCallTemplate(const std::string& itemName, const std::string& functionName,
                                                const std::string& numberText, const std::string& extraInputText,
                                                int argCount, int retCount, FunctionCallTemplate& callTemplate) const {
    if (itemName.empty() || functionName.empty()) {
        return 0;
    }
    const CatalogueItem* item = FindItemEntry(itemName);
    if (item == nullptr) {
        return 0;
    }
    // A typed member is chosen by its full name but listed in the group of its base name.
    auto group = item->Groups.find(MakeKey(functionName, argCount, retCount));
    if (group == item->Groups.end()) {
        group = item->Groups.find(MakeKey(StripTypeSuffix(functionName), argCount, retCount));
    }
    if (group == item->Groups.end() || group->second.Members.empty()) {
        return 0;
    }
    const auto& members = group->second.Members;
    const auto named = members.find(functionName);
    const CatalogueFunction& member = named == members.end() ? members.begin()->second : named->second;

    callTemplate.IsArgsCountIndefinite = member.IsArgsCountIndefinite;
    callTemplate.IsNumbering = member.IsNumbering;
    callTemplate.LibraryName = member.Library;
    callTemplate.NumberText = numberText;
    callTemplate.HasNumber = numberText.empty() ? 0 : 1;
    callTemplate.ExtraInputCount = LeadingCount(extraInputText);
    callTemplate.FunctionName = functionName;
    callTemplate.Inputs.clear();
    callTemplate.Outputs.clear();
    return FillInputs(member, callTemplate) != 0 && FillOutputs(member, callTemplate) != 0 ? 1 : 0;
}

int CFBDFuncAlgoblockInserter::FillInputs(const CatalogueFunction& member, FunctionCallTemplate& callTemplate) const {
    return member.IsProjectFunction != 0 || member.IsProjectAlgoblock != 0
               ? FillProjectContacts(member, true, callTemplate)
               : FillLibraryContacts(member, true, callTemplate);
}

int CFBDFuncAlgoblockInserter::FillOutputs(const CatalogueFunction& member, FunctionCallTemplate& callTemplate) const {
    return member.IsProjectFunction != 0 || member.IsProjectAlgoblock != 0
               ? FillProjectContacts(member, false, callTemplate)
               : FillLibraryContacts(member, false, callTemplate);
}

int CFBDFuncAlgoblockInserter::FillLibraryContacts(const CatalogueFunction& member, bool inputs,
                                                   FunctionCallTemplate& callTemplate) const {
    const CatalogueItem* item = FindItemEntry(member.Library);
    const analysis::CachedFunction* function = item == nullptr ? nullptr : FindLibraryFunction(*item, member);
    if (function == nullptr) {
        return 0;
    }
    Contacts& contacts = inputs ? callTemplate.Inputs : callTemplate.Outputs;
    contacts.clear();
    const int argCount = function->GetArgCount();
    const int count = inputs ? argCount : function->GetRetCount();
    for (int i = 0; i < count; ++i) {
        const std::string& name = inputs ? function->GetArg(i).GetName() : function->GetRet(i).GetName();
        const std::uint16_t type = inputs ? function->GetArg(i).GetType() : function->GetRet(i).GetType();
        contacts[i] = {i + 1, VariantTypeToContactType(type), name};
    }
    ApplyTypedGroupRule(*item, callTemplate.FunctionName, static_cast<std::size_t>(argCount),
                        static_cast<std::size_t>(function->GetRetCount()), contacts);
    if (inputs && member.IsArgsCountIndefinite != 0) {
        const std::int32_t type =
            contacts.empty() || IsMessage(callTemplate.FunctionName) ? FbdAnyType : contacts.rbegin()->second.Type;
        for (int k = argCount; k < argCount + callTemplate.ExtraInputCount; ++k) {
            contacts[k] = {k + 1, type, {}};
        }
    }
    return 1;
}

int CFBDFuncAlgoblockInserter::FillProjectContacts(const CatalogueFunction& member, bool inputs,
                                                   FunctionCallTemplate& callTemplate) const {
    const CatalogueItem* item = FindProjectItem(member);
    if (item == nullptr) {
        return 0;
    }
    Contacts& contacts = inputs ? callTemplate.Inputs : callTemplate.Outputs;
    contacts.clear();
    if (member.IsProjectFunction != 0) {
        ReadProjectContacts<ProjectFunctionDescription>(*project_, member, inputs, contacts);
    } else {
        ReadProjectContacts<ProjectAlgoblockDescription>(*project_, member, inputs, contacts);
    }
    ApplyTypedGroupRule(*item, callTemplate.FunctionName, callTemplate.Inputs.size(), callTemplate.Outputs.size(),
                        contacts);
    return 1;
}

const CatalogueItem* CFBDFuncAlgoblockInserter::FindProjectItem(const CatalogueFunction& member) const {
    return project_ == nullptr || ReadName(member).empty() ? nullptr : FindItemEntry(member.Library);
}

} // namespace studio
