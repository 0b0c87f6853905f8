/*
 * Checks a dictionary grid row by row and gathers what fails. Verify runs the name, type, value,
 * size and duplicate rules in that order; a broken rule leaves through Raise as an exception,
 * which Verify catches and turns into one error record before it goes on to the next row.
 * ReportErrors then derives the faulty rows and, if asked, writes the output lines. Cell texts are
 * UTF-8 in the grid and in the keyword store but code page 1251 inside the rules, so Cell and
 * Correct convert on the way in and out. Derived classes replace single rules and reuse the rest.
 */
#include "studio/dictionaries/CDictionaryVeryfier.h"

#include "platform/win/AnsiCase.h"
#include "platform/win/CodePage.h"
#include "studio/dictionaries/ValueText.h"
#include "studio/project/ProjectOutput.h"
#include "studio/shell/CKeyWordsStore.h"
#include "studio/shell/CharacterClasses.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <memory>

namespace studio {

namespace {

// These values must match what CKeyWordsStore::GetTypeCode returns. A code not listed, such as 5,
// gets no value check.
enum TypeCode { Real32 = 1, Int16 = 2, Bool = 3, String = 4, Real64 = 6, Int8 = 7, Int32 = 8 };

bool IsNameCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return IsLetter(byte) || IsDigit(byte) || c == '_';
}

} // namespace

CDictionaryVeryfier::CDictionaryVeryfier(DictionaryTable table, IDictionaryRows& rows, const CKeyWordsStore& words)
    : table_(table), rows_(rows), words_(words) {}

bool CDictionaryVeryfier::Verify() {
    errors_.clear();
    faultyRows_.clear();
    // The grid may have been edited since the last run, so both the table of names and the cached
    // row must be read anew.
    namesRead_ = false;
    cachedRow_ = -1;
    // Row 0 is not checked, here or in the duplicate search.
    for (int row = 1; row < rows_.GetRowCount(); ++row) {
        if (IsRowEmpty(row))
            continue;
        try {
            VerifyName(row);
            // The type comes before the value because it selects the value's rule; an unknown type
            // ends the row's check here.
            VerifyType(row);
            VerifyValue(row);
            if (HasDimension(row))
                VerifyDimension(row);
            VerifyDuplicate(row);
        } catch (const VerifyError& error) {
            errors_.push_back({error.GetRecordId(), error.GetErrorCode(), error.GetRow(), error.GetMessage()});
        }
    }
    ReportErrors();
    return errors_.empty();
}

void CDictionaryVeryfier::SetOutput(ProjectOutput* output, Owner owner, std::string fileName) {
    output_ = output;
    owner_ = owner;
    fileName_ = std::move(fileName);
}

// The order matters: the empty name must be refused before front() is called. The last rule needs
// more than two characters, so that a bare two-letter prefix is not compared as prefix plus
// digits.
bool CDictionaryVeryfier::VerifyName(int row) {
    const std::string name = Cell(row, NameColumn);
    if (name.empty())
        Raise(VerifyRule::NameIsEmptyError, row);
    if (words_.IsKeyWord(win::AnsiToUtf8(name)))
        Raise(VerifyRule::NameIsKeyWordError, row);
    if (IsDigit(static_cast<unsigned char>(name.front())))
        Raise(VerifyRule::NameBeginIsInvalid, row);
    if (!std::all_of(name.begin(), name.end(), IsNameCharacter))
        Raise(VerifyRule::NameContaisInvalidSymbol, row);
    // The two-letter words of the store are the prefixes of system and internal variables.
    if (name.size() > 2 && words_.IsKeyWord(win::AnsiToUtf8(name.substr(0, 2))) &&
        IsDigitsOnly(std::string_view(name).substr(2))) {
        const bool parameters = table_ == DictionaryTable::Arguments || table_ == DictionaryTable::Returns;
        Raise(parameters ? VerifyRule::NameIsKeyWordError : VerifyRule::NameIsInternalVar, row);
    }
    return true;
}

bool CDictionaryVeryfier::VerifyType(int row) {
    const std::string type = Cell(row, TypeColumn);
    if (type.empty())
        Raise(VerifyRule::TypeExpected, row);
    if (words_.GetTypeCode(win::AnsiToUtf8(type)) == 0)
        Raise(VerifyRule::TypeIsInvalid, row);
    return true;
}

