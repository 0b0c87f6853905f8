#pragma once
// What one item of the object-type tree or of the duplicate-kind tree stands for.

#include <cstdint>

namespace studio {

struct KindRecord {
    // Object-type tree: 1 global, 2 local, 3 intermediate variable or system timer, 4 database variable, 0 for the
    // function and algoblock items. Unused in the duplicate-kind tree.
    std::int32_t scope = 0;
    // A data-type code (303..314) or a database-variable type code (290..300).
    std::int32_t typeCode = 0;
    std::int32_t isArray = 0;
    // Object-type tree: 1 variables, 2 constants, 3 functions, 4 algoblocks. Duplicate-kind tree: 5 source
    // variables, 6 receiver variables, 4 algoblocks, 7 system timers.
    std::int32_t kind = 0;

    friend bool operator==(const KindRecord&, const KindRecord&) = default;
};

namespace ObjectKind {
inline constexpr std::int32_t Variables = 1;
inline constexpr std::int32_t Constants = 2;
inline constexpr std::int32_t Functions = 3;
inline constexpr std::int32_t Algoblocks = 4;
inline constexpr std::int32_t SourceVariables = 5;
inline constexpr std::int32_t ReceiverVariables = 6;
inline constexpr std::int32_t SystemTimers = 7;
} // namespace ObjectKind

} // namespace studio
