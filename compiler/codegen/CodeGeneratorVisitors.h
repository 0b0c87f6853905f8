#pragma once
// The helpers of the code generator: the allocator of the constant area, the generators of operands, stores and
// timer statements, and the temporary cells they pass around as variables.

#include "compiler/codegen/CodeGenerator.h"

namespace codegen {

// A data-area cell that the generator made itself; found by its offset, never by its name.
class CodeGenerator::TempLocalVariable final : public frontend::Variable {
public:
    TempLocalVariable(int dataType, std::uint32_t offset);

    static constexpr frontend::NodeClass ExactClass = frontend::NodeClass::TempLocalVariable;
    frontend::NodeClass Class() const override { return ExactClass; }

    std::uint32_t offset;
};

// Fills the constant area from word 0 with every constant of the units the program uses, each value once, and
// with the value tables of the FOR loops.
class CodeGenerator::ConstMemAllocator : public frontend::NodeVisitorDefaultImpl {
public:
    explicit ConstMemAllocator(CodeGenerator& generator) : generator_(generator) {}

    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitIntegerConstant(frontend::IntegerConstant* node) override;
    frontend::Node* VisitRealConstant(frontend::RealConstant* node) override;
    frontend::Node* VisitStringConstant(frontend::StringConstant* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;

private:
    CodeGenerator& generator_;
    std::uint32_t lastValueCount_ = 0;
};

// Computes one operand into what its result slots ask for, emitting only the code that is needed.
class CodeGenerator::OperandCodeGenerator : public frontend::NodeVisitorDefaultImpl {
public:
    OperandCodeGenerator(CodeGenerator& generator, DebugMarker& marker, std::vector<ResultSlot> slots);

    // Visits the operand; a node that is no operand the generator knows is a code generation error.
    void Compute(frontend::Node& operand);
    void EmitResult() const;
    const OperandCode& Result() const { return *result_; }
    const std::vector<ResultSlot>& Slots() const { return slots_; }

    frontend::Node* VisitIntegerConstant(frontend::IntegerConstant* node) override;
    frontend::Node* VisitRealConstant(frontend::RealConstant* node) override;
    frontend::Node* VisitStringConstant(frontend::StringConstant* node) override;
    frontend::Node* VisitVariable(frontend::Variable* node) override;
    frontend::Node* VisitForParameterVariable(frontend::ForParameterVariable* node) override;
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;
    frontend::Node* VisitTamoVariableAttribute(frontend::TamoVariableAttribute* node) override;
    frontend::Node* VisitUnaryOperator(frontend::UnaryOperator* node) override;
    frontend::Node* VisitBinaryOperator(frontend::BinaryOperator* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;

private:
    ResultSlot& Slot(const frontend::Node& at);
    int WantedType(int ownType, const frontend::Node& at);
    // The value lies in place where the executor reads it as it is.
    void Direct(const frontend::AbstractOperand& node, const OperandCode& place, int ownType);
    // The executor must resolve the place (an indexed operand, some attributes).
    void Resolved(const frontend::AbstractOperand& node, const OperandCode& place, int ownType);
    void Operation(const frontend::Node& node, std::uint16_t opcode, int resultType,
                   const std::vector<const OperandCodeGenerator*>& operands);
    void SetResultCell(std::uint32_t cell);
    void CallUserFunction(frontend::FunctionCall& call, UnitRecord& function);
    bool CallsUnitInArguments(frontend::FunctionCall& call, const UnitRecord& function) const;
    void CallBuiltin(frontend::FunctionCall& call, const std::vector<int>& argumentTypes,
                     const std::vector<int>& resultTypes);
    void CallLibraryFunction(frontend::FunctionCall& call, int functionIndex);
    std::vector<std::uint32_t> PrepareResultCells(const frontend::FunctionCall& call,
                                                  const std::vector<int>& resultTypes);
    void EmitCallResults(const frontend::FunctionCall& call, const std::vector<int>& resultTypes,
                         const std::vector<std::uint32_t>& cells);
    void ConvertCallResults(const frontend::FunctionCall& call, const std::vector<int>& resultTypes,
                            const std::vector<std::uint32_t>& cells);
    void EmitArgumentList(const frontend::FunctionCall& call, const std::vector<const OperandCodeGenerator*>& arguments,
                          bool lastFirst);

    CodeGenerator& generator_;
    DebugMarker& marker_;
    std::vector<ResultSlot> slots_;
    std::optional<OperandCode> result_;
};

// Stores a value into the target it visits.
class CodeGenerator::AssignmentCodeGenerator : public frontend::NodeVisitorDefaultImpl {
public:
    AssignmentCodeGenerator(CodeGenerator& generator, DebugMarker& marker, frontend::Node& value)
        : generator_(generator), marker_(marker), value_(value) {}

    frontend::Node* VisitVariable(frontend::Variable* node) override;
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;
    frontend::Node* VisitTamoVariableAttribute(frontend::TamoVariableAttribute* node) override;
    frontend::Node* VisitFunctionReturnList(frontend::FunctionReturnList* node) override;

private:
    // The value computed with one slot; the top is set back by the caller.
    std::unique_ptr<OperandCodeGenerator> ComputeValue(int type, std::optional<std::uint32_t> offset);
    void Store(const frontend::Node& target, std::uint16_t opcode, const OperandCode& place,
               const OperandCodeGenerator& value);
    void StoreSystemVariable(const frontend::Node& target, int prefix, int number, int ownType);

    CodeGenerator& generator_;
    DebugMarker& marker_;
    frontend::Node& value_;
};

// Switches the timer it visits on or off.
class CodeGenerator::TimerCodeGenerator : public frontend::NodeVisitorDefaultImpl {
public:
    TimerCodeGenerator(CodeGenerator& generator, int switchCode, const frontend::Node& statement)
        : generator_(generator), switchCode_(switchCode), statement_(statement) {}

    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;

private:
    void Emit(std::uint16_t opcode, const OperandCode& timer);

    CodeGenerator& generator_;
    int switchCode_;
    const frontend::Node& statement_;
};

} // namespace codegen
