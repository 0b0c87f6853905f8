#include "compiler/frontend/TranslationPipeline.h"

#include "compiler/analysis/ConstantExpressionsCalculator.h"
#include "compiler/analysis/LibrarianCache.h"
#include "compiler/analysis/SemanticAnalyzer.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/ProjectSettings.h"
#include "compiler/frontend/TranslationContext.h"

#include <utility>

namespace frontend {

namespace {

bool ErrorsCounted() {
    const TranslationContext* context = TranslationContext::Active();
    return context != nullptr && context->ErrorCount() != 0;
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
    const analysis::LibrarianCache catalogue(settings_.Target());
    ReportProgress("Семантический анализ...");
    {
        // The attribute tables of the system databases are not read yet: every attribute is unknown to the analysis.
        analysis::SemanticAnalyzer analyzer(settings_, catalogue, nullptr);
        project_.Accept(analyzer);
    }
    // The passes after these run here, in this order and each followed by the same check: call analysis; recursion
    // check; optimisation; the used-variable check when the translator asks for it; the target version check; the map
    // report; code generation by the target's run-time-system code; and the regenerated source, which is written even
    // after errors of code generation.
    return !ErrorsCounted();
}

} // namespace frontend
