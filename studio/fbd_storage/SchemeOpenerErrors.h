#pragma once
// The failures of the readers of older scheme files and of their conversion to the next version.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace studio {

class SchemeOpenerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file cannot be opened as a table store.
class SchemeFileNotFound : public SchemeOpenerError {
public:
    explicit SchemeFileNotFound(std::string fileName)
        : SchemeOpenerError("cannot open " + fileName), fileName_(std::move(fileName)) {}
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
};

// The file has no properties table, or no version in it.
class SchemeFileFormatError : public SchemeOpenerError {
public:
    SchemeFileFormatError() : SchemeOpenerError("not a scheme file") {}
};

// The file is a scheme of another format version than the reader's.
class SchemeFileVersionError : public SchemeOpenerError {
public:
    explicit SchemeFileVersionError(int32_t version)
        : SchemeOpenerError("scheme version " + std::to_string(version)), version_(version) {}
    int32_t Version() const { return version_; }

private:
    int32_t version_;
};

// The rows of one table cannot be read as records of the version's layout.
class SchemeTableError : public SchemeOpenerError {
public:
    explicit SchemeTableError(int32_t instance)
        : SchemeOpenerError("cannot read the rows of table " + std::to_string(instance)), instance_(instance) {}
    int32_t Instance() const { return instance_; }

private:
    int32_t instance_;
};

// The user stopped the conversion; the scheme stays as it was.
class ProjectConversionBreak : public SchemeOpenerError {
public:
    ProjectConversionBreak() : SchemeOpenerError("conversion cancelled") {}
    int32_t Value() const { return 1; }
};

} // namespace studio
