#pragma once
// The records the search server keeps for a unit: every access of a system-database variable, a declared
// variable, an array element or a named constant, and every call, each with its place in the source. Records
// order field by field in declaration order, texts ignoring letter case, so that a unit keeps one record per
// distinct access.

#include "platform/win/AnsiCompare.h"

#include <cstdint>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

namespace seeker {

struct SourceLocation {
    std::string file;
    uint32_t pos1 = 0;
    uint32_t pos2 = 0;

    auto Fields() const { return std::tie(file, pos1, pos2); }
};

struct VelmorVariableAccess {
    uint32_t varType = 0;
    uint32_t varNum = 0;
    uint8_t writeAccessFlag = 0;
    SourceLocation location;

    auto Fields() const { return std::tie(varType, varNum, writeAccessFlag, location); }
};

struct VariableAccess {
    uint32_t scope = 0;
    uint32_t dataType = 0;
    std::string name;
    uint8_t writeAccessFlag = 0;
    SourceLocation location;

    auto Fields() const { return std::tie(scope, dataType, name, writeAccessFlag, location); }
};

struct ArrayElementAccess {
    uint32_t scope = 0;
    uint32_t dataType = 0;
    std::string name;
    uint32_t elemNum = 0;
    uint8_t writeAccessFlag = 0;
    SourceLocation location;

    auto Fields() const { return std::tie(scope, dataType, name, elemNum, writeAccessFlag, location); }
};

struct ConstantAccess {
    uint32_t scope = 0;
    uint32_t dataType = 0;
    std::string name;
    SourceLocation location;

    auto Fields() const { return std::tie(scope, dataType, name, location); }
};

struct ProcedureCallInfo {
    std::string name;
    SourceLocation location;

    auto Fields() const { return std::tie(name, location); }
};

struct FunctionCallInfo {
    std::string name;
    SourceLocation location;

    auto Fields() const { return std::tie(name, location); }
};

struct AlgoblockCallInfo {
    std::string name;
    uint32_t algNum = 0;
    SourceLocation location;

    auto Fields() const { return std::tie(name, algNum, location); }
};

// Field-by-field comparison of records: texts as lstrcmpiA compares them, numbers as unsigned numbers.
inline int CompareField(const std::string& left, const std::string& right) {
    return win::lstrcmpiA(left, right);
}
template <class Number>
requires std::is_integral_v<Number>
int CompareField(Number left, Number right) {
    return left < right ? -1 : (right < left ? 1 : 0);
}
template <class Record>
requires requires(const Record& record) {
    record.Fields();
}
int CompareField(const Record& left, const Record& right);

template <class Tuple, std::size_t... Index>
int CompareFields(const Tuple& left, const Tuple& right, std::index_sequence<Index...>) {
    int result = 0;
    static_cast<void>((((result = CompareField(std::get<Index>(left), std::get<Index>(right))) == 0) && ...));
    return result;
}

template <class Record>
requires requires(const Record& record) {
    record.Fields();
}
int CompareField(const Record& left, const Record& right) {
    using Fields = decltype(left.Fields());
    return CompareFields(left.Fields(), right.Fields(), std::make_index_sequence<std::tuple_size_v<Fields>>());
}

struct RecordLess {
    template <class Record> bool operator()(const Record& left, const Record& right) const {
        return CompareField(left, right) < 0;
    }
};

} // namespace seeker
