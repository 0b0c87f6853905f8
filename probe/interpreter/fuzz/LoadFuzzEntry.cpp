/*
 * Turns a byte buffer into a code file on disk, then loads, links and runs it in a workspace built
 * afresh for each input. Only the file's place is shared between inputs, so one input's databases
 * cannot affect the next.
 */
#include "probe/interpreter/fuzz/LoadFuzzEntry.h"

#include "common/FileNameError.h"
#include "common/RtsCode.h"
#include "probe/interpreter/VLGlobalDB.h"
#include "probe/interpreter/VLInternalDB.h"
#include "probe/interpreter/VLWorkSpace.h"
#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace interpreterfuzz {

namespace {

// One file per process, removed at exit.
class FuzzFile {
public:
    const std::string& Write(const uint8_t* data, size_t size) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before the caller loads them.
        std::ofstream(base_ + ".out", std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return base_;
    }

private:
    // Declared before base_, whose initializer calls it.
    testing_peers::TemporaryFolder folder_;
    std::string base_ = folder_.File("program");
};

} // namespace

LoadFuzzOutcome LoadFuzzInput(const uint8_t* data, size_t size) {
    static FuzzFile file;
    const std::string& base = file.Write(data, size);
    interpreter::VLGlobalDB globals;
    interpreter::VLInternalDB internal(16, 16, 16, 4, 4, 4, [] { return 0u; });
    interpreter::VLWorkSpace ws(false, nullptr, &internal, &globals, nullptr);
    try {
        ws.LoadProgram(base, common::StationRts);
        ws.LinkProgram();
    } catch (const interpreter::VLWorkSpace::Error&) {
        return LoadFuzzOutcome::Refused;
    } catch (const interpreter::VLGlobalDB::Error&) {
        return LoadFuzzOutcome::Refused;
    } catch (const common::FileNameError&) {
        return LoadFuzzOutcome::Refused;
    }
    // Outside the try block: an exception thrown while running is not a refusal and leaves this
    // function. The limit ends programs that loop forever.
    ws.Restart();
    ws.RunCycle(10000);
    return LoadFuzzOutcome::Ran;
}

} // namespace interpreterfuzz
