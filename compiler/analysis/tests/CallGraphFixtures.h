#pragma once
// Sources whose call graphs stress the searches over them.

#include <string>

namespace analysis::testing {

// A program over `levels` diamonds: each level Ln calls L(n+1)a and L(n+1)b, which both call L(n+1); the last
// level's body is `bottom`. There are 2^levels call paths from the program but only 3 * levels + 2 units.
inline std::string DeepDiamond(int levels, const std::string& bottom) {
    std::string text = "Программа P\nНачало\nL0\nКонец\n";
    for (int level = 0; level < levels; ++level) {
        const std::string next = "L" + std::to_string(level + 1);
        text += "Процедура L" + std::to_string(level) + "\nНачало\n" + next + "a\n" + next + "b\nКонец\n";
        text += "Процедура " + next + "a\nНачало\n" + next + "\nКонец\n";
        text += "Процедура " + next + "b\nНачало\n" + next + "\nКонец\n";
    }
    return text + "Процедура L" + std::to_string(levels) + "\nНачало\n" + bottom + "\nКонец\n";
}

} // namespace analysis::testing