bool CDictionaryVeryfier::VerifyValue(int row) {
    switch (words_.GetTypeCode(win::AnsiToUtf8(Cell(row, TypeColumn)))) {
    case Real32:
        return VerifyReal32(row);
    case Int16:
        return VerifyInt16(row);
    case Bool:
        return VerifyBool(row);
    case String:
        return VerifyString(row);
    case Real64:
        return VerifyReal64(row);
    case Int8:
        return VerifyInt8(row);
    case Int32:
        return VerifyInt32(row);
    // A type the store does not know also ends here when VerifyType has not run first, as in the
    // check of a single row.
    default:
        return true;
    }
}

bool CDictionaryVeryfier::HasDimension(int row) const {
    const std::string size = Cell(row, SizeColumn);
    return IsDigitsOnly(size) && LeadingInteger(size) != 0;
}

// Accepts any size. A kind of dictionary that limits it overrides this and can call
// VerifyArraySize.
bool CDictionaryVeryfier::VerifyDimension(int) {
    return true;
}

bool CDictionaryVeryfier::VerifyBool(int row) {
    const std::string value = Cell(row, ValueColumn);
    if (value.empty() && !ValueRequired())
        return true;
    // The number is compared, not the text, so "01" passes as 1. An empty value gets this far only
    // where one is required.
    if (value.empty() || !IsDigitsOnly(value) || (LeadingInteger(value) != 0 && LeadingInteger(value) != 1))
        Raise(VerifyRule::ValueMustBeBool, row);
    return true;
}

bool CDictionaryVeryfier::VerifyInt32(int row) {
    return VerifyIntRange(row, INT_MIN, INT_MAX);
}

bool CDictionaryVeryfier::VerifyIntRange(int row, int low, int high) {
    const std::string value = Cell(row, ValueColumn);
    if ((value.empty() && ValueRequired()) || !IsIntegerText(value))
        Raise(VerifyRule::ValueMustBeInt, row);
    // Read as a double so that a number too long for an int still compares correctly: 3000000000
    // exceeds INT_MAX instead of wrapping.
    const double number = LeadingReal(value);
    if (number < low || number > high)
        Raise(VerifyRule::ValueBoundsErrorLong, row, {static_cast<double>(low), static_cast<double>(high)});
    return true;
}

// Both bounds are exclusive, and rounding to single precision comes first, so a value that rounds
// to FLT_MAX fails for Real32. Zero passes although it is below the lower bound.
bool CDictionaryVeryfier::VerifyRealRange(int row, double low, double high) {
    VerifyRealText(row);
    const double magnitude = std::fabs(static_cast<double>(static_cast<float>(LeadingReal(Cell(row, ValueColumn)))));
    if (magnitude != 0 && (magnitude <= low || magnitude >= high))
        Raise(VerifyRule::ValueBoundsErrorFloat, row, {low, high});
    return true;
}

bool CDictionaryVeryfier::VerifyReal32(int row) {
    return VerifyRealRange(row, FLT_MIN, FLT_MAX);
}

bool CDictionaryVeryfier::VerifyReal64(int row) {
    VerifyRealText(row);
    // Only an infinite result fails; the two limits handed to Raise serve the message and are not
    // compared with the value.
    if (std::isinf(LeadingReal(Cell(row, ValueColumn))))
        Raise(VerifyRule::ValueBoundsErrorFloat, row, {-1.7e308, 1.7e308});
    return true;
}

bool CDictionaryVeryfier::VerifyString(int) {
    return true;
}

// Finds duplicates with one pass over the grid instead of one per row. With the same name in rows
// 2, 5 and 7 the table holds 7, so rows 2 and 5 fail and row 7 passes.
bool CDictionaryVeryfier::VerifyDuplicate(int row) {
    if (!namesRead_) {
        lastRowOfName_.clear();
        for (int other = 1; other < rows_.GetRowCount(); ++other) {
            // Read directly from the grid, not through Cell, which would replace the cached row
            // with each row visited.
            std::string name = win::Utf8ToAnsi(rows_.GetItemText(other, NameColumn));
            win::CharLowerAnsiInPlace(name);
            // Rows come in ascending order, so overwriting leaves the last row of each name.
            lastRowOfName_[name] = other;
        }
        namesRead_ = true;
    }
    std::string name = Cell(row, NameColumn);
    win::CharLowerAnsiInPlace(name);
    const auto last = lastRowOfName_.find(name);
    if (last != lastRowOfName_.end() && last->second > row)
        Raise(VerifyRule::DublicateIsPresent, row, {static_cast<double>(row)});
    return true;
}

