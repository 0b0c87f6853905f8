/*
 * Has COM plug-ins check the function calls of a project. VisitProject creates the plug-ins, walks
 * the units and releases the plug-ins at the end. For each call, FunctionInfoExtractor turns the
 * syntax node into a FunctionCallInfo, and CheckCall passes that to one plug-in after another and
 * collects its messages. The unit visitors set the message source before going deeper, so that
 * messages carry the right file. CallNotPrepared ends the walk early and becomes a warning.
 */
#include "compiler/analysis/FunctionCallAnalyzer.h"

#include "compiler/analysis/TreeEdit.h"
#include "compiler/frontend/DataType.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/Function.h"
#include "compiler/frontend/FunctionCall.h"
#include "compiler/frontend/Identifier.h"
#include "compiler/frontend/IntegerConstant.h"
#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/Program.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/RealConstant.h"
#include "compiler/frontend/StringConstant.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/Warning.h"
#include "interfaces/IVelmorIdeSettings.h"
#include "platform/com/Activation.h"
#include "platform/com/ComponentCategoriesManager.h"

#include <new>

namespace analysis {

using namespace frontend;

namespace {

void ReportCallsNotChecked(const std::string& reason, int pos1 = Message::NoPosition, int pos2 = Message::NoPosition) {
    ReportWarning(Warning(MessageId::CallsNotChecked, pos1, pos2, reason));
}

// Takes ownership of the string the plug-in allocated, so it is freed once the UTF-8 copy exists.
std::string TakeText(BSTR text) {
    return com::Bstr::Attach(text).ToUtf8();
}

} // namespace

FunctionCallAnalyzer::CallNotPrepared::CallNotPrepared(const std::string& name, int pos1, int pos2)
    : std::runtime_error("не удается подготовить описание вызова функции '" + name + "'."), pos1(pos1), pos2(pos2) {}

Node* FunctionCallAnalyzer::FunctionInfoExtractor::VisitFunctionCall(FunctionCall* node) {
    // Starting from an empty description means that a call whose name is no Identifier leaves no
    // name and no inputs.
    info_ = FunctionCallInfo();
    if (const auto* name = NodeCast<const Identifier>(node->name.get())) {
        info_.name = name->name;
        if (node->arguments)
            node->arguments->Accept(*this);
    }
    return node;
}

Node* FunctionCallAnalyzer::FunctionInfoExtractor::VisitFunctionInputList(FunctionInputList* node) {
    for (const std::unique_ptr<Node>& argument : node->elements) {
        // The entry is added before the operand test, so entry positions keep matching argument
        // positions; an argument that is no operand keeps the default type and an empty value.
        CallArgumentInfo& input = info_.inputs.emplace_back();
        const auto* operand = OperandCast(argument.get());
        if (operand == nullptr)
            continue;
        input.type = PluginDataType(*operand);
        // Only constants are visited, so a call nested in an argument cannot overwrite this
        // description. The null test keeps the value_ of an earlier argument from being attached
        // to a constant that set none.
        if (ConstantCast(operand) != nullptr && argument->Accept(*this) != nullptr)
            input.value = value_;
    }
    return node;
}

// The full 32-bit value: a plug-in that got only the low half would check 70000 as 4464.
Node* FunctionCallAnalyzer::FunctionInfoExtractor::VisitIntegerConstant(IntegerConstant* node) {
    value_ = com::Variant(static_cast<LONG>(node->value));
    return node;
}

Node* FunctionCallAnalyzer::FunctionInfoExtractor::VisitRealConstant(RealConstant* node) {
    value_ = com::Variant(static_cast<FLOAT>(node->value));
    return node;
}

Node* FunctionCallAnalyzer::FunctionInfoExtractor::VisitStringConstant(StringConstant* node) {
    value_ = com::Variant(std::string_view(node->value));
    return node;
}

FunctionCallAnalyzer::FunctionCallAnalyzer(const ProjectSettings& settings)
    : settings_(settings), platformCode_(PluginPlatformCode(common::RtsCodeOf(settings.Target().m_rts))) {}

// The first match wins, so the order of the tests matters: an operand that answers to both Real32
// and Integer16 gets 3. One that matches none of the four gets 0.
int32_t FunctionCallAnalyzer::PluginDataType(const AbstractOperand& operand) {
    if (operand.IsType(DataType::String))
        return 4;
    if (operand.IsType(DataType::Real32))
        return 3;
    if (operand.IsType(DataType::Integer16))
        return 2;
    if (operand.IsType(DataType::Logical))
        return 1;
    return 0;
}

LONG FunctionCallAnalyzer::PluginPlatformCode(common::RtsCode runtimeSystemCode) {
    switch (runtimeSystemCode) {
    case common::OldControllerRts:
        return 2;
    case common::OldStationRts:
        return 1;
    case common::ControllerRts:
        return 4;
    case common::StationRts:
        return 3;
    default:
        return 0;
    }
}

Node* FunctionCallAnalyzer::VisitProject(Project* node) {
    com::ComPtr<IUnknown> manager;
    com::ComPtr<ICatInformation> categories;
    if (FAILED(
            CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_ALL, IID_IUnknown, manager.VoidOut())) ||
        FAILED(OleRun(manager.Get())) || FAILED(manager.As(categories))) {
        // Without the category manager the tree is not walked at all; the warning is the only
        // trace, and the translation goes on.
        ReportCallsNotChecked("недоступен диспетчер категорий компонентов.");
        return node;
    }
    if (!CreatePlugins(*categories))
        ReportCallsNotChecked("не удается получить список зарегистрированных модулей анализа.");
    // An empty category is no failure: CreatePlugins returns true, no warning appears and the walk
    // is skipped.
    if (!plugins_.empty()) {
        try {
            NodeVisitorDefaultImpl::VisitProject(node);
        } catch (const CallNotPrepared& failure) {
            // The calls checked before the failure keep their messages; the warning stands at the
            // call that could not be described.
            ReportCallsNotChecked(failure.what(), failure.pos1, failure.pos2);
        }
    }
    // Reached after CallNotPrepared too, so the plug-ins are released and a later visit starts
    // with an empty list.
    plugins_.clear();
    return node;
}

