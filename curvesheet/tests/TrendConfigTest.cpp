/*
 * Exercises the in-memory model of plotters and their pens: how IDs are given out, which defaults
 * a new record gets and how an update is merged into existing ones. A field carries a value and a
 * mark that it was set; Set writes both, while assigning to value leaves the mark alone. Adding
 * and applying depend on that mark, so the tests choose between the two forms on purpose.
 */
#include "curvesheet/TrendConfig.h"

#include <gtest/gtest.h>

namespace curvesheet {
namespace {

TrendConfig WithPlotters(std::initializer_list<std::uint16_t> ids) {
    TrendConfig config;
    for (const std::uint16_t id : ids) {
        PlotterParams params;
        params.id.Set(id);
        config.AddPlotter(params);
    }
    return config;
}

std::uint16_t AddedId(TrendConfig& config) {
    PlotterParams params;
    // The ID is left unset, which asks AddPlotter to choose one.
    return config.AddPlotter(params).params.id.value;
}

TEST(TrendConfigTest, NewPlotterIdsFollowTheLargest) {
    TrendConfig empty;
    EXPECT_EQ(AddedId(empty), 1);

    TrendConfig config = WithPlotters({1, 2, 5});
    EXPECT_EQ(config.NextPlotterId(), 6);
    ASSERT_TRUE(config.RemovePlotter(5));
    // With 5 gone the largest is 2, so the next is 3: an ID freed at the top is given out again.
    EXPECT_EQ(config.NextPlotterId(), 3);
    EXPECT_EQ(AddedId(config), 3);
}

// Past 65535 the next ID would wrap to 0, an ID no row can be told by; the lowest free one is taken instead, and
// a full list refuses.
TEST(TrendConfigTest, IdsPastTheLargestAreTakenFromTheGaps) {
    TrendConfig config = WithPlotters({1, 2, 65535});
    EXPECT_EQ(AddedId(config), 3);
    EXPECT_EQ(AddedId(config), 4);

    Plotter plotter;
    // The counter is an int because a 16-bit one would wrap from 65535 to 0 and the loop would not
    // end.
    for (int id = 1; id <= 65535; ++id) {
        PenParams pen;
        pen.id.Set(static_cast<std::uint16_t>(id));
        plotter.AddPen(pen);
    }
    PenParams another;
    EXPECT_THROW(plotter.AddPen(another), NoFreeIdError);
    EXPECT_EQ(plotter.pens.size(), 65535u);
    ASSERT_TRUE(plotter.RemovePen(40000));
    // The one gap is the pen just removed.
    EXPECT_EQ(plotter.NextPenId(), 40000);
}

TEST(TrendConfigTest, AddedPlotterHoldsTheDefaultsAndArchiveIdOne) {
    TrendConfig config;
    PlotterParams given;
    const PlotterParams& stored = config.AddPlotter(given).params;
    // The chosen ID is written back into the caller's record as well as the stored one.
    EXPECT_EQ(given.id.value, 1);
    EXPECT_EQ(stored.timeUnit.value, 1000u);
    EXPECT_EQ(stored.externalFill.value, 0);
    EXPECT_EQ(stored.resolution.value, 1u);
    EXPECT_EQ(stored.operativeDepth.value, 3600u);
    EXPECT_EQ(stored.maxOperativePoints.value, 0u);
    EXPECT_EQ(stored.archiveDepth.value, 10800u);
    EXPECT_EQ(stored.maxArchivePoints.value, 0u);
    EXPECT_EQ(stored.savePeriod.value, 300u);
    EXPECT_EQ(stored.compressedArchive.value, 0);
    EXPECT_EQ(stored.atFilesNumber.value, 5);
    EXPECT_EQ(stored.archiveId.value, 1u);
}

TEST(TrendConfigTest, AnUpdateChangesItsSetFieldsAndCountsOneEdit) {
    TrendConfig config = WithPlotters({1, 2, 3});
    // Plotter 2 now differs from the default, so the loop can tell a kept value from one put back
    // to the default.
    config.FindPlotter(2)->params.resolution.value = 7;
    PlotterParams update;
    update.timeUnit.Set(250);
    for (Plotter& plotter : config.plotters) {
        const std::uint32_t archive = plotter.params.archiveId.value;
        const std::uint32_t resolution = plotter.params.resolution.value;
        plotter.params.Apply(update, false);
        EXPECT_EQ(plotter.params.timeUnit.value, 250u);
        // Each Apply counts as one edit of that plotter, however many fields it changes.
        EXPECT_EQ(plotter.params.archiveId.value, archive + 1);
        EXPECT_EQ(plotter.params.resolution.value, resolution);
        EXPECT_EQ(plotter.params.savePeriod.value, 300u);
    }

    PlotterParams reset;
    // The reset value works without being marked as set, and the result is 0, not the old number
    // plus one.
    reset.archiveId.value = PlotterParams::ResetArchiveId;
    config.plotters.front().params.Apply(reset, false);
    EXPECT_EQ(config.plotters.front().params.archiveId.value, 0u);
}

TEST(TrendConfigTest, PenUpdatesAndIds) {
    Plotter plotter;
    for (const std::uint16_t id : {1, 4}) {
        PenParams pen;
        pen.id.Set(id);
        pen.number.Set(static_cast<std::uint16_t>(id * 10));
        plotter.AddPen(pen);
    }
    PenParams fresh;
    EXPECT_EQ(plotter.AddPen(fresh).id.value, 5);
    EXPECT_EQ(plotter.FindPen(5)->type.value, "ВА");

    PenParams update;
    update.aperture.Set(2.5f);
    for (PenParams& pen : plotter.pens) {
        pen.Apply(update, false);
    }
    EXPECT_EQ(plotter.FindPen(4)->aperture.value, 2.5f);
    EXPECT_EQ(plotter.FindPen(4)->number.value, 40);
    EXPECT_EQ(plotter.FindPen(4)->type.value, "ВА");
}

TEST(TrendConfigTest, SharedIdsFindAndRemoveTheFirst) {
    TrendConfig config = WithPlotters({3, 3});
    // Marks the second of the twins, so that the survivor of the removal can be recognised.
    config.plotters.back().params.timeUnit.value = 99;
    EXPECT_EQ(config.FindPlotter(3), &config.plotters.front());
    ASSERT_TRUE(config.RemovePlotter(3));
    ASSERT_EQ(config.plotters.size(), 1u);
    EXPECT_EQ(config.plotters.front().params.timeUnit.value, 99u);
    EXPECT_FALSE(config.RemovePlotter(8));
}

} // namespace
} // namespace curvesheet
