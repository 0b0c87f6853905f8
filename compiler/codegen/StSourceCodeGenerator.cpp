/*
 * Turns the syntax tree back into readable source text, one output file per selected program.
 * VisitProject drives the work: it obtains the call graph, points dependencies_ at the set of
 * names the program reaches, visits those units in project order and writes the gathered text to a
 * file. The unit visitors check dependencies_ before writing, then descend into declarations,
 * statements and expressions, which append to the one shared text buffer. Indentation is shared
 * state too, so every Indent needs its Outdent before the visitor returns.
 */
#include "compiler/codegen/StSourceCodeGenerator.h"

#include "compiler/analysis/DataTypeRules.h"
#include "compiler/codegen/AnsiTextFile.h"
#include "compiler/codegen/NodeNames.h"
#include "compiler/codegen/ProjectUnits.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/TranslationContext.h"
#include "compiler/frontend/SyntaxTree.h"

#include <optional>
#include <utility>

namespace codegen {

using namespace frontend;

namespace {

// The project's calls, or none after reporting why they could not be recorded; the source is written all the same.
std::optional<analysis::ProjectCallGraph> CallGraphOf(Project& project) {
    // Only Error is caught here; an exception of another type ends the visit.
    try {
        return std::optional<analysis::ProjectCallGraph>(std::in_place, project);
    } catch (const Error& error) {
        ReportError(error);
        return std::nullopt;
    }
}

} // namespace

// The call graph is borrowed, not copied, so a caller that passes one must keep it alive until the
// visit of the project is over.
StSourceCodeGenerator::StSourceCodeGenerator(std::string projectFolder, std::string programName,
                                             const analysis::ProjectCallGraph* callGraph)
    : projectFolder_(std::move(projectFolder)), programName_(std::move(programName)), callGraph_(callGraph) {}

// Outside VisitProject dependencies_ is the empty set, so a unit visited on its own writes
// nothing.
const std::string* StSourceCodeGenerator::UnitToWrite(const Node* name) const {
    const std::string* text = IdentifierName(name);
    return text != nullptr && dependencies_->contains(*text) ? text : nullptr;
}

Node* StSourceCodeGenerator::VisitProject(Project* node) {
    const analysis::ProjectCallGraph* callGraph = callGraph_;
    // Declared outside the loop because dependencies_ points into this graph while units are being
    // visited.
    std::optional<analysis::ProjectCallGraph> ownCallGraph;
    if (callGraph == nullptr) {
        ownCallGraph = CallGraphOf(*node);
        callGraph = ownCallGraph ? &*ownCallGraph : nullptr;
    }
    const ProjectUnits units(*node);
    for (const std::string& program : SelectedPrograms(*node, programName_)) {
        // The buffer is shared by all programs; without this each file would also hold the text of
        // the programs before it.
        Clear();
        dependencies_ = callGraph ? &callGraph->ReachedIndex(program) : &NoUnits;
        for (const ProjectUnits::Unit& unit : units.Named(*dependencies_)) {
            unit.node->Accept(*this);
        }
        WriteFile(program);
    }
    // The sets may belong to this visit's own call graph.
    dependencies_ = &NoUnits;
    return node;
}

void StSourceCodeGenerator::WriteFile(const std::string& programName) const {
    // A file that cannot be written is left out: the translation does not depend on it.
    static_cast<void>(AnsiTextFile::Write(projectFolder_ + programName + ".out.lg", Text()));
}

// The keyword brings its own trailing space, since the name is appended directly after it.
void StSourceCodeGenerator::WriteProgramUnit(ProgramUnit& node, std::string_view keyword) {
    const std::string* name = UnitToWrite(node.name.get());
    if (name == nullptr) {
        return;
    }
    Append(keyword);
    Append(*name);
    Append("\nНачало\n");
    Indent();
    Write(node.body.get());
    Outdent();
    Append("Конец\n\n");
}

Node* StSourceCodeGenerator::VisitProgram(Program* node) {
    WriteProgramUnit(*node, "Программа ");
    return node;
}

Node* StSourceCodeGenerator::VisitProcedure(Procedure* node) {
    WriteProgramUnit(*node, "Процедура ");
    return node;
}

// Writes the inputs and outputs as two nested blocks, then the body. The header stands at the
// unit's level, the two section titles one level in, their Начало and Конец two, and the
// declarations three, which is six spaces at two per level.
void StSourceCodeGenerator::WriteFunction(Function& node, std::string_view keyword) {
    const std::string* name = UnitToWrite(node.name.get());
    if (name == nullptr) {
        return;
    }
    Append(keyword);
    Append(*name);
    Append("\n");
    Indent();
    Append("Входные_Переменные\n");
    Indent();
    Append("Начало\n");
    Indent();
    Write(node.inputs.get());
    Outdent();
    Append("Конец\n");
    Outdent();
    Append("Выходные_Переменные\n");
    Indent();
    Append("Начало\n");
    Indent();
    Write(node.outputs.get());
    Outdent();
    Append("Конец\n");
    Outdent();
    // The second Outdent closes the level opened after the header, bringing the body's Начало back
    // under the unit's name.
    Outdent();
    Append("Начало\n");
    Indent();
    Write(node.body.get());
    Outdent();
    Append("Конец\n\n");
}

Node* StSourceCodeGenerator::VisitFunction(Function* node) {
    WriteFunction(*node, "Функция ");
    return node;
}

Node* StSourceCodeGenerator::VisitAlgoblock(Algoblock* node) {
    WriteFunction(*node, "Алгоблок ");
    return node;
}

// Both section titles are written even when there are no declarations. The statements follow at
// the block's own level, without a Начало of their own, because the caller has already written one
// around the whole block.
Node* StSourceCodeGenerator::VisitStatementBlock(StatementBlock* node) {
    Append("Константы\n");
    Indent();
    Append("Начало\n");
    Indent();
    Write(node->constants.get());
    Outdent();
    Append("Конец\n");
    Outdent();
    Append("Переменные\n");
    Indent();
    Append("Начало\n");
    Indent();
    Write(node->variables.get());
    Outdent();
    Append("Конец\n");
    Outdent();
    Write(node->statements.get());
    return node;
}

// Each declaration ends its own line, so no line break is added between elements, unlike in
// VisitStatementList.
Node* StSourceCodeGenerator::VisitVariableDeclarationList(VariableDeclarationList* node) {
    for (const auto& element : node->elements) {
        Write(element.get());
    }
    return node;
}

Node* StSourceCodeGenerator::VisitConstantDeclarationList(ConstantDeclarationList* node) {
    for (const auto& element : node->elements) {
        Write(element.get());
    }
    return node;
}

Node* StSourceCodeGenerator::VisitVariableInfo(VariableInfo* node) {
    Append(analysis::TypeCodeToName(node->dataType));
    Append(" ");
    Write(node->name.get());
    // Without an initial value the line ends after the name, leaving no dangling equals sign.
    if (node->initialValue != nullptr && !IsEmpty(node->initialValue.get())) {
        Append(" = ");
        Write(node->initialValue.get());
    }
    Append("\n");
    return node;
}

Node* StSourceCodeGenerator::VisitConstantInfo(ConstantInfo* node) {
    Append(analysis::TypeCodeToName(node->dataType));
    Append(" ");
    Write(node->name.get());
    Append(" = ");
    Write(node->value.get());
    Append("\n");
    return node;
}

Node* StSourceCodeGenerator::VisitArrayInfo(ArrayInfo* node) {
    Append(analysis::TypeCodeToName(node->dataType));
    Append(" ");
    Write(node->name.get());
    Append("[");
    Write(node->size.get());
    Append("]\n");
    return node;
}

// Simple statements such as an assignment append no line break and rely on the one added here.
// Если and Для already end with one after the closing brace, so an empty line follows them.
Node* StSourceCodeGenerator::VisitStatementList(StatementList* node) {
    for (const auto& statement : node->elements) {
        Write(statement.get());
        Append("\n");
    }
    return node;
}

Node* StSourceCodeGenerator::VisitAssignmentStatement(AssignmentStatement* node) {
    Write(node->target.get());
    Append(" = ");
    Write(node->value.get());
    return node;
}

Node* StSourceCodeGenerator::VisitIfStatement(IfStatement* node) {
    Append("Если ");
    Write(node->condition.get());
    Append("\n{\n");
    Indent();
    Write(node->thenBranch.get());
    Outdent();
    // The Иначе part appears only for a statement list with at least one element; an empty else
    // branch would otherwise print a pair of empty braces.
    const auto* elseList = NodeCast<StatementList>(node->elseBranch.get());
    if (elseList != nullptr && !elseList->elements.empty()) {
        Append("}\nИначе\n{\n");
        Indent();
        Write(node->elseBranch.get());
        Outdent();
    }
    Append("}\n");
    return node;
}

Node* StSourceCodeGenerator::VisitForStatement(ForStatement* node) {
    Append("Для ");
    Write(node->parameters.get());
    Append("\n{\n");
    Indent();
    Write(node->body.get());
    Outdent();
    Append("}\n");
    return node;
}

Node* StSourceCodeGenerator::VisitForParameterList(ForParameterList* node) {
    WriteSeparated(*node);
    return node;
}

Node* StSourceCodeGenerator::VisitForParameterValueList(ForParameterValueList* node) {
    WriteSeparated(*node);
    return node;
}

// A loop variable i running from 1 to 5 comes out as i[1...5], and one that takes the single value
// 3 as i[3].
Node* StSourceCodeGenerator::VisitForParameter(ForParameter* node) {
    Write(node->loopVariable.get());
    Append("[");
    Write(node->values.get());
    Append("]");
    return node;
}

Node* StSourceCodeGenerator::VisitForParameterValue(ForParameterValue* node) {
    Write(node->From());
    if (!node->IsSingleValue()) {
        Append("...");
        Write(node->To());
    }
    return node;
}

Node* StSourceCodeGenerator::VisitBreakStatement(BreakStatement* node) {
    Append("Прервать");
    return node;
}

Node* StSourceCodeGenerator::VisitReturnStatement(ReturnStatement* node) {
    Append("Выход");
    return node;
}

// The prefix depends on the switch code: Вкл for SwitchOn, Выкл for SwitchOff. With any other code
// the timer is written alone.
Node* StSourceCodeGenerator::VisitTimerStatement(TimerStatement* node) {
    if (node->switchCode == TimerStatement::SwitchOn) {
        Append("Вкл ");
    } else if (node->switchCode == TimerStatement::SwitchOff) {
        Append("Выкл ");
    }
    Write(node->timer.get());
    return node;
}

} // namespace codegen
