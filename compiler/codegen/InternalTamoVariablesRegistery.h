#pragma once
// Which numbers of the kernel's internal variables ("пв", "пц", "пл") a project already uses, and the lowest free
// ones, for code that needs internal variables of its own.

#include "compiler/frontend/NodeVisitorDefaultImpl.h"
#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace codegen {

class InternalTamoVariablesRegistery : public frontend::NodeVisitorDefaultImpl {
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
    frontend::Node* VisitForStatement(frontend::ForStatement* node) override;
    frontend::Node* VisitForParameter(frontend::ForParameter* node) override;
    frontend::Node* VisitForParameterValue(frontend::ForParameterValue* node) override;

private:
    // 0 is in every kind's set, so it is never handed out.
    std::map<int, std::set<uint16_t>> used_;
    std::vector<std::map<std::string, std::set<int>, win::AnsiLessNoCase>> forScopes_;
    std::vector<int> values_;
};

} // namespace codegen
