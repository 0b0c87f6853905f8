#pragma once
// What every failure of the database classes carries: the database engine's error number and its text. The
// classes raise their own nested kinds of it; a caller that does not care which object failed catches this.

#include <stdexcept>
#include <string>

namespace dao {

class DaoError : public std::runtime_error {
public:
    // The engine's numbers, so that a caller can tell the failures apart as it could with the original engine.
    enum Code : long {
        TypeMismatch = 13,
        InvalidUseOfNull = 94,
        NoCurrentRecord = 3021,
        FileNotFound = 3024,
        CannotOpenDatabase = 3049,
        UnknownColumnInQuery = 3061,
        UnknownFieldInExpression = 3070,
        SyntaxErrorInQuery = 3075,
        SyntaxErrorInExpression = 3077,
        TableNotFound = 3078,
        ItemNotFound = 3265,
        UnrecognizedDatabaseFormat = 3343,
        ObjectClosed = 3420,
        DataTypeMismatch = 3464,
    };

    DaoError(Code code, const std::string& text) : std::runtime_error(text), code_(code) {}

    Code GetCode() const { return code_; }

private:
    Code code_;
};

} // namespace dao
