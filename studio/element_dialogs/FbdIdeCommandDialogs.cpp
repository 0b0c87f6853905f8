/*
 * Runs the modal dialogs that insert and edit diagram elements. An insertion command collects its
 * choices in pending_, from where TakeInsertion moves them out; an edit starts its dialog on the
 * element's present content and hands the result to document_, which makes the change. Project
 * data comes through sources_, which may be null: the project lists are then empty and no function
 * can be picked. The variable, constant and data-array dialogs have the document collect its
 * declarations before the scheme's lists are read. EnterValue and EditSchemeStyle work on a
 * variable's online value and on styles instead.
 */
#include "studio/element_dialogs/FbdIdeCommandDialogs.h"

#include "fbdformat/FbdSchemeFile.h"
#include "platform/ui/MessageService.h"
#include "studio/debugging/VariableRegistry.h"
#include "studio/element_dialogs/CDADlg.h"
#include "studio/element_dialogs/CDlgConstant.h"
#include "studio/element_dialogs/CDlgVariable.h"
#include "studio/element_dialogs/CDlgVariableDA.h"
#include "studio/element_dialogs/CExpressionDlg.h"
#include "studio/element_dialogs/CFontPage.h"
#include "studio/element_dialogs/CFuncsListDlg.h"
#include "studio/element_dialogs/CMessageProperties.h"
#include "studio/element_dialogs/CNewDA.h"
#include "studio/element_dialogs/CNewValue1.h"
#include "studio/element_dialogs/CNewValue2.h"
#include "studio/element_dialogs/CProcDlg.h"
#include "studio/element_dialogs/CSchemeStyleDlg.h"
#include "studio/element_dialogs/CStylePage.h"
#include "studio/element_dialogs/DialogMessagePickers.h"
#include "studio/element_dialogs/FbdDataArrayLists.h"
#include "studio/element_dialogs/FbdDialogRecords.h"
#include "studio/element_dialogs/FbdDialogSources.h"
#include "studio/element_dialogs/FbdStyleSheetValues.h"
#include "studio/fbd_editor/CFBDEditorDoc.h"
#include "studio/fbd_editor/FbdDeclarations.h"
#include "studio/fbd_editor/FbdEditTexts.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/CommandIds.h"
#include "studio/shell/VariableUpdaterRequests.h"
#include "studio/shell/WatchValueText.h"
#include "studio/shell/dialogs/CCommentDlg.h"

#include <optional>
#include <utility>

