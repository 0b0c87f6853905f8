// Without an attribute table every lookup answers false, quietly, and keeps doing so: the VLTagMeta beside this test
// cannot build its controller table, as when the attribute databases are missing.

#include "netprobe/ControllerAttributes.h"

#include <gtest/gtest.h>

namespace netprobe {

namespace netprobetest {
namespace {

TEST(ControllerAttributesUnavailableTest, EveryLookupAnswersFalse) {
    for (const common::DbVarKind kind :
         {common::DbVarAnalogInput, common::DbVarDiscreteInput, common::DbVarManualInput, common::DbVarAnalogInput}) {
        analysis::TamoVarAttribute attribute;
        EXPECT_FALSE(FindControllerAttribute(kind, 1, attribute)) << kind;
        EXPECT_TRUE(attribute.name.empty());
    }
}

} // namespace
} // namespace netprobetest

} // namespace netprobe
