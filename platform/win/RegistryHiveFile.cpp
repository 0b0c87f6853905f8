/*
 * Reads and replaces one hive file, using flock to keep processes apart. Read takes the shared
 * lock, fetches the text and reuses the last parsed tree if the text is the same. Update holds the
 * exclusive lock from its fresh read until Save has renamed the new file into place. The lock sits
 * on a separate file because that rename gives the hive name to a new file, and a lock on the old
 * one would no longer keep anyone out.
 */
#include "platform/win/RegistryHiveFile.h"

#include "platform/win/RegistryText.h"
#include "platform/win/RegularFile.h"
#include "platform/win/SafeFileWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <unistd.h>

namespace win {
namespace {

// Closes the descriptor, and so drops any flock taken on it.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            close(fd_);
        }
    }
    // A copy would close the same descriptor twice, and might drop a lock still needed.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

private:
    int fd_;
};

// Waits until the lock is granted, starting again when a signal interrupts the wait. On failure
// errno is left for FailSystem.
bool LockFile(int fd, int operation) {
    while (flock(fd, operation) != 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return true;
}

// The text of each hive file this process parsed last, with the tree it gave.
struct ParsedHive {
    // No value records that the file was missing, which compares unequal to an empty file's text.
    std::optional<std::string> text;
    std::shared_ptr<const RegistryNode> root;
};

// Guards parsedHives: threads can hold the shared flock together, so that lock does not keep them
// apart here.
std::mutex parsedMutex;
std::map<std::string, ParsedHive> parsedHives;

const char* HiveName(RegistryHive hive) {
    return hive == RegistryHive::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

} // namespace

RegistryHiveFile::RegistryHiveFile(RegistryHive hive)
    : folder_(VelmorHome() + "/registry"), fileName_(folder_ + "/" + HiveName(hive) + ".reg"),
      lockName_(folder_ + "/" + HiveName(hive) + ".lock") {}

// Takes the reason from errno, so nothing that may change errno can come between the failed call
// and this one.
void RegistryHiveFile::FailSystem(const std::string& action, const std::string& file) const {
    throw RegistryKey::Error("registry: cannot " + action + " '" + file + "': " + std::strerror(errno));
}

std::shared_ptr<const RegistryNode> RegistryHiveFile::Read() const {
    const Descriptor lock(open(lockName_.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644));
    if (!lock.IsOpen()) {
        // O_CREAT makes a missing lock file but not a missing folder, so ENOENT here means there
        // is no registry folder and hence no hive.
        if (errno == ENOENT) {
            return std::make_shared<const RegistryNode>();
        }
        FailSystem("open", lockName_);
    }
    if (!LockFile(lock.Get(), LOCK_SH)) {
        FailSystem("lock", lockName_);
    }
    std::optional<std::string> text = ReadText();
    {
        const std::lock_guard<std::mutex> guard(parsedMutex);
        const auto parsed = parsedHives.find(fileName_);
        if (parsed != parsedHives.end() && parsed->second.text == text) {
            return parsed->second.root;
        }
    }
    // Parsed without holding the mutex, so other threads are not held up. Two threads may parse
    // the same text; the later one replaces the entry, and trees already handed out live on
    // through their shared pointers.
    auto root = std::make_shared<const RegistryNode>(Parse(text));
    const std::lock_guard<std::mutex> guard(parsedMutex);
    parsedHives[fileName_] = ParsedHive{std::move(text), root};
    return root;
}

void RegistryHiveFile::Update(const std::function<bool(RegistryNode&)>& change) const {
    std::error_code error;
    std::filesystem::create_directories(folder_, error);
    if (error) {
        throw RegistryKey::Error("registry: cannot create the folder '" + folder_ + "': " + error.message());
    }
    const Descriptor lock(open(lockName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644));
    if (!lock.IsOpen()) {
        FailSystem("open", lockName_);
    }
    if (!LockFile(lock.Get(), LOCK_EX)) {
        FailSystem("lock", lockName_);
    }
    // Loaded under the exclusive lock, or a write made between the read and the save would be
    // lost. It bypasses the remembered trees because change needs one of its own to edit.
    RegistryNode root = Load();
    // The callback must not read or update the same hive through this class: that opens the lock
    // file again and would wait for the lock held here.
    if (change(root)) {
        Save(root);
    }
}

std::optional<std::string> RegistryHiveFile::ReadText() const {
    RegularFile file(fileName_);
    if (!file.IsOpen()) {
        if (file.Error() == ENOENT) {
            return std::nullopt;
        }
        errno = file.Error();
        FailSystem("open", fileName_);
    }
    std::string text;
    if (!file.ReadToEnd(text)) {
        errno = file.Error();
        FailSystem("read", fileName_);
    }
    return text;
}

RegistryNode RegistryHiveFile::Parse(const std::optional<std::string>& text) const {
    if (!text) {
        return RegistryNode{};
    }
    try {
        return RegistryText::Parse(*text);
    } catch (const RegistryText::Error& damage) {
        throw RegistryKey::Error("registry: the hive file '" + fileName_ + "' is damaged (" + damage.what() +
                                 "); it is left untouched, mend or remove it");
    }
}

void RegistryHiveFile::Save(const RegistryNode& root) const {
    const std::string text = RegistryText::Format(root);
    // One fixed name is enough because saves run under the exclusive lock, and O_TRUNC clears
    // whatever an interrupted save left.
    const std::string temporaryName = fileName_ + ".new";
    // A write that fails leaves no half hive behind for the next save or a reader to stumble on.
    try {
        {
            const Descriptor file(open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
            if (!file.IsOpen()) {
                FailSystem("create", temporaryName);
            }
            if (!WriteAll(file.Get(), text)) {
                FailSystem("write", temporaryName);
            }
            // Flushed before the rename, or a crash could leave the hive's name on a file whose
            // data never reached the disk.
            if (fsync(file.Get()) != 0) {
                FailSystem("flush", temporaryName);
            }
        }
        if (rename(temporaryName.c_str(), fileName_.c_str()) != 0) {
            FailSystem("replace", fileName_);
        }
    } catch (...) {
        unlink(temporaryName.c_str());
        throw;
    }
    // The rename itself must reach the disk too, or a crash could bring back the old hive.
    const Descriptor folder(open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The new hive is already in place here, so an error from this step does not mean the old one
    // was kept.
    if (!folder.IsOpen() || fsync(folder.Get()) != 0) {
        FailSystem("flush", folder_);
    }
}

} // namespace win
