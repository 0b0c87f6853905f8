/*
 * Works by replacement: a visit returns the node that is to stand where the visited one stood, so
 * an identifier can come back wrapped in a typed node. Order carries the result. Function outputs
 * are collected before any unit is walked, declarations are recorded before the statements that
 * use them, and operands are typed before their operator. Names that must stay plain identifiers,
 * such as those of declarations, arrays and calls, are read but not visited.
 */
#pragma once
// Gives a parsed project the types that semantic analysis would put on it, for the generators that need them:
// names of declared locals become typed Variables, loop variables become loop-variable operands, operators get
// their result types and calls of project functions the types of the functions' outputs. Calls of anything else
// get the result types the test names.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/OperatorCode.h"
#include "compiler/frontend/SyntaxTree.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace codegen::testing {

class TestTyper : public frontend::NodeVisitorDefaultImpl {
public:
    // globals: the project variables the program may name, with their types.
    explicit TestTyper(std::map<std::string, std::vector<int>> libraryResults = {},
                       std::map<std::string, int> globals = {})
        : results_(std::move(libraryResults)), globals_(std::move(globals)) {}

    // Collects the outputs of all functions first, so a call is typed even when the function is
    // declared after its caller. Outputs are taken to be plain variables, and their types keep the
    // declared order.
    frontend::Node* VisitProject(frontend::Project* node) override {
        for (const auto& unit : node->functions) {
            const auto& function = static_cast<const frontend::Function&>(*unit);
            std::vector<int>& types = results_[static_cast<const frontend::Identifier&>(*function.name).name];
            // Drops types the test supplied under the same name, so the project's own function
            // wins and repeated visits do not pile up entries.
            types.clear();
            for (const auto& output : static_cast<const frontend::NodeList&>(*function.outputs).elements) {
                types.push_back(static_cast<const frontend::VariableInfo&>(*output).dataType);
            }
        }
        return NodeVisitorDefaultImpl::VisitProject(node);
    }
    frontend::Node* VisitProgram(frontend::Program* node) override {
        // Locals belong to one unit; without this a name of the previous unit would be typed here
        // as well.
        types_.clear();
        frontend::AcceptChild(node->body, *this);
        return node;
    }
    frontend::Node* VisitProcedure(frontend::Procedure* node) override {
        types_.clear();
        frontend::AcceptChild(node->body, *this);
        return node;
    }
    frontend::Node* VisitFunction(frontend::Function* node) override {
        types_.clear();
        // Inputs and outputs go into the same table as the locals, and must be there before the
        // body is walked.
        frontend::AcceptChild(node->inputs, *this);
        frontend::AcceptChild(node->outputs, *this);
        frontend::AcceptChild(node->body, *this);
        return node;
    }
    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override {
        // The name is recorded without being visited, otherwise VisitIdentifier would find it and
        // wrap the declaration's own name.
        types_[Name(node->name.get())] = node->dataType;
        return node;
    }
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override {
        types_[Name(node->name.get())] = node->dataType;
        return node;
    }
    // Looks a name up as a loop variable, then as a local, then as a global, so the nearer meaning
    // hides the others. A name found nowhere stays an untyped identifier.
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override {
        if (loopVariables_.contains(node->name)) {
            return new frontend::ForParameterVariable(frontend::Adopt(node));
        }
        auto found = types_.find(node->name);
        if (found == types_.end()) {
            found = globals_.find(node->name);
            if (found == globals_.end()) {
                return node;
            }
        }
        return new frontend::Variable(found->second, frontend::Adopt(node));
    }
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override {
        for (const auto& parameter : static_cast<frontend::NodeList&>(*node->parameters).elements) {
            // The names have to be known before the body is walked, since VisitIdentifier decides
            // by this set.
            loopVariables_.insert(Name(static_cast<frontend::ForParameter&>(*parameter).loopVariable.get()));
        }
        frontend::AcceptChild(node->body, *this);
        return node;
    }
    // The element takes the type recorded by VisitArrayInfo; only the index is walked, so the
    // names inside it are typed too.
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override {
        node->dataType = types_[Name(node->arrayName.get())];
        frontend::AcceptChild(node->index, *this);
        return node;
    }
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override { return node; }
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override {
        frontend::AcceptChild(node->arguments, *this);
        // A function that neither the project nor the test describes gets an empty list of result
        // types.
        node->resultTypes = results_[Name(node->name.get())];
        return node;
    }
    frontend::Node* VisitBinaryOperator(frontend::BinaryOperator* node) override {
        // The operands come first, because their types decide the operator's.
        NodeVisitorDefaultImpl::VisitBinaryOperator(node);
        namespace oc = frontend::OperatorCode;
        const int code = node->operatorCode;
        // Relies on the comparison codes being consecutive from Less to GreaterOrEqual.
        if (code >= oc::Less && code <= oc::GreaterOrEqual) {
            node->dataType = frontend::DataType::Logical;
            return node;
        }
        const auto& left = static_cast<const frontend::AbstractOperand&>(*node->left);
        const auto& right = static_cast<const frontend::AbstractOperand&>(*node->right);
        // The first type that both operands accept wins, so the order matters for operands that
        // accept several. When none fits, the operator's type is left as it was.
        for (const int type :
             {frontend::DataType::Logical, frontend::DataType::Integer16, frontend::DataType::Real32}) {
            if (left.IsType(type) && right.IsType(type)) {
                node->dataType = type;
                break;
            }
        }
        return node;
    }
    frontend::Node* VisitUnaryOperator(frontend::UnaryOperator* node) override {
        NodeVisitorDefaultImpl::VisitUnaryOperator(node);
        const auto& operand = static_cast<const frontend::AbstractOperand&>(*node->operand);
        // Anything but Not on an operand that is not Integer16 counts as Real32.
        node->dataType = node->operatorCode == frontend::OperatorCode::Not ? frontend::DataType::Logical
                         : operand.IsType(frontend::DataType::Integer16)   ? frontend::DataType::Integer16
                                                                           : frontend::DataType::Real32;
        return node;
    }

private:
    // Gives an empty string for a node that is not an identifier.
    static std::string Name(const frontend::Node* node) {
        const auto* identifier = NodeCast<const frontend::Identifier>(node);
        return identifier != nullptr ? identifier->name : std::string();
    }

    // Types of the current unit's variables and, for arrays, of their elements.
    std::map<std::string, int> types_;
    std::set<std::string> loopVariables_;
    // Starts with the test's library results; VisitProject adds the project's functions.
    std::map<std::string, std::vector<int>> results_;
    std::map<std::string, int> globals_;
};

} // namespace codegen::testing
