/*
 * Supplies the exceptions that BindArray throws unless it is given another handler. BindArray
 * reaches them by name through its ErrorHandler parameter, so a replacement has to offer the same
 * names and constructor arguments. They share the base Error, which lets a caller catch any of
 * them at once.
 */
#pragma once
// The errors of a bind table (BindArray), each carrying the key it is about.

#include <cstddef>
#include <stdexcept>

namespace shelf {

template <class Row, class Column> class DefaultBindArrayErrorHandler {
public:
    class Error : public std::logic_error {
    public:
        using std::logic_error::logic_error;
    };
    class NoColumnsError : public Error {
    public:
        NoColumnsError() : Error("the bind table has no columns") {}
    };
    class RowsPresentError : public Error {
    public:
        explicit RowsPresentError(std::size_t rows) : Error("the bind table already has rows"), rows(rows) {}
        // Never 0 when thrown by AddColumn, which refuses a column only while rows exist.
        std::size_t rows;
    };
    class RowAlreadyExistError : public Error {
    public:
        explicit RowAlreadyExistError(Row row) : Error("the row exists"), row(row) {}
        // A copy of the key, so it does not depend on the caller's argument outliving the throw.
        Row row;
    };
    class RowNotFoundError : public Error {
    public:
        explicit RowNotFoundError(Row row) : Error("no such row"), row(row) {}
        Row row;
    };
    class ColumnAlreadyExistError : public Error {
    public:
        explicit ColumnAlreadyExistError(Column column) : Error("the column exists"), column(column) {}
        Column column;
    };
    class ColumnNotFoundError : public Error {
    public:
        explicit ColumnNotFoundError(Column column) : Error("no such column"), column(column) {}
        Column column;
    };
};

} // namespace shelf
