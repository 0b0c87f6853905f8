/*
 * Kills a saving process at varying moments and opens what it left behind. The parent writes a
 * large scheme once, then for each attempt forks a child that saves in an endless loop, kills it
 * and loads the file. Each attempt works on the file the last one left, so damage would carry
 * forward.
 */
#include "studio/fbd_storage/tests/SchemeBuilderFixture.h"

#include <chrono>
#include <csignal>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using fbdformat::FbdField;

namespace studio::testing {
namespace {

using fbdformat::FbdRecord;

constexpr int32_t VariableCount = 2000;

using SchemeBuilderSaveTest = SchemeBuilderFixture;

// A save killed at any moment leaves the file as it was before that save or as that save wrote it.
TEST_F(SchemeBuilderSaveTest, ASaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOne) {
    {
        // The block destroys the writer before the first fork, so no child inherits it.
        testing_peers::FbdSchemeWriter writer(Path(), 1);
        for (int32_t i = 0; i < VariableCount; ++i) {
            writer.AddElement(fbdformat::FbdVariableKind, i, [&](FbdRecord& record) {
                // Fifty variables to a row: number 51 lies at left 110, top 50.
                record.SetFloat(FbdField::FBDLeft, static_cast<float>(10 + i % 50 * 100));
                record.SetFloat(FbdField::FBDTop, static_cast<float>(10 + i / 50 * 40));
            });
        }
        writer.Save();
    }
    // The fixed seed repeats the delays, not the exact point at which a save is cut.
    std::mt19937 random(47);
    std::uniform_int_distribution<int> delay(1, 60);
    for (int attempt = 0; attempt < 25; ++attempt) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Saves the scheme under the numbers 1 and 2 in turn until it is killed.
            CFbdSchemeBuilder builder(Path(), false, CFbdTypeConverter(KnownPlatform), [](std::string_view) {});
            builder.Open();
            for (int32_t number = 1;; number = 3 - number) {
                builder.GetSchemeProperties().SetInt(FbdField::FBDSchemeNumber, number);
                builder.SaveSchemeProperties();
                builder.Save();
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        // SIGKILL cannot be caught, so no destructor of the child tidies up; waitpid then makes
        // sure it has gone before the file is read.
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        auto builder = MakeBuilder();
        ASSERT_NO_THROW(builder->Open()) << "attempt " << attempt;
        const int32_t number = builder->GetSchemeProperties().GetInt(FbdField::FBDSchemeNumber);
        EXPECT_TRUE(number == 1 || number == 2) << "attempt " << attempt << ": " << number;
        EXPECT_EQ(builder->GetElementMap().size(), static_cast<std::size_t>(VariableCount)) << "attempt " << attempt;
    }
}

} // namespace
} // namespace studio::testing
