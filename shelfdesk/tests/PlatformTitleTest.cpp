/*
 * Checks the column titles built from a target code and the catalogue's name tables.
 */
#include "shelfdesk/core/PlatformTitle.h"

#include "shelf/tests/CatalogueFixture.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace shelfdesk {
namespace {

TEST(PlatformTitleTest, NamesFromTheCatalogueAndCodesWhereItHasNone) {
    testing_peers::TemporaryFolder folder;
    const shelf::LibrarianDat catalogue = shelf::testing::LoadCatalogue(folder.Path());
    struct Case {
        shelf::CTargetCode code;
        const char* title;
    };
    // Parts without a name are replaced separately: in the last case only the third field, 42, is
    // unknown, so it appears as a number in the middle while the names around it are still found.
    const Case cases[] = {
        {{0x0103, 0x0101, 7}, "ТКС 1.00 Windows"},
        {{0x0104, 0x0203, 8}, "ТКС 2.00 QNX"},
        // Painting a column never fails on a code the name tables lack.
        {{0x0903, 0x0109, 99}, "9 99 9"},
        {{0x0103, 0x0102, 42}, "ТКС 42 Linux"},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(PlatformTitle(catalogue, each.code), each.title);
    }
}

} // namespace
} // namespace shelfdesk
