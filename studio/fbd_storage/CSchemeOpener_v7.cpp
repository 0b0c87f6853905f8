#include "studio/fbd_storage/CSchemeOpener_v7.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_storage/CSchemeOpener_v6.h"

namespace studio {

namespace {

// Comments and expressions take their current layout field by field; the fields version 6 lacks are 0: a comment
// lies in no block, and an expression keeps every other field at the offset it had, its pattern code, the last
// field, being new.
FbdSchemeContent FromVersion6(const FbdSchemeContent& previous) {
    FbdSchemeContent content = previous.WithVersion(CSchemeOpener_v7::Version);
    for (const int32_t instance : {fbdformat::FbdCommentKind, fbdformat::FbdExpressionKind}) {
        for (fbdformat::FbdRecord& record : content.Rows(instance))
            record = record.ConvertedTo(fbdformat::SchemeTable(instance));
    }
    return content;
}

} // namespace

CSchemeOpener_v7::CSchemeOpener_v7(const std::string& fileName)
    : content_(FbdSchemeContent::Read(fileName, Version, fbdformat::SchemeTable)) {}

CSchemeOpener_v7::CSchemeOpener_v7(const CSchemeOpener_v6& previous) : content_(FromVersion6(previous.Content())) {}

} // namespace studio
