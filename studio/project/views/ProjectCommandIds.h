/*
 * Gives each command a fixed number as an inline constant, so that all sources including it share
 * one definition. The numbers must stay distinct, or two commands could not be told apart.
 */
#pragma once
// The command ids of the project window's trees and of the project manager's file commands.

#include <cstdint>

namespace ProjectCommandIds {
inline constexpr std::uint32_t NewFile = 57600;
inline constexpr std::uint32_t OpenFiles = 57601;
inline constexpr std::uint32_t CloseDocument = 57602;
inline constexpr std::uint32_t Save = 57603;
inline constexpr std::uint32_t SaveAs = 57604;
// The values do not form one run, so compare a new id with the whole list.
inline constexpr std::uint32_t SaveAll = 35005;
inline constexpr std::uint32_t NewProject = 33034;
inline constexpr std::uint32_t OpenProject = 33035;
inline constexpr std::uint32_t SaveProject = 33036;
inline constexpr std::uint32_t CloseProject = 33037;
inline constexpr std::uint32_t ProjectProperties = 35016;
inline constexpr std::uint32_t Properties = 35010;
inline constexpr std::uint32_t Open = 35011;
inline constexpr std::uint32_t Remove = 35012;
inline constexpr std::uint32_t TranslateFile = 33044;
inline constexpr std::uint32_t Debug = 35037;
} // namespace ProjectCommandIds
