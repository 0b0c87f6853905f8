#pragma once

namespace studio {

// The options of the find and replace commands as the application's profile keeps them.

namespace SearchProfile {
inline constexpr const char* FindSection = "CrystalEdit\\Find";
inline constexpr const char* ReplaceSection = "CrystalEdit\\Replace";
inline constexpr const char* FindWhat = "FindWhat";
inline constexpr const char* MatchCase = "MatchCase";
inline constexpr const char* WholeWord = "WholeWord";
// 1 searches towards the end of the text, 0 towards its start.
inline constexpr const char* DirectionUp = "DirectionUp";
inline constexpr const char* InFile = "InFile";
inline constexpr const char* InProject = "InProject";
inline constexpr const char* ReplaceWith = "ReplaceWith";
inline constexpr const char* NotFound = "Не найдена строка\"%s\"";
inline constexpr const char* SameText = "Нельзя заменить текст сам на себя";
} // namespace SearchProfile

// Options of a search.
enum TextSearchFlag : int {
    FindMatchCase = 1,
    FindWholeWord = 2,
    FindDirectionUp = 0x10,
};

} // namespace studio
