#pragma once
// The codes a pen stores and the names the dialogs show for them: the kinds of controller-database variable and
// the value types of a driver's data.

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

inline constexpr std::array<CodeName, 9> ValueTypes{{{"VT_R4", "Вещ32"},
                                                     {"VT_R8", "Вещ64"},
                                                     {"VT_BOOL", "Лог"},
                                                     {"VT_I1", "Цел8"},
                                                     {"VT_I2", "Цел16"},
                                                     {"VT_I4", "Цел32"},
                                                     {"VT_UI1", "Цел8 (беззнак)"},
                                                     {"VT_UI2", "Цел16(беззнак)"},
                                                     {"VT_UI4", "Цел32(беззнак)"}}};

// An unknown kind code reads as the first kind, an unknown kind name as its code.
std::string KindName(const std::string& code);
std::string KindCode(const std::string& name);
// An unknown value type, either way, is no value type (empty).
std::string ValueTypeName(const std::string& code);
std::string ValueTypeCode(const std::string& name);

} // namespace curvesheet
