/*
 * Puts new contents in place of an existing file as a single step at the end. Both ways in first
 * refuse a path that holds something other than a regular file, then open a replacement and commit
 * it only after every write succeeded. One hands the temporary path to a callback, the other
 * writes byte pieces to the descriptor itself. Failures leave as OutputFileError carrying the
 * final path.
 */
#include "compiler/codegen/OutputFile.h"

#include "platform/win/SafeFileWrite.h"
#include "platform/win/SystemErrorText.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace codegen {

namespace {

// What would be replaced when it is there: a folder, a pipe or a device of the file's name is never the translator's.
void CheckReplaceable(const std::string& path) {
    struct stat status {};
    // A failed stat passes, so a path where nothing exists yet is accepted.
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        throw OutputFileError(path, S_ISDIR(status.st_mode) ? SystemReason(EISDIR) : "не обычный файл");
    }
}

} // namespace

std::string UnwrittenFileText(const std::string& path, const std::string& reason) {
    return "Не удается записать файл " + path + ": " + reason;
}

std::string SystemReason(int error) {
    return win::SystemErrorText(error);
}

void ReplaceOutputFile(const std::string& path, const std::function<void(const std::string& temporary)>& write) {
    CheckReplaceable(path);
    win::SafeFileReplacement replacement(path);
    if (!replacement.IsOpen()) {
        throw OutputFileError(path, SystemReason(errno));
    }
    // Any other exception from the callback passes through unchanged, and Commit is skipped then
    // too.
    try {
        write(replacement.TemporaryPath());
    } catch (const common::FileNameError& error) {
        // The writer names the temporary file, which nobody knows of.
        throw OutputFileError(path, error.Reason());
    }
    if (!replacement.Commit()) {
        throw OutputFileError(path, SystemReason(errno));
    }
}

void WriteOutputFile(const std::string& path, std::string_view bytes) {
    WriteOutputFile(path, std::vector<std::string_view>{bytes});
}

void WriteOutputFile(const std::string& path, const std::vector<std::string_view>& pieces) {
    CheckReplaceable(path);
    win::SafeFileReplacement replacement(path);
    // A replacement that did not open starts the chain as false: the loop and Commit are skipped,
    // and errno is read straight after the step that failed.
    bool written = replacement.IsOpen();
    for (auto piece = pieces.begin(); written && piece != pieces.end(); ++piece) {
        written = win::WriteAll(replacement.Descriptor(), *piece);
    }
    if (!written || !replacement.Commit()) {
        throw OutputFileError(path, SystemReason(errno));
    }
}

} // namespace codegen
