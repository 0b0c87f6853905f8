/*
 * Keeps the run-time's files in memory, as one ordered map from name to file for each directory
 * code, and touches the disk only when a directory is exported. Lookups go through Find, which
 * refuses unknown and switched-off codes, and where a file must exist through FindFile on top of
 * it, so a refused change leaves the store as it was. Names are checked on Write; Copy reuses a
 * name that is already stored. Nothing here locks.
 */
#include "testing/ControllerRuntimeFiles.h"

#include "netprobe/protocol/Crc16.h"
#include "platform/win/CodePage.h"

#include <filesystem>
#include <fstream>
#include <utility>

namespace testing_peers {

std::uint16_t ControllerRuntimeFiles::Crc(const std::vector<std::uint8_t>& bytes) {
    netprotocol::Crc16 crc;
    crc.Add(bytes.data(), bytes.size());
    return crc.Value();
}

ControllerRuntimeFiles::Directory& ControllerRuntimeFiles::Find(std::uint8_t directory) {
    // as_const selects the const overload, without which this call would recurse into itself. The
    // cast back is sound because this overload runs only on a non-const object.
    return const_cast<Directory&>(std::as_const(*this).Find(directory));
}

const ControllerRuntimeFiles::Directory& ControllerRuntimeFiles::Find(std::uint8_t directory) const {
    const auto found = directories_.find(directory);
    // A switched-off directory keeps its files in the map; only the lookup refuses it.
    if (found == directories_.end() || switchedOff_.contains(directory)) {
        throw ControllerRefusal(netprotocol::errors::BadDirectory, "no directory " + std::to_string(directory));
    }
    return found->second;
}

const ControllerRuntimeFiles::File& ControllerRuntimeFiles::FindFile(std::uint8_t directory,
                                                                     const std::string& name) const {
    const Directory& files = Find(directory);
    const auto found = files.find(name);
    if (found == files.end()) {
        throw ControllerRefusal(netprotocol::errors::NoFile, "no file " + name);
    }
    return found->second;
}

// The set of refused characters is built with an explicit length of 3 because it ends in a NUL,
// which would otherwise cut it to the two slashes.
void ControllerRuntimeFiles::CheckName(const std::string& name) {
    // The files are exported into folders under these names: no name may reach outside its folder.
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of(std::string("/\\\0", 3)) != std::string::npos) {
        throw ControllerRefusal(netprotocol::errors::FileOperationFailed, "bad file name");
    }
}

std::uint32_t ControllerRuntimeFiles::Write(std::uint8_t directory, const std::string& name,
                                            const netprotocol::FileTime& time, const std::vector<std::uint8_t>& bytes) {
    Directory& files = Find(directory);
    CheckName(name);
    files[name] = File{time, bytes};
    return static_cast<std::uint32_t>(bytes.size());
}

std::uint32_t ControllerRuntimeFiles::Append(std::uint8_t directory, const std::string& name,
                                             const std::vector<std::uint8_t>& bytes) {
    // Called for its refusal alone: the subscript below would create an empty file under an
    // unknown name.
    FindFile(directory, name);
    File& file = Find(directory)[name];
    // Only the bytes grow; the stored time stays as it was.
    file.bytes.insert(file.bytes.end(), bytes.begin(), bytes.end());
    return static_cast<std::uint32_t>(bytes.size());
}

std::vector<std::string> ControllerRuntimeFiles::List(std::uint8_t directory) const {
    std::vector<std::string> names;
    for (const auto& [name, file] : Find(directory)) {
        names.push_back(name);
    }
    return names;
}

netprotocol::RemoteFileInfo ControllerRuntimeFiles::Info(std::uint8_t directory, const std::string& name) const {
    const File& file = FindFile(directory, name);
    // The check sum is computed anew on every call, so it follows an Append with nothing to
    // invalidate.
    return netprotocol::RemoteFileInfo{file.time, static_cast<std::uint32_t>(file.bytes.size()), Crc(file.bytes)};
}

const std::vector<std::uint8_t>& ControllerRuntimeFiles::Contents(std::uint8_t directory,
                                                                  const std::string& name) const {
    return FindFile(directory, name).bytes;
}

bool ControllerRuntimeFiles::Exists(std::uint8_t directory, const std::string& name) const {
    return Find(directory).contains(name);
}

void ControllerRuntimeFiles::Copy(std::uint8_t source, std::uint8_t destination, const std::string& name) {
    // Taken by value, so copying a directory onto itself leaves the file intact.
    File copy = FindFile(source, name);
    Find(destination)[name] = std::move(copy);
}

void ControllerRuntimeFiles::Delete(std::uint8_t directory, const std::string& name) {
    // Erasing an unknown name would pass silently, so it is refused first.
    FindFile(directory, name);
    Find(directory).erase(name);
}

void ControllerRuntimeFiles::Export(std::uint8_t directory, const std::string& folder) const {
    // Looked up before the folder is removed, so a refused directory code costs no files on disk.
    const Directory& files = Find(directory);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    for (const auto& [name, file] : files) {
        const std::filesystem::path path = std::filesystem::path(folder) / win::OemToUtf8(name);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
        if (!out) {
            throw ControllerRefusal(netprotocol::errors::FileOperationFailed, "cannot write " + path.string());
        }
    }
}

} // namespace testing_peers
