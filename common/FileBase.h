#pragma once
// A binary file on a POSIX descriptor whose failures are exceptions by cause. Callers keep the open flags
// and permission modes of the Windows C run time (the values our file formats were written with); they are
// translated here. The file is open from construction to destruction.
//
// This is the plain file: it returns the bytes as stored. The program loader reads code files through
// DecodingFileBase, which can pass the instruction section through the section decoder.

#include "common/FileNameError.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace common {

class FileBase {
public:
    // Every error carries the file name as given at open. The specific causes derive from Error, so a
    // caller catches them one by one (most specific first) or all at once.
    class Error : public FileNameError {
    public:
        using FileNameError::FileNameError;
    };
    class NoentError : public Error {
    public:
        using Error::Error;
    };
    class AccessError : public Error {
    public:
        using Error::Error;
    };
    class ExistError : public Error {
    public:
        using Error::Error;
    };
    class InvalError : public Error {
    public:
        using Error::Error;
    };
    class EmFileError : public Error {
    public:
        using Error::Error;
    };
    // A read of something that is not a regular file (a folder, a device, a FIFO), refused before any byte is read.
    class NotRegularError : public Error {
    public:
        explicit NotRegularError(std::string fileName) : Error(std::move(fileName), "not a regular file") {}
    };

    // Open flags of the Windows C run time.
    static constexpr int OpenReadOnly = 0x0000;
    static constexpr int OpenWriteOnly = 0x0001;
    static constexpr int OpenReadWrite = 0x0002;
    static constexpr int OpenAppend = 0x0008;
    static constexpr int OpenCreate = 0x0100;
    static constexpr int OpenTruncate = 0x0200;
    static constexpr int OpenExclusive = 0x0400;
    static constexpr int OpenBinary = 0x8000;
    // Permission modes of the Windows C run time.
    static constexpr int PermissionRead = 0x0100;
    static constexpr int PermissionWrite = 0x0080;

    // The combinations our readers and writers use.
    static constexpr int ReadFlags = OpenReadOnly | OpenBinary;                      // 0x8000
    static constexpr int WriteCreateFlags = OpenWriteOnly | OpenCreate | OpenBinary; // 0x8101
    static constexpr int ReadWriteMode = PermissionRead | PermissionWrite;           // 0x180

    static constexpr int SeekSet = 0;
    static constexpr int SeekCurrent = 1;
    static constexpr int SeekEnd = 2;

    // A file opened for reading alone (ReadFlags) must be a regular file or a link to one; anything else throws
    // NotRegularError.
    FileBase(std::string name, int flags, int mode);
    virtual ~FileBase();
    FileBase(const FileBase&) = delete;
    FileBase& operator=(const FileBase&) = delete;

    // The number of bytes read, fewer only at the end of the file.
    virtual std::size_t Read(void* buffer, std::size_t size);
    // The number of bytes written, fewer only when the file cannot take more.
    std::size_t Write(const void* buffer, std::size_t size);
    // The new position from the start of the file.
    std::int64_t Seek(std::int64_t offset, int origin);
    bool IsEof() const;
    std::int64_t Size() const;
    const std::string& GetName() const { return name_; }

private:
    void OpenForReading();
    [[noreturn]] void ThrowError(int error) const;

    std::string name_;
    int fd_ = -1;
};

} // namespace common
