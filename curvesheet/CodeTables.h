#pragma once
// The codes a pen stores and the names the dialogs show for them: the kinds of controller-database variable and
// the value types of a driver's data.

#include "common/ValueTypes.h"

#include <array>
#include <string>
#include <utility>

namespace curvesheet {

using CodeName = std::pair<const char*, const char*>;

inline constexpr std::array<CodeName, 5> VariableKinds{{{"ВА", "Входная аналоговая"},
                                                        {"ВД", "Входная дискретная"},
                                                        {"АВ", "Аналоговая выходная"},
                                                        {"ДВ", "Дискретная выходная"},
                                                        {"РВ", "РВ составная"}}};

// A value type of the shared table by its VARTYPE, as its code and name; both come from literals, so they end in a
// zero.
constexpr CodeName SharedValueType(VARTYPE varType) {
    const common::ValueType* type = common::FindValueTypeByVarType(varType);
    return {type->varTypeName.data(), type->name.data()};
}

// The shared types a driver delivers, then the unsigned word and double word that only drivers have.
inline constexpr std::array<CodeName, 9> ValueTypes{{SharedValueType(VT_R4),
                                                     SharedValueType(VT_R8),
                                                     SharedValueType(VT_BOOL),
                                                     SharedValueType(VT_I1),
                                                     SharedValueType(VT_I2),
                                                     SharedValueType(VT_I4),
                                                     SharedValueType(VT_UI1),
                                                     {"VT_UI2", "Цел16(беззнак)"},
                                                     {"VT_UI4", "Цел32(беззнак)"}}};

// An unknown kind code reads as the first kind, an unknown kind name as its code.
std::string KindName(const std::string& code);
std::string KindCode(const std::string& name);
// An unknown value type, either way, is no value type (empty).
std::string ValueTypeName(const std::string& code);
std::string ValueTypeCode(const std::string& name);

} // namespace curvesheet
