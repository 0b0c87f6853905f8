/*
 * Maps the names of the library's operator functions to operator codes, with unary and binary
 * functions in separate maps and the comparisons also in a set of their own. The rows below are
 * the only source: the constructor fills all three containers from them on the first call of
 * Instance, and the lookups only read. A name added to a row becomes a candidate for replacement
 * in FunctionCallOptimizer, so it must belong to a function that computes exactly that operator.
 */
#include "compiler/analysis/OperatorFunctionTable.h"

#include "compiler/frontend/OperatorCode.h"

#include <utility>
#include <vector>

namespace analysis {

using namespace frontend;

namespace {

using Rows = std::vector<std::pair<int, std::vector<std::string>>>;

Rows UnaryRows() {
    return {
        {OperatorCode::Not, {"Not", "инв"}},
        {OperatorCode::Minus,
         {"знак", "Sign_i16", "Sign_i32", "Sign_r16", "Sign_r32", "Знак_ц16", "Знак_ц32", "Знак_в16", "Знак_в32"}},
    };
}

Rows ArithmeticRows() {
    return {
        {OperatorCode::Plus,
         {"add", "Add_i16", "Add_i32", "Add_r32", "Add_r64", "Слож_ц16", "Слож_ц32", "Слож_в32", "Слож_в64"}},
        {OperatorCode::Minus,
         {"sub", "Sub_i16", "Sub_i32", "Sub_r32", "Sub_r64", "Выч_ц16", "Выч_ц32", "Выч_в32", "Выч_в64"}},
        {OperatorCode::Multiply,
         {"mul", "Mul_i16", "Mul_i32", "Mul_r32", "Mul_r64", "Умн_ц16", "Умн_ц32", "Умн_в32", "Умн_в64"}},
        {OperatorCode::Divide,
         {"div", "Div_i16", "Div_i32", "Div_r32", "Div_r64", "Дел_ц16", "Дел_ц32", "Дел_в32", "Дел_в64"}},
    };
}

Rows ComparisonRows() {
    return {
        {OperatorCode::Less, {"м", "мц", "LT_i16", "LT_i32", "LT_r32", "LT_r64", "М_ц16", "М_ц32", "М_в32", "М_в64"}},
        {OperatorCode::Greater,
         {"б", "бц", "GT_i16", "GT_i32", "GT_r32", "GT_r64", "Б_ц16", "Б_ц32", "Б_в32", "Б_в64"}},
        {OperatorCode::Equal, {"р", "рц", "EQ_i16", "EQ_i32", "EQ_r32", "EQ_r64", "Р_ц16", "Р_ц32", "Р_в32", "Р_в64"}},
        {OperatorCode::NotEqual,
         {"нр", "нрц", "NE_i16", "NE_i32", "NE_r32", "NE_r64", "НР_ц16", "НР_ц32", "НР_в32", "НР_в64"}},
        {OperatorCode::LessOrEqual,
         {"мр", "мрц", "LE_i16", "LE_i32", "LE_r32", "LE_r64", "МР_ц16", "МР_ц32", "МР_в32", "МР_в64"}},
        {OperatorCode::GreaterOrEqual,
         {"бр", "брц", "GE_i16", "GE_i32", "GE_r32", "GE_r64", "БР_ц16", "БР_ц32", "БР_в32", "БР_в64"}},
    };
}

Rows LogicalRows() {
    return {
        {OperatorCode::And, {"And", "и", "и2", "и3", "и4", "и5", "и6"}},
        {OperatorCode::Or, {"Or", "или", "или2", "или3", "или4", "или5", "или6"}},
        {OperatorCode::ExclusiveOr, {"Xor", "Иск"}},
    };
}

void Fill(win::NameHashMap<int>& map, const Rows& rows) {
    for (const auto& [operatorCode, names] : rows) {
        for (const std::string& name : names) {
            // emplace keeps the first code entered, so a name repeated in a later row, in whatever
            // letter case, would have no effect.
            map.emplace(name, operatorCode);
        }
    }
}

template <class Map> std::optional<int> Find(const Map& map, std::string_view name) {
    const auto found = map.find(name);
    // The optional keeps an absent name apart from every operator code, whatever its value.
    return found == map.end() ? std::nullopt : std::optional<int>(found->second);
}

} // namespace

const OperatorFunctionTable& OperatorFunctionTable::Instance() {
    // A local static is built once, on first use, even when several threads arrive together.
    static const OperatorFunctionTable table;
    return table;
}

OperatorFunctionTable::OperatorFunctionTable() {
    Fill(unary_, UnaryRows());
    // Kept in a variable because it is used twice: the same rows feed binary_ and comparisons_, so
    // each comparison is sure to be found by Binary as well.
    const Rows comparisonRows = ComparisonRows();
    for (const Rows& rows : {ArithmeticRows(), comparisonRows, LogicalRows()}) {
        Fill(binary_, rows);
    }
    for (const auto& [operatorCode, names] : comparisonRows) {
        comparisons_.insert(names.begin(), names.end());
    }
}

std::optional<int> OperatorFunctionTable::Unary(std::string_view name) const {
    return Find(unary_, name);
}

std::optional<int> OperatorFunctionTable::Binary(std::string_view name) const {
    return Find(binary_, name);
}

bool OperatorFunctionTable::IsComparison(std::string_view name) const {
    // False means either another operator or an unknown name, so a caller should have found the
    // name through Binary first.
    return comparisons_.find(name) != comparisons_.end();
}

} // namespace analysis
