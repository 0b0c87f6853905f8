/*
 * Runs the passes over one parsed project in a fixed order: constant calculation, semantic
 * analysis, call analysis, optimisation, map report, code generation and source output. Each pass
 * is a visitor that the project accepts, so they all work on the same tree, and they signal
 * failure through the error count of the thread's active context. A nonzero count stops the run at
 * the next check, up to code generation; after that it decides the result. The target's system
 * code selects the attribute table and the generator.
 */
#include "compiler/frontend/TranslationPipeline.h"

#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/ControllerDbVarAttrLoader.h"
#include "compiler/analysis/FunctionCallAnalyzer.h"
#include "compiler/analysis/FunctionCallOptimizer.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/analysis/ServerDbVarAttrLoader.h"
#include "compiler/codegen/CodeGenerator.h"
#include "compiler/codegen/FbdConnectionsReallocator.h"
#include "compiler/codegen/MapFileGenerator.h"
#include "compiler/codegen/OldCodeGenerator.h"
#include "compiler/codegen/StSourceCodeGenerator.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/TranslationContext.h"

#include <utility>

namespace frontend {

namespace {

// Without an active context this is false, so the checks in Run then stop nothing.
bool ErrorsCounted() {
    const TranslationContext* context = TranslationContext::Active();
    return context != nullptr && context->ErrorCount() != 0;
}

// Controllers (1, 3) and the server (2, 4) each have their own attribute table; null for any other system or when
// the table could not be loaded.
const analysis::TamoVarAttrInfo* AttributeTable(unsigned runtimeSystemCode) {
    switch (runtimeSystemCode) {
    case 1:
    case 3:
        return analysis::ControllerDbVarAttrLoader::Instance();
    case 2:
    case 4:
        return analysis::ServerDbVarAttrLoader::Instance();
    default:
        return nullptr;
    }
}

} // namespace

TranslationPipeline::TranslationPipeline(const ProjectSettings& settings, Project& project, std::string programName)
    : settings_(settings), project_(project), programName_(std::move(programName)) {}

bool TranslationPipeline::Run() {
    if (project_.programs.empty()) {
        ReportProgress(programName_.empty() ? "Проект не содержит программ."
                                            : "В проекте отсутствует программа с именем " + programName_ + ".");
        return false;
    }
    // Catches errors counted before Run was called, so that no pass starts on such a tree.
    if (ErrorsCounted()) {
        return false;
    }
    {
        analysis::ConstantExpressionsCalculator calculator(settings_);
        project_.Accept(calculator);
    }
    if (ErrorsCounted()) {
        return false;
    }
    // Only the low byte selects the system: 0x0103 gives 3.
    const unsigned runtimeSystemCode = settings_.Target().m_rts & 0xFFu;
    const analysis::LibrarianCache catalogue(settings_.Target());
    ReportProgress("Семантический анализ...");
    const analysis::TamoVarAttrInfo* attributes = AttributeTable(runtimeSystemCode);
    // Any code outside 1 to 4 ends here, so the generator choice below needs no branch for other
    // systems.
    if (attributes == nullptr) {
        return false;
    }
    {
        analysis::SemanticAnalyzer analyzer(settings_, catalogue, attributes);
        project_.Accept(analyzer);
    }
    if (ErrorsCounted()) {
        return false;
    }
    {
        analysis::FunctionCallAnalyzer callAnalyzer(settings_);
        project_.Accept(callAnalyzer);
    }
    // The passes between the call analysis and the map report belong here, in this order and each followed by the
    // same check: recursion check; optimisation; the used-variable check when the translator asks for it; the target
    // version check.
    if (ErrorsCounted()) {
        return false;
    }
    ReportProgress("Оптимизация...");
    {
        // The constants are calculated again because the optimizer has just worked on the tree;
        // errors of both passes meet in the single check after them.
        analysis::FunctionCallOptimizer optimizer;
        project_.Accept(optimizer);
        analysis::ConstantExpressionsCalculator calculator(settings_);
        project_.Accept(calculator);
    }
    if (ErrorsCounted()) {
        return false;
    }
    ReportProgress("Генерация кода...");
    {
        codegen::MapFileGenerator map(settings_);
        project_.Accept(map);
    }
    if (ErrorsCounted()) {
        return false;
    }
    if (runtimeSystemCode == 1 || runtimeSystemCode == 2) {
        {
            // Must come before the generator of systems 1 and 2, which walks the tree as this pass
            // leaves it.
            codegen::FbdConnectionsReallocator reallocator;
            project_.Accept(reallocator);
        }
        codegen::OldCodeGenerator generator(settings_.Folder(), &catalogue, programName_,
                                            static_cast<int>(runtimeSystemCode));
        project_.Accept(generator);
    } else if (runtimeSystemCode == 3 || runtimeSystemCode == 4) {
        codegen::CodeGenerator generator(settings_, catalogue, attributes, programName_, settings_.Folder());
        project_.Accept(generator);
        // When errors were counted, zero programs need not mean a missing name, so the message is
        // held back and the run goes on to the source output, failing at the final return.
        if (generator.ProgramsGenerated() == 0 && !ErrorsCounted()) {
            ReportProgress("В проекте отсутствует программа с именем " + programName_ + ".");
            return false;
        }
    }
    // Written even after errors of code generation.
    {
        codegen::StSourceCodeGenerator source(settings_.Folder(), programName_);
        project_.Accept(source);
    }
    return !ErrorsCounted();
}

} // namespace frontend
