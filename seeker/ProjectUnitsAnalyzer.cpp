/*
 * Walks the syntax tree once and writes what it meets into the store, filed under the unit being
 * walked. The names of the project's algoblocks and functions are gathered before that walk, and
 * the linker runs after it. On the way, the visitor keeps the current file and unit, the unit's
 * own declarations, the enclosing FOR headers and whether a target is being written; the
 * record-making methods depend on this state, so the order of visits matters.
 */
#include "seeker/ProjectUnitsAnalyzer.h"

#include "compiler/frontend/SyntaxTree.h"
#include "seeker/ProgramUnitsLinker.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace seeker {

using namespace frontend;

namespace {

// Tried in this order on a called name that is neither a library function nor one of the project's.
constexpr std::array<std::string_view, 34> TypeSuffixes = {
    "_Вещ32", "_Вещ64",  "_Цел8", "_Цел16", "_Цел32", "_Лог", "_Стр", "_Real32", "_Real64", "_Int8", "_Int16", "_Int32",
    "_Bool",  "_String", "_В32",  "_В64",   "_Ц8",    "_Ц16", "_Ц32", "_R32",    "_R64",    "_I8",   "_I16",   "_I32",
    "_в32",   "_в64",    "_ц8",   "_ц16",   "_ц32",   "_r32", "_r64", "_i8",     "_i16",    "_i32",
};

// Both codes are stored in the records and handed unchanged to the search server's callers, so a
// new value here would change what they receive.
constexpr uint32_t LocalScope = 2;
constexpr uint32_t GlobalScope = 1;

// The text of a name node; none for another node or a generated name, which holds a "#".
const std::string* UserName(const Node* node) {
    const auto* identifier = NodeCast<const Identifier>(node);
    if (identifier == nullptr || identifier->name.find('#') != std::string::npos)
        return nullptr;
    return &identifier->name;
}

// Dereferencing and taking the address again yields a plain pointer whether the map holds raw or
// smart pointers, so local declarations and those of the settings share one lookup.
template <class Info, class Map> const Info* Find(const Map& declarations, const std::string& name) {
    const auto found = declarations.find(name);
    return found == declarations.end() ? nullptr : &*found->second;
}

} // namespace

ProjectUnitsAnalyzer::ProjectUnitsAnalyzer(ProjectUnitsInfo& store, const ProjectSettings& settings,
                                           const analysis::LibrarianCache& catalogue)
    : store_(store), settings_(settings), catalogue_(catalogue) {}

Node* ProjectUnitsAnalyzer::VisitProject(Project* node) {
    // Both name sets must be full before any body is walked, since a call may come before the unit
    // it names.
    node->Accept(algoblockNames_);
    node->Accept(functionNames_);
    NodeVisitorDefaultImpl::VisitProject(node);
    // Linking needs the call records of every unit, so it comes after the walk.
    ProgramUnitsLinker(store_).Link();
    return node;
}

void ProjectUnitsAnalyzer::RegisterUnit(UnitKind kind, const Node& unit, const Node* name,
                                        const std::string& sourceName) {
    const auto* identifier = NodeCast<const Identifier>(name);
    if (identifier == nullptr)
        return;
    // Must be set before AddUnit's arguments are evaluated, because LocationOf copies it into the
    // unit's own location.
    currentFile_ = sourceName;
    currentUnit_ = store_.AddUnit(kind, identifier->name, LocationOf(unit));
}

Node* ProjectUnitsAnalyzer::VisitProgram(Program* node) {
    RegisterUnit(UnitKind::Program, *node, node->name.get(), node->sourceName);
    // Only the body is walked. Visiting the name as well would bring it to VisitIdentifier, which
    // would record a use if a constant or variable bore the same name.
    AcceptChild(node->body, *this);
    return node;
}

Node* ProjectUnitsAnalyzer::VisitProcedure(Procedure* node) {
    RegisterUnit(UnitKind::Procedure, *node, node->name.get(), node->sourceName);
    AcceptChild(node->body, *this);
    return node;
}

Node* ProjectUnitsAnalyzer::VisitFunction(Function* node) {
    RegisterUnit(UnitKind::Function, *node, node->name.get(), node->sourceName);
    AcceptChild(node->body, *this);
    return node;
}

Node* ProjectUnitsAnalyzer::VisitAlgoblock(Algoblock* node) {
    RegisterUnit(UnitKind::Algoblock, *node, node->name.get(), node->sourceName);
    AcceptChild(node->body, *this);
    return node;
}

Node* ProjectUnitsAnalyzer::VisitStatementBlock(StatementBlock* node) {
    NodeVisitorDefaultImpl::VisitStatementBlock(node);
    // Cleared after the children, so that the declarations serve the statements of this block and
    // do not leak into the next unit.
    localConstants_.clear();
    localVariables_.clear();
    localArrays_.clear();
    return node;
}

// The maps keep pointers into the tree, which must outlive them. A second declaration of a name,
// ignoring case, replaces the first.
template <class Info> void ProjectUnitsAnalyzer::Declare(Declarations<Info>& declarations, const Info& node) {
    if (const auto* identifier = NodeCast<const Identifier>(node.name.get()))
        declarations[identifier->name] = &node;
}

