#include "compiler/analysis/FunctionOverloadingTool.h"

#include "compiler/analysis/AssignmentCompatibility.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/frontend/DataType.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/MessageId.h"
#include "compiler/frontend/SyntaxTree.h"
#include "platform/win/AnsiCase.h"

#include <array>

namespace analysis {

using namespace frontend;

namespace {

// Tried in this order; the first one whose first occurrence ends the name decides. Written in small letters, as
// the names are compared lower-cased.
constexpr std::array<std::string_view, 14> TypeSuffixes = {"_b", "_i8", "_i16", "_i32", "_r32", "_r64", "_s",
                                                           "_л", "_ц8", "_ц16", "_ц32", "_в32", "_в64", "_с"};

// The language type of a library argument's type code; 0 for a code without one.
int LanguageTypeOfLibraryCode(uint16_t code) {
    switch (code) {
    case 2:
        return DataType::Integer16;
    case 3:
        return DataType::Integer32;
    case 4:
        return DataType::Real32;
    case 5:
        return DataType::Real64;
    case 8:
        return DataType::String;
    case 11:
        return DataType::Logical;
    case 16:
        return DataType::Integer8;
    default:
        return DataType::None;
    }
}

bool Takes(const Node* argument, int type) {
    const auto* operand = OperandCast(argument);
    return operand == nullptr || AcceptsAnyOf(*operand, type, 1);
}

// Whether the candidate's parameters take the arguments. The count decides nothing: missing arguments are the
// analysis's concern, and surplus ones are tested only against a repeated last parameter. An argument that is not
// an operand (an omitted one) takes its parameter without a test.
bool TakesArguments(const OverloadCandidate& candidate, const std::vector<std::unique_ptr<Node>>& arguments) {
    int last = DataType::None;
    std::size_t i = 0;
    for (; i < arguments.size() && i < candidate.paramTypes.size(); ++i) {
        if (OperandCast(arguments[i].get()) == nullptr) {
            continue;
        }
        last = candidate.paramTypes[i];
        if (!Takes(arguments[i].get(), last)) {
            return false;
        }
    }
    if (!candidate.repeatLast) {
        return true;
    }
    for (; i < arguments.size(); ++i) {
        if (!Takes(arguments[i].get(), last)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> FunctionOverloadingTool::BaseNameOf(std::string_view name) {
    // The code page's letters keep their length in UTF-8 when lower-cased, so offsets carry over to the name.
    const std::string lowered = win::CharLowerA(name);
    for (const std::string_view suffix : TypeSuffixes) {
        const std::size_t at = lowered.find(suffix);
        if (at != std::string::npos && at + suffix.size() == lowered.size()) {
            return std::string(name.substr(0, at));
        }
    }
    return std::nullopt;
}

const std::vector<OverloadCandidate>* FunctionOverloadingTool::Candidates(const std::string& baseName) const {
    const auto found = table_.find(baseName);
    return found == table_.end() ? nullptr : &found->second;
}

void FunctionOverloadingTool::BuildOverloadTable() {
    table_.clear();
    const LibrarianCache& catalogue = analyzer_.Catalogue();
    for (int index = 0; index < catalogue.GetFunctionCount(); ++index) {
        const CachedFunction& function = catalogue.GetFunction(index);
        std::vector<int> paramTypes;
        for (int i = 0; i < function.GetArgCount(); ++i) {
            paramTypes.push_back(LanguageTypeOfLibraryCode(function.GetArg(i).GetType()));
        }
        for (const std::string* name : {&function.GetName2(), &function.GetName1()}) {
            AddCandidate(*name, paramTypes, function.IsArgsCountIndefinite());
        }
    }
    // Only the names with a type suffix, by name, so that a base name's candidates stand in the same order on every
    // run.
    const auto hasBaseName = [](const std::string& name) { return BaseNameOf(name).has_value(); };
    for (const auto* unit : win::InNameOrder(analyzer_.UserUnits(), hasBaseName)) {
        std::vector<int> paramTypes;
        for (const auto& argument : unit->second.Arguments()) {
            paramTypes.push_back(argument->dataType);
        }
        AddCandidate(unit->first, paramTypes, false);
    }
}

void FunctionOverloadingTool::AddCandidate(std::string_view name, const std::vector<int>& paramTypes, bool repeatLast) {
    if (std::optional<std::string> baseName = BaseNameOf(name)) {
        table_[*baseName].push_back(OverloadCandidate{std::string(name), paramTypes, repeatLast});
    }
}

bool FunctionOverloadingTool::IsKnownFunction(const std::string& name) const {
    return analyzer_.UserUnits().contains(name) || analyzer_.Catalogue().FindFunction(name) >= 0;
}

Node* FunctionOverloadingTool::VisitFunctionCall(FunctionCall* node) {
    const auto* name = NodeCast<const Identifier>(node->name.get());
    const auto* arguments = NodeCast<const FunctionInputList>(node->arguments.get());
    if (name == nullptr || arguments == nullptr) {
        return node;
    }
    // The few base names first: nearly every call names no base name, and the table of them is small and at hand,
    // while the project's units and the catalogue are large tables that each call would read far apart.
    const std::vector<OverloadCandidate>* candidates = Candidates(name->name);
    if (candidates == nullptr || IsKnownFunction(name->name)) {
        return node;
    }
    for (const OverloadCandidate& candidate : *candidates) {
        if (TakesArguments(candidate, arguments->elements)) {
            auto resolved = std::make_unique<Identifier>(candidate.fullName);
            resolved->pos1 = name->pos1;
            resolved->pos2 = name->pos2;
            node->name = std::move(resolved);
            return node;
        }
    }
    throw Error(MessageId::OverloadNotResolved, node->pos1, node->pos2, name->name);
}

} // namespace analysis
