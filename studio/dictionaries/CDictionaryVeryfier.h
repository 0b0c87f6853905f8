#pragma once
// The checks of a dictionary's rows, read from its grid. A check that a row breaks throws a VerifyError with the
// message of the dictionary's kind; the first broken rule ends the check of that row. The base runs the check of
// the whole dictionary: every row that holds anything is checked, each failing row gives one error, the failing
// rows are kept in ascending order and, when asked, written to the output window's translation tab with the
// place a double click on the line opens. Each kind supplies the rules it has of its own.

#include "studio/dictionaries/DictionaryMessages.h"
#include "studio/dictionaries/IDictionaryRows.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace studio {

class CKeyWordsStore;
class ProjectOutput;

class CDictionaryVeryfier {
public:
    class VerifyError {
    public:
        VerifyError(std::string message, int row, std::int32_t recordId, DictionaryTable table, VerifyRule rule)
            : message_(std::move(message)), row_(row), recordId_(recordId), table_(table), rule_(rule) {}

        const std::string& GetMessage() const { return message_; }
        int GetRow() const { return row_; }
        std::int32_t GetRecordId() const { return recordId_; }
        // The table id of the dictionary.
        std::int32_t GetErrorCode() const { return static_cast<std::int32_t>(table_); }
        VerifyRule GetRule() const { return rule_; }

    private:
        std::string message_;
        int row_;
        std::int32_t recordId_;
        DictionaryTable table_;
        VerifyRule rule_;
    };

    struct ErrorRecord {
        std::int32_t recordId;
        std::int32_t errorCode;
        int row;
        std::string message;
    };

    // Whose dictionary the output lines name.
    enum class Owner { Program, Project };

    // The rows and the keyword store must outlive the verifier.
    CDictionaryVeryfier(DictionaryTable table, IDictionaryRows& rows, const CKeyWordsStore& words);
    virtual ~CDictionaryVeryfier() = default;

    // True when no row fails.
    virtual bool Verify();

    // Where the lines of a run go and the dictionary they name: a program's by the program's file name, or the
    // project's by the project file's name. Without an output nothing is written.
    void SetOutput(ProjectOutput* output, Owner owner, std::string fileName);
    void SetReportToOutput(bool report) { reportToOutput_ = report; }
    // Clears the translation tab before the lines and ends its append mode after them.
    void SetClearOutput(bool clear) { clearOutput_ = clear; }

    // The rows that failed the last run, ascending, each once.
    const std::vector<int>& GetFaultyRows() const { return faultyRows_; }
    const std::vector<ErrorRecord>& GetErrors() const { return errors_; }

protected:
    virtual bool VerifyName(int row);
    virtual bool VerifyType(int row);
    // Calls the check of the row's type, none for "*" and a name that is no type of the platform.
    bool VerifyValue(int row);
    // True when the size column holds digits only and a value other than 0.
    virtual bool HasDimension(int row) const;
    virtual bool VerifyDimension(int row);
    virtual bool VerifyBool(int row);
    bool VerifyInt8(int row) { return VerifyIntRange(row, -128, 127); }
    bool VerifyInt16(int row) { return VerifyIntRange(row, -32768, 32767); }
    bool VerifyInt32(int row);
    virtual bool VerifyIntRange(int row, int low, int high);
    // The magnitude of a value that is not 0, rounded to single precision, must lie between the bounds.
    virtual bool VerifyRealRange(int row, double low, double high);
    bool VerifyReal32(int row);
    virtual bool VerifyReal64(int row);
    virtual bool VerifyString(int row);
    // The name must differ, ignoring letter case, from those of every later row.
    bool VerifyDuplicate(int row);
    bool IsRowEmpty(int row) const;

    // Constants must have a value; the other kinds may leave it empty.
    virtual bool ValueRequired() const { return false; }
    // The size rule of variables: digits only, and at most 32767.
    bool VerifyArraySize(int row);

    // The cell's text in code page 1251; "" outside the row.
    const std::string& Cell(int row, int column) const;
    // Writes a code page 1251 text back into the cell.
    void Correct(int row, int column, std::string_view ansi);
    [[noreturn]] void Raise(VerifyRule rule, int row, std::initializer_list<double> numbers = {}) const;
    DictionaryTable Table() const { return table_; }
    // The comment's column: the size column of variables comes before it.
    int CommentColumn() const;

    // The longest text a string value or a comment may have.
    static constexpr std::size_t LongestText = 63;
    static constexpr int NameColumn = 1;
    static constexpr int TypeColumn = 2;
    static constexpr int ValueColumn = 3;
    static constexpr int SizeColumn = 4;

private:
    // The value's text rules shared by both real types: digits, one point and a leading minus, and a whole
    // number where a value is required.
    void VerifyRealText(int row);
    void ReportErrors();

    DictionaryTable table_;
    IDictionaryRows& rows_;
    const CKeyWordsStore& words_;
    ProjectOutput* output_ = nullptr;
    Owner owner_ = Owner::Program;
    std::string fileName_;
    bool reportToOutput_ = false;
    bool clearOutput_ = false;
    std::vector<ErrorRecord> errors_;
    std::vector<int> faultyRows_;
    // The cells of the row last read: a row's rules read its cells many times over.
    mutable int cachedRow_ = -1;
    mutable std::vector<std::string> cachedCells_;
    // The last row that holds each name, lower-cased; made at the first duplicate check of a run.
    std::unordered_map<std::string, int> lastRowOfName_;
    bool namesRead_ = false;
};

} // namespace studio
