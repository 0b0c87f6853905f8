#pragma once
// Gives a typeless literal constant the data type it stands for, when its value fits that type: integers take
// the logical and integer types, reals the real types. Every other node, and a typed constant, stays as it is.

#include "compiler/frontend/NodeVisitorEmptyImpl.h"

namespace analysis {

class TypelessConstantTypeSettingTool : public frontend::NodeVisitorEmptyImpl {
public:
    explicit TypelessConstantTypeSettingTool(int dataType) : dataType_(dataType) {}

    // Types node, which may be null, in place.
    static void Apply(frontend::Node* node, int dataType);

    frontend::Node* VisitIntegerConstant(frontend::IntegerConstant* node) override;
    frontend::Node* VisitRealConstant(frontend::RealConstant* node) override;

private:
    int dataType_;
};

} // namespace analysis
