/*
 * Visits a single constant and writes the wanted type into it only if it has none yet, belongs to
 * the right family and passes IsType. The visits return the same node, so Apply can ignore the
 * result of Accept.
 */
#include "compiler/analysis/TypelessConstantTypeSettingTool.h"

#include "compiler/frontend/DataType.h"
#include "compiler/frontend/IntegerConstant.h"
#include "compiler/frontend/RealConstant.h"

namespace analysis {

using namespace frontend;

void TypelessConstantTypeSettingTool::Apply(Node* node, int dataType) {
    if (node != nullptr) {
        TypelessConstantTypeSettingTool tool(dataType);
        node->Accept(tool);
    }
}

Node* TypelessConstantTypeSettingTool::VisitIntegerConstant(IntegerConstant* node) {
    const bool integerType =
        dataType_ == DataType::Logical || (dataType_ >= DataType::Integer8 && dataType_ <= DataType::Unsupported);
    // The value test comes last: 300 with Integer8 as the wanted type does not fit and stays
    // typeless.
    if (node->dataType == DataType::None && integerType && node->IsType(dataType_)) {
        node->dataType = dataType_;
    }
    return node;
}

Node* TypelessConstantTypeSettingTool::VisitRealConstant(RealConstant* node) {
    const bool realType = dataType_ == DataType::Real32 || dataType_ == DataType::Real64;
    if (node->dataType == DataType::None && realType && node->IsType(dataType_)) {
        node->dataType = dataType_;
    }
    return node;
}

} // namespace analysis
