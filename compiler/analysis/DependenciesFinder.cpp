#include "compiler/analysis/DependenciesFinder.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/TranslationContext.h"

#include <utility>

namespace analysis {

using namespace frontend;

DependenciesFinder::DependenciesFinder(NameSet& result, std::string startName)
    : result_(result), startName_(std::move(startName)) {}

Node* DependenciesFinder::VisitProject(Project* node) {
    try {
        const ProjectCallGraph graph(*node);
        result_ = startName_.empty() ? graph.Everything() : graph.Reached(startName_);
    } catch (const Error& error) {
        ReportError(error);
    }
    return node;
}

} // namespace analysis
