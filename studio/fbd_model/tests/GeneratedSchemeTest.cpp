#include "studio/fbd_model/tests/GeneratedScheme.h"

#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDRunOrderGraph.h"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

using namespace studio;
using namespace studio::testing;

// What is loaded writes back the rows it was loaded from, and every line lies in the elements' sets of lines.
TEST(GeneratedSchemeTest, TheLoadedModelWritesItsRowsBack) {
    const SchemeRows rows = GenerateSchemeRows(120, 100);
    ASSERT_EQ(rows.lines.size(), 100u);
    const auto scheme = LoadScheme(rows);
    ASSERT_EQ(scheme->GetElementMap().size(), 120u);
    for (const fbdformat::FbdRecord& row : rows.elements) {
        CFBDElement& element = scheme->Element(row.Table().instance, row.RecordId());
        EXPECT_EQ(element.MakeRecord().Bytes(), row.Bytes()) << row.RecordId();
    }
    std::size_t point = 0;
    for (const fbdformat::FbdRecord& row : rows.lines) {
        const CFBDConnection& line = scheme->Connection(row.RecordId());
        EXPECT_EQ(line.MakeRecord().Bytes(), row.Bytes());
        for (std::size_t i = 0; i < line.GetPoints().size(); ++i, ++point) {
            fbdformat::FbdRecord written = line.MakePointRecord(i);
            EXPECT_EQ(written.Bytes(), rows.points[point].Bytes());
        }
        EXPECT_TRUE(line.GetDestination()->IsContactConnected(line.GetInputNumber(), true));
        const auto& sourceLines = line.GetSource()->GetConnections();
        EXPECT_TRUE(std::any_of(sourceLines.begin(), sourceLines.end(),
                                [&line](const CFBDElement::ConnectionEntry& entry) { return entry.line == &line; }));
    }
    EXPECT_EQ(point, rows.points.size());
}

// Each line into a second input runs back from the row below and closes a loop; the lines of the chain run on.
TEST(GeneratedSchemeTest, EveryElementIsNumberedAndTheLinesBackCloseLoops) {
    const auto scheme = LoadScheme(GenerateSchemeRows(200, 230));
    const CFBDRunOrderGraph graph(*scheme);
    for (const auto& [key, element] : scheme->GetElementMap())
        EXPECT_GT(element->GetRunOrder(), 0) << key.id;
    for (const auto& [id, line] : scheme->GetConnectionMap()) {
        const bool back = line->GetInputNumber() == 2;
        EXPECT_EQ(line->ClosesLoop(), back && line->GetSourceKind() == fbdformat::FbdFunctionKind) << id;
    }
}

// Fans hold no loop: every line runs from an element numbered before the one it feeds, and a variable feeds the
// four function blocks after it.
TEST(GeneratedSchemeTest, FansRunEachSourceBeforeWhatItFeeds) {
    const auto scheme = LoadScheme(GenerateSchemeRows(200, 230, SchemeShape::Fans));
    ASSERT_EQ(scheme->GetConnectionMap().size(), 230u);
    const CFBDRunOrderGraph graph(*scheme);
    for (const auto& [id, line] : scheme->GetConnectionMap()) {
        EXPECT_FALSE(line->ClosesLoop()) << id;
        EXPECT_LT(line->GetSource()->GetRunOrder(), line->GetDestination()->GetRunOrder()) << id;
    }
    EXPECT_EQ(scheme->Element(fbdformat::FbdVariableKind, 5).GetConnections().size(), 4u);
}

// Scattered lines feed every first input but where the scatter meets the element itself, then the function
// blocks' second inputs, and neighbours draw from far apart.
TEST(GeneratedSchemeTest, ScatteredLinesComeFromAnywhere) {
    const int32_t elements = 500;
    const std::vector<SchemeLink> links = SchemeLinks(elements, 600, SchemeShape::Scattered);
    ASSERT_EQ(links.size(), 600u);
    std::set<int32_t> firstInputs;
    int64_t distance = 0;
    for (const SchemeLink& link : links) {
        EXPECT_NE(link.source, link.destination);
        EXPECT_TRUE(link.input == 1 || link.destination % 5 != 4) << "a variable has no second input";
        if (link.input == 1) {
            EXPECT_TRUE(firstInputs.insert(link.destination).second) << link.destination;
        }
        distance += std::abs(link.source - link.destination);
    }
    EXPECT_GE(firstInputs.size(), static_cast<std::size_t>(elements - 2));
    EXPECT_GT(distance / static_cast<int64_t>(links.size()), elements / 5);
    EXPECT_NE(std::abs(links[0].source - links[1].source), 1) << "neighbours draw from far apart";
    const auto scheme = LoadScheme(GenerateSchemeRows(elements, 600, SchemeShape::Scattered));
    const CFBDRunOrderGraph graph(*scheme);
    for (const auto& [key, element] : scheme->GetElementMap())
        EXPECT_GT(element->GetRunOrder(), 0) << key.id;
}

} // namespace
