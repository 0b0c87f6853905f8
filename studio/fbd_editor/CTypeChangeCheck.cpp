/*
 * Gives the scheme's elements the types their declarations now have and removes lines that no
 * longer fit. Run first retypes and lists the lines that would be lost, then asks the user:
 * refusal puts the former types back, agreement makes a second pass that deletes. Follow does the
 * work without asking. The passes share candidates_, the ids of lines to judge with a flag for the
 * stricter test, and applying_, which decides whether CheckConnections deletes a line or just
 * names it.
 */
#include "studio/fbd_editor/CTypeChangeCheck.h"

#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/MessageService.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdTypeCheckState.h"
#include "studio/fbd_editor/TypeCheckProject.h"
#include "studio/fbd_model/CFBDConnection.h"
#include "studio/fbd_model/CFBDContact.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/catalogue/CFbdTypeConverter.h"
#include "studio/shell/CKeyWordsStore.h"

#include <algorithm>

namespace studio {

namespace {

// The question in Russian: types have been changed, the following elements will lose their links,
// continue? The quoted links from lostLinks_ go between the two parts.
constexpr const char* Question = "Были изменены типы, следующие элементы потеряют связи: ";
constexpr const char* QuestionEnd = ".\n\nПродолжить?";
constexpr const char* QuestionCaption = "Предупреждение";
// Platforms above this version let a line join any two types the converter allows; older ones only equal types.
constexpr float NewerPlatform = 7.11f;

// An element of another class, such as a function, gives 0. SetValueType ignores those same
// elements, so restoring this 0 later does no harm.
std::int32_t ValueTypeOf(const CFBDElement& element) {
    if (const auto* variable = dynamic_cast<const CFBDElemVariable*>(&element))
        return variable->GetParameters().valueType;
    if (const auto* arrayVariable = dynamic_cast<const CFBDElemVariableDA*>(&element))
        return arrayVariable->GetParameters().valueType;
    if (const auto* value = dynamic_cast<const CFBDValueElement*>(&element))
        return value->GetParameters().valueType;
    return 0;
}

void SetValueType(CFBDElement& element, std::int32_t type) {
    if (auto* variable = dynamic_cast<CFBDElemVariable*>(&element))
        variable->SetValueType(type);
    else if (auto* arrayVariable = dynamic_cast<CFBDElemVariableDA*>(&element))
        arrayVariable->SetValueType(type);
    else if (auto* value = dynamic_cast<CFBDValueElement*>(&element))
        value->SetValueType(type);
}

} // namespace

CTypeChangeCheck::CTypeChangeCheck(CFBDEditorDoc& document, TypeCheckProject& project, FbdTypeCheckState& view)
    : document_(document), project_(project), view_(view) {}

// A mark that is present and false means there is nothing to check; without a mark the check runs.
// If no line would be lost, the new types are taken over without a question.
void CTypeChangeCheck::Run() {
    bool* mark = project_.TypesChangedMark(document_.GetFileName());
    if ((mark && !*mark) || !document_.GetSchemeBuilder())
        return;
    CollectDeclarations();
    CheckElements();
    // Lines left over from a refused check are judged by the stricter test again, even if no
    // element is retyped this time.
    for (const std::int32_t id : view_.pendingConnections)
        candidates_[id] = true;
    CheckConnections();
    if (!lostLinks_.empty()) {
        // The box's own activation of the view must not start a second check.
        view_.checkTypes = false;
        std::string question = Question;
        for (const std::string& link : lostLinks_)
            question += " \"" + link + "\",";
        // Each link is added with a leading space and a trailing comma, so the last comma is cut
        // off: the list ends as "A-B", "C-D".
        question.pop_back();
        question += QuestionEnd;
        const ui::MessageAnswer answer = ui::GetMessageService().Show(
            question, QuestionCaption, ui::MessageIcon::Exclamation, ui::MessageButtons::OkCancel);
        if (answer != ui::MessageAnswer::Ok) {
            // Types that no line could join any more would stay on the lines: the scheme keeps both as they were,
            // and the next check asks again.
            for (const auto& [id, changedTypes] : candidates_)
                view_.pendingConnections.insert(id);
            RestoreTypes();
            return;
        }
        // The mark is looked up afresh, so the pointer fetched before the box was shown is not
        // relied on.
        if ((mark = project_.TypesChangedMark(document_.GetFileName())))
            *mark = false;
        Apply();
        view_.pendingConnections.clear();
    }
    // The types follow the declarations in the scheme's rows too, or the next opening would take them back.
    WriteChanged();
}

// The counterpart of Run: it works when the mark is absent or false and leaves a set mark to the
// check that asks the user. No question is shown, so applying_ is set from the start and unfit
// lines are deleted at once.
void CTypeChangeCheck::Follow() {
    const bool* mark = project_.TypesChangedMark(document_.GetFileName());
    if ((mark && *mark) || !document_.GetSchemeBuilder())
        return;
    CollectDeclarations();
    applying_ = true;
    CheckElements();
    // Only the lines of the elements retyped here are judged as the check judges them.
    candidates_.clear();
    // Clearing the list has also dropped the lines that CheckExpression put there; they meet the
    // looser test further down along with the rest.
    for (const CFBDElement* element : changed_)
        AddCandidates(*element, true);
    CheckConnections();
    applying_ = false;
    // A line the undo brought back between elements whose types had changed before stays only if the editor
    // would draw it.
    std::vector<CFBDConnection*> unfit;
    // Here the converter alone decides. The unfit lines are gathered first because deleting
    // changes the map being walked.
    for (const auto& [id, line] : document_.GetSchemeBuilder()->GetConnectionMap()) {
        if (!Fits(*line, false))
            unfit.push_back(line.get());
    }
    for (CFBDConnection* line : unfit)
        Delete(*line);
    WriteChanged();
}

// The scheme's lists are filled first and the project's refreshed next, because CollectDeclared
// merges the two.
void CTypeChangeCheck::CollectDeclarations() {
    document_.CollectDeclarations(nullptr);
    project_.RefreshDeclarations();
    CollectDeclared();
}

// The second pass over the same declarations. The elements already carry their new types from the
// first one, and candidates_ still names the lines, so CheckConnections can now delete those that
// do not fit.
void CTypeChangeCheck::Apply() {
    applying_ = true;
    CheckElements();
    CheckConnections();
    applying_ = false;
}

// Puts back the value type and then each contact's type; contact numbers start at 1, so entry i
// belongs to contact i + 1. Emptying changed_ leaves no retyped element for WriteChanged.
void CTypeChangeCheck::RestoreTypes() {
    for (auto former = former_.rbegin(); former != former_.rend(); ++former) {
        SetValueType(*former->element, former->valueType);
        for (std::size_t i = 0; i < former->inputs.size(); ++i)
            former->element->SetContactType(static_cast<std::int32_t>(i + 1), true, former->inputs[i]);
        for (std::size_t i = 0; i < former->outputs.size(); ++i)
            former->element->SetContactType(static_cast<std::int32_t>(i + 1), false, former->outputs[i]);
    }
    former_.clear();
    changed_.clear();
}

// The document counts as modified when an element was retyped or a line was deleted, even if just
// one of the two happened.
void CTypeChangeCheck::WriteChanged() {
    CFbdSchemeBuilder& builder = *document_.GetSchemeBuilder();
    for (const CFBDElement* element : changed_)
        builder.UpdateElement(element->GetKind(), element->GetId(), 2);
    if (!changed_.empty() || deleted_)
        document_.SetModifiedFlag(true);
}

// Appends to the lists without emptying them. Retype takes the first match, so entries of an
// earlier run would win over newer ones, and the lists have to start out empty.
void CTypeChangeCheck::CollectDeclared() {
    const CKeyWordsStore& keywords = project_.KeyWords();
    const SchemeDeclarationLists& scheme = GetSchemeDeclarationLists();
    const auto addVariables = [&](const std::vector<VariableDeclaration>& list, std::vector<Declared>& to) {
        for (const VariableDeclaration& declaration : list)
            to.push_back({declaration.name, keywords.GetTypeCode(declaration.typeName)});
    };
    // The scheme's own variables hide the project's of the same name.
    addVariables(scheme.variables, variables_);
    addVariables(project_.ProjectVariables(), variables_);
    // Copied before the interfaces of functions and algoblocks are added, so an array variable is
    // not matched with an argument or a return.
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
    // The scheme's constants come first and therefore hide project constants of the same name.
    for (const auto* list : {&scheme.constants, &project_.ProjectConstants()}) {
        for (const DictionaryRow& row : *list)
            constants_.push_back({row.name, keywords.GetTypeCode(row.typeName)});
    }
}

void CTypeChangeCheck::CheckElements() {
    for (const auto& [key, element] : document_.GetSchemeBuilder()->GetElementMap()) {
        CFBDElement& checked = *element;
        // The chain stops at the first check that returns true, so a call found among the
        // project's functions is not looked up among the algoblocks. A false result goes on to
        // checks that reject the element by its class.
        static_cast<void>(CheckVariable(checked) || CheckVariableDA(checked) || CheckConstant(checked) ||
                          CheckFunction(checked) || CheckAlgoblock(checked) || CheckExpression(checked));
    }
}

bool CTypeChangeCheck::Retype(CFBDElement& element, const std::string& name, std::int32_t type,
                              const std::vector<Declared>& list) {
    // The element reads the first declaration of its name; a later one of another type is not its own.
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const Declared& entry) { return entry.name == name; });
    // An undeclared name leaves the element as it is. If the declaration says 5 and the element 3,
    // the value type, input 1 and output 1 become 5 and its lines become candidates.
    if (found == list.end() || found->type == type)
        return false;
    // Must come before the new type is set, for it records the present one.
    Remember(element);
    SetValueType(element, found->type);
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

