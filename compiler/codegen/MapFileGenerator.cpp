/*
 * Writes .map reports for the programs of a project, listing the variables, arrays, constants,
 * loops and calls of its units with their totals. The visitor methods gather the facts first:
 * visiting a unit sets currentUnit_, and the nodes below it add to that entry. VisitProject then
 * lays out the project-wide sections once and calls WriteFile for the programs. A report is a head
 * for its own program and a tail with the procedures, functions and algoblocks; the tail is the
 * same in each report, so it is formatted once and then copied from a report on disk.
 */
#include "compiler/codegen/MapFileGenerator.h"

#include "compiler/analysis/ProjectCallGraph.h"
#include "compiler/codegen/NodeNames.h"
#include "compiler/codegen/OutputFile.h"
#include "compiler/codegen/OutputFileStream.h"
#include "compiler/frontend/Error.h"
#include "compiler/frontend/RealText.h"
#include "compiler/frontend/SyntaxTree.h"
#include "compiler/frontend/SystemVariableKind.h"
#include "compiler/frontend/TranslationContext.h"
#include "platform/win/AnsiCompare.h"
#include "platform/win/CodePage.h"

#include <algorithm>
#include <cstdlib>
#include <span>

namespace codegen {

using namespace frontend;

namespace {

// Pairs a type or kind code with its UTF-8 label. The order of a table is the order of its rows in
// the report.
struct Label {
    int code;
    const char* text;
};

// "Cтр" begins with a Latin C in the original listing; readers of the report match it as it is.
constexpr Label TypeLabels[] = {{DataType::String, "Cтр - "},      {DataType::Real64, "Вещ64 - "},
                                {DataType::Real32, "Вещ32 - "},    {DataType::Integer64, "Цел64 - "},
                                {DataType::Integer32, "Цел32 - "}, {DataType::Integer16, "Цел16 - "},
                                {DataType::Integer8, "Цел8 - "},   {DataType::Logical, "Лог - "}};

// The row and total texts in ReportTexts are sized from this table and share its indexes, so an
// entry added here gets both texts without further changes.
constexpr Label DatabaseKinds[] = {{SystemVariableKind::VA, "ВА"},
                                   {SystemVariableKind::AV, "АВ"},
                                   {SystemVariableKind::VD, "ВД"},
                                   {SystemVariableKind::DV, "ДВ"},
                                   {SystemVariableKind::RV, "РВ"}};

constexpr Label InternalKinds[] = {{SystemVariableKind::PV, "ПВ"}, {SystemVariableKind::PTS, "ПЦ"},
                                   {SystemVariableKind::PL, "ПЛ"}, {SystemVariableKind::TS, "ТС"},
                                   {SystemVariableKind::TM, "ТМ"}, {SystemVariableKind::TCH, "ТЧ"}};

// 99 characters stay within the line width of 100 that NewWriter sets.
const std::string Separator(99, '*');

// The constant texts of the report in the file's code page, converted once: they are most of every unit's section.
struct ReportTexts {
    // The single texts are set by their member initializers before this body runs; the loops fill
    // the arrays that run parallel to the label tables.
    ReportTexts() {
        for (std::size_t i = 0; i < std::size(TypeLabels); ++i) {
            typeLabels[i] = win::Utf8ToAnsi(TypeLabels[i].text);
        }
        for (std::size_t i = 0; i < std::size(DatabaseKinds); ++i) {
            databaseRows[i] = win::Utf8ToAnsi(std::string(DatabaseKinds[i].text) + " - ");
            databaseTotals[i] = win::Utf8ToAnsi("Всего переменных " + std::string(DatabaseKinds[i].text) + " - ");
        }
        for (std::size_t i = 0; i < std::size(InternalKinds); ++i) {
            internalRows[i] = win::Utf8ToAnsi(std::string(InternalKinds[i].text) + " - ");
            internalTotals[i] = win::Utf8ToAnsi("Всего переменных " + std::string(InternalKinds[i].text) + " - ");
        }
    }

