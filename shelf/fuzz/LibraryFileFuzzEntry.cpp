// libFuzzer entry over the library core's reading of a library file (.kli, formats 2 and 3), the input being the
// whole file. What reads is written back as the core writes it, the .kli and its three platform copies, and the .kli
// written must read again. A refused file is an answer; any other exception, and any fault, is a finding.

#include "common/FileNameError.h"
#include "shelf/VLLibrary.h"
#include "shelf/tests/CatalogueFixture.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Nothing reads, or everything does.
bool Read(shelf::VLLibrary& library, const std::string& path) {
    try {
        library.ReadKli(path, vlLibraryNoAccess);
        return true;
    } catch (const shelf::VLLibrary::Error&) {
    } catch (const common::FileNameError&) {
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const testing_peers::TemporaryFolder folder;
    static const shelf::LibrarianDat catalogue = shelf::testing::LoadCatalogue(folder.Path());
    const std::string path = (folder.Path() / "fuzz.kli").string();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    auto library = com::MakeObject<shelf::VLLibrary>();
    library->AttachCatalogue(catalogue);
    if (!Read(*library, path)) {
        return 0;
    }
    const std::string written = (folder.Path() / "written.kli").string();
    try {
        library->SaveFiles(written, shelf::CTargetCode{});
    } catch (const shelf::VLLibrary::WriteFileError&) {
        return 0;
    }
    auto again = com::MakeObject<shelf::VLLibrary>();
    again->AttachCatalogue(catalogue);
    if (!Read(*again, written)) {
        std::abort();
    }
    return 0;
}
