// libFuzzer entry over the opening of a diagram scheme file as the IDE opens it: the input is a scheme description
// (see testing/FbdSchemeDescription.h), written as a file of the target's format version in that version's layouts;
// the file is then opened through the conversion's open, which converts an older file in its place and opens the
// result; every name the conversion asks for is taken as proposed. A missing, refused or damaged scheme is an
// answer; any other exception, and any fault, is a finding.

#include "platform/ui/MessageService.h"
#include "studio/fbd_storage/FbdRowTemplates.h"
#include "studio/fbd_storage/FbdSchemeConversion.h"
#include "testing/FbdSchemeDescription.h"
#include "testing/FbdSchemeWriter.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace {

// Descriptions longer than this say nothing a shorter one cannot, and only slow the search down.
constexpr std::size_t LongestInput = 16384;

// Answers as a user who takes every proposal, so that a conversion goes on to its end.
class ProposalTaker : public ui::MessageService {
public:
    ui::MessageAnswer Show(const std::string&, const std::string&, ui::MessageIcon, ui::MessageButtons) override {
        return ui::MessageAnswer::Yes;
    }
    ui::NameReplaceAnswer AskNameReplace(const std::string&, const std::string&, const std::string& proposal) override {
        return {ui::NameReplaceChoice::Replace, proposal};
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > LongestInput)
        return 0;
    static const testing_peers::TemporaryFolder folder;
    static ProposalTaker user;
    ui::SetMessageService(&user);
    const std::string path = (folder.Path() / "scheme.dfb").string();
    std::filesystem::remove(path);
    std::filesystem::remove(path + ".old");
    try {
        testing_peers::FbdSchemeDescription::Write(std::string(reinterpret_cast<const char*>(data), size), path,
                                                   FUZZ_SCHEME_VERSION);
    } catch (const testing_peers::FbdSchemeWriter::Error&) {
        return 0;
    }
    const studio::CFbdTypeConverter converter(14);
    const studio::FbdSchemeConversion conversion(converter, [](std::string_view) {});
    studio::CFbdSchemeBuilder builder(path, false, converter, [](std::string_view) {});
    try {
        if (conversion.OpenScheme(builder, path, false).Opened())
            builder.Save();
    } catch (const studio::CFbdSchemeBuilder::Error&) {
    } catch (const studio::FbdTableError&) {
    }
    return 0;
}
