/*
 * Checks that a request for a new database is accepted or refused with the right message and the
 * control to correct. Each case spoils a valid request and expects the first failing check to be
 * the one reported.
 */
#include "stationbase/CreateDbCheck.h"

#include <gtest/gtest.h>

namespace stationbase {
namespace {

// Fills in only the name and the path. The counts keep their defaults, which must be valid, or
// every case would meet a second fault.
CreateDbRequest Valid() {
    CreateDbRequest request;
    request.name = "db";
    request.path = "/tmp";
    return request;
}

TEST(CreateDbCheckTest, TheFirstFailingCheckNamesItsControl) {
    // Two cases break two rules at once to fix the order: a missing path is reported before a
    // missing name, and the discrete output count before the manual input count.
    const struct {
        const char* name;
        void (*change)(CreateDbRequest&);
        const char* message;
        CreateDbControl control;
    } cases[] = {
        {"PathBeforeName", [](CreateDbRequest& r) { r.path.clear(), r.name.clear(); }, "Не задан путь к БД контроллера",
         PathEdit},
        {"Name", [](CreateDbRequest& r) { r.name.clear(); }, "Не задано имя БД контроллера", NameEdit},
        {"AnalogInputsZero", [](CreateDbRequest& r) { r.analogInputs = 0; },
         "Количество переменных ВА должно быть в диапазоне от 1 до 65535", AnalogInputCountEdit},
        {"DiscreteOutputsZero", [](CreateDbRequest& r) { r.discreteOutputs = 0, r.manualInputs = 0; },
         "Количество переменных ДВ должно быть в диапазоне от 1 до 65535", DiscreteOutputCountEdit},
        {"DiscreteInputsTooMany", [](CreateDbRequest& r) { r.discreteInputs = 65536; },
         "Количество переменных ВД должно быть в диапазоне от 1 до 65535", DiscreteInputCountEdit},
        {"ManualInputsNegative", [](CreateDbRequest& r) { r.manualInputs = -1; },
         "Количество переменных РВ должно быть в диапазоне от 1 до 65535", ManualInputCountEdit},
    };
    for (const auto& c : cases) {
        CreateDbRequest request = Valid();
        c.change(request);
        const auto fault = CheckCreateDbRequest(request);
        // Stops the test here if no fault was found, because the lines below read through the
        // optional.
        ASSERT_TRUE(fault.has_value()) << c.name;
        EXPECT_EQ(fault->message, c.message) << c.name;
        EXPECT_EQ(fault->control, c.control) << c.name;
    }
}

TEST(CreateDbCheckTest, TheLargestCountPasses) {
    CreateDbRequest request = Valid();
    // 65535 is the upper limit itself and must pass, while 65536 is refused above.
    request.analogOutputs = 65535;
    EXPECT_FALSE(CheckCreateDbRequest(request).has_value());
}

} // namespace
} // namespace stationbase
