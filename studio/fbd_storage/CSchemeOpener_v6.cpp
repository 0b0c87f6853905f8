#include "studio/fbd_storage/CSchemeOpener_v6.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_storage/CSchemeOpener_v5.h"

using fbdformat::FbdField;

namespace studio {

namespace {

// What every constant of a version-5 scheme is: a constant of the project's dictionary.
constexpr int32_t DictionaryConstant = 1;

} // namespace

CSchemeOpener_v6::CSchemeOpener_v6(const std::string& fileName)
    : OldSchemeOpener(OldSchemeRecords::Read(fileName, Version)) {}

CSchemeOpener_v6::CSchemeOpener_v6(const CSchemeOpener_v5& previous)
    : OldSchemeOpener(previous.Content().CarriedTo(Version)) {
    fbdformat::SetNewExpressionStyle(records_.Properties());
    for (fbdformat::FbdRecord& constant : records_.Records(fbdformat::FbdConstantKind))
        constant.SetInt(FbdField::FBDVariablePattern, DictionaryConstant);
}

} // namespace studio