// Column 0 is not looked at, so text there alone does not make a row count as filled.
bool CDictionaryVeryfier::IsRowEmpty(int row) const {
    for (int column = 1; column < rows_.GetColumnCount(); ++column) {
        if (!Cell(row, column).empty())
            return false;
    }
    return true;
}

bool CDictionaryVeryfier::VerifyArraySize(int row) {
    const std::string size = Cell(row, SizeColumn);
    if (!IsDigitsOnly(size))
        Raise(VerifyRule::DimensionMustBeInt, row);
    const std::int32_t count = LeadingInteger(size);
    if (count < 0 || count > 32767)
        Raise(VerifyRule::DimensionBounnsError, row, {0, 32767});
    return true;
}

// Keeps one row converted at a time. The reference points into that cache and dies when another
// row is read or when the row is read again after Correct, so callers that need the text longer
// take a copy.
const std::string& CDictionaryVeryfier::Cell(int row, int column) const {
    if (row != cachedRow_) {
        cachedCells_.clear();
        for (int cell = 1; cell < rows_.GetColumnCount(); ++cell)
            cachedCells_.push_back(win::Utf8ToAnsi(rows_.GetItemText(row, cell)));
        cachedRow_ = row;
    }
    static const std::string none;
    // The cache starts with column 1, hence the shift by one.
    return column >= 1 && column <= static_cast<int>(cachedCells_.size())
               ? cachedCells_[static_cast<std::size_t>(column - 1)]
               : none;
}

void CDictionaryVeryfier::Correct(int row, int column, std::string_view ansi) {
    rows_.SetItemText(row, column, win::AnsiToUtf8(ansi));
    // Forces the next Cell call to fetch the new text. The table of names is not renewed, so
    // correcting a name would also require clearing namesRead_.
    cachedRow_ = -1;
}

void CDictionaryVeryfier::Raise(VerifyRule rule, int row, std::initializer_list<double> numbers) const {
    // The record id is taken from the row's item data now, so the error still identifies the
    // record if rows move later.
    throw VerifyError(DictionaryMessage(table_, rule, numbers), row, rows_.GetItemData(row), table_, rule);
}

// Gives 5 for variables and 4 for the other tables, where the column named SizeColumn therefore
// holds the comment.
int CDictionaryVeryfier::CommentColumn() const {
    return table_ == DictionaryTable::Variables ? SizeColumn + 1 : SizeColumn;
}

void CDictionaryVeryfier::VerifyRealText(int row) {
    const std::string value = Cell(row, ValueColumn);
    if (!IsRealText(value) || (ValueRequired() && !IsWholeReal(value)))
        Raise(VerifyRule::ValueMustBeFloat, row);
}

// The faulty rows are gathered before the output is considered, so GetFaultyRows works without
// one. A run without errors returns at once and leaves the output tab as it was, even when
// clearing is on.
void CDictionaryVeryfier::ReportErrors() {
    if (errors_.empty())
        return;
    // The rows are checked in ascending order.
    for (const ErrorRecord& error : errors_) {
        if (faultyRows_.empty() || faultyRows_.back() != error.row)
            faultyRows_.push_back(error.row);
    }
    if (!reportToOutput_ || output_ == nullptr)
        return;
    // Append mode is switched on here and off after the loop, so that the lines add up. Without
    // clearing, the mode is left to the caller, which can then join several runs.
    if (clearOutput_) {
        output_->ClearOutput(ProjectOutput::Translation);
        output_->SetOutputAppendMode(ProjectOutput::Translation);
    }
    const std::string dictionary = owner_ == Owner::Program ? "Словарь программы " : "Словарь проекта ";
    for (const ErrorRecord& error : errors_) {
        // Each line gets its own CErrorInfo, with the dictionary's table id and the record id, and
        // hands over its ownership.
        output_->OutputLocatedText(ProjectOutput::Translation, dictionary + fileName_ + " : Ошибка: " + error.message,
                                   fileName_, std::make_unique<CErrorInfo>(error.errorCode, error.recordId));
    }
    if (clearOutput_)
        output_->ResetOutputAppendMode(ProjectOutput::Translation);
}

} // namespace studio