    std::string typeLabels[std::size(TypeLabels)];
    std::string databaseRows[std::size(DatabaseKinds)];
    std::string databaseTotals[std::size(DatabaseKinds)];
    std::string internalRows[std::size(InternalKinds)];
    std::string internalTotals[std::size(InternalKinds)];
    std::string none = win::Utf8ToAnsi("нет");
    std::string program = win::Utf8ToAnsi("\nПрограмма ");
    std::string procedure = win::Utf8ToAnsi("\nПроцедура ");
    std::string function = win::Utf8ToAnsi("\nФункция ");
    std::string algoblock = win::Utf8ToAnsi("\nАлгоблок ");
    std::string statistics = win::Utf8ToAnsi("Общая статистика\n\n");
    std::string databaseTotal = win::Utf8ToAnsi("Всего переменных БД - ");
    std::string internalTotal = win::Utf8ToAnsi("Всего внутренних переменных - ");
    std::string globalVariableTotal = win::Utf8ToAnsi("Всего глобальных переменных - ");
    std::string localVariableTotal = win::Utf8ToAnsi("Всего локальных переменных - ");
    std::string globalArrayTotal = win::Utf8ToAnsi("Всего глобальных массивов - ");
    std::string localArrayTotal = win::Utf8ToAnsi("Всего локальных массивов - ");
    std::string globalConstantTotal = win::Utf8ToAnsi("Всего глобальных констант - ");
    std::string localConstantTotal = win::Utf8ToAnsi("Всего локальных констант - ");
    std::string sequenceTotal = win::Utf8ToAnsi("Всего последовательностей - ");
    std::string procedureCallTotal = win::Utf8ToAnsi("Всего вызовов процедур - ");
    std::string functionCallTotal = win::Utf8ToAnsi("Всего вызовов функций - ");
    std::string databaseHeading = win::Utf8ToAnsi("\nПеременные БД\n\n");
    std::string internalHeading = win::Utf8ToAnsi("\nВнутренние переменные\n\n");
    std::string globalVariables = win::Utf8ToAnsi("\nГлобальные переменные\n\n");
    std::string localVariables = win::Utf8ToAnsi("\nЛокальные переменные\n\n");
    std::string globalArrays = win::Utf8ToAnsi("\nГлобальные массивы\n\n");
    std::string localArrays = win::Utf8ToAnsi("\nЛокальные массивы\n\n");
    std::string globalConstants = win::Utf8ToAnsi("\nГлобальные константы\n\n");
    std::string localConstants = win::Utf8ToAnsi("\nЛокальные константы\n\n");
    std::string sequences = win::Utf8ToAnsi("\nПоследовательности\n\n");
    std::string sequenceNames = win::Utf8ToAnsi("Имена - ");
    std::string elementCount = win::Utf8ToAnsi(" ] всего элементов ");
    std::string procedureCalls = win::Utf8ToAnsi("\nВызовы процедур\n\n");
    std::string functionCalls = win::Utf8ToAnsi("\nВызовы функций\n\n");
};

const ReportTexts& Texts() {
    // Built on the first call and kept until the program ends, so references into it can be held
    // freely.
    static const ReportTexts texts;
    return texts;
}

// Well below the size from which the allocator maps memory afresh for every buffer.
constexpr std::size_t WriteBatchBytes = 32 * 1024;
const std::string RowIndent = "    ";

// Restores the writer's levels when a section ends.
class LevelKeeper {
public:
    // Takes the levels as they are now, so a keeper has to be declared before its section changes
    // any of them. It holds a reference to the writer, which must outlive it.
    explicit LevelKeeper(MapTextWriter& writer)
        : writer_(writer), levels_{writer.Level(1), writer.Level(2), writer.Level(3)} {}
    ~LevelKeeper() {
        // Levels count from 1 and the array from 0, hence the shift by one.
        for (int level = 1; level <= 3; ++level) {
            writer_.SetLevel(level, levels_[level - 1]);
        }
    }
    // The level as it was when the section began, for putting one level back between rows while
    // the keeper is still alive.
    const std::string& Found(int level) const { return levels_[level - 1]; }

private:
    MapTextWriter& writer_;
    std::string levels_[3];
};

// Counts the items, not the types: two INT16 names and one REAL32 name give 3. A name listed twice
// counts twice.
std::size_t CountTexts(const std::map<int, std::vector<std::string>>& texts) {
    std::size_t count = 0;
    for (const auto& [type, items] : texts) {
        count += items.size();
    }
    return count;
}

// Declared ahead because CountNumbers calls it before its definition.
std::size_t KindCount(const UnitInfo& unit, int kind);

std::size_t CountNumbers(const UnitInfo& unit, std::span<const Label> kinds) {
    std::size_t count = 0;
    for (const Label& kind : kinds) {
        count += KindCount(unit, kind.code);
    }
    return count;
}

// Counts distinct numbers, since each kind keeps a set: a variable used ten times counts once. A
// kind the unit does not use has no entry and gives 0.
std::size_t KindCount(const UnitInfo& unit, int kind) {
    const auto found = unit.systemVariables.find(kind);
    return found != unit.systemVariables.end() ? found->second.size() : 0;
}

// A local constant's value as its literal class prints it; any other value node prints nothing.
std::string ValueText(const Node* value) {
    if (const auto* integer = NodeCast<const IntegerConstant>(value)) {
        return std::to_string(integer->value);
    }
    if (const auto* real = NodeCast<const RealConstant>(value)) {
        return RealText::Shortest(real->value);
    }
    if (const auto* text = NodeCast<const StringConstant>(value)) {
        return "\"" + text->value + "\"";
    }
    return "";
}

// A project constant's value as its declared type expects it; a node of another class prints nothing.
std::string DeclaredValueText(int type, const Node* value) {
    // The declared type decides which literal class is accepted. A Logical constant holding the
    // integer 1 prints "1", while a Real32 constant whose node is an integer prints nothing,
    // leaving a row item such as "k = ".
    switch (type) {
    case DataType::Logical:
    case DataType::Integer8:
    case DataType::Integer16:
    case DataType::Integer32:
    case DataType::Integer64:
        return NodeCast<const IntegerConstant>(value) != nullptr ? ValueText(value) : "";
    case DataType::Real32:
    case DataType::Real64:
        return NodeCast<const RealConstant>(value) != nullptr ? ValueText(value) : "";
    case DataType::String:
        return NodeCast<const StringConstant>(value) != nullptr ? ValueText(value) : "";
    default:
        return "";
    }
}

// Gives the listing an order by the bytes of the names, whatever order the dictionary iterates in.
// The names are copied but the infos are only pointed to, so the dictionary must stay unchanged
// while the result is in use.
template <class Info>
std::vector<std::pair<std::string, const Info*>> SortedByName(const ProjectSettings::Dictionary<Info>& dictionary) {
    std::vector<std::pair<std::string, const Info*>> sorted;
    for (const auto& [name, info] : dictionary) {
        sorted.emplace_back(name, info.get());
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const auto& a, const auto& b) { return AnsiByteLess()(a.first, b.first); });
    return sorted;
}

} // namespace

