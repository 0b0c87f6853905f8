#pragma once
// The criterion of a search in a recordset, in the engine's expression syntax as far as lookups need it: one or
// more comparisons "column = literal" joined by AND. A column is a bare name or one in brackets; a literal is a
// number or a text in single or double quotes (a doubled quote stands for itself). The criterion is evaluated
// over the recordset's rows, never handed to the database as query text.

#include "platform/dao/DaoError.h"
#include "platform/dao/FieldValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace dao {

class FindCriteria {
public:
    class Error : public DaoError {
    public:
        using DaoError::DaoError;
    };

    struct Condition {
        std::string column;
        FieldValue literal;
    };

    // Throws Error (SyntaxErrorInExpression) for anything else than the form above.
    explicit FindCriteria(std::string_view text);

    const std::vector<Condition>& GetConditions() const { return conditions_; }

    // Numbers compare by value and texts ignoring case; a Null field equals nothing. Throws Error
    // (DataTypeMismatch) when a number meets a text.
    static bool Equals(const FieldValue& field, const FieldValue& literal);

private:
    std::vector<Condition> conditions_;
};

} // namespace dao
