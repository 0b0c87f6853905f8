/*
 * Implements the call node and the queries on its result and argument types. The type vectors are
 * read through one pair of helpers that count from 1 and answer 0 outside the vector, so the
 * queries also work while the vectors are still empty.
 */
#include "compiler/frontend/FunctionCall.h"

#include "compiler/frontend/NodeVisitor.h"

namespace frontend {

namespace {

// Index 0 must be refused by the first test: it would pass the size test and then address entry
// -1.
bool InRange(const std::vector<int>& types, int index) {
    return index >= 1 && static_cast<size_t>(index) <= types.size();
}

int TypeAt(const std::vector<int>& types, int index) {
    return InRange(types, index) ? types[index - 1] : 0;
}

} // namespace

FunctionCall::FunctionCall(std::unique_ptr<Node> name, std::unique_ptr<Node> arguments)
    : arguments(std::move(arguments)), name(std::move(name)) {}

FunctionCall::~FunctionCall() {
    DestroyChildren();
}

Node* FunctionCall::Accept(NodeVisitor& visitor) {
    return visitor.VisitFunctionCall(this);
}

int FunctionCall::ResultCount() const {
    return static_cast<int>(resultTypes.size());
}

// Type 0 matches any index outside the results: with two results, HasType(0, 3) is true.
bool FunctionCall::HasType(int type, int index) const {
    return type == ResultType(index);
}

// Looks at the first result only, however many the call yields.
bool FunctionCall::IsType(int type) const {
    return HasType(type, 1);
}

int FunctionCall::ArgumentTypeCount() const {
    return static_cast<int>(argumentTypes.size());
}

int FunctionCall::ResultType(int index) const {
    return TypeAt(resultTypes, index);
}

int FunctionCall::ArgumentType(int index) const {
    return TypeAt(argumentTypes, index);
}

bool FunctionCall::SetArgumentType(int index, int type) {
    if (!InRange(argumentTypes, index)) {
        return false;
    }
    argumentTypes[index - 1] = type;
    return true;
}

void FunctionCall::MoveChildrenTo(std::vector<std::unique_ptr<Node>>& children) {
    children.push_back(std::move(arguments));
    children.push_back(std::move(name));
}

} // namespace frontend