MapFileGenerator::MapFileGenerator(std::string outputPathPrefix, const Dictionary<VariableInfo>& globalVariables,
                                   const Dictionary<ArrayInfo>& globalArrays,
                                   const Dictionary<ConstantInfo>& globalConstants)
    : outputPathPrefix_(std::move(outputPathPrefix)), globalVariables_(globalVariables), globalArrays_(globalArrays),
      globalConstants_(globalConstants) {}

MapFileGenerator::MapFileGenerator(const ProjectSettings& settings)
    : MapFileGenerator(settings.Folder(), settings.Variables(), settings.Arrays(), settings.Constants()) {}

// Looks through the open loops from the outermost inwards and returns the first match, ignoring
// case. Null means that no open loop declares the name.
const SequenceInfo* MapFileGenerator::FindSequence(const std::string& name) const {
    for (const auto& sequences : forStack_) {
        for (const SequenceInfo* sequence : sequences) {
            if (win::lstrcmpiA(sequence->name, name) == 0) {
                return sequence;
            }
        }
    }
    return nullptr;
}

// Appends the numbers with runs shortened. {1, 2, 3, 5, 7, 8} becomes "1...3, 5, 7, 8": three or
// more in a row are joined by dots, while a pair is written as two numbers. An empty set appends
// nothing.
void MapFileGenerator::FormatNumberSet(const std::set<int16_t>& numbers, std::string& text) {
    bool first = true;
    for (auto it = numbers.begin(); it != numbers.end();) {
        const int start = *it;
        int last = start;
        ++it;
        // The comparison is done in int, so a run that ends at 32767 does not wrap round to a
        // negative number.
        while (it != numbers.end() && *it == last + 1) {
            last = *it;
            ++it;
        }
        if (!first) {
            text += ", ";
        }
        first = false;
        text += std::to_string(start);
        if (last == start + 1) {
            text += ", " + std::to_string(last);
        } else if (last > start + 1) {
            text += "..." + std::to_string(last);
        }
    }
}

