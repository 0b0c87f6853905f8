#pragma once
// Code for the old run-time systems: run-time-system code 1 (controllers) and 2 (operator stations). Each
// selected program is generated with every procedure and function it uses into one code array, frames of three
// storage types (Лог, Цел16, Вещ32) shifted by the caller around each call, and written as "<program>.out" and
// "<program>.lab" in the project folder.

#include "common/RtsCode.h"
#include "compiler/analysis/ProjectCallGraph.h"
#include "compiler/codegen/OldCodeImage.h"
#include "compiler/frontend/MessageId.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace analysis {
class LibrarianCache;
class TamoVarAttrInfo;
} // namespace analysis

namespace frontend {
class AbstractOperand;
class NodeList;
} // namespace frontend

namespace codegen {

class OldCodeGenerator : public frontend::NodeVisitorDefaultImpl {
public:
    // projectFolder ends with a separator; an empty program name generates every program. The catalogue may be
    // null, and then no library function can be called. The project's calls, when a pass before recorded them
    // (the map reports), are taken as they are: generation changes no call; without them the generator records them.
    OldCodeGenerator(std::string projectFolder, const analysis::LibrarianCache* catalogue, std::string programName,
                     int runTimeSystem, std::optional<analysis::ProjectCallGraph> callGraph = std::nullopt);

    bool IsControllerTarget() const { return runTimeSystem_ == common::OldControllerRts; }
    bool IsStationTarget() const { return runTimeSystem_ == common::OldStationRts; }

