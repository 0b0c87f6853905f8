#pragma once
// Rewriting a file the user owns without risking it: the new bytes go to a temporary file beside the target,
// which is renamed over the target only once every byte is on disk, and the folder is synced so that the rename
// survives a crash too. A failure at any step leaves the target as it was and no temporary file behind.
//
// The target is the file a symbolic link points to, so the link stays a link and its file gets the text. The
// temporary file is named ".<name>.velmor-save-XXXXXX" after the target: a save killed half-way leaves a file
// that is recognisably ours and belongs to one document, and the next save of that document removes it.

#include <functional>
#include <string>
#include <string_view>

namespace win {

// Puts the written temporary file in the target's place; false (errno set) when it cannot.
using ReplaceStep = std::function<bool(const std::string& temporary, const std::string& target)>;

bool RenameOver(const std::string& temporary, const std::string& target);
// Writes every byte, going on after an interrupted or short write; false, with errno set, when a write fails.
bool WriteAll(int descriptor, std::string_view bytes);
// False, with errno set, when the target could not be replaced.
bool WriteFileSafely(const std::string& path, std::string_view bytes, const ReplaceStep& replace = RenameOver);

// A new file beside `target` named ".<target's name><mark>" and six letters, created with the permissions the process
// gives new files and locked for as long as the descriptor stays open; the files of that target and mark that nobody
// holds locked any more (what a save or conversion killed half-way left) are removed first. -1, with errno set, when
// it cannot be created.
int CreateTemporaryBeside(const std::string& target, std::string_view mark, std::string& temporary);

// The steps of a safe save, for a writer that produces the new file itself: the temporary file is created (and the
// stale ones of the same target removed) on construction, the writer writes it through Descriptor() or reopens it by
// TemporaryPath(), and Commit puts it in the target's place. A replacement that is not committed removes its
// temporary file.
class SafeFileReplacement {
public:
    explicit SafeFileReplacement(const std::string& path);
    ~SafeFileReplacement();
    SafeFileReplacement(const SafeFileReplacement&) = delete;
    SafeFileReplacement& operator=(const SafeFileReplacement&) = delete;

    // False, with errno set, when the temporary file could not be created.
    bool IsOpen() const { return descriptor_ >= 0; }
    int Descriptor() const { return descriptor_; }
    const std::string& TemporaryPath() const { return temporary_; }
    // False, with errno set, when the file is not open or the target could not be replaced; the target is then as it
    // was.
    bool Commit(const ReplaceStep& replace = RenameOver);

private:
    std::string target_;
    std::string folder_;
    std::string temporary_;
    int descriptor_ = -1;
};

} // namespace win