// Chooses the entry that the following visits add to, so it has to run before the unit's children
// are visited. The lookup creates the entry, which gives a unit without any content its section
// too; units without a readable name share the entry under the empty name.
void MapFileGenerator::SetCurrentUnit(UnitMap& units, const Node* name) {
    const std::string* text = IdentifierName(name);
    currentUnit_ = &units[text != nullptr ? *text : std::string()];
}

Node* MapFileGenerator::VisitProgram(Program* node) {
    SetCurrentUnit(programs_, node->name.get());
    return NodeVisitorDefaultImpl::VisitProgram(node);
}

Node* MapFileGenerator::VisitProcedure(Procedure* node) {
    SetCurrentUnit(procedures_, node->name.get());
    return NodeVisitorDefaultImpl::VisitProcedure(node);
}

Node* MapFileGenerator::VisitFunction(Function* node) {
    SetCurrentUnit(functions_, node->name.get());
    return NodeVisitorDefaultImpl::VisitFunction(node);
}

Node* MapFileGenerator::VisitAlgoblock(Algoblock* node) {
    SetCurrentUnit(algoblocks_, node->name.get());
    // Calls the base class directly. The VisitFunction of this class would switch currentUnit_ to
    // an entry in functions_, and the algoblock's contents would be listed there.
    return NodeVisitorDefaultImpl::VisitFunction(node);
}

Node* MapFileGenerator::VisitVariableInfo(VariableInfo* node) {
    if (const std::string* name = IdentifierName(node->name.get())) {
        // Names are grouped by data type and keep the order of their declarations within a type.
        currentUnit_->variables[node->dataType].push_back(*name);
    }
    return node;
}

Node* MapFileGenerator::VisitArrayInfo(ArrayInfo* node) {
    const std::string* name = IdentifierName(node->name.get());
    const auto* size = NodeCast<const IntegerConstant>(node->size.get());
    // An array whose size is not an integer constant is left out of the list, and so out of the
    // local array total as well. The others are stored ready to print, for example "buf[10]".
    if (name != nullptr && size != nullptr) {
        currentUnit_->arrays[node->dataType].push_back(*name + "[" + std::to_string(size->value) + "]");
    }
    return node;
}

Node* MapFileGenerator::VisitConstantInfo(ConstantInfo* node) {
    if (const std::string* name = IdentifierName(node->name.get())) {
        // Stored ready to print, for example "limit = 5", or with quotes round a string value.
        currentUnit_->constants[node->dataType].push_back(*name + " = " + ValueText(node->value.get()));
    }
    return node;
}

Node* MapFileGenerator::VisitTamoVariable(TamoVariable* node) {
    currentUnit_->systemVariables[node->kind].insert(static_cast<int16_t>(node->number));
    return node;
}

// Records the numbers that the index can take, read from the ranges of the loop variable. An index
// that is not the variable of an open loop adds nothing.
Node* MapFileGenerator::VisitTamoIndexedVariable(TamoIndexedVariable* node) {
    const auto* variable = NodeCast<const ForParameterVariable>(node->index.get());
    const std::string* name = variable != nullptr ? IdentifierName(variable->name.get()) : nullptr;
    const SequenceInfo* sequence = name != nullptr ? FindSequence(*name) : nullptr;
    if (sequence != nullptr) {
        auto& numbers = currentUnit_->systemVariables[node->kind];
        for (const auto& [first, last] : sequence->ranges) {
            // A range may run downwards, so its ends are put in order first: 5 to 2 records 2, 3,
            // 4 and 5. Counting in int lets a range that ends at 32767 finish.
            for (int number = std::min(first, last); number <= std::max(first, last); ++number) {
                numbers.insert(static_cast<int16_t>(number));
            }
        }
    }
    return node;
}

Node* MapFileGenerator::VisitForStatement(ForStatement* node) {
    // The loop needs its own entry before its children are visited: its parameters are added to it
    // and indexed variables in the body search it. Removing it afterwards keeps later statements
    // from finding these variables.
    forStack_.emplace_back();
    NodeVisitorDefaultImpl::VisitForStatement(node);
    forStack_.pop_back();
    return node;
}

Node* MapFileGenerator::VisitForParameter(ForParameter* node) {
    if (const std::string* name = LoopVariableName(node->loopVariable.get())) {
        // The unit owns the sequence for the report, while forStack_ and currentRanges_ point at
        // it during the walk. Elements of sequences must therefore keep their addresses when
        // nested loops add more.
        SequenceInfo& sequence = currentUnit_->sequences.emplace_back();
        sequence.name = *name;
        // Set before the base call, because VisitForParameterValue writes the ranges through this
        // pointer.
        currentRanges_ = &sequence.ranges;
        if (!forStack_.empty()) {
            forStack_.back().push_back(&sequence);
        }
    }
    return NodeVisitorDefaultImpl::VisitForParameter(node);
}

