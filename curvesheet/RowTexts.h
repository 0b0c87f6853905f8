#pragma once
// The texts the plotter and pen lists show for a record, column by column. The edit dialogs compare these same
// texts between the selected rows, so a field shows empty exactly where the rows show different texts.

#include "curvesheet/PenParams.h"
#include "curvesheet/PlotterParams.h"

#include <array>
#include <string>

namespace curvesheet {

inline constexpr int PlotterColumnCount = 11;
inline constexpr int PenColumnCount = 5;

inline constexpr const char* DriverSource = "Драйвер";
inline constexpr const char* RuntimeSource = "ТМРС";
inline constexpr const char* CompressionOn = "Есть";
inline constexpr const char* CompressionOff = "Нет";

std::array<std::string, PlotterColumnCount> PlotterRowTexts(const PlotterParams& params);
// The value type shows only for the pens of a driver plotter.
std::array<std::string, PenColumnCount> PenRowTexts(const PenParams& pen, bool driverPlotter);

} // namespace curvesheet