    // The program's files under the project folder; throws OutputFileError when either cannot be written whole.
    void WriteFiles(const std::string& programName) const;
    void WriteOut(const std::string& basePath) const;
    void WriteLab(const std::string& basePath) const;

    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitVariableDeclarationList(frontend::VariableDeclarationList* node) override;
    frontend::Node* VisitUnaryOperator(frontend::UnaryOperator* node) override;
    frontend::Node* VisitTimerStatement(frontend::TimerStatement* node) override;
    frontend::Node* VisitStringConstant(frontend::StringConstant* node) override;
    frontend::Node* VisitStatementList(frontend::StatementList* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitReturnStatement(frontend::ReturnStatement* node) override;
    frontend::Node* VisitRealConstant(frontend::RealConstant* node) override;
    frontend::Node* VisitProject(frontend::Project* node) override;
    // The calls of the project as the generator recorded them: none when that failed. The tree stays as it is
    // after generation, so the passes after it can use them.
    std::optional<analysis::ProjectCallGraph> TakeCallGraph() { return std::move(callGraph_); }
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitTamoVariableAttribute(frontend::TamoVariableAttribute* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;
    frontend::Node* VisitIntegerConstant(frontend::IntegerConstant* node) override;
    frontend::Node* VisitIfStatement(frontend::IfStatement* node) override;
    frontend::Node* VisitIdentifier(frontend::Identifier* node) override;
    frontend::Node* VisitFunctionReturnList(frontend::FunctionReturnList* node) override;
    frontend::Node* VisitFunctionInputList(frontend::FunctionInputList* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameterValueList(frontend::ForParameterValueList* node) override;
    frontend::Node* VisitForParameterValue(frontend::ForParameterValue* node) override;
    frontend::Node* VisitForParameterList(frontend::ForParameterList* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitBreakStatement(frontend::BreakStatement* node) override;
    frontend::Node* VisitBinaryOperator(frontend::BinaryOperator* node) override;
    frontend::Node* VisitAssignmentStatement(frontend::AssignmentStatement* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitArrayElement(frontend::ArrayElement* node) override;
    frontend::Node* VisitAlgoblock(frontend::Algoblock* node) override;

private:
    using NameLess = win::AnsiLessNoCase;
    struct Typed {
        std::string name;
        int type;
    };
    struct ProcedureEntry {
        int address = 0;
        std::vector<std::size_t> callSites;
    };
    struct FunctionEntry : ProcedureEntry {
        std::vector<Typed> inputs;
        std::vector<Typed> outputs;
    };
    struct VariableEntry {
        int type;
        uint16_t slot;
        uint16_t size;
    };
    struct ForVariable {
        uint16_t integerCounter;
        uint16_t tableEnd;
    };
    struct Counters {
        uint16_t logical = 0;
        uint16_t integer = 0;
        uint16_t real = 0;
    };

    void GenerateProgram(frontend::Project& project, const analysis::ProjectCallGraph& callGraph,
                         const std::string& program);
    void RegisterUnits(frontend::Project& project);
    void PatchCallSites(const ProcedureEntry& entry);
    void PlaceProgram();
    void EmptyUnitState();

    [[noreturn]] static void Fail(const frontend::Node& node,
                                  frontend::MessageId id = frontend::MessageId::CodeGenerationError);
    static int StorageType(const frontend::AbstractOperand& operand);
    static uint16_t Area(int type, const frontend::Node& node);
    static uint16_t& CounterIn(Counters& counters, int type, const frontend::Node& node);
    uint16_t& Counter(int type, const frontend::Node& node) { return CounterIn(counters_, type, node); }
    uint16_t TakeSlots(int type, uint16_t count, const frontend::Node& node);
    void Emit(uint16_t word) { image_.EmitWord(word); }
    void EmitSlot(int type, uint16_t slot, const frontend::Node& node);
    void Generate(frontend::Node* node);
    // Brings an operand into a slot of its frame: an operator leaves its value there itself, any other operand
    // is moved in; logicalImmediates writes integer constants as logical values.
    void IntoSlot(frontend::Node* operand, int type, uint16_t slot, bool logicalImmediates);
    // A binary operator's type and first slot, taken before its left operand is generated; the rest of the operator
    // after it.
    struct OperatorSlots {
        int type;
        uint16_t first;
    };
    OperatorSlots EnterOperator(const frontend::BinaryOperator& node);
    void LeaveOperator(frontend::BinaryOperator* node, const OperatorSlots& slots);
    void SetCurrentFile(const std::string& sourceName) const;
    bool Reached(const frontend::Node* name) const;
    static uint16_t SystemKind(int prefix, const frontend::Node& node);
    const ForVariable* FindForVariable(const std::string& name) const;

    // Calls.
    void FrameRaise(const Counters& counters, bool integerFirst);
    void FrameLower(const Counters& counters);
    void UserFunctionCall(frontend::FunctionCall& node, FunctionEntry& function, frontend::NodeList& arguments);
    void LibraryCall(frontend::FunctionCall& node, const std::string& name, frontend::NodeList& arguments);
    void MessageCall(frontend::FunctionCall& node, const std::string& name, frontend::NodeList& arguments);
    void LinkLibraryCall(uint32_t number, const Counters& entry);
    uint32_t SystemFunctionNumber(const frontend::FunctionCall& node, const std::string& name) const;
    const analysis::TamoVarAttrInfo& AttributeTable(const frontend::Node& node) const;

    std::string projectFolder_;
    const analysis::LibrarianCache* catalogue_;
    std::string programName_;
    int runTimeSystem_;

    analysis::ProjectCallGraph::NameSet dependencies_;
    std::optional<analysis::ProjectCallGraph> callGraph_;
    std::map<std::string, ProcedureEntry, NameLess> procedures_;
    std::map<std::string, FunctionEntry, NameLess> functions_;
    OldCodeImage image_;
    Counters counters_;
    std::map<std::string, VariableEntry, NameLess> variables_;
    std::vector<std::map<std::string, ForVariable, NameLess>> forScopes_;
    std::vector<uint16_t> forValues_;
    uint16_t lastTableLength_ = 0;
    std::vector<std::vector<std::size_t>> breaks_;
    std::vector<int> resultTypes_;
};

} // namespace codegen