Node* MapFileGenerator::VisitForParameterValue(ForParameterValue* node) {
    const auto* first = NodeCast<const IntegerConstant>(node->From());
    const auto* last = NodeCast<const IntegerConstant>(node->To());
    // The direction of a range is kept as written, so code that reads the ranges must allow for a
    // first value above the last. A range whose ends are not both integer constants is not
    // recorded.
    if (first != nullptr && last != nullptr && currentRanges_ != nullptr) {
        currentRanges_->emplace_back(static_cast<int16_t>(first->value), static_cast<int16_t>(last->value));
    }
    return node;
}

Node* MapFileGenerator::VisitFunctionCall(FunctionCall* node) {
    if (const std::string* name = IdentifierName(node->name.get())) {
        // Kept as a set, so the total counts the different functions called and not the calls.
        currentUnit_->functionCalls.insert(*name);
    }
    return NodeVisitorDefaultImpl::VisitFunctionCall(node);
}

Node* MapFileGenerator::VisitProcedureCall(ProcedureCall* node) {
    if (const std::string* name = IdentifierName(node->callee.get())) {
        currentUnit_->procedureCalls.insert(*name);
    }
    return NodeVisitorDefaultImpl::VisitProcedureCall(node);
}

Node* MapFileGenerator::VisitProject(Project* node) {
    // The whole tree is walked before anything is written, because a report also contains units
    // that may be declared after its program.
    NodeVisitorDefaultImpl::VisitProject(node);
    try {
        const analysis::ProjectCallGraph& callGraph = callGraph_.emplace(*node);
        // The three project-wide sections have to be laid out before the first WriteFile, since
        // WriteUnit pastes them into the section of each unit.
        globalVariableSection_ = GlobalSection(Texts().globalVariables, GlobalVariableTexts());
        globalArraySection_ = GlobalSection(Texts().globalArrays, GlobalArrayTexts());
        globalConstantSection_ = GlobalSection(Texts().globalConstants, GlobalConstantTexts());
        for (const auto& [program, unit] : programs_) {
            const analysis::ProjectCallGraph::NameSet& reached = callGraph.Reached(program);
            WriteFile(UnitInfo::NameSet(reached.begin(), reached.end()));
        }
    } catch (const Error& error) {
        ReportError(error);
    }
    return node;
}

// One set of writer settings for all parts of a report. Project-wide sections are laid out in a
// writer of their own and pasted in later, so their line width and levels have to match those of
// the writer that receives them.
MapTextWriter MapFileGenerator::NewWriter() {
    MapTextWriter writer;
    writer.SetWidth(100);
    writer.SetBreakCharacters(" ,");
    writer.SetLevel(1, "");
    writer.SetLevel(2, ":");
    writer.SetLevel(3, "");
    return writer;
}

void MapFileGenerator::WriteSharedParts(OutputFileStream& file) const {
    // Every section ends its last line, so the next one starts on a line of its own whatever came before it: a
    // section laid out alone is the same text as in the middle of a report.
    // One writer lays out every section, and its bytes are written in batches: a section alone is a few hundred
    // bytes. Between sections no line is pending and the levels are back as the writer began, so a batch is the
    // same text as its sections apart.
    const ReportTexts& texts = Texts();
    // The order of this list is the order of the unit groups in the report.
    const std::pair<const UnitMap*, const std::string*> lists[] = {
        {&procedures_, &texts.procedure}, {&functions_, &texts.function}, {&algoblocks_, &texts.algoblock}};
    MapTextWriter writer = NewWriter();
    for (const auto& [list, keyword] : lists) {
        for (const auto& [name, unit] : *list) {
            writer.EndLine();
            writer.WriteEncoded(Separator);
            writer.EndLine();
            WriteUnit(*keyword, name, unit, writer);
            // Tested after a whole unit, so a batch can be larger than the limit but does not
            // split a section.
            if (writer.TextSize() >= WriteBatchBytes) {
                file.Write(writer.Text());
                writer.Clear();
            }
        }
    }
    // The closing separator is written even when the project has no such units, and the last write
    // takes whatever the batches left over.
    writer.EndLine();
    writer.WriteEncoded(Separator);
    writer.EndLine();
    file.Write(writer.TakeText());
}

