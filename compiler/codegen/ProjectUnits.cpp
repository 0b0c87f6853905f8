/*
 * Indexes the units in the project's four lists by name, so that a set of names can be turned into
 * units without walking the project again. The constructor records for each named unit its list,
 * position and node; Named looks the names up and restores project order. The nodes are borrowed
 * from the project, which must outlive the index.
 */
#include "compiler/codegen/ProjectUnits.h"

#include "compiler/codegen/NodeNames.h"
#include "compiler/frontend/Function.h"
#include "compiler/frontend/Program.h"

#include <algorithm>
#include <utility>

namespace codegen {

namespace {

const std::string* UnitName(const frontend::Node* unit) {
    if (const auto* programUnit = frontend::ProgramUnitCast(unit)) {
        return IdentifierName(programUnit->name.get());
    }
    if (const auto* function = frontend::FunctionCast(unit)) {
        return IdentifierName(function->name.get());
    }
    return nullptr;
}

} // namespace

ProjectUnits::ProjectUnits(frontend::Project& project) {
    const std::pair<List, std::vector<std::unique_ptr<frontend::Node>>*> lists[] = {
        {List::Programs, &project.programs},
        {List::Procedures, &project.procedures},
        {List::Functions, &project.functions},
        {List::Algoblocks, &project.algoblocks}};
    for (const auto& [list, units] : lists) {
        for (std::size_t index = 0; index < units->size(); ++index) {
            frontend::Node* unit = (*units)[index].get();
            if (const std::string* name = UnitName(unit)) {
                // Units that share a name are all kept, whether they come from one list or
                // several.
                units_[*name].push_back({list, index, unit});
            }
        }
    }
}

std::vector<ProjectUnits::Unit> ProjectUnits::Named(const win::NameHashSet& names) const {
    std::vector<Unit> named;
    for (const std::string& name : names) {
        if (const auto found = units_.find(name); found != units_.end()) {
            named.insert(named.end(), found->second.begin(), found->second.end());
        }
    }
    // The hash set gives names in no useful order, so sorting makes the result repeatable:
    // Programs 5 comes before Functions 0, and Functions 0 before Functions 2.
    std::sort(named.begin(), named.end(),
              [](const Unit& a, const Unit& b) { return a.list != b.list ? a.list < b.list : a.index < b.index; });
    return named;
}

} // namespace codegen
