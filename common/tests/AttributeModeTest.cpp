/*
 * Checks DecideAttributeMode against a table of server versions and client wishes: the mode it
 * gives and, in order, the log lines that explain it. The lines are compared in full, so a change
 * of wording fails here too.
 */
#include "common/AttributeMode.h"

#include <gtest/gtest.h>

namespace {

const std::string Unsupported = "SCADA Tamoplex не поддерживает режим передачи атрибутов переменных на сервер";
const std::string Off = "Режим передачи атрибутов переменных на сервер выключен";
const std::string On = "Режим передачи атрибутов переменных на сервер включен";

TEST(AttributeModeTest, TheServerVersionAndTheClientsWishDecideTheModeAndTheLinesThatSaySo) {
    struct Case {
        std::optional<common::ServerVersion> version;
        bool wanted;
        bool on;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {common::ServerVersion{4, 0, 400, 1}, true, true, {On}},
        {common::ServerVersion{5, 1, 0, 0}, true, true, {On}},
        {common::ServerVersion{4, 0, 400, 1}, false, false, {Off}},
        {common::ServerVersion{4, 0, 399, 9}, true, false, {Unsupported, Off, "Версия СКАДА Tamoplex:  4.0.399.9"}},
        {common::ServerVersion{3, 9, 500, 2}, false, false, {Unsupported, Off, "Версия СКАДА Tamoplex:  3.9.500.2"}},
        {std::nullopt, true, false, {Unsupported, Off}},
    };
    for (const Case& c : cases) {
        const common::AttributeMode mode = common::DecideAttributeMode(c.version, c.wanted);
        const std::string label = c.version ? std::to_string((*c.version)[0]) + "." + std::to_string((*c.version)[2])
                                            : std::string("no version");
        EXPECT_EQ(mode.on, c.on) << label << " " << c.wanted;
        EXPECT_EQ(mode.logLines, c.lines) << label << " " << c.wanted;
    }
}

} // namespace
