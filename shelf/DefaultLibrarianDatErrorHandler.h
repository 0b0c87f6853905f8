#pragma once
// The errors of the target catalogue (LibrarianDat), each carrying the value it is about.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace shelf {

class DefaultLibrarianDatErrorHandler {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // A value error: the catalogue lacks `value` in one of its tables.
    template <class Value> class NotFoundError : public Error {
    public:
        NotFoundError(const char* table, Value value)
            : Error(std::string("the target catalogue has no ") + table + " " + std::to_string(value)), value(value) {}
        Value value;
    };
    class TableNotFoundError : public NotFoundError<std::uint32_t> {
    public:
        explicit TableNotFoundError(std::uint32_t type) : NotFoundError("target list of type", type) {}
    };
    class TypeNotFoundError : public NotFoundError<std::uint32_t> {
    public:
        explicit TypeNotFoundError(std::uint8_t type) : NotFoundError("type", type) {}
    };
    class RtsNotFoundError : public NotFoundError<std::uint32_t> {
    public:
        explicit RtsNotFoundError(std::uint8_t rts) : NotFoundError("run-time system", rts) {}
    };
    class OsNotFoundError : public NotFoundError<std::uint32_t> {
    public:
        explicit OsNotFoundError(std::uint8_t os) : NotFoundError("operating system", os) {}
    };
    class VersionNotFoundError : public NotFoundError<std::uint32_t> {
    public:
        explicit VersionNotFoundError(std::uint32_t version) : NotFoundError("version", version) {}
    };
    // An index at or past the number of targets.
    class OutOfRangeError : public NotFoundError<std::uint32_t> {
    public:
        explicit OutOfRangeError(std::uint32_t index) : NotFoundError("target at index", index) {}
    };
    class UnknownFileVersionError : public NotFoundError<std::uint32_t> {
    public:
        explicit UnknownFileVersionError(std::uint16_t version) : NotFoundError("reader of file format", version) {}
    };
};

} // namespace shelf
