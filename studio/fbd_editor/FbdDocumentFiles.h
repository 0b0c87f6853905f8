#pragma once
// The scheme file of a diagram document: the conversion of a file of an older format version, the unit kind the
// file records, saving a copy under another name, and the messages that tell of a failed step. The document
// opens and saves through these steps.

#include "studio/fbd_editor/FbdSchemeUpgrade.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace fbdformat {
class FbdRecord;
}

namespace studio {

class CFbdSchemeBuilder;
class CProgramDoc;
class FbdDocumentHost;

class FbdDocumentFiles {
public:
    explicit FbdDocumentFiles(FbdDocumentHost& host) : host_(host) {}

    void SetSchemeUpgrade(SchemeUpgrade upgrade) { upgrade_ = std::move(upgrade); }
    // Converts a scheme file of version 3 in its place; false when it fails or the user breaks it off.
    bool ConvertOldScheme(const std::string& path, std::int32_t unitKind, bool backup);
    // Converts the file of the older version in its place, the old file kept beside it; with ask set the user is
    // asked first for the versions 3 to 5. False, with the message shown, when refused or failed.
    bool ConvertOlderVersion(const std::string& path, std::int32_t version, bool ask, std::int32_t unitKind);
    // The converted scheme takes the function names of the project's platform; false, with the message shown,
    // for a platform the table lacks. Throws when the names could not be converted.
    bool TakeFunctionNames(CFbdSchemeBuilder& scheme);
    // Writes the scheme under the path through the document's save, after which the document's own file gets back
    // what it held; a path naming the document's own file, however spelt, is a plain save. False, with the message
    // shown, when a step fails.
    bool SaveAs(CProgramDoc& document, const std::string& path);

    // The unit kind (of the frame state) the scheme properties record, none for an unknown scheme type.
    static std::optional<std::int32_t> UnitKindOf(const fbdformat::FbdRecord& properties);
    static void SetUnitKind(fbdformat::FbdRecord& properties, std::int32_t unitKind);
    static void ShowOpenFailed(const std::string& path);
    static void ShowSaveFailed(const std::string& path);

private:
    FbdDocumentHost& host_;
    SchemeUpgrade upgrade_ = UpgradeSchemeFile;
};

} // namespace studio
