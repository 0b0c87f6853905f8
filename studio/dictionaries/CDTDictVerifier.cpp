/*
 * Checks a single row and lets the first VerifyError reach the caller, where the base class
 * collects errors over all rows. The base still picks the value rule by the row's type, and the
 * overrides here supply versions that repair the cell. A repair has to come before Raise, which
 * throws and so ends the check.
 */
#include "studio/dictionaries/CDTDictVerifier.h"

#include "studio/dictionaries/ValueText.h"
#include "studio/shell/CharacterClasses.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace studio {

// Unlike the base version, this resets neither the row cache nor the table of names. The names are
// read once per object, so a verifier suits one check of a grid whose names do not change
// meanwhile.
bool CDTDictVerifier::Verify() {
    VerifyName(row_);
    VerifyValue(row_);
    if (HasDimension(row_))
        VerifyDimension(row_);
    VerifyDuplicate(row_);
    VerifyComment(row_);
    return true;
}

// Constants have their comment in the fourth column, so a comment such as "12" must not be taken
// for an array size.
bool CDTDictVerifier::HasDimension(int row) const {
    return Table() != DictionaryTable::Constants && CDictionaryVeryfier::HasDimension(row);
}

// Only variables have a size column; for the other tables the fourth column is the comment and
// passes here.
bool CDTDictVerifier::VerifyDimension(int row) {
    return Table() != DictionaryTable::Variables || VerifyArraySize(row);
}

bool CDTDictVerifier::VerifyBool(int row) {
    const std::string value = Cell(row, ValueColumn);
    if (value.empty())
        return true;
    const std::int32_t number = LeadingInteger(value);
    if (number < 0 || number > 1) {
        // The nearest allowed value is stored: "7" becomes "1" and "-2" becomes "0".
        Correct(row, ValueColumn, number < 0 ? "0" : "1");
        Raise(VerifyRule::ValueMustBeBool, row);
    }
    if (!IsDigitsOnly(value)) {
        Correct(row, ValueColumn, "0");
        Raise(VerifyRule::ValueMustBeBool, row);
    }
    return true;
}

// A minus counts only as the first character: "5-3" becomes "0", while "12a" empties the cell. A
// well-formed number out of range is moved to the nearer bound, so "300" checked against -128 to
// 127 becomes "127".
bool CDTDictVerifier::VerifyIntRange(int row, int low, int high) {
    const std::string value = Cell(row, ValueColumn);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '-' && i == 0)
            continue;
        if (value[i] == '-' || !IsDigit(static_cast<unsigned char>(value[i]))) {
            Correct(row, ValueColumn, value[i] == '-' ? "0" : "");
            Raise(VerifyRule::ValueMustBeInt, row);
        }
    }
    const double number = LeadingReal(value);
    if (number < low || number > high) {
        Correct(row, ValueColumn, std::to_string(number < low ? low : high));
        Raise(VerifyRule::ValueBoundsErrorLong, row, {static_cast<double>(low), static_cast<double>(high)});
    }
    return true;
}

// The bounds themselves pass here, whereas the base version refuses them. Zero is exempt because
// it lies below the smallest allowed magnitude.
bool CDTDictVerifier::VerifyRealRange(int row, double low, double high) {
    CorrectRealText(row);
    const double magnitude = std::fabs(static_cast<double>(static_cast<float>(LeadingReal(Cell(row, ValueColumn)))));
    if (magnitude != 0 && (magnitude < low || magnitude > high))
        Raise(VerifyRule::ValueBoundsErrorFloat, row, {low, high});
    return true;
}

bool CDTDictVerifier::VerifyReal64(int row) {
    CorrectRealText(row);
    const double magnitude = std::fabs(LeadingReal(Cell(row, ValueColumn)));
    if (magnitude != 0 && (magnitude < DBL_MIN || magnitude > DBL_MAX))
        Raise(VerifyRule::ValueBoundsErrorFloat, row, {DBL_MIN, DBL_MAX});
    return true;
}

// An empty constant passes at this stage, unlike in the whole check. A double quote is reported
// with the same rule as excess length, and the cell is left as typed.
bool CDTDictVerifier::VerifyString(int row) {
    if (Table() != DictionaryTable::Constants)
        return true;
    const std::string value = Cell(row, ValueColumn);
    if (value.size() > LongestText || value.find('"') != std::string::npos)
        Raise(VerifyRule::StringValueTooLong, row);
    return true;
}

bool CDTDictVerifier::VerifyComment(int row) {
    const std::string comment = Cell(row, CommentColumn());
    // The text is in a single-byte code page, so this counts characters; in UTF-8 a Cyrillic
    // letter would count twice.
    if (comment.size() > LongestText) {
        Correct(row, CommentColumn(), std::string_view(comment).substr(0, LongestText));
        Raise(VerifyRule::CommentTooLong, row);
    }
    return true;
}

// When the text is bad this throws, so the range checks that follow a call see only well-formed
// text.
void CDTDictVerifier::CorrectRealText(int row) {
    if (!IsRealText(Cell(row, ValueColumn))) {
        Correct(row, ValueColumn, "0");
        Raise(VerifyRule::ValueMustBeFloat, row);
    }
}

} // namespace studio
