#pragma once
// The map report: for every program of the project a "<program>.map" listing the program and every procedure,
// function and algoblock of the project with their statistics, the system and internal variables they use,
// their declarations by data type, their sequences and the units they call.

#include "compiler/analysis/ProjectCallGraph.h"
#include "compiler/codegen/MapTextWriter.h"
#include "compiler/codegen/UnitInfo.h"
#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "compiler/frontend/ProjectSettings.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace codegen {

class OutputFileStream;

class MapFileGenerator : public frontend::NodeVisitorDefaultImpl {
public:
    template <class Info> using Dictionary = frontend::ProjectSettings::Dictionary<Info>;

    // outputPathPrefix is followed directly by the program name and ".map".
    MapFileGenerator(std::string outputPathPrefix, const Dictionary<frontend::VariableInfo>& globalVariables,
                     const Dictionary<frontend::ArrayInfo>& globalArrays,
                     const Dictionary<frontend::ConstantInfo>& globalConstants);
    // The project folder and the project dictionaries of the translation.
    explicit MapFileGenerator(const frontend::ProjectSettings& settings);

    // The sequence of that name declared by the sequence statements being visited, outermost first; null if none.
    const SequenceInfo* FindSequence(const std::string& name) const;
    // Appends the numbers in ascending order as runs: "1...3, 5, 7, 8".
    static void FormatNumberSet(const std::set<int16_t>& numbers, std::string& text);

    frontend::Node* VisitVariableInfo(frontend::VariableInfo* node) override;
    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitProgram(frontend::Program* node) override;
    frontend::Node* VisitProcedureCall(frontend::ProcedureCall* node) override;
    frontend::Node* VisitProcedure(frontend::Procedure* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;
    frontend::Node* VisitFunctionCall(frontend::FunctionCall* node) override;
    frontend::Node* VisitFunction(frontend::Function* node) override;
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameterValue(frontend::ForParameterValue* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitConstantInfo(frontend::ConstantInfo* node) override;
    frontend::Node* VisitArrayInfo(frontend::ArrayInfo* node) override;
    frontend::Node* VisitAlgoblock(frontend::Algoblock* node) override;

    // The calls of the project as the reports were made from them: none when that failed. The code generators go on
    // from these rather than recording them again: what they change of the calls reaches no other unit (see
    // CodeGenerator).
    std::optional<analysis::ProjectCallGraph> TakeCallGraph() { return std::move(callGraph_); }

private:
    using UnitMap = std::map<std::string, UnitInfo, frontend::AnsiByteLess>;
    using TypedTexts = std::map<int, std::vector<std::string>>;

    void SetCurrentUnit(UnitMap& units, const frontend::Node* name);
    // The report of the program among units. Every report holds the same tail after its program's section: it is
    // formatted once, into the first report written, and copied from that file into the others, so that no
    // report's text is ever held whole.
    void WriteFile(const UnitInfo::NameSet& units);
    // That tail: the sections of the other units and the closing separator.
    void WriteSharedParts(OutputFileStream& file) const;
    // keyword and the typed sections' and names' headings are in the file's code page.
    void WriteUnit(const std::string& keyword, const std::string& name, const UnitInfo& unit,
                   MapTextWriter& writer) const;
    void WriteStatistics(const UnitInfo& unit, MapTextWriter& writer) const;
    static void WriteSystemVariables(const UnitInfo& unit, MapTextWriter& writer);
    void WriteVariables(const UnitInfo& unit, MapTextWriter& writer) const;
    void WriteArrays(const UnitInfo& unit, MapTextWriter& writer) const;
    void WriteConstants(const UnitInfo& unit, MapTextWriter& writer) const;
    static void WriteSequences(const UnitInfo& unit, MapTextWriter& writer);
    static void WriteProcedureCalls(const UnitInfo& unit, MapTextWriter& writer);
    static void WriteFunctionCalls(const UnitInfo& unit, MapTextWriter& writer);
    // The heading and a row of names for each data type; heading is in the file's code page.
    static void WriteTypedRows(const std::string& heading, const TypedTexts& texts, MapTextWriter& writer);
    // The rows of the project's own declarations as a new writer lays them out, which is how every unit's
    // section starts them: they are the same in every section, so they are laid out once.
    static std::string GlobalSection(const std::string& heading, const TypedTexts& globals);
    static void WriteNames(const std::string& heading, const UnitInfo::NameSet& names, MapTextWriter& writer);
    TypedTexts GlobalVariableTexts() const;
    TypedTexts GlobalArrayTexts() const;
    TypedTexts GlobalConstantTexts() const;
    static MapTextWriter NewWriter();

    std::string outputPathPrefix_;
    const Dictionary<frontend::VariableInfo>& globalVariables_;
    const Dictionary<frontend::ArrayInfo>& globalArrays_;
    const Dictionary<frontend::ConstantInfo>& globalConstants_;
    UnitMap algoblocks_;
    UnitMap functions_;
    UnitMap procedures_;
    UnitMap programs_;
    // What is met outside any unit goes nowhere that is listed.
    UnitInfo outsideUnits_;
    UnitInfo* currentUnit_ = &outsideUnits_;
    std::vector<std::vector<const SequenceInfo*>> forStack_;
    std::vector<std::pair<int16_t, int16_t>>* currentRanges_ = nullptr;
    // Filled once the units are known, for every report.
    std::string globalVariableSection_;
    std::string globalArraySection_;
    std::string globalConstantSection_;
    // The report that holds the shared tail, from this offset; empty until one was written whole.
    std::string tailSource_;
    std::uint64_t tailOffset_ = 0;
    std::optional<analysis::ProjectCallGraph> callGraph_;
};

} // namespace codegen
