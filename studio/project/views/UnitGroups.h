#pragma once
// The groups of units that the project's views list, in their order, with their captions.

#include "studio/shell/documents/DocumentState.h"

#include <array>
#include <cstdint>

namespace studio {

inline constexpr std::array<std::int32_t, 4> GroupKinds = {FrameState::Program, FrameState::Procedure,
                                                           FrameState::Function, FrameState::Algoblock};
inline constexpr std::array<const char*, 4> GroupLabels = {"Программы", "Процедуры", "Функции", "Алгоблоки"};

} // namespace studio
