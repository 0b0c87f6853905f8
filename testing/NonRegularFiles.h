#pragma once
// Paths to what a reader of a user's file must refuse at once, one of each kind, made in a test's folder: a FIFO with
// no writer (a plain open of it waits for one), a link to /dev/zero (it never ends) and a folder. A reader that
// hangs on one of them must not hang the suite: a HangGuard ends the test process after a bound instead.

#include "testing/TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace testing_peers {

struct NonRegularFile {
    const char* kind;
    std::string path;
};

// Each kind under the given name stem with the extension the reader expects ("prog.lg" gives "prog-fifo.lg" ...).
inline std::vector<NonRegularFile> MakeNonRegularFiles(const TemporaryFolder& folder, const std::string& stem,
                                                       const std::string& extension) {
    const std::vector<NonRegularFile> files = {{"a FIFO", folder.File(stem + "-fifo" + extension)},
                                               {"a link to /dev/zero", folder.File(stem + "-zero" + extension)},
                                               {"a folder", folder.File(stem + "-folder" + extension)}};
    if (mkfifo(files[0].path.c_str(), 0600) != 0) {
        throw std::runtime_error("cannot make a FIFO");
    }
    std::filesystem::create_symlink("/dev/zero", files[1].path);
    std::filesystem::create_directory(files[2].path);
    return files;
}

// A link beside the target, named `link`, to a regular file holding `content`; returns the link's path.
inline std::string MakeLinkToRegularFile(const TemporaryFolder& folder, const std::string& link,
                                         const std::string& content) {
    const std::string target = folder.File("target-of-" + link);
    std::ofstream(target, std::ios::binary) << content;
    std::filesystem::create_symlink(target, folder.File(link));
    return folder.File(link);
}

// Ends the test process with SIGALRM when it lives longer than the bound: a reader that waits on a FIFO or reads a
// device without end then fails its test instead of stopping the suite.
class HangGuard {
public:
    explicit HangGuard(unsigned seconds = 30) { alarm(seconds); }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

} // namespace testing_peers
