#include "studio/fbd_storage/CSchemeOpener_v5.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_storage/CSchemeOpener_v4.h"

using fbdformat::FbdField;

namespace studio {

namespace {

// What a message of version 4 was: a plain text, with no dictionary, event or parameters.
constexpr int32_t TextMessage = 2;

} // namespace

CSchemeOpener_v5::CSchemeOpener_v5(const std::string& fileName)
    : OldSchemeOpener(OldSchemeRecords::Read(fileName, Version)) {}

CSchemeOpener_v5::CSchemeOpener_v5(const CSchemeOpener_v4& previous)
    : OldSchemeOpener(previous.Content().CarriedTo(Version)) {
    for (fbdformat::FbdRecord& message : records_.Records(fbdformat::FbdMessageKind))
        message.SetInt(FbdField::FBDMessageType, TextMessage);
}

} // namespace studio
