#pragma once
// The failures of the controller database's file operations. Each carries the finished message with the path of
// the file concerned, which the frame shows as it stands.

#include <string>

namespace stationbase {

class CFileError {
public:
    virtual ~CFileError() = default;
    const std::string& GetMessage() const { return message_; }

protected:
    // `format` holds one %s, which the path replaces; a reason, when given, follows on a line of its own.
    CFileError(const char* format, const std::string& path, const std::string& reason = {});

private:
    std::string message_;
};

class CFileNotFoundError : public CFileError {
public:
    explicit CFileNotFoundError(const std::string& path) : CFileError("Файл %s не найден.", path) {}
};

class CInvalidFileFormatError : public CFileError {
public:
    explicit CInvalidFileFormatError(const std::string& path) : CFileError("Не верный формат файла %s", path) {}
};

class CFileCreateError : public CFileError {
public:
    explicit CFileCreateError(const std::string& path, const std::string& reason = {})
        : CFileError("Не возможно создать файл %s", path, reason) {}
};

} // namespace stationbase
