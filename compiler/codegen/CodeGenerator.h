#pragma once
// The code generator of the targets whose run-time-system code is 3 or 4: for every selected program of the
// project it writes one code file (the program with every procedure and function it reaches) and one
// debug-information file into the output folder.
//
// There is no stack: every data item lives in one data area per code file, addressed by word offsets: the
// constants from word 0, the return-address cells of the procedures, the parameters and return cells of the
// functions, then the locals and temporaries of each unit body. A call stores its return address in the callee's
// cell, so a unit is never re-entered while it runs.

#include "common/RtsCode.h"
#include "compiler/analysis/ProjectCallGraph.h"
#include "compiler/analysis/UnitVarAccessAnalyzer.h"
#include "compiler/codegen/CodeImage.h"
#include "compiler/codegen/DebugInfoModel.h"
#include "compiler/codegen/DebugMarker.h"
#include "compiler/codegen/OperandCode.h"
#include "compiler/codegen/ProjectUnits.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/SyntaxTree.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/NameHashTable.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace analysis {
class AlgoblockToFunctionConverter;
class LibrarianCache;
class TamoVarAttrInfo;
} // namespace analysis

namespace frontend {
class ProjectSettings;
}

namespace codegen {

class CodeGenerator : public frontend::NodeVisitorDefaultImpl {
public:
    // What a computed value must become: its type (0: the operand's own) and the data-area cell that receives it
    // (none: wherever it lies or a new cell).
    struct ResultSlot {
        int type = 0;
        std::optional<std::uint32_t> offset;
    };

    struct Attribute {
        std::uint16_t address;
        std::uint32_t size;
        int varType;
    };