void MapFileGenerator::WriteFile(const UnitInfo::NameSet& units) {
    // The report belongs to the first program whose name occurs in the given set, ignoring case.
    // Without such a program no file is written.
    const auto program = std::find_if(programs_.begin(), programs_.end(), [&](const auto& entry) {
        return std::any_of(units.begin(), units.end(),
                           [&](const std::string& unit) { return win::lstrcmpiA(unit, entry.first) == 0; });
    });
    if (program == programs_.end()) {
        return;
    }
    MapTextWriter writer = NewWriter();
    writer.WriteEncoded(Separator);
    writer.EndLine();
    WriteUnit(Texts().program, program->first, program->second, writer);
    const std::string head = writer.TakeText();
    // The prefix is joined to the name as it is, so a folder has to end with its separator: "out\"
    // and "Main" give "out\Main.map".
    const std::string path = outputPathPrefix_ + program->first + ".map";
    // The report is for people; the translation does not depend on it being written.
    if (!tailSource_.empty() && tailSource_ != path) {
        OutputFileStream file(path);
        file.Write(head);
        // Close is part of the test, so a copy whose last bytes could not be stored counts as
        // failed. On success tailSource_ stays as it is, and later reports go on copying from the
        // same file.
        if (file.CopyFrom(tailSource_, tailOffset_) && file.Close()) {
            return;
        }
    }
    // The first report, or one whose copy failed (the report copied from is gone): the tail is formatted again and
    // this report is copied from next.
    tailSource_.clear();
    OutputFileStream file(path);
    file.Write(head);
    // Taken between head and tail, so it is the place where the shared part begins: after a head
    // of 1500 bytes, later reports copy from byte 1500 on. Nothing that depends on the program may
    // be written after this point.
    const std::uint64_t offset = file.Size();
    WriteSharedParts(file);
    if (file.Close()) {
        tailSource_ = path;
        tailOffset_ = offset;
    } else {
        // A file that cannot be written is reported as progress text and not thrown, so the loop
        // in VisitProject goes on to the next program.
        frontend::ReportProgress(UnwrittenFileText(path, SystemReason(file.Error())));
    }
}

void MapFileGenerator::WriteUnit(const std::string& keyword, const std::string& name, const UnitInfo& unit,
                                 MapTextWriter& writer) const {
    // The keyword is already in the file's code page and goes through WriteEncoded; the name is
    // still UTF-8 and goes through Write. Mixing up the two calls would garble Cyrillic text.
    writer.WriteEncoded(keyword);
    writer.Write(name);
    writer.WriteEncoded("\n\n");
    WriteStatistics(unit, writer);
    WriteSystemVariables(unit, writer);
    WriteVariables(unit, writer);
    WriteArrays(unit, writer);
    WriteConstants(unit, writer);
    WriteSequences(unit, writer);
    WriteProcedureCalls(unit, writer);
    WriteFunctionCalls(unit, writer);
    writer.SetLevel(3, "");
}

void MapFileGenerator::WriteStatistics(const UnitInfo& unit, MapTextWriter& writer) const {
    const LevelKeeper keeper(writer);
    const ReportTexts& texts = Texts();
    writer.WriteEncoded(texts.statistics);
    writer.SetLevel(1, RowIndent);
    std::string text;
    // Rows are gathered in one string and handed over in a single call. append returns the string
    // itself, so the line break is added to the same text.
    const auto row = [&](const std::string& label, std::size_t count) {
        text.append(label).append(std::to_string(count)) += '\n';
    };
    // The total is the sum of the rows below it: two VA numbers and one VD number give 3.
    row(texts.databaseTotal, CountNumbers(unit, DatabaseKinds));
    for (std::size_t i = 0; i < std::size(DatabaseKinds); ++i) {
        row(texts.databaseTotals[i], KindCount(unit, DatabaseKinds[i].code));
    }
    row(texts.internalTotal, CountNumbers(unit, InternalKinds));
    for (std::size_t i = 0; i < std::size(InternalKinds); ++i) {
        row(texts.internalTotals[i], KindCount(unit, InternalKinds[i].code));
    }
    // The global totals are the sizes of the project's dictionaries, so they are the same for each
    // unit and also count arrays that the listing leaves out for want of a constant size.
    row(texts.globalVariableTotal, globalVariables_.size());
    row(texts.localVariableTotal, CountTexts(unit.variables));
    row(texts.globalArrayTotal, globalArrays_.size());
    row(texts.localArrayTotal, CountTexts(unit.arrays));
    row(texts.globalConstantTotal, globalConstants_.size());
    row(texts.localConstantTotal, CountTexts(unit.constants));
    row(texts.sequenceTotal, unit.sequences.size());
    row(texts.procedureCallTotal, unit.procedureCalls.size());
    row(texts.functionCallTotal, unit.functionCalls.size());
    writer.WriteEncoded(text);
}

