#pragma once
// The controller's file store: files by directory code and name, each with the time the debugger gave it when
// it was written. Only the directories the run-time knows are accepted (2 database, 3 and 8 programs, 6 event
// dictionaries, 9 trend configuration), and a directory can be switched off as on a run-time without archives.
// Names are the debugger's bytes (OEM code page) and are matched exactly; a name that could leave its folder
// when exported is refused.

#include "netprobe/protocol/RemoteDebuggerProtocolClient.h"
#include "testing/ControllerRuntimeErrors.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace testing_peers {

class ControllerRuntimeFiles {
public:
    static constexpr std::uint8_t DatabaseDirectory = 2;
    static constexpr std::uint8_t ProgramDirectory = 3;
    static constexpr std::uint8_t DictionaryDirectory = 6;
    static constexpr std::uint8_t DebugProgramDirectory = 8;
    static constexpr std::uint8_t TrendDirectory = 9;

    // The file check sum the run-time reports: the frame check sum over the whole contents.
    static std::uint16_t Crc(const std::vector<std::uint8_t>& bytes);

    // Replaces the file; the size written.
    std::uint32_t Write(std::uint8_t directory, const std::string& name, const netprotocol::FileTime& time,
                        const std::vector<std::uint8_t>& bytes);
    // Appends to an existing file; the size of the block appended.
    std::uint32_t Append(std::uint8_t directory, const std::string& name, const std::vector<std::uint8_t>& bytes);
    // The names of the directory in byte order.
    std::vector<std::string> List(std::uint8_t directory) const;
    netprotocol::RemoteFileInfo Info(std::uint8_t directory, const std::string& name) const;
    const std::vector<std::uint8_t>& Contents(std::uint8_t directory, const std::string& name) const;
    bool Exists(std::uint8_t directory, const std::string& name) const;
    void Copy(std::uint8_t source, std::uint8_t destination, const std::string& name);
    void Delete(std::uint8_t directory, const std::string& name);
    // Writes every file of the directory into the folder (created when missing) under its name in UTF-8, after
    // removing what an earlier export left there.
    void Export(std::uint8_t directory, const std::string& folder) const;

    // A directory switched off answers as an unknown directory code.
    void SwitchOff(std::uint8_t directory) { switchedOff_.insert(directory); }

private:
    struct File {
        netprotocol::FileTime time;
        std::vector<std::uint8_t> bytes;
    };
    using Directory = std::map<std::string, File>;

    Directory& Find(std::uint8_t directory);
    const Directory& Find(std::uint8_t directory) const;
    const File& FindFile(std::uint8_t directory, const std::string& name) const;
    static void CheckName(const std::string& name);

    std::map<std::uint8_t, Directory> directories_{{DatabaseDirectory, {}},
                                                   {ProgramDirectory, {}},
                                                   {DictionaryDirectory, {}},
                                                   {DebugProgramDirectory, {}},
                                                   {TrendDirectory, {}}};
    std::set<std::uint8_t> switchedOff_;
};

} // namespace testing_peers
