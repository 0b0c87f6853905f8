#include "compiler/analysis/DependenciesFinder.h"

#include "compiler/frontend/Error.h"
#include "compiler/frontend/Project.h"
#include "compiler/frontend/TranslationContext.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace analysis {

using namespace frontend;

DependenciesFinder::DependenciesFinder(NameSet& result, std::string startName)
    : result_(result), startName_(std::move(startName)) {}

Node* DependenciesFinder::VisitProject(Project* node) {
    // In the order a walk of the whole project takes them. A unit that fails stays unrecorded, so every later visit
    // meets it again and fails as a walk of the whole project would.
    const std::array<std::vector<std::unique_ptr<Node>>*, 4> lists = {&node->programs, &node->procedures,
                                                                      &node->functions, &node->algoblocks};
    try {
        // The names of every unit that calls something and of what it calls only grow with the units, so the units
        // added since the last visit add theirs to what was found then; a search from a start name needs every unit
        // recorded so far.
        ProjectCallGraph added;
        ProjectCallGraph& graph = startName_.empty() ? added : graph_;
        Node* last = nullptr;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            for (; recorded_[list] < lists[list]->size(); ++recorded_[list]) {
                if (Node* unit = (*lists[list])[recorded_[list]].get()) {
                    graph.Record(*unit);
                }
            }
            const auto lastOfList = std::find_if(lists[list]->rbegin(), lists[list]->rend(),
                                                 [](const std::unique_ptr<Node>& unit) { return unit != nullptr; });
            last = lastOfList != lists[list]->rend() ? lastOfList->get() : last;
        }
        // Recording names the unit's file as the current one for later messages; a walk of the whole project leaves
        // the last unit's there, and recording that unit again adds nothing the result lacks.
        if (last != nullptr) {
            graph.Record(*last);
        }
        if (!startName_.empty()) {
            result_ = graph_.Reached(startName_);
        } else if (found_) {
            result_.merge(added.Everything());
        } else {
            result_ = added.Everything();
        }
        found_ = true;
    } catch (const Error& error) {
        ReportError(error);
    }
    return node;
}

} // namespace analysis
