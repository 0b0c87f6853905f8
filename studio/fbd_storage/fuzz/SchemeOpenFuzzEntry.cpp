// libFuzzer entry over the opening of a diagram scheme file as the IDE opens it: the input is a scheme description
// (see testing/FbdSchemeDescription.h), written as a file of the target's format version in that version's layouts;
// the file is then opened through the conversion's open, which converts an older file in its place and opens the
// result; every name the conversion asks for is taken as proposed. A missing, refused or damaged scheme is an
// answer; any other exception, and any fault, is a finding.

#include "studio/fbd_storage/fuzz/IdeSchemeOpening.h"
#include "testing/FbdSchemeDescription.h"
#include "testing/FbdSchemeWriter.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <string>

namespace {

// Descriptions longer than this say nothing a shorter one cannot, and only slow the search down.
constexpr std::size_t LongestInput = 16384;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > LongestInput)
        return 0;
    static const testing_peers::TemporaryFolder folder;
    fuzzing::TakeEveryProposal();
    const std::string path = (folder.Path() / "scheme.dfb").string();
    fuzzing::RemoveScheme(path);
    try {
        testing_peers::FbdSchemeDescription::Write(std::string(reinterpret_cast<const char*>(data), size), path,
                                                   FUZZ_SCHEME_VERSION);
    } catch (const testing_peers::FbdSchemeWriter::Error&) {
        return 0;
    }
    fuzzing::OpenAsTheIdeDoes(path);
    return 0;
}
