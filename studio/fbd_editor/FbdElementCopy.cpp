/*
 * Copies a diagram element whose concrete kind the caller does not know. The source's Accept calls
 * the visitor method of its own kind, which constructs the same kind from the style and the
 * source. The visitor holds that copy until Take moves it out to the caller, who then owns it.
 */
#include "studio/fbd_editor/FbdElementCopy.h"

#include "studio/fbd_model/CFBDElemBlockOrder.h"
#include "studio/fbd_model/CFBDElemBreak.h"
#include "studio/fbd_model/CFBDElemComment.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemConstant.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemExit.h"
#include "studio/fbd_model/CFBDElemExpression.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemMessage.h"
#include "studio/fbd_model/CFBDElemProcedureCall.h"
#include "studio/fbd_model/CFBDElemSequenceOp.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDElemVariableDA.h"
#include "studio/fbd_model/CFBDSchemeVisitor.h"

namespace studio {

namespace {

class CopyMaker final : public CFBDSchemeVisitor {
public:
    explicit CopyMaker(const fbdformat::FbdRecord& style) : style_(style) {}

    std::unique_ptr<CFBDElement> Take() { return std::move(copy_); }

    // A line is not an element, so visiting one makes no copy.
    void VisitConnection(CFBDConnection*) override {}
// The list of kinds expands this once for each kind it names, so a kind added there needs its
// header included above and a constructor taking a style and a source.
#define FBD_ELEMENT_KIND(Kind)                                                                                         \
    void Visit##Kind(CFBDElem##Kind* element) override {                                                               \
        Make(*element);                                                                                                \
    }
#include "studio/fbd_model/FbdElementKinds.def"

private:
    template <typename Kind> void Make(const Kind& source) { copy_ = std::make_unique<Kind>(style_, source); }

    const fbdformat::FbdRecord& style_;
    std::unique_ptr<CFBDElement> copy_;
};

} // namespace

std::unique_ptr<CFBDElement> CopyElement(CFBDElement& source, const fbdformat::FbdRecord& style) {
    CopyMaker maker(style);
    source.Accept(maker);
    return maker.Take();
}

} // namespace studio
