// Without VLTagMeta every attribute lookup answers false, quietly, and keeps doing so.

#include "netprobe/ControllerAttributes.h"

#include <gtest/gtest.h>

namespace netprobetest {
namespace {

TEST(ControllerAttributesMissingTest, AMissingLibraryAnswersFalseToEveryLookup) {
    for (const DbVarKind kind : {DbVarAnalogInput, DbVarDiscreteInput, DbVarManualInput}) {
        analysis::TamoVarAttribute attribute;
        EXPECT_FALSE(FindControllerAttribute(kind, 1, attribute)) << kind;
        EXPECT_TRUE(attribute.name.empty());
    }
}

} // namespace
} // namespace netprobetest
