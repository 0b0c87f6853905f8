#pragma once
// What the element tests share: the shipped style, rows of stored bytes, contact tops, and a visitor that tells
// which slot an element called.

#include "studio/fbd_model/CFBDDefaultData.h"
#include "studio/fbd_model/CFBDElement.h"
#include "studio/fbd_model/CFBDSchemeVisitor.h"

#include <string>
#include <vector>

namespace studio::testing {

inline const fbdformat::FbdRecord& Style() {
    return CFBDDefaultData::GetInstance().GetSchemeProperties();
}

inline fbdformat::FbdRecord Row(int32_t kind, const std::vector<uint8_t>& bytes) {
    return fbdformat::FbdRecord(fbdformat::SchemeTable(kind), bytes);
}

inline std::vector<int32_t> Tops(const CFBDElement::ContactList& contacts) {
    std::vector<int32_t> tops;
    for (const auto& contact : contacts)
        tops.push_back(contact->GetY());
    return tops;
}

// Names the slot visited as the kind's style block is named.
class SlotRecorder : public CFBDSchemeVisitor {
public:
    std::string slot;
    void VisitConnection(CFBDConnection*) override { slot = "Connection"; }
    void VisitBlockOrder(CFBDElemBlockOrder*) override { slot = "BlockOrder"; }
    void VisitMessage(CFBDElemMessage*) override { slot = "Message"; }
    void VisitDataArray(CFBDElemDataArray*) override { slot = "DataArray"; }
    void VisitConditionalOp(CFBDElemConditionalOp*) override { slot = "ConditionalOp"; }
    void VisitSequenceOp(CFBDElemSequenceOp*) override { slot = "SequenceOp"; }
    void VisitExit(CFBDElemExit*) override { slot = "Exit"; }
    void VisitBreak(CFBDElemBreak*) override { slot = "Break"; }
    void VisitComment(CFBDElemComment*) override { slot = "Comment"; }
    void VisitExpression(CFBDElemExpression*) override { slot = "Expression"; }
    void VisitFunction(CFBDElemFunction*) override { slot = "Function"; }
    void VisitProcedureCall(CFBDElemProcedureCall*) override { slot = "ProcedureCall"; }
    void VisitConstant(CFBDElemConstant*) override { slot = "Constant"; }
    void VisitVariableDA(CFBDElemVariableDA*) override { slot = "VariableDA"; }
    void VisitVariable(CFBDElemVariable*) override { slot = "Variable"; }
};

} // namespace studio::testing
