#pragma once
// The class of the objects of each element table, for the loaders of whole tables and of single rows.

#include "fbdformat/FbdRecord.h"
#include "fbdformat/FbdSchemeFile.h"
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

#include <cstdint>
#include <memory>
#include <tuple>

namespace studio {

template <int32_t Kind, typename Object> struct FbdElementClass {
    static constexpr int32_t kind = Kind;
    using Type = Object;
};

// One entry per kind of FbdElementKinds.def, in its order.
using FbdElementClasses = decltype(std::tuple_cat(
#define FBD_ELEMENT_KIND(Name) std::tuple<FbdElementClass<fbdformat::Fbd##Name##Kind, CFBDElem##Name>>(),
#include "studio/fbd_model/FbdElementKinds.def"
    std::tuple<>()));

// Calls the visitor with a null pointer of each class entry's type, in the order of the kinds.
template <typename Visitor> void ForEachElementClass(Visitor&& visitor) {
    [&]<typename... Classes>(std::tuple<Classes...>*) {
        (visitor(static_cast<Classes*>(nullptr)), ...);
    }(static_cast<FbdElementClasses*>(nullptr));
}

// The object of an element table's row; null for a table of no element kind.
inline std::unique_ptr<CFBDElement> MakeElement(int32_t kind, const fbdformat::FbdRecord& style,
                                                const fbdformat::FbdRecord& row) {
    std::unique_ptr<CFBDElement> element;
    ForEachElementClass([&]<typename Class>(Class*) {
        if (Class::kind == kind)
            element = std::make_unique<typename Class::Type>(style, row);
    });
    return element;
}

} // namespace studio
