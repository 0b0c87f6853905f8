#include "compiler/codegen/CodeGenerator.h"

#include "common/InstructionSet.h"
#include "common/TargetVersionTable.h"
#include "compiler/analysis/AlgoblockWarningsGenerator.h"
#include "compiler/analysis/DataTypeConversionFunctionRemoveTool.h"
#include "compiler/analysis/NoSaveStateAlgoblockToFunctionConverter.h"
#include "compiler/analysis/UnitVarAccessAnalyzer.h"
#include "compiler/codegen/CodeGeneratorVisitors.h"
#include "compiler/codegen/OpcodeTables.h"
#include "compiler/frontend/AnsiByteLess.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/TranslationContext.h"

#include <algorithm>

namespace codegen {

namespace Type = frontend::DataType;

namespace {

bool ErrorsCounted() {
    const frontend::TranslationContext* context = frontend::TranslationContext::Active();
    return context != nullptr && context->ErrorCount() != 0;
}

} // namespace

CodeGenerator::CodeGenerator(const frontend::ProjectSettings& settings, const analysis::LibrarianCache& catalogue,
                             const analysis::TamoVarAttrInfo* attributes, std::string programName,
                             std::string outputFolder, std::optional<analysis::ProjectCallGraph> callGraph)
    : settings_(settings), catalogue_(catalogue), attributes_(attributes), programName_(std::move(programName)),
      outputFolder_(std::move(outputFolder)), runtimeSystemCode_(common::RtsCodeOf(settings.Target().m_rts)),
      runtimeVersion_(common::TargetVersionTable::Instance()
                          .FindVersion(static_cast<std::int32_t>(settings.Target().m_ver))
                          .value_or(0.0f)),
      image_(settings.Target().m_rts | static_cast<std::uint32_t>(settings.Target().m_os) << 16,
             settings.Target().m_ver),
      marker_(debugInfo_, image_), scratchMarker_(scratchDebugInfo_, image_), callGraph_(std::move(callGraph)),
      keepsAlgoblockState_(common::TargetVersionTable::Instance().IsAtLeast(
          static_cast<std::int32_t>(settings.Target().m_ver), 0, 7, 1, 1)) {
    // A run time that keeps algoblock state itself is told where the state lies; an older one gets the state code.
    if (keepsAlgoblockState_) {
        converter_ = std::make_unique<analysis::NoSaveStateAlgoblockToFunctionConverter>(settings, catalogue);
    } else {
        converter_ = std::make_unique<analysis::AlgoblockToFunctionConverter>(settings, catalogue);
    }
}

CodeGenerator::~CodeGenerator() = default;

void CodeGenerator::Fail(const frontend::Node& at) {
    throw frontend::Error(frontend::MessageId::CodeGenerationError, at.pos1, at.pos2);
}

const std::string& CodeGenerator::IdentifierName(const frontend::Node* name, const frontend::Node& at) {
    const auto* identifier = NodeCast<const frontend::Identifier>(name);
    if (identifier == nullptr) {
        Fail(at);
    }
    return identifier->name;
}

frontend::Node* CodeGenerator::VisitProject(frontend::Project* node) {
    {
        analysis::UnitVarAccessAnalyzer analyzer(unitAccesses_, settings_);
        node->Accept(analyzer);
    }
    {
        analysis::AlgoblockWarningsGenerator warnings(settings_, catalogue_);
        node->Accept(warnings);
    }
    if (runtimeVersion_ >= 8.0f) {
        analysis::DataTypeConversionFunctionRemoveTool remover;
        node->Accept(remover);
    }
    node->Accept(*converter_);
    if (ErrorsCounted()) {
        return node;
    }
    // Programs are matched ignoring case, as the files were selected.
    std::vector<frontend::Program*> programs;
    for (const auto& unit : node->programs) {
        auto* program = NodeCast<frontend::Program>(unit.get());
        const auto* name = program == nullptr ? nullptr : NodeCast<const frontend::Identifier>(program->name.get());
        if (name != nullptr && (programName_.empty() || win::lstrcmpiA(name->name, programName_) == 0)) {
            programs.push_back(program);
        }
    }
    std::stable_sort(programs.begin(), programs.end(), [](const frontend::Program* a, const frontend::Program* b) {
        return frontend::AnsiByteLess()(static_cast<const frontend::Identifier&>(*a->name).name,
                                        static_cast<const frontend::Identifier&>(*b->name).name);
    });
    try {
        if (!callGraph_) {
            callGraph_.emplace(*node);
        }
        units_.emplace(*node);
        for (frontend::Program* program : programs) {
            GenerateProgram(*program);
            ++programsGenerated_;
        }
    } catch (const frontend::Error& error) {
        ResetProgram();
        frontend::ReportError(error);
    }
    return node;
}

void CodeGenerator::ResetProgram() {
    top_ = 0;
    mark_ = 0;
    constants16_.clear();
    constants32_.clear();
    constantsReal32_.clear();
    constantsReal64_.clear();
    constantsString_.clear();
    valueTables_.clear();
    locals_.clear();
    localArrays_.clear();
    globals_.clear();
    procedures_.clear();
    functions_.clear();
    usedUnits_ = &NoUnits;
    returnJumps_.clear();
    breakJumps_.clear();
    loopScopes_.clear();
    pendingValues_.clear();
    lastValueCount_ = 0;
    loopTableCount_ = 0;
    image_.Reset();
    debugInfo_.Reset();
    scratchDebugInfo_.Reset();
}

void CodeGenerator::GenerateProgram(frontend::Program& program) {
    ResetProgram();
    const std::string name = IdentifierName(program.name.get(), program);
    usedUnits_ = &callGraph_->ReachedIndex(name);
    const std::vector<ProjectUnits::Unit> used = units_->Named(*usedUnits_);
    const auto each = [&](ProjectUnits::List list, const auto& handle) {
        for (const ProjectUnits::Unit& unit : used) {
            if (unit.list == list) {
                handle(*unit.node);
            }
        }
    };
    {
        ConstMemAllocator allocator(*this);
        for (const ProjectUnits::Unit& unit : used) {
            unit.node->Accept(allocator);
        }
    }
    each(ProjectUnits::List::Procedures, [&](frontend::Node& unit) { AllocateProcedure(unit); });
    each(ProjectUnits::List::Functions, [&](frontend::Node& unit) { AllocateFunction(unit); });
    program.Accept(*this);
    // In any order: the debug information keeps its units ordered by name.
    for (const std::string& used : *usedUnits_) {
        // A unit that accesses nothing gets no entry.
        if (const auto accesses = unitAccesses_.find(used);
            accesses != unitAccesses_.end() && !accesses->second.empty()) {
            debugInfo_.AddUnitVariables(accesses->first, accesses->second);
        }
    }
    debugInfo_.CommitPoint(image_.InstructionCount(), 0, 0);
    image_.EmitTicCode(tic::END);
    each(ProjectUnits::List::Procedures, [&](frontend::Node& unit) { unit.Accept(*this); });
    each(ProjectUnits::List::Functions, [&](frontend::Node& unit) { unit.Accept(*this); });
    PatchCalls();
    WriteUnitFiles(name);
}

bool CodeGenerator::IsUsed(const frontend::Node* name) const {
    const auto* identifier = NodeCast<const frontend::Identifier>(name);
    return identifier != nullptr && usedUnits_->contains(identifier->name);
}

void CodeGenerator::BeginUnit(const std::string& sourceName, const std::string& name) {
    currentFile_ = sourceName;
    // An error met in the unit names its file.
    if (frontend::TranslationContext* context = frontend::TranslationContext::Active()) {
        context->SetCurrentFileName(sourceName);
    }
    debugInfo_.AddUnit(name);
    marker_.AddSourceFileTag(sourceName);
}

void CodeGenerator::PatchCalls() {
    for (const auto* table : {&procedures_, &functions_}) {
        for (const auto& [name, record] : *table) {
            for (const std::size_t call : record.calls) {
                image_.PatchDword(call, record.entry);
            }
        }
    }
}

void CodeGenerator::WriteOutputFiles(const std::string& pathWithoutExtension) const {
    image_.Save(pathWithoutExtension + ".out", mark_);
    debugInfo_.Save(pathWithoutExtension + ".deb");
}

void CodeGenerator::WriteUnitFiles(const std::string& programName) const {
    WriteOutputFiles(outputFolder_ + programName);
}

frontend::Node* CodeGenerator::VisitProgram(frontend::Program* node) {
    if (!IsUsed(node->name.get())) {
        return node;
    }
    BeginUnit(node->sourceName, IdentifierName(node->name.get(), *node));
    image_.EmitTicCode(tic::JMP);
    PatchToHere(image_.EmitPatchableDword(0));
    frontend::AcceptChild(node->body, *this);
    for (const auto& [name, constant] : settings_.Constants()) {
        debugInfo_.AddConstant(name, ConstantValue(*constant));
    }
    return node;
}

frontend::Node* CodeGenerator::VisitProcedure(frontend::Procedure* node) {
    if (!IsUsed(node->name.get())) {
        return node;
    }
    const auto record = procedures_.find(IdentifierName(node->name.get(), *node));
    if (record == procedures_.end()) {
        Fail(*node);
    }
    BeginUnit(node->sourceName, record->first);
    debugInfo_.AddTag(DebugTagKind::EnterUnit, 0);
    record->second.entry = image_.InstructionCount();
    frontend::AcceptChild(node->body, *this);
    debugInfo_.AddTag(DebugTagKind::LeaveUnit);
    debugInfo_.CommitPoint(image_.InstructionCount(), 0, 0);
    image_.EmitReturn(record->second.returnCell);
    return node;
}

frontend::Node* CodeGenerator::VisitFunction(frontend::Function* node) {
    if (!IsUsed(node->name.get())) {
        return node;
    }
    const auto record = functions_.find(IdentifierName(node->name.get(), *node));
    if (record == functions_.end()) {
        Fail(*node);
    }
    UnitRecord& function = record->second;
    function.entry = image_.InstructionCount();
    for (const auto* parameters : {&function.inputs, &function.outputs}) {
        for (const Parameter& parameter : *parameters) {
            locals_[parameter.name] = parameter.offset;
        }
    }
    BeginUnit(node->sourceName, record->first);
    debugInfo_.AddTag(DebugTagKind::EnterUnit, 0);
    for (const auto* parameters : {&function.inputs, &function.outputs}) {
        for (const Parameter& parameter : *parameters) {
            debugInfo_.AddLocalVariable(parameter.name, DataTypeToVarType(parameter.dataType).value_or(VT_EMPTY),
                                        parameter.offset);
        }
    }
    for (const auto& element : static_cast<frontend::NodeList&>(*node->outputs).elements) {
        auto& output = static_cast<frontend::VariableInfo&>(*element);
        if (output.initialValue != nullptr && !frontend::IsEmpty(output.initialValue.get())) {
            frontend::Variable target(output.dataType, std::make_unique<frontend::Identifier>(
                                                           static_cast<frontend::Identifier&>(*output.name).name));
            AssignmentCodeGenerator assigner(*this, scratchMarker_, *output.initialValue);
            target.Accept(assigner);
        }
    }
    if (keepsAlgoblockState_ && converter_->UserAlgoblockNames().Contains(record->first)) {
        GenerateAlgoblockBody(*node, function);
    } else {
        frontend::AcceptChild(node->body, *this);
    }
    debugInfo_.AddTag(DebugTagKind::LeaveUnit);
    debugInfo_.CommitPoint(image_.InstructionCount(), 0, 0);
    image_.EmitReturn(function.returnCell);
    return node;
}

frontend::Node* CodeGenerator::VisitStatementBlock(frontend::StatementBlock* node) {
    if (node->constants != nullptr) {
        node->constants->Accept(*this);
    }
    if (node->variables != nullptr) {
        node->variables->Accept(*this);
    }
    frontend::AcceptChild(node->statements, *this);
    for (const std::size_t jump : returnJumps_) {
        PatchToHere(jump);
    }
    returnJumps_.clear();
    top_ = mark_;
    locals_.clear();
    localArrays_.clear();
    return node;
}

frontend::Node* CodeGenerator::VisitVariableInfo(frontend::VariableInfo* node) {
    const std::string& name = IdentifierName(node->name.get(), *node);
    if (locals_.contains(name)) {
        Fail(*node);
    }
    const std::uint32_t offset = NewCell(node->dataType, *node);
    locals_[name] = offset;
    debugInfo_.AddLocalVariable(name, DataTypeToVarType(node->dataType).value_or(VT_EMPTY), offset);
    if (node->initialValue != nullptr && !frontend::IsEmpty(node->initialValue.get())) {
        frontend::Variable target(node->dataType, std::make_unique<frontend::Identifier>(name));
        AssignmentCodeGenerator assigner(*this, scratchMarker_, *node->initialValue);
        target.Accept(assigner);
    }
    return node;
}

frontend::Node* CodeGenerator::VisitArrayInfo(frontend::ArrayInfo* node) {
    const std::string& name = IdentifierName(node->name.get(), *node);
    const auto* size = NodeCast<const frontend::IntegerConstant>(node->size.get());
    if (size == nullptr || size->value < 0 || localArrays_.contains(name)) {
        Fail(*node);
    }
    const auto count = static_cast<std::uint32_t>(size->value);
    localArrays_[name] = top_;
    debugInfo_.AddLocalArray(name, DataTypeToVarType(node->dataType).value_or(VT_EMPTY), count, top_);
    AllocateWords(std::uint64_t{count} * DataTypeSize(node->dataType, *node), *node);
    return node;
}

frontend::Node* CodeGenerator::VisitConstantInfo(frontend::ConstantInfo* node) {
    if (const auto* name = NodeCast<const frontend::Identifier>(node->name.get())) {
        debugInfo_.AddLocalConstant(name->name, ConstantValue(*node));
    }
    return node;
}

frontend::Node* CodeGenerator::VisitAssignmentStatement(frontend::AssignmentStatement* node) {
    AssignmentCodeGenerator assigner(*this, marker_, *node->value);
    node->target->Accept(assigner);
    return node;
}

frontend::Node* CodeGenerator::VisitTimerStatement(frontend::TimerStatement* node) {
    marker_.MarkNode(*node);
    TimerCodeGenerator timer(*this, node->switchCode, *node);
    node->timer->Accept(timer);
    return node;
}

frontend::Node* CodeGenerator::VisitIfStatement(frontend::IfStatement* node) {
    const std::uint32_t top = top_;
    OperandCodeGenerator condition(*this, marker_, {ResultSlot{Type::Logical, std::nullopt}});
    node->condition->Accept(condition);
    marker_.MarkNode(*node);
    image_.EmitTicCode(tic::JMPT_D);
    const std::size_t toThen = image_.EmitPatchableDword(0);
    condition.EmitResult();
    top_ = top;
    frontend::AcceptChild(node->elseBranch, *this);
    const std::size_t overThen = EmitJumpPlaceholder();
    PatchToHere(toThen);
    frontend::AcceptChild(node->thenBranch, *this);
    PatchToHere(overThen);
    return node;
}

frontend::Node* CodeGenerator::VisitForStatement(frontend::ForStatement* node) {
    loopScopes_.emplace_back();
    const std::uint32_t counter = NewCell(Type::Integer16, *node);
    const std::uint32_t test = NewCell(Type::Logical, *node);
    debugInfo_.OpenScope(counter);
    frontend::AcceptChild(node->parameters, *this);
    const std::uint32_t count = lastValueCount_;
    breakJumps_.emplace_back();
    marker_.MarkNode(*node);

    frontend::IntegerConstant one(1, Type::None);
    AssignToTemporary(Type::Integer16, counter, one, marker_);
    const std::uint32_t head = image_.InstructionCount();
    {
        frontend::BinaryOperator endTest(frontend::OperatorCode::Less,
                                         std::make_unique<frontend::IntegerConstant>(count, Type::None),
                                         std::make_unique<TempLocalVariable>(Type::Integer16, counter));
        endTest.dataType = Type::Logical;
        AssignToTemporary(Type::Logical, test, endTest, marker_);
    }
    image_.EmitTicCode(tic::JMPT_D);
    const std::size_t exit = image_.EmitPatchableDword(0);
    image_.EmitLocalOperand(test);
    for (const auto& [name, binding] : loopScopes_.back()) {
        image_.EmitTicCode(MoveOpcodeTable::Find(Type::Integer16, MoveOpcodeTable::Form::ResolvedSource));
        image_.EmitLocalOperand(binding.cell);
        image_.EmitLocalArrayElement(binding.id, binding.table);
        image_.EmitLocalOperand(counter);
    }
    debugInfo_.AddTag(DebugTagKind::EnterScope, 0);
    frontend::AcceptChild(node->body, *this);
    marker_.MarkNode(*node);
    {
        frontend::BinaryOperator step(frontend::OperatorCode::Plus,
                                      std::make_unique<TempLocalVariable>(Type::Integer16, counter),
                                      std::make_unique<frontend::IntegerConstant>(1, Type::None));
        step.dataType = Type::Integer16;
        AssignToTemporary(Type::Integer16, counter, step, marker_);
    }
    debugInfo_.AddTag(DebugTagKind::LeaveScope);
    debugInfo_.CommitPoint(image_.InstructionCount(), 0, 0);
    image_.EmitTicCode(tic::JMP);
    image_.EmitDword(head);
    PatchToHere(exit);
    for (const std::size_t jump : breakJumps_.back()) {
        PatchToHere(jump);
    }
    breakJumps_.pop_back();
    loopScopes_.pop_back();
    top_ = counter;
    return node;
}

frontend::Node* CodeGenerator::VisitForParameter(frontend::ForParameter* node) {
    frontend::AcceptChild(node->values, *this);
    const std::optional<std::uint32_t> table = FindValueTable(pendingValues_);
    if (!table) {
        Fail(*node);
    }
    const frontend::Node* name = node->loopVariable.get();
    if (const auto* variable = NodeCast<const frontend::ForParameterVariable>(name)) {
        name = variable->name.get();
    }
    const std::string& variableName = IdentifierName(name, *node);
    const std::uint32_t id = ++loopTableCount_;
    const std::uint32_t cell = AllocateWords(1, *node);
    loopScopes_.back().try_emplace(variableName, LoopBinding{id, cell, *table});
    image_.AddIndexRange(*table, static_cast<std::uint32_t>(pendingValues_.size()));
    debugInfo_.AddScopeVariable(variableName, cell);
    lastValueCount_ = static_cast<std::uint32_t>(pendingValues_.size());
    pendingValues_.clear();
    return node;
}

frontend::Node* CodeGenerator::VisitForParameterValue(frontend::ForParameterValue* node) {
    ExpandForValue(*node, pendingValues_);
    return node;
}

frontend::Node* CodeGenerator::VisitReturnStatement(frontend::ReturnStatement* node) {
    marker_.MarkNode(*node);
    returnJumps_.push_back(EmitJumpPlaceholder());
    return node;
}

frontend::Node* CodeGenerator::VisitBreakStatement(frontend::BreakStatement* node) {
    if (breakJumps_.empty()) {
        Fail(*node);
    }
    marker_.MarkNode(*node);
    breakJumps_.back().push_back(EmitJumpPlaceholder());
    return node;
}

frontend::Node* CodeGenerator::VisitProcedureCall(frontend::ProcedureCall* node) {
    const auto record = procedures_.find(IdentifierName(node->callee.get(), *node));
    if (record == procedures_.end()) {
        Fail(*node);
    }
    debugInfo_.AddTag(DebugTagKind::CallSite);
    marker_.MarkNode(*node);
    record->second.calls.push_back(image_.EmitGosub(0, record->second.returnCell));
    marker_.AddSourceFileTag(currentFile_);
    return node;
}

frontend::Node* CodeGenerator::VisitFunctionCall(frontend::FunctionCall* node) {
    std::vector<ResultSlot> slots;
    for (int index = 1; index <= node->ResultCount(); ++index) {
        const int type = node->ResultType(index);
        if (type == 0) {
            Fail(*node);
        }
        slots.push_back({type, std::nullopt});
    }
    const std::uint32_t top = top_;
    OperandCodeGenerator call(*this, marker_, std::move(slots));
    node->Accept(call);
    top_ = top;
    return node;
}

std::size_t CodeGenerator::EmitJumpPlaceholder() {
    image_.EmitTicCode(tic::JMP);
    return image_.EmitPatchableDword(0);
}

void CodeGenerator::PatchToHere(std::size_t placeholder) {
    image_.PatchDword(placeholder, image_.InstructionCount());
}

void CodeGenerator::AssignToTemporary(int dataType, std::uint32_t cell, frontend::Node& value, DebugMarker& marker) {
    TempLocalVariable target(dataType, cell);
    AssignmentCodeGenerator assigner(*this, marker, value);
    target.Accept(assigner);
}

} // namespace codegen