// The constant's text serves as the name to look up, so a text that matches no declared constant
// changes nothing.
bool CTypeChangeCheck::CheckConstant(CFBDElement& element) {
    auto* constant = dynamic_cast<CFBDElemConstant*>(&element);
    return constant && Retype(element, constant->GetParameters().text, constant->GetParameters().valueType, constants_);
}

// Compares declarations and contacts by position and retypes a contact only if the names agree
// too. With a:3 and b:5 declared and contacts a:3 and b:4, input 2 becomes 5; were that contact
// named c, it would stay 4. Surplus entries on either side are ignored. Both pointers must be
// valid, and the result is true even when nothing changed.
bool CTypeChangeCheck::CheckUnitCall(CFBDElement& element, const std::vector<Declaration>* inputs,
                                     const std::vector<Declaration>* outputs) {
    const auto follow = [&](const std::vector<Declaration>& declared, const CFBDElement::ContactList& contacts,
                            bool input) {
        for (std::size_t i = 0; i < declared.size() && i < contacts.size(); ++i) {
            CFBDContact& contact = *contacts[i];
            if (contact.GetDataType() == declared[i].Type || contact.GetName() != declared[i].Name)
                continue;
            Remember(element);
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
    for (const ProjectAlgoblockDescription& algoblock : project_.ProjectAlgoblocks()) {
        if (algoblock.Name == element.GetText())
            return CheckUnitCall(element, &algoblock.Inputs, &algoblock.Outputs);
    }
    return false;
}

// Retypes nothing. It compares the expression's type with the input that its first line enters,
// and on a difference offers its lines for the looser test. A line without a destination gives -1,
// which counts as a difference unless the type is -1 as well.
bool CTypeChangeCheck::CheckExpression(CFBDElement& element) {
    auto* expression = dynamic_cast<CFBDElemExpression*>(&element);
    if (!expression || element.GetConnections().empty())
        return false;
    const CFBDConnection& first = *element.GetConnections().front().line;
    const CFBDElement* destination = first.GetDestination();
    const std::int32_t inputType = destination ? destination->GetContactType(first.GetInputNumber(), true) : -1;
    if (inputType != expression->GetParameters().valueType)
        AddCandidates(element, false);
    return true;
}

// Records an element once, before its first change. Later calls find it in changed_ and return, so
// a unit call with several retyped contacts keeps its original types.
void CTypeChangeCheck::Remember(CFBDElement& element) {
    if (changed_.count(&element) != 0)
        return;
    FormerType former{&element, ValueTypeOf(element), {}, {}};
    for (const auto& contact : element.GetInputs())
        former.inputs.push_back(contact->GetDataType());
    for (const auto& contact : element.GetOutputs())
        former.outputs.push_back(contact->GetDataType());
    former_.push_back(std::move(former));
}

void CTypeChangeCheck::Changed(CFBDElement& element) {
    changed_.insert(&element);
    AddCandidates(element, true);
}

void CTypeChangeCheck::AddCandidates(const CFBDElement& element, bool changedTypes) {
    // A new entry starts as false, and once it is true it stays true: a line offered by an
    // expression and then by a retyped variable gets the stricter test.
    for (const auto& entry : element.GetConnections())
        candidates_[entry.line->GetId()] |= changedTypes;
}

// A missing end counts as type -1. The converter has to accept the pair in either mode; with
// `changedTypes` the types must also be equal unless the platform is newer. For an accepted pair 3
// and 5, version 7.2 fits, while 7.11 or an unknown version does not.
bool CTypeChangeCheck::Fits(const CFBDConnection& line, bool changedTypes) const {
    const CFBDElement* source = line.GetSource();
    const CFBDElement* destination = line.GetDestination();
    const std::int32_t output = source ? source->GetContactType(line.GetOutputNumber(), false) : -1;
    const std::int32_t input = destination ? destination->GetContactType(line.GetInputNumber(), true) : -1;
    if (!CFbdTypeConverter(project_.PlatformVersionId()).IsCompatible(output, input))
        return false;
    if (!changedTypes || output == input)
        return true;
    const std::optional<float> version = project_.PlatformVersionNumber();
    return version && *version > NewerPlatform;
}

void CTypeChangeCheck::Delete(CFBDConnection& line) {
    document_.DeleteConnection(&line);
    deleted_ = true;
}

// Walks candidates_ and looks each id up in the live map, so deleting a line does not disturb the
// loop. An id whose line is already gone is skipped.
void CTypeChangeCheck::CheckConnections() {
    const auto& lines = document_.GetSchemeBuilder()->GetConnectionMap();
    for (const auto& [id, changedTypes] : candidates_) {
        const auto found = lines.find(id);
        if (found == lines.end() || Fits(*found->second, changedTypes))
            continue;
        if (applying_)
            Delete(*found->second);
        else
            lostLinks_.insert(DescribeConnection(*found->second));
    }
}

// A missing end gives an empty text, so a line from A to nowhere reads "A-".
std::string CTypeChangeCheck::DescribeConnection(const CFBDConnection& line) {
    const std::string source = line.GetSource() ? line.GetSource()->GetText() : std::string();
    const std::string destination = line.GetDestination() ? line.GetDestination()->GetText() : std::string();
    return source + "-" + destination;
}

} // namespace studio