bool FunctionCallAnalyzer::CreatePlugins(ICatInformation& categories) {
    com::ComPtr<IEnumCLSID> classes;
    // A required-category count of -1 with a null list makes the enumeration ignore which
    // categories a class requires.
    if (FAILED(categories.EnumClassesOfCategories(1, &CATID_VelmorFunctionCallAnalyzers, static_cast<ULONG>(-1),
                                                  nullptr, &classes)))
        return false;
    CLSID found[MaximumPlugins];
    ULONG count = 0;
    // Next returns S_FALSE when fewer than MaximumPlugins classes are registered; FAILED lets that
    // pass, and count tells how many entries of found are filled.
    if (FAILED(classes->Next(MaximumPlugins, found, &count)))
        return false;
    for (ULONG i = 0; i < count; ++i) {
        com::ComPtr<IVelmorFunctionCallAnalyzer> plugin;
        // A class that cannot be created is left out without a message, and the others still take
        // part.
        if (FAILED(
                CoCreateInstance(found[i], nullptr, CLSCTX_SERVER, IID_IVelmorFunctionCallAnalyzer, plugin.VoidOut())))
            continue;
        GiveSettings(*plugin);
        plugins_.push_back(std::move(plugin));
    }
    return true;
}

void FunctionCallAnalyzer::GiveSettings(IVelmorFunctionCallAnalyzer& plugin) const {
    com::ComPtr<IVelmorIdeSettings> ideSettings;
    // The settings interface is optional: a plug-in without it is still used, just not told the
    // paths and the flag.
    if (FAILED(plugin.QueryInterface(IID_IVelmorIdeSettings, ideSettings.VoidOut())))
        return;
    // The temporary string lives only until the call returns, so a plug-in that needs the path
    // later must keep its own copy.
    ideSettings->SetProjectPath(com::Bstr::FromUtf8(settings_.Folder()).Get());
    ideSettings->SetControllerDbPath(com::Bstr::FromUtf8(settings_.ControllerDbFolder()).Get());
    ideSettings->SetCheckUsedSysVarsFlag(settings_.VariableCheck() ? 1 : 0);
}

