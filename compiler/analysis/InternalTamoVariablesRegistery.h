#pragma once
// Which numbers of the kernel's internal variables ("пв", "пц", "пл") a project already uses, and the lowest free
// ones, for code that needs internal variables of its own.

#include "compiler/analysis/ForLoopValuesVisitor.h"

#include <cstdint>
#include <map>
#include <set>

namespace analysis {

class InternalTamoVariablesRegistery : public ForLoopValuesVisitor {
public:
    // The highest number the kernels accept for each internal kind.
    static constexpr uint16_t HighestNumber = 9999;

    // Records one number; false, with nothing recorded, for a kind other than "пв", "пц" and "пл".
    bool Register(int kind, uint16_t number);
    // The lowest number of 1 or more not used in the kind, recorded as used.
    uint16_t AllocateNumber(int kind);

    frontend::Node* VisitProject(frontend::Project* node) override;
    frontend::Node* VisitTamoVariable(frontend::TamoVariable* node) override;
    frontend::Node* VisitTamoIndexedVariable(frontend::TamoIndexedVariable* node) override;

private:
    // 0 is in every kind's set, so it is never handed out.
    std::map<int, std::set<uint16_t>> used_;
};

} // namespace analysis