void MapFileGenerator::WriteSystemVariables(const UnitInfo& unit, MapTextWriter& writer) {
    const LevelKeeper keeper(writer);
    const ReportTexts& texts = Texts();
    std::string numbers;
    // The labels must run parallel to the kinds, as both are read with the same index.
    const auto rows = [&](std::span<const Label> kinds, const std::string* labels) {
        writer.SetLevel(1, RowIndent);
        for (std::size_t i = 0; i < kinds.size(); ++i) {
            writer.WriteEncoded(labels[i]);
            // Set only after the label is written and put back after the line ends, so it applies
            // to the numbers of this row and not to the next label.
            writer.SetLevel(3, RowIndent);
            const auto found = unit.systemVariables.find(kinds[i].code);
            if (found == unit.systemVariables.end() || found->second.empty()) {
                writer.WriteEncoded(texts.none);
            } else {
                numbers.clear();
                FormatNumberSet(found->second, numbers);
                writer.WriteEncoded(numbers);
            }
            writer.EndLine();
            writer.SetLevel(3, keeper.Found(3));
        }
        // Back to the margin, so that the next heading is not indented like a row.
        writer.SetLevel(1, keeper.Found(1));
    };
    writer.WriteEncoded(texts.databaseHeading);
    rows(DatabaseKinds, texts.databaseRows);
    writer.WriteEncoded(texts.internalHeading);
    rows(InternalKinds, texts.internalRows);
}

// Prints one row for each entry of TypeLabels, with a word for "none" where the unit has nothing
// of that type. Items filed under a type missing from the table are not printed.
void MapFileGenerator::WriteTypedRows(const std::string& heading, const TypedTexts& texts, MapTextWriter& writer) {
    const LevelKeeper keeper(writer);
    writer.WriteEncoded(heading);
    writer.SetLevel(1, RowIndent);
    for (std::size_t t = 0; t < std::size(TypeLabels); ++t) {
        const std::string& label = Texts().typeLabels[t];
        writer.WriteEncoded(label);
        // The label is in a single-byte code page, so its size in bytes is its width: the INT16
        // label is 8 bytes and gives 8 spaces. Its UTF-8 form would be 11 bytes and indent too
        // far.
        writer.SetLevel(3, std::string(label.size(), ' '));
        const auto found = texts.find(TypeLabels[t].code);
        if (found == texts.end() || found->second.empty()) {
            writer.WriteEncoded(Texts().none);
        } else {
            for (std::size_t i = 0; i < found->second.size(); ++i) {
                if (i != 0) {
                    writer.WriteEncoded(", ");
                }
                writer.Write(found->second[i]);
            }
        }
        writer.EndLine();
        writer.SetLevel(3, keeper.Found(3));
    }
}

// The result depends only on the globals, so one text serves all units. TakeText returns it
// already broken into lines, ready for WriteLaidOut.
std::string MapFileGenerator::GlobalSection(const std::string& heading, const TypedTexts& globals) {
    MapTextWriter writer = NewWriter();
    WriteTypedRows(heading, globals, writer);
    return writer.TakeText();
}

MapFileGenerator::TypedTexts MapFileGenerator::GlobalVariableTexts() const {
    TypedTexts texts;
    for (const auto& [name, info] : SortedByName(globalVariables_)) {
        texts[info->dataType].push_back(name);
    }
    return texts;
}

MapFileGenerator::TypedTexts MapFileGenerator::GlobalArrayTexts() const {
    TypedTexts texts;
    for (const auto& [name, info] : SortedByName(globalArrays_)) {
        // The same rule as in VisitArrayInfo: without a constant size there is nothing to print in
        // the brackets, and the array is skipped.
        if (const auto* size = NodeCast<const IntegerConstant>(info->size.get())) {
            texts[info->dataType].push_back(name + "[" + std::to_string(size->value) + "]");
        }
    }
    return texts;
}