Node* FunctionCallAnalyzer::VisitProgram(Program* node) {
    SetMessageSource(node->sourceName);
    return NodeVisitorDefaultImpl::VisitProgram(node);
}

Node* FunctionCallAnalyzer::VisitProcedure(Procedure* node) {
    SetMessageSource(node->sourceName);
    return NodeVisitorDefaultImpl::VisitProcedure(node);
}

Node* FunctionCallAnalyzer::VisitFunction(Function* node) {
    SetMessageSource(node->sourceName);
    return NodeVisitorDefaultImpl::VisitFunction(node);
}

Node* FunctionCallAnalyzer::VisitFunctionCall(FunctionCall* node) {
    // The default visit comes first, so in f(g(1)) the messages for g appear before those for f.
    NodeVisitorDefaultImpl::VisitFunctionCall(node);
    FunctionCallInfo info;
    com::Bstr name;
    try {
        FunctionInfoExtractor extractor(info);
        node->Accept(extractor);
        // The name is converted once here and shared by all plug-ins.
        name = com::Bstr::FromUtf8(info.name);
    } catch (const std::bad_alloc&) {
        // Running out of memory is turned into CallNotPrepared so that VisitProject can report it
        // with the position of this call.
        throw CallNotPrepared(info.name, node->pos1, node->pos2);
    }
    for (const com::ComPtr<IVelmorFunctionCallAnalyzer>& plugin : plugins_)
        CheckCall(*plugin, info, name, *node);
    return node;
}

void FunctionCallAnalyzer::CheckCall(IVelmorFunctionCallAnalyzer& plugin, const FunctionCallInfo& info,
                                     const com::Bstr& name, const FunctionCall& call) const {
    // The same plug-in object serves call after call, so Reset comes before the new description. A
    // failing step returns without a message, and VisitFunctionCall goes on with the next plug-in.
    if (FAILED(plugin.Reset()) || FAILED(plugin.SetPlatformCode(platformCode_)) ||
        FAILED(plugin.SetFunctionName(name.Get())))
        return;
    LONG number = 0;
    for (const CallArgumentInfo& input : info.inputs) {
        // Inputs are numbered from 1, so three arguments become 1, 2 and 3, whereas the messages
        // below are indexed from 0.
        ++number;
        // An empty variant marks an argument whose value is not known; the plug-in then gets its
        // type and a zero flag, but no value.
        const bool constant = input.value.Type() != VT_EMPTY;
        if (FAILED(plugin.SetInputDataType(number, input.type)) ||
            FAILED(plugin.SetConstantInputFlag(number, constant ? 1 : 0)))
            return;
        if (constant) {
            VARIANT copy;
            VariantInit(&copy);
            // A failed copy ends the pass for the whole project, unlike a failing plug-in step,
            // which costs only this plug-in's check of this call.
            if (FAILED(VariantCopy(&copy, &input.value.Get())))
                throw CallNotPrepared(info.name, call.pos1, call.pos2);
            if (FAILED(plugin.SetConstantInputValue(number, copy)))
                return;
        }
    }
    if (FAILED(plugin.CheckFunctionCall()))
        return;
    LONG errors = 0;
    if (FAILED(plugin.GetErrorsCount(&errors)))
        return;
    for (LONG index = 0; index < errors; ++index) {
        BSTR text = nullptr;
        // Leaves only the loop, so the warnings are still fetched; errors already reported stay.
        if (FAILED(plugin.GetErrorMessage(index, &text)))
            break;
        ReportError(Error(TakeText(text), call.pos1, call.pos2));
    }
    LONG warnings = 0;
    if (FAILED(plugin.GetWarningsCount(&warnings)))
        return;
    for (LONG index = 0; index < warnings; ++index) {
        BSTR text = nullptr;
        if (FAILED(plugin.GetWarningMessage(index, &text)))
            return;
        ReportWarning(Warning(TakeText(text), call.pos1, call.pos2));
    }
}

} // namespace analysis
