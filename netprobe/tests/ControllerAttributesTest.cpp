// The controller attribute table as the remote debugger reaches it: here the stand-in VLTagMeta beside the test.

#include "netprobe/ControllerAttributes.h"

#include <gtest/gtest.h>

namespace netprobe {

namespace netprobetest {
namespace {

TEST(ControllerAttributesTest, AttributesComeFromTheLibrarysControllerTable) {
    struct Case {
        common::DbVarKind kind;
        std::int32_t number;
        bool found;
        std::int32_t type, offset, shift, size;
    };
    const Case cases[] = {
        {common::DbVarAnalogInput, 1, true, 4, 103, 0, 0},
        {common::DbVarAnalogInput, 5, true, 8, 4, 3, 8},
        {common::DbVarAnalogInput, 2, false, 0, 0, 0, 0},
        {common::DbVarDiscreteInput, 1, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        analysis::TamoVarAttribute attribute;
        ASSERT_EQ(FindControllerAttribute(c.kind, c.number, attribute), c.found) << c.kind << " " << c.number;
        if (c.found) {
            EXPECT_EQ(attribute.type, c.type);
            EXPECT_EQ(attribute.offset, c.offset);
            EXPECT_EQ(attribute.shift, c.shift);
            EXPECT_EQ(attribute.size, c.size);
        }
    }
}

} // namespace
} // namespace netprobetest

} // namespace netprobe
