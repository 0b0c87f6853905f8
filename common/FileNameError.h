#pragma once
// Base of the file errors: every one of them names the file it is about.

#include <stdexcept>
#include <string>

namespace common {

class FileNameError : public std::runtime_error {
public:
    FileNameError(std::string fileName, const std::string& reason)
        : std::runtime_error(fileName + ": " + reason), fileName_(std::move(fileName)), reason_(reason) {}

    const std::string& FileName() const { return fileName_; }
    const std::string& Reason() const { return reason_; }

private:
    std::string fileName_;
    std::string reason_;
};

} // namespace common
