/*
 * Parses a criterion in one left-to-right pass into column and literal pairs, and compares a field
 * with a literal. The constructor drives the reader, which keeps a single position in the text and
 * skips blanks before each token. Column names are not checked against a recordset here, so an
 * unknown one still parses. A missing token comes back as an empty optional or false, and the
 * constructor turns it into the syntax error.
 */
#include "platform/dao/FindCriteria.h"

#include "platform/win/AnsiCompare.h"

#include <charconv>
#include <optional>

namespace dao {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class CriteriaReader {
public:
    explicit CriteriaReader(std::string_view text) : text_(text) {}

    bool AtEnd() {
        SkipBlanks();
        return position_ == text_.size();
    }

    // In brackets a name runs to the next ']' and may hold blanks or '='; an unclosed or empty
    // pair gives nothing.
    std::optional<std::string> ReadColumn() {
        SkipBlanks();
        if (position_ < text_.size() && text_[position_] == '[') {
            const std::size_t close = text_.find(']', position_ + 1);
            if (close == std::string_view::npos || close == position_ + 1) {
                return std::nullopt;
            }
            std::string name(text_.substr(position_ + 1, close - position_ - 1));
            position_ = close + 1;
            return name;
        }
        const std::string_view word = ReadWord();
        return word.empty() ? std::nullopt : std::optional<std::string>(word);
    }

    bool Accept(char c) {
        SkipBlanks();
        if (position_ < text_.size() && text_[position_] == c) {
            ++position_;
            return true;
        }
        return false;
    }

    // Takes a whole word only, in either case. Any other word is put back, so in "id = 17 OR id =
    // 18" the "OR" is still there for the constructor's AtEnd check to refuse.
    bool AcceptAnd() {
        SkipBlanks();
        const std::size_t start = position_;
        const std::string_view word = ReadWord();
        if (word.size() == 3 && win::lstrcmpiA(word, "AND") == 0) {
            return true;
        }
        position_ = start;
        return false;
    }

    std::optional<FieldValue> ReadLiteral() {
        SkipBlanks();
        if (position_ < text_.size() && (text_[position_] == '\'' || text_[position_] == '"')) {
            return ReadQuoted(text_[position_]);
        }
        return ReadNumber(ReadWord());
    }

private:
    void SkipBlanks() {
        while (position_ < text_.size() && IsBlank(text_[position_])) {
            ++position_;
        }
    }

    // Stops before '=', a quote or '[' as well as at blanks, so "id=19" splits into "id", '=' and
    // "19". At a stop character it returns an empty word and does not move.
    std::string_view ReadWord() {
        const std::size_t start = position_;
        while (position_ < text_.size() && !IsBlank(text_[position_]) && text_[position_] != '=' &&
               text_[position_] != '\'' && text_[position_] != '"' && text_[position_] != '[') {
            ++position_;
        }
        return text_.substr(start, position_ - start);
    }

    // Called with the position on the opening quote. In 'O''Brien' the second quote is followed by
    // a third, so one quote is added and both are passed. A text without its closing quote gives
    // nothing.
    std::optional<FieldValue> ReadQuoted(char quote) {
        std::string value;
        for (std::size_t i = position_ + 1; i < text_.size(); ++i) {
            if (text_[i] != quote) {
                value += text_[i];
            } else if (i + 1 < text_.size() && text_[i + 1] == quote) {
                value += quote;
                ++i;
            } else {
                position_ = i + 1;
                return FieldValue(std::move(value));
            }
        }
        return std::nullopt;
    }

    static std::optional<FieldValue> ReadNumber(std::string_view word) {
        const char* begin = word.data();
        const char* end = word.data() + word.size();
        // from_chars takes a minus sign but not a plus, so a leading plus is stepped over.
        if (!word.empty() && word.front() == '+') {
            ++begin;
        }
        std::int64_t integer = 0;
        // The whole word must be used up: "18.0" stops at the dot here and is read as a real
        // below, and "17;" fails both ways. A whole number too large for 64 bits also falls
        // through to the real.
        if (const auto result = std::from_chars(begin, end, integer); result.ec == std::errc() && result.ptr == end) {
            return FieldValue(integer);
        }
        double real = 0.0;
        if (const auto result = std::from_chars(begin, end, real); result.ec == std::errc() && result.ptr == end) {
            return FieldValue(real);
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

[[noreturn]] void ThrowSyntaxError(std::string_view text) {
    throw FindCriteria::Error(DaoError::SyntaxErrorInExpression,
                              "Syntax error in the search criterion '" + std::string(text) + "'.");
}

std::optional<double> AsNumber(const FieldValue& value) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) {
        return static_cast<double>(*integer);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    return std::nullopt;
}

} // namespace

FindCriteria::FindCriteria(std::string_view text) {
    CriteriaReader reader(text);
    // At least one condition is required, so an empty criterion fails at its first column, and a
    // trailing AND fails on the next round.
    do {
        auto column = reader.ReadColumn();
        if (!column || !reader.Accept('=')) {
            ThrowSyntaxError(text);
        }
        auto literal = reader.ReadLiteral();
        if (!literal) {
            ThrowSyntaxError(text);
        }
        conditions_.push_back({std::move(*column), std::move(*literal)});
    } while (reader.AcceptAnd());
    if (!reader.AtEnd()) {
        ThrowSyntaxError(text);
    }
}

bool FindCriteria::Equals(const FieldValue& field, const FieldValue& literal) {
    // Tested before the types, so a Null never raises a mismatch, whatever the literal.
    if (std::holds_alternative<std::monostate>(field)) {
        return false;
    }
    const auto* fieldText = std::get_if<std::string>(&field);
    const auto* literalText = std::get_if<std::string>(&literal);
    if (fieldText && literalText) {
        return win::lstrcmpiA(*fieldText, *literalText) == 0;
    }
    if (fieldText || literalText) {
        throw Error(DaoError::DataTypeMismatch, "Data type mismatch in the search criterion.");
    }
    // Whole numbers are compared as such, since a double cannot tell neighbours beyond 2^53 apart.
    if (std::holds_alternative<std::int64_t>(field) && std::holds_alternative<std::int64_t>(literal)) {
        return std::get<std::int64_t>(field) == std::get<std::int64_t>(literal);
    }
    // Both sides are numbers by now, so neither optional is empty, and 18 equals 18.0.
    return AsNumber(field) == AsNumber(literal);
}

} // namespace dao
