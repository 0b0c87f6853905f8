/*
 * Changes and checks the function dialog's own copy of a function; nothing here touches a library.
 * Arguments and results share the same templates, which change a list and its current row
 * together, so a current row that was within its list stays there, or is 0 once the list is empty.
 * ClampCurrent restores this after the lists were set in some other way.
 */
#include "shelfdesk/core/FunctionDlgModel.h"

#include <charconv>
#include <utility>

namespace shelfdesk {

namespace {

template <class Row> void Clamp(const std::vector<Row>& rows, std::size_t& current) {
    if (current >= rows.size()) {
        // An empty list needs its own case, as size() - 1 would wrap round to a huge number. With
        // 3 rows, a current row of 7 becomes 2.
        current = rows.empty() ? 0 : rows.size() - 1;
    }
}

template <class Row> void Add(std::vector<Row>& rows, std::size_t& current, const Row& row) {
    rows.push_back(row);
    current = rows.size() - 1;
}

template <class Row> void Delete(std::vector<Row>& rows, std::size_t& current) {
    if (current < rows.size()) {
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(current));
    }
    // The row before the deleted one becomes current: deleting row 2 of four makes row 1 current.
    // Deleting row 0 leaves 0, which is now the former second row or, in an emptied list, no row.
    if (current > 0) {
        --current;
    }
}

template <class Row> void MoveUp(std::vector<Row>& rows, std::size_t& current) {
    if (current > 0 && current < rows.size()) {
        std::swap(rows[current], rows[current - 1]);
        --current;
    }
}

template <class Row> void MoveDown(std::vector<Row>& rows, std::size_t& current) {
    // Written with current + 1 because size() - 1 wraps round for an empty list and would let the
    // swap reach outside it.
    if (current + 1 < rows.size()) {
        std::swap(rows[current], rows[current + 1]);
        ++current;
    }
}

} // namespace

std::optional<std::uint32_t> FunctionDlgModel::ReadNumber() const {
    std::uint32_t number = 0;
    const char* end = numberText.data() + numberText.size();
    const auto result = std::from_chars(numberText.data(), end, number);
    // The whole text has to be the number: " 5" and "-5" are refused at the start, "12a" stops
    // before the end, and 4294967296 is out of range.
    if (numberText.empty() || result.ec != std::errc() || result.ptr != end) {
        return std::nullopt;
    }
    return number;
}

std::optional<DialogError> FunctionDlgModel::Check() const {
    // Only an empty text is caught here; whether the text is a number is answered by ReadNumber
    // alone.
    if (systemLibrary && numberText.empty()) {
        return DialogError{"Не задан номер системной функции", 1046};
    }
    if (data.name1.empty() && data.name2.empty()) {
        return DialogError{"Не задано имя функции", 1022};
    }
    if (data.executeName.empty()) {
        return DialogError{"Не задано название экспортируемой функции", 1028};
    }
    return std::nullopt;
}

void FunctionDlgModel::ClampCurrent() {
    Clamp(data.args, currentArg);
    Clamp(data.rets, currentRet);
}

void FunctionDlgModel::AddArg(const FuncArgData& arg) {
    Add(data.args, currentArg, arg);
}

void FunctionDlgModel::DeleteArg() {
    Delete(data.args, currentArg);
}

void FunctionDlgModel::MoveArgUp() {
    MoveUp(data.args, currentArg);
}

void FunctionDlgModel::MoveArgDown() {
    MoveDown(data.args, currentArg);
}

void FunctionDlgModel::AddRet(const FuncRetData& ret) {
    Add(data.rets, currentRet, ret);
}

void FunctionDlgModel::DeleteRet() {
    Delete(data.rets, currentRet);
}

void FunctionDlgModel::MoveRetUp() {
    MoveUp(data.rets, currentRet);
}

void FunctionDlgModel::MoveRetDown() {
    MoveDown(data.rets, currentRet);
}

} // namespace shelfdesk