namespace studio {

using namespace fbdformat;

namespace {

constexpr const char* SchemeStyleCaption = "Стиль схемы";

// Where there is no project, the pickers list the program's database attributes and keep no long-name choice.
DbPageSettings NoProjectSettings(std::int32_t runTimeKind, const CKeyWordsStore& words,
                                 std::array<bool, 5>& longNames) {
    // The fields are given by position, so a change in the order of DbPageSettings has to be
    // followed here.
    return DbPageSettings{runTimeKind, {},     debugging::VariableRegistry(), words, {}, longNames, {}, false, {},
                          0,           nullptr};
}

// The kind of value the debugger writes for a numeric or logical type; none for the others.
VARTYPE VariantTypeOf(std::int32_t valueType) {
    switch (valueType) {
    case FbdReal32:
        return VT_R4;
    case FbdReal64:
        return VT_R8;
    case FbdInteger8:
        return VT_I1;
    case FbdInteger16:
        return VT_I2;
    case FbdInteger32:
        return VT_I4;
    case FbdLogical:
        return VT_BOOL;
    // AskValue takes VT_EMPTY as a type that has no value to enter and opens no dialog for it.
    default:
        return VT_EMPTY;
    }
}

// A variable shown in the scheme as the debugger names it and as the dialog shows it.
struct ValuedVariable {
    std::string name;
    std::string shown;
    std::int32_t valueType;
};

// An element of another kind, or a variable whose names cannot be formed, gives nothing, and
// EnterValue then stops before it asks the updater. The kind is tested before each cast because it
// alone tells the element's class.
std::optional<ValuedVariable> ValuedVariableOf(const CFBDElement& element) {
    ValuedVariable variable;
    if (element.GetKind() == FbdVariableKind) {
        const auto& named = static_cast<const CFBDElemVariable&>(element);
        if (!named.GetShortDbName(variable.name) || !named.GetDisplayName(variable.shown))
            return std::nullopt;
        variable.valueType = named.GetParameters().valueType;
        return variable;
    }
    if (element.GetKind() == FbdVariableDAKind) {
        const auto& named = static_cast<const CFBDElemVariableDA&>(element);
        if (!named.GetText(variable.name))
            return std::nullopt;
        // A data-array variable has one text, which serves both the updater and the dialog's
        // label.
        variable.shown = variable.name;
        variable.valueType = named.GetParameters().valueType;
        return variable;
    }
    return std::nullopt;
}

// The value the user gave in the dialog of the type; none for a type without one or when it was cancelled.
std::optional<std::string> AskValue(const std::string& label, std::int32_t valueType, const std::string& current,
                                    QWidget* parent) {
    // Logical values must be caught first: VariantTypeOf gives VT_BOOL for them, not VT_EMPTY, so
    // they would otherwise pass the check below and open the dialog meant for numbers.
    if (valueType == FbdLogical) {
        CNewValue2 dialog(parent);
        dialog.SetLabel(label);
        dialog.SetValueText(current);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.GetValueText();
    }
    if (VariantTypeOf(valueType) == VT_EMPTY)
        return std::nullopt;
    CNewValue1 dialog(parent);
    dialog.SetLabel(label);
    dialog.SetValueType(valueType);
    dialog.SetValueText(current);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetValueText();
}

} // namespace

// Clearing pending_ first means that a cancelled dialog or an unknown command leaves nothing of an
// earlier choice for TakeInsertion. The result tells the caller whether there is something to
// insert.
bool FbdIdeCommandDialogs::ChooseForInsertion(std::uint32_t command) {
    pending_.clear();
    switch (command) {
    case CommandId::FunctionList:
        return ChooseFunction();
    case CommandId::VariableList:
        return ChooseVariables();
    case CommandId::Constant:
        return ChooseConstants();
    case CommandId::StExpression:
        return WriteExpression();
    case CommandId::Comment:
        return WriteComment();
    case CommandId::MessageElement:
        return WriteMessage();
    case CommandId::ProcedureList:
        return ChooseProcedure();
    case CommandId::DataArray:
        return NameDataArray();
    default:
        return false;
    }
}

// The exchange leaves pending_ empty, so the same choice cannot be inserted twice; a second call
// gives no entries.
FbdInsertEntries FbdIdeCommandDialogs::TakeInsertion() {
    return std::exchange(pending_, {});
}

bool FbdIdeCommandDialogs::ChooseFunction() {
    FunctionCallTemplate chosen;
    if (!PickFunction(nullptr, chosen))
        return false;
    pending_.push_back(std::move(chosen));
    return true;
}

// Shared by insertion, where current is null, and by EditFunction, which passes the element to
// start on. False covers a missing project, a missing catalogue, a cancelled dialog and an
// accepted one without a selected function; chosen counts only on true.
bool FbdIdeCommandDialogs::PickFunction(const CFBDElemFunction* current, FunctionCallTemplate& chosen) {
    FunctionListHost* functions = sources_ != nullptr ? sources_->GetFunctionList() : nullptr;
    if (functions == nullptr)
        return false;
    // The catalogue outlives a single dialog, so the project's own items are brought up to date
    // before the dialog is built over it.
    functions->RefreshProjectItems();
    CFuncsListDlg dialog(*functions, parent_);
    if (current != nullptr) {
        dialog.SetInitialFunction(current->GetFunctionName(), current->GetLibraryName());
        // The number is preset only when the function uses numbering and its number has been set;
        // otherwise the dialog keeps its own start value.
        if (current->GetNumbering() != 0 && current->GetNumberSet() != 0)
            dialog.SetInitialAlgoblockNumber(current->GetAlgoblockNumber());
        // With no extra inputs the dialog is left at its own initial count instead of being given
        // 0.
        if (current->GetExtraInputCount() > 0)
            dialog.SetInitialInputCount(current->GetExtraInputCount());
    }
    return dialog.exec() == QDialog::Accepted && dialog.GetSelectedFunction(chosen);
}

// Each variable chosen becomes an entry of its own in pending_, in the order of the dialog's
// results, so one command can insert several elements.
bool FbdIdeCommandDialogs::ChooseVariables() {
    document_.CollectDeclarations(nullptr);
    const std::vector<VariableDeclaration> projectVariables = ProjectVariables();
    const VariableSources sources{projectVariables, GetSchemeDeclarationLists(), document_.GetHost().GetKeyWords()};
    // The database page is created here and handed to the dialog; nothing in this method deletes
    // it. The project's variables and the sources are declared earlier and so outlive the dialog.
    CDlgVariable dialog(sources, new CDlgVariableDB2(DatabasePageSettings()), parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (const ElementPropertiesData& chosen : dialog.GetResults())
        pending_.push_back(VariableParameters(chosen));
    return true;
}

bool FbdIdeCommandDialogs::ChooseConstants() {
    document_.CollectDeclarations(nullptr);
    const std::vector<DictionaryRow> projectConstants = ProjectConstants();
    const ConstantSources sources{projectConstants, GetSchemeDeclarationLists().constants,
                                  document_.GetHost().GetKeyWords()};
    CDlgConstant dialog(sources, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    for (const ElementDialogName& chosen : dialog.GetResults())
        pending_.push_back(ConstantParameters(chosen));
    return true;
}

bool FbdIdeCommandDialogs::WriteExpression() {
    CExpressionDlg dialog(document_.GetHost().GetKeyWords(), parent_);
    dialog.SetMode(CExpressionDlg::Inserting);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The dialog gives the text and its result type; the kind is 0 and the last field stays empty,
    // as an expression has no declaration to take them from.
    pending_.push_back(CFBDValueElement::Parameters{dialog.GetText(), dialog.GetResultType(), 0, {}});
    return true;
}

bool FbdIdeCommandDialogs::WriteComment() {
    CCommentDlg dialog(parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pending_.push_back(dialog.GetText());
    return true;
}

// Called anew for each dialog, so the page follows the project's present state. Without a project
// only the run-time kind and the keywords are known, and both come from the document's host.
DbPageSettings FbdIdeCommandDialogs::DatabasePageSettings() {
    return sources_ != nullptr ? sources_->GetDatabasePageSettings()
                               : NoProjectSettings(document_.GetHost().GetRunTimeSystem(),
                                                   document_.GetHost().GetKeyWords(), noProjectLongNames_);
}

std::vector<VariableDeclaration> FbdIdeCommandDialogs::ProjectVariables() {
    return sources_ != nullptr ? sources_->CollectProjectVariables() : std::vector<VariableDeclaration>{};
}

std::vector<DictionaryRow> FbdIdeCommandDialogs::ProjectConstants() {
    return sources_ != nullptr ? sources_->CollectProjectConstants() : std::vector<DictionaryRow>{};
}

// CMessageProperties keeps its values for the whole program, not per dialog. They are not reset
// here, so a new message finds what the last one left, whereas EditMessage overwrites them first.
bool FbdIdeCommandDialogs::WriteMessage() {
    const std::vector<VariableDeclaration> projectVariables = ProjectVariables();
    const VariableSources sources{projectVariables, GetSchemeDeclarationLists(), document_.GetHost().GetKeyWords()};
    DialogMessagePickers pickers(sources, DatabasePageSettings(), parent_);
    CMessageProperties dialog(pickers, document_.GetHost().GetRunTimeSystem(), parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The type, dictionary, event and binding are read from the program-wide values after the
    // dialog is accepted; only the parameter count and the text come from the dialog object.
    pending_.push_back(MessageParameters(CMessageProperties::ProgramValues(), dialog.GetArgCount(), dialog.GetText()));
    return true;
}

bool FbdIdeCommandDialogs::ChooseProcedure() {
    // The first argument is true for a new call and false in EditProcedure. Without a project the
    // dialog opens over an empty list.
    CProcDlg dialog(true, sources_ != nullptr ? sources_->CollectProcedures() : std::vector<ProcedureEntry>{}, parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The language code is turned into a call type here: 32 gives 2 and any other code gives 1.
    pending_.push_back(ProcedureParameters(dialog.GetProcName(), dialog.GetProcRef().language));
    return true;
}

bool FbdIdeCommandDialogs::NameDataArray() {
    document_.CollectDeclarations(nullptr);
    CNewDA dialog(parent_);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pending_.push_back(dialog.GetName());
    return true;
}

// Called with the array names at hand and not through ChooseForInsertion, so pending_ is not
// cleared here: entries not yet taken stay in front of the new ones. False means that the dialog
// was cancelled or nothing was chosen.
bool FbdIdeCommandDialogs::ChooseDataArrayVariables(const std::vector<std::string>& dataArrays) {
    document_.CollectDeclarations(nullptr);
    const std::vector<ConstantPropertiesData> chosen = PickDataArrayVariables(dataArrays, {}, {});
    for (const ConstantPropertiesData& record : chosen)
        pending_.push_back(VariableDAParameters(record));
    return !chosen.empty();
}

// Shared by insertion, which passes an empty current variable and array name, and by
// EditVariableDA, which passes the element's. A cancelled dialog and an accepted one without
// results both give an empty vector, so callers need to test only for that.
std::vector<ConstantPropertiesData>
FbdIdeCommandDialogs::PickDataArrayVariables(const std::vector<std::string>& dataArrays, const VariableItem& current,
                                             const std::string& currentDataArray) {
    // Held in a local because the sources and the dialog below take the registry, the keywords and
    // the attribute reader from the same settings.
    const DbPageSettings settings = DatabasePageSettings();
    const std::vector<VariableDeclaration> projectVariables = ProjectVariables();
    // The flag is true for every run-time kind but 2 and 4, the kinds whose database is read from
    // the server: kind 3 gives true, kind 4 false.
    const DataArrayVariableSources sources{projectVariables, GetSchemeDeclarationLists().variables, settings.registry,
                                           settings.runTimeKind != 2 && settings.runTimeKind != 4, settings.keywords};
    CDlgVariableDA dialog(sources, settings.readAttributes, parent_);
    dialog.SetDataArrays(dataArrays);
    dialog.SetCurrentVariable(current);
    dialog.SetCurrentDataArray(currentDataArray);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.GetResults();
}

// The result has one row for each array, in the order given; callers match rows to arrays by
// position alone. A cancelled dialog gives nullopt, which is distinct from an accepted one whose
// arrays have no numbers.
std::optional<std::vector<CFBDEditorDoc::DataArrayRow>>
FbdIdeCommandDialogs::NumberDataArrays(const std::vector<CFBDElemDataArray*>& arrays) {
    document_.CollectDeclarations(nullptr);
    CDADlg dialog(parent_);
    // The index in arrays is the key the dialog knows an array by, and the same index fetches its
    // name and numbers back after the dialog closes.
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        const DataArrayEntries entries = DataArrayEntriesOf(*arrays[i]);
        dialog.AddArray(static_cast<int>(i), arrays[i]->GetName(), 0, static_cast<int>(entries.size()), entries);
    }
    // The map is a temporary that lives until the loop ends, so its rows can be moved into the
    // dialog. A run-time kind outside 1 .. 4 gives an empty map and sets no rows.
    for (auto& [kind, rows] : ReadDataArrayDbRows(DatabasePageSettings()))
        dialog.SetDatabaseRows(kind, std::move(rows));
    const std::vector<VariableDeclaration> projectVariables = ProjectVariables();
    dialog.SetArrayVariables(ArrayVariablesOf(projectVariables, GetSchemeDeclarationLists().variables));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    std::vector<CFBDEditorDoc::DataArrayRow> rows;
    // Walks arrays and not the dialog's own list, which keeps row i with arrays[i]. The texts
    // become 32-bit numbers here, so a text without a leading number counts as 0.
    for (std::size_t i = 0; i < arrays.size(); ++i) {
        std::vector<std::string> numbers;
        dialog.GetArrayNumbers(static_cast<int>(i), numbers);
        rows.push_back({dialog.GetArrayName(static_cast<int>(i)), ReadDataArrayNumbers(numbers)});
    }
    return rows;
}

// The kind alone decides the cast, so each case must name the class that is really built for that
// kind. Constants and expressions share CFBDValueElement but have different dialogs. Elements of
// other kinds have nothing to edit and are passed over.
void FbdIdeCommandDialogs::EditElement(CFBDElement& element) {
    switch (element.GetKind()) {
    case FbdFunctionKind:
        EditFunction(static_cast<CFBDElemFunction&>(element));
        break;
    case FbdVariableKind:
        EditVariable(static_cast<CFBDElemVariable&>(element));
        break;
    case FbdVariableDAKind:
        EditVariableDA(static_cast<CFBDElemVariableDA&>(element));
        break;
    case FbdConstantKind:
        EditConstant(static_cast<CFBDValueElement&>(element));
        break;
    case FbdExpressionKind:
        EditExpression(static_cast<CFBDValueElement&>(element));
        break;
    case FbdCommentKind:
        EditComment(static_cast<CFBDElemComment&>(element));
        break;
    case FbdMessageKind:
        EditMessage(static_cast<CFBDElemMessage&>(element));
        break;
    case FbdProcedureCallKind:
        EditProcedure(static_cast<CFBDElemProcedureCall&>(element));
        break;
    case FbdSequenceOpKind:
        EditLoop(static_cast<CFBDElemSequenceOp&>(element));
        break;
    case FbdDataArrayKind:
        EditDataArray(static_cast<CFBDElemDataArray&>(element));
        break;
    default:
        break;
    }
}

void FbdIdeCommandDialogs::EditFunction(CFBDElemFunction& function) {
    FunctionCallTemplate chosen;
    if (!PickFunction(&function, chosen))
        return;
    // ReplaceFunction needs a reference object to work with; this method does not read it
    // afterwards.
    FbdElementRef ref;
    document_.ReplaceFunction(ref, function, chosen);
}

void FbdIdeCommandDialogs::EditVariable(CFBDElemVariable& variable) {
    document_.CollectDeclarations(nullptr);
    const CKeyWordsStore& words = document_.GetHost().GetKeyWords();
    const std::vector<VariableDeclaration> projectVariables = ProjectVariables();
    const VariableSources sources{projectVariables, GetSchemeDeclarationLists(), words};
    CDlgVariable dialog(sources, new CDlgVariableDB2(DatabasePageSettings()), parent_);
    const CFBDElemVariable::Parameters& current = variable.GetParameters();
    // The type is passed by its short name as well, since the picker's item for a named variable
    // holds the type as text.
    dialog.SetCurrentVariable(VariableItemOf(current, words.GetTypeShortName(current.valueType)));
    // The picker can return several variables, but the element holds one, so only the first is
    // taken. Accepting without a choice changes nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.GetResults().empty())
        return;
    document_.EditVariable(variable, VariableParameters(dialog.GetResults().front()));
}

// The arrays offered are those of the sequence block around the variable, not of the whole scheme.
void FbdIdeCommandDialogs::EditVariableDA(CFBDElemVariableDA& variable) {
    document_.CollectDeclarations(nullptr);
    const CFBDElemSequenceOp* loop = FbdPlacement::FindEnclosingSequenceOp(*document_.GetSchemeBuilder(), variable);
    const std::vector<std::string> dataArrays =
        loop != nullptr ? document_.DataArrayNames(*loop) : std::vector<std::string>{};
    // One test covers both a variable outside any block, where loop is null, and a block without
    // data arrays.
    if (dataArrays.empty()) {
        ui::GetMessageService().Show(FbdEditTexts::NoDataArray, "", ui::MessageIcon::None);
        return;
    }
    const CFBDElemVariableDA::Parameters& current = variable.GetParameters();
    const std::vector<ConstantPropertiesData> chosen =
        PickDataArrayVariables(dataArrays, VariableItemOf(current), current.dataArrayName);
    if (!chosen.empty())
        document_.EditVariableDA(variable, VariableDAParameters(chosen.front()));
}

void FbdIdeCommandDialogs::EditLoop(CFBDElemSequenceOp& loop) {
    const std::vector<CFBDElemDataArray*> arrays = document_.LoopDataArrays(loop);
    if (arrays.empty()) {
        ui::GetMessageService().Show(FbdEditTexts::NoDataArray, "", ui::MessageIcon::None);
        return;
    }
    // The rows are in the order of LoopDataArrays, which is how the document can tell whose they
    // are; a cancelled dialog leaves the loop as it was.
    if (const auto rows = NumberDataArrays(arrays))
        document_.EditLoopDataArrays(loop, *rows);
}

void FbdIdeCommandDialogs::EditDataArray(CFBDElemDataArray& array) {
    // One array goes in, so a result that is present has exactly one row and front() is valid.
    if (const auto rows = NumberDataArrays({&array}))
        document_.EditDataArray(array, rows->front());
}

void FbdIdeCommandDialogs::EditConstant(CFBDValueElement& constant) {
    document_.CollectDeclarations(&constant);
    const CKeyWordsStore& words = document_.GetHost().GetKeyWords();
    const std::vector<DictionaryRow> projectConstants = ProjectConstants();
    const ConstantSources sources{projectConstants, GetSchemeDeclarationLists().constants, words};
    CDlgConstant dialog(sources, parent_);
    const CFBDValueElement::Parameters& current = constant.GetParameters();
    dialog.SetCurrentConstant({current.text, current.valueType, words.GetTypeShortName(current.valueType)});
    // As with variables, the first of the results replaces the constant, and an empty choice
    // leaves it alone.
    if (dialog.exec() != QDialog::Accepted || dialog.GetResults().empty())
        return;
    document_.EditValueElement(constant, ConstantParameters(dialog.GetResults().front()));
}

// A cancelled expression dialog changes nothing and leaves no undo step.
void FbdIdeCommandDialogs::EditExpression(CFBDValueElement& expression) {
    CExpressionDlg dialog(document_.GetHost().GetKeyWords(), parent_);
    // A copy, so that the fields the dialog does not show keep their values when the text and type
    // are replaced and the whole record is written back.
    CFBDValueElement::Parameters parameters = expression.GetParameters();
    dialog.SetMode(CExpressionDlg::Editing);
    dialog.SetText(parameters.text);
    dialog.SetResultType(parameters.valueType);
    if (dialog.exec() != QDialog::Accepted)
        return;
    parameters.text = dialog.GetText();
    parameters.valueType = dialog.GetResultType();
    document_.EditValueElement(expression, parameters);
    // Comes after the edit and does not depend on whether the type really differs from the old
    // one.
    document_.GetHost().MarkTypesChanged();
}

void FbdIdeCommandDialogs::EditComment(CFBDElemComment& comment) {
    CCommentDlg dialog(parent_);
    dialog.SetText(comment.GetCommentText());
    if (dialog.exec() != QDialog::Accepted)
        return;
    document_.EditComment(comment, dialog.GetText());
}

void FbdIdeCommandDialogs::EditMessage(CFBDElemMessage& message) {
    const CFBDElemMessage::Parameters& current = message.GetParameters();
    // Must precede the dialog, which works on these program-wide values. They are not restored on
    // cancel, so the next new message starts from this one's.
    PresetMessageValues(CMessageProperties::ProgramValues(), current);
    const std::vector<VariableDeclaration> projectVariables = ProjectVariables();
    const VariableSources sources{projectVariables, GetSchemeDeclarationLists(), document_.GetHost().GetKeyWords()};
    DialogMessagePickers pickers(sources, DatabasePageSettings(), parent_);
    CMessageProperties dialog(pickers, document_.GetHost().GetRunTimeSystem(), parent_);
    // The parameter count and the text are not among the program-wide values, so the dialog gets
    // them directly; the text matters only for a text message.
    dialog.SetArgCount(current.parameterCount);
    if (current.messageType == TextMessage)
        dialog.SetText(current.text);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // MessageParameters keeps only what the chosen type uses, so turning a dictionary message into
    // a text one drops its dictionary and event.
    document_.EditMessage(
        message, MessageParameters(CMessageProperties::ProgramValues(), dialog.GetArgCount(), dialog.GetText()));
}

void FbdIdeCommandDialogs::EditProcedure(CFBDElemProcedureCall& call) {
    CProcDlg dialog(false, sources_ != nullptr ? sources_->CollectProcedures() : std::vector<ProcedureEntry>{},
                    parent_);
    dialog.SetProcName(call.GetParameters().procedureName);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The document gets the language code as the dialog gives it, not the call type that
    // ProcedureParameters makes for a new call.
    document_.EditProcedureCall(call, dialog.GetProcName(), dialog.GetProcRef().language);
}

// A data-array variable has a value only while the FOR block it lies in runs: the loop has made a pass in this cycle.
bool FbdIdeCommandDialogs::IsInRunningLoop(const CFBDElement& element) const {
    // The owner is looked up among sequence blocks only; a variable owned by anything else finds
    // none and counts as not running.
    const CFBDElement* loop = document_.FindElement(FbdSequenceOpKind, element.GetOwnerId());
    return loop != nullptr && static_cast<const CFBDElemSequenceOp&>(*loop).GetLoopCounter() != 0;
}

// Only a variable whose value the online-value updater holds, and only while the program stands: the value written
// is the one the dialog gives back, read by the variable's type, and the scheme shows it anew.
void FbdIdeCommandDialogs::EnterValue(CFBDElement& element) {
    FbdDocumentHost& host = document_.GetHost();
    std::optional<ValuedVariable> variable = ValuedVariableOf(element);
    // The loop test applies to data-array variables alone; an ordinary variable needs no enclosing
    // block.
    if (!variable || (element.GetKind() == FbdVariableDAKind && !IsInRunningLoop(element)))
        return;
    WatchValueQuery query{variable->name, {}, 0, 0};
    // The updater fills query.found. The method ends when the updater does not take the request,
    // when it does not hold the variable, or when the program is running.
    if (!host.SendToValueUpdater(VariableUpdaterRequests::QueryWatch, &query) || query.found == 0 ||
        host.IsDebugRunning())
        return;
    // The present value is read from the element's output contact; without one the dialog starts
    // empty.
    const CFBDContact* output = element.GetContact(1, false);
    const std::optional<std::string> text = AskValue("Переменная: " + variable->shown, variable->valueType,
                                                     output != nullptr ? output->GetCurrentValue() : "", parent_);
    if (!text)
        return;
    const WatchValueInput input = ReadWatchValue(VariantTypeOf(variable->valueType), *text);
    // A text that cannot be read as the variable's type leaves value empty, and nothing is sent.
    if (!input.value)
        return;
    WatchValueWrite write{variable->name, *input.value};
    host.SendToValueUpdater(VariableUpdaterRequests::WriteValue, &write);
    // Values are requested only after the write, and the views refreshed last, so that the scheme
    // can show the new value and not the one before it.
    document_.RequestOnlineValues(true, false);
    host.RefreshDebugViews();
}

// With a selection the sheet edits the selected elements and lines, else the scheme's default style, where both
// pages are held in their use-default state. A cancelled sheet applies nothing.
void FbdIdeCommandDialogs::EditSchemeStyle() {
    const bool selection =
        !document_.Selection().GetElements().empty() || !document_.Selection().GetConnections().empty();
    // Declared before the sheet because the handlers below capture them by reference and must not
    // outlive them.
    bool styleAsDefault = false;
    bool fontAsDefault = false;
    CSchemeStyleDlg sheet(SchemeStyleCaption, parent_);
    CStylePage& colours = sheet.GetStylePage();
    CFontPage& fonts = sheet.GetFontPage();
    // The boxes also follow the mark of the item shown; only the user's own clicks say what to store.
    QObject::connect(colours.GetUseDefaultBox(), &QCheckBox::clicked, [&](bool on) { styleAsDefault = on; });
    QObject::connect(fonts.GetUseDefaultBox(), &QCheckBox::clicked, [&](bool on) { fontAsDefault = on; });
    if (!selection) {
        colours.SetForcedDefault(1);
        fonts.SetForcedDefault(1);
    }
    // The pages are filled after the handlers are connected. That leaves both flags false, since
    // Qt emits clicked for a user's click and not for a state set from code.
    StoreSchemeStyle(selection ? document_.Styles().ReadSelectionStyle() : document_.Styles().ReadDefaultStyle(),
                     colours.Values(), fonts.Values());
    if (sheet.exec() != QDialog::Accepted)
        return;
    FbdSchemeStyle changes = ReadStyleChanges(colours.Values(), fonts.Values());
    // The default style takes the changes without the two flags, which say whether selected items
    // follow that default.
    if (!selection) {
        document_.Styles().ApplyDefaultStyle(changes);
        return;
    }
    // A box the user never touched gives false here, even if it was shown checked; after several
    // clicks the last state counts.
    changes.styleAsDefault = styleAsDefault;
    changes.fontAsDefault = fontAsDefault;
    document_.Styles().ApplySelectionStyle(changes);
}

} // namespace studio
