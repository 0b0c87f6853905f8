#pragma once
// Scheme files of older format versions made current: the file is read by the reader of its version, its content
// converted step by step to version 8 and written as a current scheme file in the place of the old one. The old file
// stays as it was until the new one is complete: the new file is written beside it under a name of its own, loaded
// and repaired as any scheme is when opened, saved, and only then renamed over the old one. A conversion that fails
// at any step leaves the old file untouched and says why.

#include "studio/fbd_storage/CFbdSchemeBuilder.h"
#include "studio/fbd_storage/CSchemeOpener_V8.h"

#include <cstdint>
#include <string>

namespace studio {

struct FbdConversionResult {
    enum class Outcome {
        // The file was of the current version: nothing was converted.
        Current,
        Converted,
        // The user chose not to convert, or broke the conversion off.
        Declined,
        // The file has a version no reader converts.
        Refused,
        Failed,
    };

    Outcome outcome;
    // What failed, for a failure.
    std::string error;

    bool Converted() const { return outcome == Outcome::Converted; }
    // Whether the scheme is open: current, or converted and then opened.
    bool Opened() const { return outcome == Outcome::Current || outcome == Outcome::Converted; }
};

class FbdSchemeConversion {
public:
    // The oldest and the newest version that the readers convert.
    static constexpr int32_t OldestVersion = 3;
    static constexpr int32_t NewestOldVersion = 8;

    FbdSchemeConversion(CFbdTypeConverter converter, CFbdSchemeBuilder::LogSink log = CFbdSchemeBuilder::WriteToFbdLog);

    // The content of the file of that version, read by the reader of the version and converted step by step to
    // version 8; the unit kind (2 program, 4 procedure, 8 function) is what a file of version 3 does not tell.
    // Throws what the readers throw; FileVersionError for a version no reader converts.
    static CSchemeOpener_V8 ReadAsVersion8(const std::string& path, int32_t version, int32_t unitKind);

    // Writes the records of version 8 as a current scheme file in the place of the file at the path, keeping a copy of
    // the old file under the path with ".old" appended when asked to. Throws CFbdSchemeBuilder::Error, an FbdTableError
    // or a std::filesystem::filesystem_error; the old file is then as it was and no file of the conversion is left.
    void ReplaceWithCurrent(const std::string& path, const OldSchemeRecords& version8, bool backup) const;

    // The file at the path, of whichever older version it is, converted in its place. A run over the files of a
    // project clears CSchemeOpener_v4::ReplaceAllConstantNames once before the first, so that "Заменить все" holds
    // for the files after it.
    FbdConversionResult ConvertOldScheme(const std::string& path, int32_t unitKind, bool backup) const;

    // What the diagram document does when the file it opens has another format version: a version no reader
    // converts is refused with a message; one of versions 3 to 5 is converted only if the user agrees, when asked;
    // versions 6 to 8 without a question. The old file is kept under the path with ".old" appended.
    FbdConversionResult ConvertOnOpen(const std::string& path, int32_t version, bool ask) const;

    // The diagram document's opening of its scheme file with its builder: a file of an older version is first
    // converted in its place as ConvertOnOpen does, then opened. Throws what the builder's Open throws for a file
    // that is missing or damaged.
    FbdConversionResult OpenScheme(CFbdSchemeBuilder& builder, const std::string& path, bool ask) const;

private:
    FbdConversionResult Convert(const std::string& path, int32_t version, int32_t unitKind, bool backup) const;

    CFbdTypeConverter converter_;
    CFbdSchemeBuilder::LogSink log_;
};

} // namespace studio
