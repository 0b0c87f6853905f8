/*
 * Funnels the per-kind visits of the element kinds list into the single VisitElement handler that
 * a derived visitor supplies; the element headers are needed because only a complete class type
 * lets its pointer be passed on as a CFBDElement reference.
 */
#include "studio/fbd_model/FbdElementVisitor.h"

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

namespace studio {

// An entry Exit, for example, becomes VisitExit(CFBDElemExit*). The pointer is dereferenced
// unchecked, so it must not be null.
#define FBD_ELEMENT_KIND(Kind)                                                                                         \
    void FbdElementVisitor::Visit##Kind(CFBDElem##Kind* element) {                                                     \
        VisitElement(*element);                                                                                        \
    }
#include "studio/fbd_model/FbdElementKinds.def"

} // namespace studio