// The children are not visited, so declaring a name is not recorded as using it.
Node* ProjectUnitsAnalyzer::VisitConstantInfo(ConstantInfo* node) {
    Declare(localConstants_, *node);
    return node;
}

Node* ProjectUnitsAnalyzer::VisitVariableInfo(VariableInfo* node) {
    Declare(localVariables_, *node);
    return node;
}

Node* ProjectUnitsAnalyzer::VisitArrayInfo(ArrayInfo* node) {
    Declare(localArrays_, *node);
    return node;
}

Node* ProjectUnitsAnalyzer::VisitIdentifier(Identifier* node) {
    const std::string* name = UserName(node);
    if (name == nullptr)
        return node;
    const SourceLocation location = LocationOf(*node);
    const auto constant = [&](const ConstantInfo* declaration, uint32_t scope) {
        if (declaration)
            Add(ConstantAccess{scope, static_cast<uint32_t>(declaration->dataType), *name, location});
    };
    const auto variable = [&](const VariableInfo* declaration, uint32_t scope) {
        if (declaration)
            Add(VariableAccess{scope, static_cast<uint32_t>(declaration->dataType), *name, writing_, location});
    };
    // The four lookups are independent: a variable x declared both locally and in the settings
    // gives two records for one use, with scopes 2 and 1. An undeclared name gives none.
    constant(Find<ConstantInfo>(localConstants_, *name), LocalScope);
    constant(Find<ConstantInfo>(settings_.Constants(), *name), GlobalScope);
    variable(Find<VariableInfo>(localVariables_, *name), LocalScope);
    variable(Find<VariableInfo>(settings_.Variables(), *name), GlobalScope);
    return node;
}

Node* ProjectUnitsAnalyzer::VisitTamoVariable(TamoVariable* node) {
    AddVelmorVariable(node->kind, node->number, *node);
    return node;
}

// One record per possible index value, all at the same place; an index whose values cannot be
// worked out gives no record.
Node* ProjectUnitsAnalyzer::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    for (const int64_t value : CollectIndexValues(node->index.get()))
        AddVelmorVariable(node->kind, value, *node);
    return node;
}

void ProjectUnitsAnalyzer::AddVelmorVariable(int kind, int64_t number, const Node& node) {
    Add(VelmorVariableAccess{static_cast<uint32_t>(kind), static_cast<uint32_t>(number), writing_, LocationOf(node)});
}

Node* ProjectUnitsAnalyzer::VisitArrayElement(ArrayElement* node) {
    const std::string* name = UserName(node->arrayName.get());
    if (name == nullptr)
        return node;
    const ArrayInfo* local = Find<ArrayInfo>(localArrays_, *name);
    const ArrayInfo* global = Find<ArrayInfo>(settings_.Arrays(), *name);
    const SourceLocation location = LocationOf(*node);
    // Each value is recorded for each declaration found: an index running from 5 to 7 on an array
    // declared both locally and globally makes six records.
    for (const int64_t value : CollectIndexValues(node->index.get())) {
        const auto elemNum = static_cast<uint32_t>(value);
        if (local)
            Add(ArrayElementAccess{LocalScope, static_cast<uint32_t>(local->dataType), *name, elemNum, writing_,
                                   location});
        if (global)
            Add(ArrayElementAccess{GlobalScope, static_cast<uint32_t>(global->dataType), *name, elemNum, writing_,
                                   location});
    }
    return node;
}

Node* ProjectUnitsAnalyzer::VisitAssignmentStatement(AssignmentStatement* node) {
    // The value is walked first, as a read, and the target second, as a write: assigning x + 1 to
    // x records a read of x and then a write. The flag goes back to false because whatever is met
    // outside a target counts as a read.
    writing_ = false;
    AcceptChild(node->value, *this);
    writing_ = true;
    AcceptChild(node->target, *this);
    writing_ = false;
    return node;
}

Node* ProjectUnitsAnalyzer::VisitProcedureCall(ProcedureCall* node) {
    // The name is kept as written; the linker matches it to units later, and a name matching none
    // still has its record.
    if (const std::string* name = UserName(node->callee.get()))
        Add(ProcedureCallInfo{*name, LocationOf(*node)});
    return node;
}

Node* ProjectUnitsAnalyzer::VisitFunctionCall(FunctionCall* node) {
    // Algoblock calls share this node type with function calls. The two tests are separate, so a
    // name that passes both gets both kinds of record.
    if (const std::string* name = UserName(node->name.get())) {
        if (IsFunctionCall(*name))
            Add(FunctionCallInfo{*name, LocationOf(*node)});
        if (IsAlgoblockCall(*name)) {
            std::vector<int64_t> numbers;
            const auto* arguments = NodeCast<const FunctionInputList>(node->arguments.get());
            if (arguments != nullptr && !arguments->elements.empty())
                numbers = CollectIndexValues(arguments->elements.front().get());
            // Without a number no record would be made and the linker would miss the call, so 0
            // stands in.
            if (numbers.empty())
                numbers.push_back(0);
            for (const int64_t number : numbers)
                Add(AlgoblockCallInfo{*name, static_cast<uint32_t>(number), LocationOf(*node)});
        }
    }
    // Done for every call, whatever its name turned out to be, so that variables and calls nested
    // in the arguments are recorded too.
    AcceptChild(node->arguments, *this);
    return node;
}

