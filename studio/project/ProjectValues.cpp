/*
 * Supplies the ordering and the initial content of the caption map, whose keys are held in UTF-8
 * but compared by their code page 1251 bytes.
 */
#include "studio/project/ProjectValues.h"

#include "platform/win/CodePage.h"

#include <algorithm>

namespace studio {

bool Cp1251Less::operator()(const std::string& left, const std::string& right) const {
    const std::string a = win::Utf8ToAnsi(left);
    const std::string b = win::Utf8ToAnsi(right);
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // Compared as unsigned because Cyrillic bytes lie above 0x7F and would sort before Latin
        // letters where char is signed.
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

ProjectValues::DbCommonMap ProjectValues::DefaultDbCommon() {
    return {
        {"Входные аналоговые", {"AnalogInput", 0}},
        {"Аналоговые выходные", {"AnalogOutput", 0}},
        {"Входные дискретные", {"DiscreteInput", 0}},
        {"Дискретные выходные", {"DiscreteOutput", 0}},
        {"Ручного ввода", {"HandInput", 0}},
    };
}

} // namespace studio
