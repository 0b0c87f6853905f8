// libFuzzer entry over the kernel's reading of a library's Windows copy ("<name>_wn.kls"), the input being the whole
// file, laid in a data folder of its own with the build's test library as the implementation module any input may
// name. A refused copy is a line in the kernel's log; any exception that leaves the library manager, and any fault,
// is a finding.

#include "engine/VLShelfMgr.h"
#include "testing/TemporaryFolder.h"

#include <cstdint>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // libFuzzer reads the coverage counters of every instrumented module it has seen loaded, after each input: the
    // test library, which the library manager loads and unloads for each input, stays mapped for the whole run.
    static void* const pinned = dlopen(LIBRARY_MODULE_FOLDER "VelmorTestLibrary.so", RTLD_NOW | RTLD_NODELETE);
    static_cast<void>(pinned);
    static const testing_peers::TemporaryHome home;
    static const std::filesystem::path folder = [] {
        const std::filesystem::path made = home.Path() / "SPC TAMO/Tamoplex";
        std::filesystem::create_directories(made / "LOG");
        return made;
    }();
    std::ofstream(folder / "Проверка_wn.kls", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    { const kernel::VLShelfMgr libraries(folder.string() + "/", LIBRARY_MODULE_FOLDER); }
    // The log would grow by a line or two an input for the whole run.
    std::filesystem::remove(folder / "LOG/velmorengine.log");
    return 0;
}
