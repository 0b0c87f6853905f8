/*
 * Brings the types stored in a scheme's elements into line with the current declarations and deals
 * with the lines that no longer fit. Run gathers names with their types, CheckElements retypes
 * elements and notes their lines, and CheckConnections lists the unfit lines first and deletes
 * them in a second round if the user agrees. Elements are retyped before the question is asked, so
 * a refusal keeps the new types and only remembers the lines for the next check. Run does not
 * clear its lists, so it expects a fresh object.
 */
#include "studio/xref/CTypeChangeCheck.h"

#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/MessageService.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdTypeCheckState.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDContact.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/catalogue/CFbdTypeConverter.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/xref/TypeCheckProject.h"

#include <algorithm>

namespace studio {

namespace {

constexpr const char* Question = "Были изменены типы, следующие элементы потеряют связи: ";
constexpr const char* QuestionEnd = ".\n\nПродолжить?";
constexpr const char* QuestionCaption = "Предупреждение";
constexpr const char* UndoCaption = "Изменение типов.";
// Platforms above this version let a line join any two types the converter allows; older ones only equal types.
constexpr float NewerPlatform = 7.11f;

} // namespace

CTypeChangeCheck::CTypeChangeCheck(CFBDEditorDoc& document, TypeCheckProject& project, FbdTypeCheckState& view)
    : document_(document), project_(project), view_(view) {}

void CTypeChangeCheck::Run() {
    bool* mark = project_.TypesChangedMark(document_.GetFileName());
    // Only a mark that exists and is false stops the check; a document without one is checked too.
    // The builder is tested here once, as CheckElements and CheckConnections use it untested.
    if ((mark && !*mark) || !document_.GetSchemeBuilder())
        return;
    // Both refreshes precede CollectDeclared, which copies the lists; otherwise elements would be
    // compared with outdated types.
    document_.CollectDeclarations(nullptr);
    project_.RefreshDeclarations();
    CollectDeclared();
    CheckElements();
    // Lines from a refused check join in here. Their elements already carry the new types, so
    // comparing with the declarations need not turn them up again.
    candidates_.insert(view_.pendingConnections.begin(), view_.pendingConnections.end());
    CheckConnections();
    CFbdSchemeBuilder& builder = *document_.GetSchemeBuilder();
    if (!lostLinks_.empty()) {
        // The box's own activation of the view must not start a second check.
        view_.checkTypes = false;
        std::string question = Question;
        for (const std::string& link : lostLinks_)
            question += " \"" + link + "\",";
        // Each link leaves a comma behind it, and there is at least one link here. Links A-B and
        // C-D thus read "A-B", "C-D" before the closing text.
        question.pop_back();
        question += QuestionEnd;
        const ui::MessageAnswer answer = ui::GetMessageService().Show(
            question, QuestionCaption, ui::MessageIcon::Exclamation, ui::MessageButtons::OkCancel);
        if (answer == ui::MessageAnswer::Ok) {
            // Cleared only on agreement, so a refusal leaves the mark calling for another check.
            // It is looked up afresh, since the first pointer dates from before the refresh and
            // the message box.
            if ((mark = project_.TypesChangedMark(document_.GetFileName())))
                *mark = false;
            // The flag turns CheckConnections from listing to deleting, so one and the same rule
            // picks the lines shown and the lines removed.
            applying_ = true;
            CheckElements();
            CheckConnections();
            view_.pendingConnections.clear();
            applying_ = false;
        } else {
            // All candidates are kept, not only the unfit lines, and the next Run tests them
            // again.
            view_.pendingConnections.insert(candidates_.begin(), candidates_.end());
        }
    }
    // The types follow the declarations in the scheme's rows too, or an undo or the next opening would take them
    // back without a question.
    for (const CFBDElement* element : changed_)
        builder.UpdateElement(element->GetKind(), element->GetId(), 2);
    // Reached after a refusal as well, because the elements have been retyped by then. The commit
    // follows the deletions and the row updates.
    if (!changed_.empty() || !lostLinks_.empty())
        builder.CommitUndoStep(UndoCaption);
}

void CTypeChangeCheck::CollectDeclared() {
    const CKeyWordsStore& keywords = project_.KeyWords();
    const SchemeDeclarationLists& scheme = GetSchemeDeclarationLists();
    // These declarations name their type in words, so it is translated into the code that elements
    // store; interface declarations already carry a code.
    const auto addVariables = [&](const std::vector<VariableDeclaration>& list, std::vector<Declared>& to) {
        for (const VariableDeclaration& declaration : list)
            to.push_back({declaration.name, keywords.GetTypeCode(declaration.typeName)});
    };
    addVariables(project_.ProjectVariables(), variables_);
    addVariables(scheme.variables, variables_);
    // The copy has to be made before the interfaces are added: array elements are matched against
    // project and scheme variables only, plain variables also against the arguments, returns,
    // inputs and outputs below.
    arrayVariables_ = variables_;
    const auto addInterface = [&](const std::vector<Declaration>& list) {
        for (const Declaration& declaration : list)
            variables_.push_back({declaration.Name, declaration.Type});
    };
    for (const ProjectFunctionDescription& function : project_.ProjectFunctions()) {
        addInterface(function.Arguments);
        addInterface(function.Returns);
    }
    for (const ProjectAlgoblockDescription& algoblock : project_.ProjectAlgoblocks()) {
        addInterface(algoblock.Inputs);
        addInterface(algoblock.Outputs);
    }
    for (const auto* list : {&project_.ProjectConstants(), &scheme.constants}) {
        for (const DictionaryRow& row : *list)
            constants_.push_back({row.name, keywords.GetTypeCode(row.typeName)});
    }
}

void CTypeChangeCheck::CheckElements() {
    for (const auto& [key, element] : document_.GetSchemeBuilder()->GetElementMap()) {
        CFBDElement& checked = *element;
        // The chain ends at the first check that returns true, and a check that returns false has
        // changed nothing. CheckFunction and CheckAlgoblock accept the same element class, so a
        // project function wins over an algoblock of the same name.
        static_cast<void>(CheckVariable(checked) || CheckVariableDA(checked) || CheckConstant(checked) ||
                          CheckFunction(checked) || CheckAlgoblock(checked) || CheckExpression(checked));
    }
}

bool CTypeChangeCheck::Retype(CFBDElement& element, const std::string& name, std::int32_t type,
                              const std::vector<Declared>& list) {
    // Asks for a differing type as well as an equal name, so an undeclared name and an up-to-date
    // type both end in false with the element untouched.
    const auto found = std::find_if(list.begin(), list.end(),
                                    [&](const Declared& entry) { return entry.name == name && entry.type != type; });
    if (found == list.end())
        return false;
    if (auto* variable = dynamic_cast<CFBDElemVariable*>(&element))
        variable->SetValueType(found->type);
    else if (auto* arrayVariable = dynamic_cast<CFBDElemVariableDA*>(&element))
        arrayVariable->SetValueType(found->type);
    else if (auto* value = dynamic_cast<CFBDValueElement*>(&element))
        value->SetValueType(found->type);
    // Contact numbers start at 1; the first input and the first output both follow the value's
    // type.
    element.SetContactType(1, true, found->type);
    element.SetContactType(1, false, found->type);
    Changed(element);
    return true;
}

bool CTypeChangeCheck::CheckVariable(CFBDElement& element) {
    auto* variable = dynamic_cast<CFBDElemVariable*>(&element);
    return variable && Retype(element, variable->GetParameters().name, variable->GetParameters().valueType, variables_);
}

bool CTypeChangeCheck::CheckVariableDA(CFBDElement& element) {
    auto* variable = dynamic_cast<CFBDElemVariableDA*>(&element);
    return variable && Retype(element, variable->GetParameters().variableName, variable->GetParameters().valueType,
                              arrayVariables_);
}

bool CTypeChangeCheck::CheckConstant(CFBDElement& element) {
    auto* constant = dynamic_cast<CFBDElemConstant*>(&element);
    return constant && Retype(element, constant->GetParameters().text, constant->GetParameters().valueType, constants_);
}

// Both lists must be non-null. The answer is true even when no contact differed, because the call
// was recognised and needs no further check.
bool CTypeChangeCheck::CheckUnitCall(CFBDElement& element, const std::vector<Declaration>* inputs,
                                     const std::vector<Declaration>* outputs) {
    const auto follow = [&](const std::vector<Declaration>& declared, const CFBDElement::ContactList& contacts,
                            bool input) {
        // Pairs by position up to the shorter list and wants equal names too: with A, B declared
        // and contacts A, C, only the first can be retyped. Index 0 is contact number 1.
        for (std::size_t i = 0; i < declared.size() && i < contacts.size(); ++i) {
            CFBDContact& contact = *contacts[i];
            if (contact.GetDataType() == declared[i].Type || contact.GetName() != declared[i].Name)
                continue;
            element.SetContactType(static_cast<std::int32_t>(i + 1), input, declared[i].Type);
            Changed(element);
        }
    };
    follow(*inputs, element.GetInputs(), true);
    follow(*outputs, element.GetOutputs(), false);
    return true;
}

bool CTypeChangeCheck::CheckFunction(CFBDElement& element) {
    if (!dynamic_cast<CFBDElemFunction*>(&element))
        return false;
    for (const ProjectFunctionDescription& function : project_.ProjectFunctions()) {
        if (function.Name == element.GetText())
            return CheckUnitCall(element, &function.Arguments, &function.Returns);
    }
    return false;
}

bool CTypeChangeCheck::CheckAlgoblock(CFBDElement& element) {
    if (!dynamic_cast<CFBDElemFunction*>(&element))
        return false;
    // Reached only when no project function bears the element's text.
    for (const ProjectAlgoblockDescription& algoblock : project_.ProjectAlgoblocks()) {
        if (algoblock.Name == element.GetText())
            return CheckUnitCall(element, &algoblock.Inputs, &algoblock.Outputs);
    }
    return false;
}

bool CTypeChangeCheck::CheckExpression(CFBDElement& element) {
    auto* expression = dynamic_cast<CFBDElemExpression*>(&element);
    if (!expression || element.GetConnections().empty())
        return false;
    // The input at the far end of the first line speaks for the whole expression. If its type
    // differs from the stored one, all the expression's lines become candidates, but the
    // expression itself is not retyped. A missing destination counts as -1.
    const CFBDConnection& first = *element.GetConnections().front().line;
    const CFBDElement* destination = first.GetDestination();
    const std::int32_t inputType = destination ? destination->GetContactType(first.GetInputNumber(), true) : -1;
    if (inputType != expression->GetParameters().valueType)
        AddCandidates(element);
    return true;
}

// Retype and CheckUnitCall both end here: the element is remembered for the row update in Run, and
// its lines are to be tested because one of their ends has a new type.
void CTypeChangeCheck::Changed(CFBDElement& element) {
    document_.SetModifiedFlag(true);
    changed_.insert(&element);
    AddCandidates(element);
}

void CTypeChangeCheck::AddCandidates(const CFBDElement& element) {
    // Ids are stored instead of pointers, since a candidate may outlast its line: pending ids
    // return in a later Run.
    for (const auto& entry : element.GetConnections())
        candidates_.insert(entry.line->GetId());
}

void CTypeChangeCheck::CheckConnections() {
    const CFbdTypeConverter converter(project_.PlatformVersionId());
    const std::optional<float> version = project_.PlatformVersionNumber();
    // An unknown version counts as older. The comparison is strict, so the bound itself does too.
    const bool newer = version && *version > NewerPlatform;
    const auto& lines = document_.GetSchemeBuilder()->GetConnectionMap();
    // Walks the ids and not the connection map, so deleting a line does not disturb the loop; an
    // id whose line is gone is skipped.
    for (const std::int32_t id : candidates_) {
        const auto found = lines.find(id);
        if (found == lines.end())
            continue;
        CFBDConnection& line = *found->second;
        const CFBDElement* source = line.GetSource();
        const CFBDElement* destination = line.GetDestination();
        const std::int32_t output = source ? source->GetContactType(line.GetOutputNumber(), false) : -1;
        const std::int32_t input = destination ? destination->GetContactType(line.GetInputNumber(), true) : -1;
        // The converter must agree in either case. Beyond that, an older platform wants equal
        // types, while a newer one accepts differing ones.
        if (converter.IsCompatible(output, input) && (output == input || newer))
            continue;
        if (applying_)
            document_.DeleteConnection(&line);
        else
            lostLinks_.insert(DescribeConnection(line));
    }
}

// Joins the texts of both ends with a hyphen; a missing end leaves its side empty, so a line with
// no source into B reads -B.
std::string CTypeChangeCheck::DescribeConnection(const CFBDConnection& line) {
    const std::string source = line.GetSource() ? line.GetSource()->GetText() : std::string();
    const std::string destination = line.GetDestination() ? line.GetDestination()->GetText() : std::string();
    return source + "-" + destination;
}

} // namespace studio