MapFileGenerator::TypedTexts MapFileGenerator::GlobalConstantTexts() const {
    TypedTexts texts;
    for (const auto& [name, info] : SortedByName(globalConstants_)) {
        texts[info->dataType].push_back(name + " = " + DeclaredValueText(info->dataType, info->value.get()));
    }
    return texts;
}

void MapFileGenerator::WriteVariables(const UnitInfo& unit, MapTextWriter& writer) const {
    // Pasted in as finished lines, without another pass through the line breaking. The local rows
    // that follow are laid out anew for each unit.
    writer.WriteLaidOut(globalVariableSection_);
    WriteTypedRows(Texts().localVariables, unit.variables, writer);
}

void MapFileGenerator::WriteArrays(const UnitInfo& unit, MapTextWriter& writer) const {
    writer.WriteLaidOut(globalArraySection_);
    WriteTypedRows(Texts().localArrays, unit.arrays, writer);
}

void MapFileGenerator::WriteConstants(const UnitInfo& unit, MapTextWriter& writer) const {
    writer.WriteLaidOut(globalConstantSection_);
    WriteTypedRows(Texts().localConstants, unit.constants, writer);
}

void MapFileGenerator::WriteSequences(const UnitInfo& unit, MapTextWriter& writer) {
    // A unit without loops gets no heading at all, unlike the typed rows, which print a word for
    // "none".
    if (unit.sequences.empty()) {
        return;
    }
    const LevelKeeper keeper(writer);
    writer.WriteEncoded(Texts().sequences);
    writer.SetLevel(1, RowIndent);
    writer.WriteEncoded(Texts().sequenceNames);
    // Eight spaces are the width of the label just written, so names that run on to another line
    // stand below the first name.
    writer.SetLevel(3, std::string(8, ' '));
    for (const SequenceInfo& sequence : unit.sequences) {
        // Addresses are compared, not names: two loops may use the same variable name, and the
        // second still needs its comma.
        if (&sequence != &unit.sequences.front()) {
            writer.Write(", ");
        }
        writer.Write(sequence.name);
    }
    writer.EndLine();
    writer.SetLevel(3, keeper.Found(3));
    for (const SequenceInfo& sequence : unit.sequences) {
        if (&sequence != &unit.sequences.front()) {
            writer.Write(", ");
        }
        const std::string lead = sequence.name + " - ";
        writer.Write(lead);
        // The lead is UTF-8, where a Cyrillic letter takes two bytes, so the indent is measured in
        // characters. A one-letter Cyrillic name gives a lead of 5 bytes but 4 columns.
        writer.SetLevel(3, std::string(MapTextWriter::CharacterCount(lead), ' '));
        writer.Write("[ ");
        long count = 0;
        for (std::size_t r = 0; r < sequence.ranges.size(); ++r) {
            const auto [first, last] = sequence.ranges[r];
            if (r != 0) {
                writer.Write(", ");
            }
            if (first == last) {
                writer.Write(std::to_string(first));
                count += 1;
            } else {
                writer.Write(std::to_string(first) + "..." + std::to_string(last));
                // Counts both ends in either direction: 5 to 2 gives 3 + 1 = 4. Ranges are added
                // up without merging, so 1 to 3 and 2 to 4 count as 6 elements.
                count += std::labs(static_cast<long>(last) - first) + 1;
            }
        }
        // This text begins with the bracket that closes the one opened before the ranges.
        writer.WriteEncoded(Texts().elementCount + std::to_string(count));
    }
    writer.EndLine();
}

void MapFileGenerator::WriteNames(const std::string& heading, const UnitInfo::NameSet& names, MapTextWriter& writer) {
    // Left out together with its heading when the unit calls nothing; the totals in the statistics
    // still show 0.
    if (names.empty()) {
        return;
    }
    const LevelKeeper keeper(writer);
    writer.WriteEncoded(heading);
    writer.SetLevel(1, RowIndent);
    for (const std::string& name : names) {
        writer.Write(name);
        writer.EndLine();
    }
}

void MapFileGenerator::WriteProcedureCalls(const UnitInfo& unit, MapTextWriter& writer) {
    WriteNames(Texts().procedureCalls, unit.procedureCalls, writer);
}

void MapFileGenerator::WriteFunctionCalls(const UnitInfo& unit, MapTextWriter& writer) {
    WriteNames(Texts().functionCalls, unit.functionCalls, writer);
}

} // namespace codegen