Node* ProjectUnitsAnalyzer::VisitForParameterList(ForParameterList* node) {
    // The list stays on the stack when this method returns; VisitForStatement removes it after the
    // whole statement has been walked.
    forStack_.push_back(node);
    return NodeVisitorDefaultImpl::VisitForParameterList(node);
}

Node* ProjectUnitsAnalyzer::VisitForStatement(ForStatement* node) {
    NodeVisitorDefaultImpl::VisitForStatement(node);
    if (!forStack_.empty())
        forStack_.pop_back();
    return node;
}

bool ProjectUnitsAnalyzer::IsFunctionCall(const std::string& name) const {
    const int index = catalogue_.FindFunction(name);
    // A library entry under the exact name decides first. If it is a numbering one, the project's
    // functions are not asked for the bare name, but the suffixed names below are still tried.
    if (index >= 0) {
        if (!catalogue_.GetFunction(index).IsNumbering())
            return true;
    } else if (functionNames_.Contains(name)) {
        return true;
    }
    // Accepts a call by a shortened name: Abs passes if the library or the project has Abs_Int32.
    return std::any_of(TypeSuffixes.begin(), TypeSuffixes.end(), [&](std::string_view suffix) {
        const std::string suffixed = name + std::string(suffix);
        return catalogue_.FindFunction(suffixed) >= 0 || functionNames_.Contains(suffixed);
    });
}

bool ProjectUnitsAnalyzer::IsAlgoblockCall(const std::string& name) const {
    const int index = catalogue_.FindFunction(name);
    // The library takes precedence: a project algoblock that shares its name with a library
    // function counts only if that function is a numbering one.
    return index >= 0 ? catalogue_.GetFunction(index).IsNumbering() : algoblockNames_.Contains(name);
}

std::vector<int64_t> ProjectUnitsAnalyzer::CollectIndexValues(const Node* expression) const {
    std::vector<int64_t> values;
    if (const auto* constant = NodeCast<const IntegerConstant>(expression)) {
        values.push_back(constant->value);
        return values;
    }
    const auto* identifier = NodeCast<const Identifier>(expression);
    if (identifier == nullptr)
        return values;
    // Searched from the back, so that the innermost loop wins when nested loops use the same
    // variable name.
    for (auto list = forStack_.rbegin(); list != forStack_.rend(); ++list) {
        for (const auto& element : (*list)->elements) {
            const auto* parameter = NodeCast<const ForParameter>(element.get());
            const auto* variable = parameter ? NodeCast<const Identifier>(parameter->loopVariable.get()) : nullptr;
            const auto* valueList =
                parameter ? NodeCast<const ForParameterValueList>(parameter->values.get()) : nullptr;
            if (variable == nullptr || valueList == nullptr || win::lstrcmpiA(variable->name, identifier->name) != 0)
                continue;
            for (const auto& entry : valueList->elements) {
                const auto* value = NodeCast<const ForParameterValue>(entry.get());
                const auto* from = value ? NodeCast<const IntegerConstant>(value->From()) : nullptr;
                const auto* to = value ? NodeCast<const IntegerConstant>(value->To()) : nullptr;
                // A range without two constant bounds is skipped alone; the other ranges of the
                // list still count.
                if (from == nullptr || to == nullptr)
                    continue;
                // Bounds may be given in either order: from 5 to 2 yields 2, 3, 4, 5.
                const int64_t low = std::min(from->value, to->value);
                const int64_t high = std::max(from->value, to->value);
                // From 0 to 65535 is 65536 values and is still expanded; from 0 to 65536 yields
                // only 0. The 64-bit type keeps the sum from overflowing for 32-bit bounds.
                if (high - low + 1 > MaxRangeValues) {
                    values.push_back(low);
                    continue;
                }
                for (int64_t number = low; number <= high; ++number)
                    values.push_back(number);
            }
            // The first loop with this variable settles the answer, even an empty one, and outer
            // loops are not consulted. Overlapping ranges keep their duplicates: 1 to 2 and 2 to 3
            // yield 1, 2, 2, 3.
            return values;
        }
    }
    return values;
}

SourceLocation ProjectUnitsAnalyzer::LocationOf(const Node& node) const {
    return SourceLocation{currentFile_, static_cast<uint32_t>(node.pos1), static_cast<uint32_t>(node.pos2)};
}

template <class Record> void ProjectUnitsAnalyzer::Add(Record record) {
    // Until the first unit is registered a record has no owner and is dropped.
    if (currentUnit_)
        store_.AddRecord(*currentUnit_, std::move(record));
}

} // namespace seeker
