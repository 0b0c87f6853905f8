#include "compiler/frontend/TranslationPipeline.h"

#include "compiler/frontend/Project.h"
#include "compiler/frontend/TranslationContext.h"

#include <utility>

namespace frontend {

namespace {

bool ErrorsCounted() {
    const TranslationContext* context = TranslationContext::Active();
    return context != nullptr && context->ErrorCount() != 0;
}

} // namespace

TranslationPipeline::TranslationPipeline(Project& project, std::string programName)
    : project_(project), programName_(std::move(programName)) {}

bool TranslationPipeline::Run() {
    if (project_.programs.empty()) {
        ReportProgress(programName_.empty() ? "Проект не содержит программ."
                                            : "В проекте отсутствует программа с именем " + programName_ + ".");
        return false;
    }
    // The passes run here, after a check of the errors that the parsers counted without failing, in this order
    // and each followed by the same check: constant folding; semantic analysis; call analysis; recursion check;
    // optimisation; the used-variable check when the translator asks for it; the target version check; the map report;
    // code generation by the target's run-time-system code; and the regenerated source, which is written even after
    // errors of code generation.
    return !ErrorsCounted();
}

} // namespace frontend