    // attributes: the attribute table of the target's system database, null when it could not be read. The project's
    // calls, when a pass before recorded them (the map reports), are taken as they are; without them the generator
    // records them once its transformations are done. Either record reaches the same units: the transformations
    // add calls of built-in functions only, whose names no unit can bear, and take out calls of the library's
    // conversion functions only, and generation asks the record of units alone.
    CodeGenerator(const frontend::ProjectSettings& settings, const analysis::LibrarianCache& catalogue,
                  const analysis::TamoVarAttrInfo* attributes, std::string programName, std::string outputFolder,
                  std::optional<analysis::ProjectCallGraph> callGraph = std::nullopt);
    ~CodeGenerator() override;

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitStatementBlock(frontend::StatementBlock* node) override;
    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitConstantInfo(frontend::ConstantInfo* node) override;
    frontend::Node* VisitAssignmentStatement(frontend::AssignmentStatement* node) override;
    frontend::Node* VisitTimerStatement(frontend::TimerStatement* node) override;
    frontend::Node* VisitIfStatement(frontend::IfStatement* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitForParameterValue(frontend::ForParameterValue* node) override;
    frontend::Node* VisitReturnStatement(frontend::ReturnStatement* node) override;
    frontend::Node* VisitBreakStatement(frontend::BreakStatement* node) override;
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;

    // The generated code and debug information of the program generated last.
    const CodeImage& Image() const { return image_; }
    const DebugInfoModel& DebugInfo() const { return debugInfo_; }
    // The calls of the project the generator went by: none when it stopped before it had them. The tree stays as it
    // is after generation, so the passes after it can use them.
    std::optional<analysis::ProjectCallGraph> TakeCallGraph() { return std::move(callGraph_); }
    // The number of programs whose files were written.
    std::size_t ProgramsGenerated() const { return programsGenerated_; }
    // The data area's high-water mark of the program generated last, in words.
    std::uint32_t DataSize() const { return mark_; }

    static std::uint32_t DataTypeSize(int dataType, const frontend::Node& at);
    // None for a type without VARIANT type (Цел64 among them).
    static std::optional<VARTYPE> DataTypeToVarType(int dataType);
    static int VarTypeToDataType(int varType);
    static std::uint16_t SystemVariableKind(int prefix);
    static std::uint16_t IndexedSystemVariableKind(int prefix);
    static std::uint16_t SystemAttributeKind(int prefix);
    static std::uint16_t IndexedSystemAttributeKind(int prefix);
    // The value of a constant declaration as a VARIANT by its type; VT_EMPTY for a type without one.
    static com::Variant ConstantValue(const frontend::ConstantInfo& constant);

private:
    class OperandCodeGenerator;
    class AssignmentCodeGenerator;
    class TimerCodeGenerator;
    class ConstMemAllocator;
    class TempLocalVariable;

    struct Parameter {
        std::string name;
        int dataType;
        std::uint32_t offset;
        std::uint32_t size;
    };
    struct UnitRecord {
        std::uint32_t returnCell = 0;
        std::uint32_t entry = 0;
        std::vector<std::size_t> calls;
        std::vector<Parameter> inputs;
        std::vector<Parameter> outputs;
    };
    struct GlobalEntry {
        std::uint32_t id;
        std::uint32_t elementSize;
        std::uint32_t count;
    };
    struct LoopBinding {
        std::uint32_t id;
        std::uint32_t cell;
        std::uint32_t table;
    };
    static inline const win::NameHashSet NoUnits;
    template <class Value> using NameMap = std::map<std::string, Value, win::AnsiLessNoCase>;

    [[noreturn]] static void Fail(const frontend::Node& at);
    static const std::string& IdentifierName(const frontend::Node* name, const frontend::Node& at);

    void GenerateProgram(frontend::Program& program);
    void ResetProgram();
    bool IsUsed(const frontend::Node* name) const;
    void BeginUnit(const std::string& sourceName, const std::string& name);
    void PatchCalls();
    void WriteOutputFiles(const std::string& pathWithoutExtension) const;
    void WriteUnitFiles(const std::string& programName) const;

    // The data area.
    std::uint32_t AllocateWords(std::uint64_t count, const frontend::Node& at);
    void SetTop(std::uint32_t top) { top_ = top; }
    std::uint32_t Top() const { return top_; }
    std::uint32_t NewCell(int dataType, const frontend::Node& at);

    // The body of a converted algoblock on a run time that keeps algoblock state: the outputs and the locals of
    // each data type are restored as blocks before the body and saved after it.
    void GenerateAlgoblockBody(frontend::Function& node, const UnitRecord& function);

    void AllocateProcedure(frontend::Node& unit);
    void AllocateFunction(frontend::Node& unit);
    std::optional<std::uint32_t> FindValueTable(const std::vector<std::uint16_t>& values) const;
    void ExpandForValue(const frontend::ForParameterValue& value, std::vector<std::uint16_t>& values) const;

    std::optional<std::uint32_t> FindLocal(const frontend::Variable& variable) const;
    std::optional<std::uint32_t> FindLocalArray(const std::string& name) const;
    const LoopBinding* FindLoopVariable(const frontend::Node& variable) const;
    const GlobalEntry* FindGlobalVariable(const frontend::Variable& variable);
    const GlobalEntry* FindGlobalArray(const frontend::ArrayElement& element);
    std::optional<Attribute> LookupAttribute(int prefix, int attributeNumber, const frontend::Node& at) const;
    // The attribute that a read or a write of ВА12.А3 (or ВА[i].А3) reaches; its value type is left in the node.
    Attribute ResolveAttribute(frontend::TamoVariableAttribute& node) const;
    // Where that attribute lies: its place, indexed by the loop variable for ВА[i].А3 (`indexed` then true).
    struct AttributePlace {
        OperandCode place;
        bool indexed;
    };
    AttributePlace SystemAttributePlace(const frontend::TamoVariableAttribute& node, const Attribute& attribute,
                                        int ownType) const;
    std::uint32_t OperandSize(const frontend::AbstractOperand& operand, int dataType);

    void EmitPlainMove(int dataType, std::uint32_t target, const OperandCode& source, const frontend::Node& at);
    void EmitConversion(int from, int to, const OperandCode& target, const OperandCode& source,
                        const frontend::Node& at);
    std::size_t EmitJumpPlaceholder();
    void PatchToHere(std::size_t placeholder);
    // counter := value computed by the assignment generator, used by the FOR loop.
    void AssignToTemporary(int dataType, std::uint32_t cell, frontend::Node& value, DebugMarker& marker);

    const frontend::ProjectSettings& settings_;
    const analysis::LibrarianCache& catalogue_;
    const analysis::TamoVarAttrInfo* attributes_;
    std::string programName_;
    std::string outputFolder_;
    common::RtsCode runtimeSystemCode_;
    float runtimeVersion_;

    CodeImage image_;
    DebugInfoModel debugInfo_;
    // Initial values are generated with this one, whose points are dropped.
    DebugInfoModel scratchDebugInfo_;
    DebugMarker marker_;
    DebugMarker scratchMarker_;

    std::uint32_t top_ = 0;
    std::uint32_t mark_ = 0;
    std::map<std::uint16_t, std::uint32_t> constants16_;
    std::map<std::uint32_t, std::uint32_t> constants32_;
    std::map<float, std::uint32_t> constantsReal32_;
    std::map<double, std::uint32_t> constantsReal64_;
    std::map<std::string, std::uint32_t> constantsString_;
    std::map<std::uint32_t, std::vector<std::uint16_t>> valueTables_;

    // Looked up only; the loop scopes below emit their bindings in order.
    win::NameHashMap<std::uint32_t> locals_;
    win::NameHashMap<std::uint32_t> localArrays_;
    win::NameHashMap<GlobalEntry> globals_;
    win::NameHashMap<UnitRecord> procedures_;
    win::NameHashMap<UnitRecord> functions_;
    // The units the program being generated reaches, as the call graph found them.
    const win::NameHashSet* usedUnits_ = &NoUnits;
    // The calls of the project, recorded once for every program, and its units by name, so that each program passes
    // only the units it reaches.
    std::optional<analysis::ProjectCallGraph> callGraph_;
    std::optional<ProjectUnits> units_;

    std::vector<std::size_t> returnJumps_;
    std::vector<std::vector<std::size_t>> breakJumps_;
    std::vector<NameMap<LoopBinding>> loopScopes_;
    std::vector<std::uint16_t> pendingValues_;
    std::uint32_t lastValueCount_ = 0;
    std::uint32_t loopTableCount_ = 0;
    std::string currentFile_;
    std::size_t programsGenerated_ = 0;
    bool keepsAlgoblockState_;
    std::unique_ptr<analysis::AlgoblockToFunctionConverter> converter_;
    // The variables each unit of the project accesses, found before any unit is converted or generated.
    analysis::UnitVarAccessAnalyzer::AccessMap unitAccesses_;
};

} // namespace codegen
