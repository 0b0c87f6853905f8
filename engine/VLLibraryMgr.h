#pragma once
// One function library of the station: its Windows description "<name>_wn.kls" read from the shared data folder
// and its implementation module loaded from the kernel's own folder.
//
// Description (little-endian; a text is an i32 byte count and that many Windows-1251 bytes): i16 format version
// (2 or 3); i16 not used; the library name; i16 flags (bit 0 kept); the module file name; i32 function count; per
// function: i32 number, first name, second name, entry-point name, i16 flags, i16 argument count and that many
// i16 type codes, i16 result count and that many i16 type codes.

#include "common/DllLoad.h"
#include "common/FileBase.h"
#include "common/FileBaseEx.h"
#include "engine/FunctionRecord.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace kernel {

class VLLibraryMgr {
public:
    class Error : public std::runtime_error {
    public:
        explicit Error(std::string path_, const std::string& what) : std::runtime_error(what), path(std::move(path_)) {}
        std::string path;
    };
    // The module cannot be loaded; `path` is its full path.
    class ExecuteFileError : public Error {
    public:
        explicit ExecuteFileError(std::string path_) : Error(std::move(path_), "the module cannot be loaded") {}
    };
    // The description is of a format version the kernel does not read; `path` is the description's.
    class VersionError : public Error {
    public:
        explicit VersionError(std::string path_) : Error(std::move(path_), "unknown description version") {}
    };

    // Reads the description's head and loads the module named there from `moduleFolder` (ending with '/'). The
    // module name must be a plain file name: a description could otherwise have any file of the system loaded.
    VLLibraryMgr(const std::string& descriptionPath, const std::string& moduleFolder);

    // Reads the function list, passing every function whose entry point the module exports to `enter`, and
    // closes the description. A list cut short throws FileBaseEx::ReadError after the functions before the cut.
    void ReadFunctions(const std::function<void(std::unique_ptr<FunctionRecord>)>& enter);

    const std::string& Name() const { return name_; }
    // The module's library-wide entry of that name, or null when it exports none.
    void* Entry(const char* name) const;

private:
    using File = common::FileBaseEx<common::FileBase>;

    std::unique_ptr<File> file_;
    std::string name_;
    std::uint16_t flags_ = 0;
    std::string moduleFile_;
    common::DllLoad module_;
};

} // namespace kernel
