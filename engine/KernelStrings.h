/*
 * Names the ids under which texts are looked up in KernelStrings, so that callers of
 * KernelMessageWriter::PrintText need no bare numbers. A constant and the id in the table must
 * change together, or another text is printed.
 */
#pragma once
// The kernel's numbered message texts.

#include "common/VLException.h"

extern const common::StringTable KernelStrings;

namespace KernelText {
// The ids have gaps: 6 to 8 and 20 to 22 have no name here.
constexpr unsigned ServerUnreachable = 5;
constexpr unsigned AnalogInputName = 9;
constexpr unsigned AnalogOutputName = 10;
constexpr unsigned DiscreteInputName = 11;
constexpr unsigned DiscreteOutputName = 12;
constexpr unsigned RegisterName = 13;
constexpr unsigned LostAtVariable = 14;
constexpr unsigned VariableMissing = 15;
constexpr unsigned VirtualVariableAdded = 16;
constexpr unsigned LostAtRefresh = 17;
constexpr unsigned Restored = 18;
constexpr unsigned LostAtWrite = 19;
constexpr unsigned DuplicateNumber = 23;
constexpr unsigned DuplicateName = 24;
constexpr unsigned NoAccess = 25;
constexpr unsigned BrokenStructure = 26;
constexpr unsigned FileNotFound = 27;
constexpr unsigned SystemFunctionMissing = 28;
constexpr unsigned UserFunctionMissing = 29;
constexpr unsigned WrongPlatform = 30;
} // namespace KernelText
