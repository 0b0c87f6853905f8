/*
 * Runs one PrinterDefaults through a series of printer changes against an in-memory catalog. The
 * steps share the catalog, the defaults object and the record, so each row starts from what the
 * earlier rows left and their order matters. After every change the result, the device name
 * written to the record and the selected printer are compared.
 */
#include "studio/shell/PrinterDefaults.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

namespace studio {

namespace {

class FakeCatalog : public PrinterCatalog {
public:
    std::string DefaultPrinter() const override { return defaultPrinter; }
    bool IsInstalled(const std::string& printer) const override { return installed.contains(printer); }
    std::string defaultPrinter;
    std::set<std::string> installed;
};

TEST(PrinterDefaultsTest, ChoiceFollowsTheUserAndFallsBackToTheSystemsDefault) {
    FakeCatalog catalog;
    PrinterDefaults defaults(catalog);
    // Starts with a leftover name, so the first step proves that a failing call empties the field.
    PrintDialogRecord record{"stale"};
    const struct {
        const char* step;
        std::function<void()> change;
        bool result;
        const char* printer;
    } steps[] = {
        {"no printer installed", [] {}, false, ""},
        {"a default appears",
         [&] {
             catalog.defaultPrinter = "Office";
             catalog.installed = {"Office", "Plotter"};
         },
         true, "Office"},
        {"the user chooses another", [&] { defaults.SelectPrinter("Plotter"); }, true, "Plotter"},
        {"the default changes, the choice stays",
         [&] {
             // Plotter is still installed here, so the explicit choice wins; its removal in the
             // next step lets Lab through.
             catalog.defaultPrinter = "Lab";
             catalog.installed.insert("Lab");
         },
         true, "Plotter"},
        {"the chosen printer is removed", [&] { catalog.installed.erase("Plotter"); }, true, "Lab"},
        {"every printer is removed",
         [&] {
             catalog.installed.clear();
             catalog.defaultPrinter.clear();
         },
         false, ""},
    };
    for (const auto& step : steps) {
        step.change();
        EXPECT_EQ(defaults.GetPrinterDeviceDefaults(record), step.result) << step.step;
        EXPECT_EQ(record.deviceName, step.printer) << step.step;
        EXPECT_EQ(defaults.GetSelectedPrinter(), step.printer) << step.step;
    }
}

} // namespace

} // namespace studio
