/*
 * Checks that a second instance fails to acquire and instead makes the first one run its callback,
 * and that raising fails when there is no first.
 */
#include "curvesheet/ui/SingleInstance.h"

#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace curvesheet {
namespace {

TEST(SingleInstanceTest, ALaterStartRaisesTheFirst) {
    const testing_peers::TemporaryFolder runtime(testing_peers::TemporaryFolder::AsRuntime);
    int raised = 0;
    SingleInstance first;
    ASSERT_TRUE(first.Acquire([&raised] { ++raised; }));

    SingleInstance second;
    EXPECT_FALSE(second.Acquire([] { FAIL() << "a later start must not answer"; }));
    EXPECT_TRUE(second.RaiseFirst());
    // Read straight after RaiseFirst, so the callback must have finished by then.
    EXPECT_EQ(raised, 1);
}

TEST(SingleInstanceTest, NobodyToRaiseAnswersFalse) {
    const testing_peers::TemporaryFolder runtime(testing_peers::TemporaryFolder::AsRuntime);
    const SingleInstance lone;
    EXPECT_FALSE(lone.RaiseFirst());
}

} // namespace
} // namespace curvesheet
