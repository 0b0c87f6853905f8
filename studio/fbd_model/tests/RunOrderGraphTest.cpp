#include "ElementTestSupport.h"
#include "fbdformat/FbdSchemeFile.h"
#include "studio/fbd_model/CFBDElemConditionalOp.h"
#include "studio/fbd_model/CFBDElemDataArray.h"
#include "studio/fbd_model/CFBDElemFunction.h"
#include "studio/fbd_model/CFBDElemVariable.h"
#include "studio/fbd_model/CFBDRunOrderGraph.h"
#include "studio/fbd_model/RunOrderLoopBreaker.h"
#include "studio/fbd_model/RunOrderLoopFinder.h"
#include "studio/fbd_model/tests/GeneratedScheme.h"
#include "studio/fbd_model/tests/RecordingScheme.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using namespace studio;
using namespace studio::testing;

// A scheme of elements placed with ids, each with the number an earlier run order left (99).
class OrderScheme {
public:
    CFBDElement& Function(int32_t id, int32_t x, int32_t y) {
        return Place(CFBDElemFunction::CreateNew(Style(), RealFunctionCall("F")), id, x, y);
    }
    CFBDElement& Variable(int32_t id, int32_t x, int32_t y) {
        return Place(CFBDElemVariable::CreateNew(Style(), RealVariable("v")), id, x, y);
    }
    CFBDElement& IfBlock(int32_t id, int32_t x, int32_t y) {
        return Place(CFBDElemConditionalOp::CreateNew(Style()), id, x, y);
    }
    template <typename Element> CFBDElement& Place(std::unique_ptr<Element> element, int32_t id, int32_t x, int32_t y) {
        element->SetId(id);
        element->MoveTo(x, y);
        // What an earlier numbering left, which an element that gets no number keeps.
        element->SetRunOrder(99);
        return scheme.Add(std::move(element));
    }
    CFBDConnection& Connect(int32_t id, CFBDElement& source, int32_t output, CFBDElement& destination, int32_t input) {
        return scheme.Connect(id, source, output, destination, input);
    }

    // The run order of the elements, in the order given.
    std::vector<int32_t> Orders(const std::vector<CFBDElement*>& elements) {
        const CFBDRunOrderGraph graph(scheme);
        std::vector<int32_t> orders;
        for (const CFBDElement* element : elements)
            orders.push_back(element->GetRunOrder());
        return orders;
    }

    RecordingScheme scheme;
};

// The edges taken so far, searched plainly for a way between two nodes.
class TakenEdges {
public:
    explicit TakenEdges(int32_t nodes) : next_(static_cast<std::size_t>(nodes)) {}

    // Takes the edge unless its destination reaches its source (itself included); true when taken.
    bool Offer(int32_t source, int32_t destination) {
        if (Reaches(destination, source))
            return false;
        next_[static_cast<std::size_t>(source)].push_back(destination);
        return true;
    }

private:
    bool Reaches(int32_t from, int32_t to) const {
        std::vector<bool> seen(next_.size(), false);
        std::vector<int32_t> stack{from};
        seen[static_cast<std::size_t>(from)] = true;
        while (!stack.empty()) {
            const int32_t node = stack.back();
            stack.pop_back();
            if (node == to)
                return true;
            for (const int32_t next : next_[static_cast<std::size_t>(node)]) {
                if (!seen[static_cast<std::size_t>(next)]) {
                    seen[static_cast<std::size_t>(next)] = true;
                    stack.push_back(next);
                }
            }
        }
        return false;
    }

    std::vector<std::vector<int32_t>> next_;
};

TEST(RunOrderGraphTest, UnconnectedElementsRunInRowsFromTheTop) {
    struct Case {
        FbdPoint first;
        FbdPoint second;
        std::vector<int32_t> orders;
    };
    const Case cases[] = {
        {{100, 100}, {300, 105}, {1, 2}},
        {{300, 105}, {100, 100}, {2, 1}},
        // Within 10 units in y the elements share a row: the left one runs first though it lies lower.
        {{300, 100}, {100, 110}, {2, 1}},
        {{300, 100}, {100, 111}, {1, 2}},
        {{300, 100}, {100, 120}, {1, 2}},
    };
    for (const Case& c : cases) {
        OrderScheme s;
        CFBDElement& first = s.Function(1, c.first.x, c.first.y);
        CFBDElement& second = s.Function(2, c.second.x, c.second.y);
        EXPECT_EQ(s.Orders({&first, &second}), c.orders) << c.first.x << "," << c.first.y;
    }
}

TEST(RunOrderGraphTest, ADataArrayRunsFirstWhereverItLies) {
    OrderScheme s;
    CFBDElement& top = s.Function(1, 0, 0);
    CFBDElement& array = s.Place(CFBDElemDataArray::CreateNew(Style(), "Д1"), 2, 500, 500);
    CFBDElement& middle = s.Variable(3, 200, 200);
    EXPECT_EQ(s.Orders({&top, &array, &middle}), (std::vector<int32_t>{2, 1, 3}));
}

// A line back from the element to the right closes the loop: it is left out of the order, and marked only
// between function blocks.
TEST(RunOrderGraphTest, ALineBackClosesTheLoop) {
    for (const bool throughVariable : {false, true}) {
        OrderScheme s;
        CFBDElement& a = s.Function(1, 100, 100);
        CFBDElement& b = throughVariable ? s.Variable(2, 300, 100) : s.Function(2, 300, 100);
        CFBDConnection& forward = s.Connect(10, a, 1, b, 1);
        CFBDConnection& back = s.Connect(11, b, 1, a, 1);
        forward.SetClosesLoop(true);
        EXPECT_EQ(s.Orders({&a, &b}), (std::vector<int32_t>{1, 2})) << throughVariable;
        EXPECT_FALSE(forward.ClosesLoop());
        EXPECT_EQ(back.ClosesLoop(), !throughVariable);
    }
}

TEST(RunOrderGraphTest, ALineToItselfIsMarkedOnAFunctionBlockOnly) {
    OrderScheme s;
    CFBDElement& block = s.Function(1, 100, 100);
    CFBDElement& variable = s.Variable(2, 300, 100);
    CFBDConnection& blockLoop = s.Connect(10, block, 1, block, 2);
    CFBDConnection& variableLoop = s.Connect(11, variable, 1, variable, 1);
    EXPECT_EQ(s.Orders({&block, &variable}), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(blockLoop.ClosesLoop());
    EXPECT_FALSE(variableLoop.ClosesLoop());
}

TEST(RunOrderGraphTest, OfParallelLinesBackOnlyOneIsMarked) {
    OrderScheme s;
    CFBDElement& a = s.Function(1, 100, 100);
    CFBDElement& b = s.Function(2, 300, 100);
    s.Connect(10, a, 1, b, 1);
    CFBDConnection& first = s.Connect(12, b, 1, a, 1);
    CFBDConnection& second = s.Connect(11, b, 1, a, 2);
    EXPECT_EQ(s.Orders({&a, &b}), (std::vector<int32_t>{1, 2}));
    EXPECT_NE(first.ClosesLoop(), second.ClosesLoop());
    EXPECT_TRUE(second.ClosesLoop());
}

TEST(RunOrderGraphTest, TheContentsOfAnIfBlockRunRightAfterIt) {
    OrderScheme s;
    std::vector<CFBDElement*> elements;
    for (int32_t i = 0; i < 4; ++i)
        elements.push_back(&s.Function(i + 1, 200 * i, 100));
    CFBDElement& block = s.IfBlock(5, 800, 100);
    CFBDElement& upperLeft = s.Function(6, 820, 150);
    CFBDElement& upperRight = s.Function(7, 900, 150);
    // The lower section's element lies higher, yet runs after the upper section's.
    CFBDElement& lower = s.Function(8, 820, 120);
    CFBDElement& next = s.Function(9, 1000, 100);
    upperRight.SetContainer(fbdformat::FbdConditionalOpKind, 5, 0);
    upperLeft.SetContainer(fbdformat::FbdConditionalOpKind, 5, 0);
    lower.SetContainer(fbdformat::FbdConditionalOpKind, 5, 1);
    elements.insert(elements.end(), {&block, &upperLeft, &upperRight, &lower, &next});
    EXPECT_EQ(s.Orders(elements), (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(RunOrderGraphTest, AfterAnElementComeWhatItAloneHeldBackVariablesFirst) {
    OrderScheme s;
    CFBDElement& a = s.Function(1, 100, 100);
    CFBDElement& b = s.Function(2, 300, 100);
    CFBDElement& c = s.Function(3, 500, 100);
    CFBDElement& d = s.Function(4, 300, 300);
    CFBDElement& v = s.Variable(5, 300, 500);
    CFBDElement& alone = s.Function(6, 400, 100);
    s.Connect(10, a, 1, b, 1);
    s.Connect(11, a, 1, d, 1);
    s.Connect(12, b, 1, c, 1);
    s.Connect(13, a, 1, v, 1);
    // Depth first: c right after b; the variable before the blocks that also waited only for a.
    EXPECT_EQ(s.Orders({&a, &b, &c, &d, &v, &alone}), (std::vector<int32_t>{1, 3, 4, 5, 2, 6}));
}

TEST(RunOrderGraphTest, CommentedElementsAndTheirLinesTakeNoPart) {
    OrderScheme s;
    CFBDElement& a = s.Function(1, 100, 100);
    CFBDElement& b = s.Function(2, 300, 100);
    CFBDElement& c = s.Function(3, 500, 100);
    a.SetCommented(true);
    s.Connect(10, c, 1, b, 1);
    CFBDConnection& fromCommented = s.Connect(11, a, 1, b, 2);
    fromCommented.SetClosesLoop(true);
    EXPECT_EQ(s.Orders({&a, &b, &c}), (std::vector<int32_t>{99, 2, 1}));
    EXPECT_FALSE(fromCommented.ClosesLoop());
}

TEST(RunOrderGraphTest, ALineOutOfAContainerHoldsItsDestinationBackButTheOrderEnds) {
    OrderScheme s;
    CFBDElement& block = s.IfBlock(1, 100, 100);
    CFBDElement& inside = s.Function(2, 120, 150);
    CFBDElement& outside = s.Function(3, 400, 100);
    CFBDElement& after = s.Function(4, 600, 100);
    inside.SetContainer(fbdformat::FbdConditionalOpKind, 1, 0);
    s.Connect(10, inside, 1, outside, 1);
    EXPECT_EQ(s.Orders({&block, &inside, &outside, &after}), (std::vector<int32_t>{1, 2, 99, 3}));
}

// The loops are broken as a reachability table over the nodes breaks them: an edge is refused when its
// destination already reaches its source through the edges taken.
TEST(RunOrderLoopBreakerTest, RefusesExactlyTheEdgesThatCloseALoop) {
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        constexpr int32_t nodes = 12;
        std::mt19937 random(seed);
        std::uniform_int_distribution<int32_t> pick(0, nodes - 1);
        std::vector<std::vector<bool>> reaches(nodes, std::vector<bool>(nodes, false));
        RunOrderLoopBreaker breaker(nodes);
        for (int32_t i = 0; i < 40; ++i) {
            const int32_t s = pick(random);
            const int32_t d = pick(random);
            const bool closes = s == d || reaches[d][s];
            ASSERT_EQ(breaker.Add(s, d), !closes) << "seed " << seed << " edge " << i;
            if (closes)
                continue;
            reaches[s][d] = true;
            for (int32_t k = 0; k < nodes; ++k)
                reaches[s][k] = reaches[s][k] || reaches[d][k];
            for (int32_t k = 0; k < nodes; ++k) {
                if (k == s || !reaches[k][s])
                    continue;
                for (int32_t j = 0; j < nodes; ++j)
                    reaches[k][j] = reaches[k][j] || reaches[s][j];
            }
        }
    }
}

// Larger graphs against a search over the edges taken, in the shapes whose lines back move many nodes or the same
// few again and again: lines from anywhere, lines mostly forward with short ones back, and a chain offered from
// its end, each of whose lines moves a node into the same narrowing gap until the places are spread again.
TEST(RunOrderLoopBreakerTest, LargerGraphsRefuseWhatASearchFindsClosesALoop) {
    enum class Shape { Anywhere, MostlyForward, ChainFromItsEnd };
    struct Case {
        Shape shape;
        int32_t nodes;
        int32_t edges;
        unsigned seed;
    };
    const Case cases[] = {
        {Shape::Anywhere, 60, 400, 1},           {Shape::Anywhere, 300, 900, 2},
        {Shape::Anywhere, 1000, 1500, 3},        {Shape::MostlyForward, 300, 1200, 4},
        {Shape::MostlyForward, 1000, 3000, 5},   {Shape::ChainFromItsEnd, 200, 400, 6},
        {Shape::ChainFromItsEnd, 1000, 2000, 7},
    };
    for (const Case& c : cases) {
        std::mt19937 random(c.seed);
        std::uniform_int_distribution<int32_t> pick(0, c.nodes - 1);
        std::uniform_int_distribution<int32_t> near(-3, 12);
        TakenEdges taken(c.nodes);
        RunOrderLoopBreaker breaker(static_cast<std::size_t>(c.nodes));
        int32_t refused = 0;
        for (int32_t i = 0; i < c.edges; ++i) {
            int32_t s = pick(random);
            int32_t d = pick(random);
            if (c.shape == Shape::MostlyForward)
                d = std::clamp(s + near(random), 0, c.nodes - 1);
            if (c.shape == Shape::ChainFromItsEnd && i < c.nodes - 1) {
                s = i + 1;
                d = i;
            }
            const bool closes = !taken.Offer(s, d);
            ASSERT_EQ(breaker.Add(s, d), !closes) << "seed " << c.seed << " edge " << i << ": " << s << " -> " << d;
            if (closes)
                ++refused;
        }
        EXPECT_GT(refused, 0) << "seed " << c.seed;
    }
}

// The finder answers for a whole group of edges what the breaker answers offered them one by one: an edge between
// two strongly connected components is taken without asking it, and one that closes a loop only through an edge
// refused before it is taken (the last edge of the first case: 2 -> 1 was refused, so 1 does not reach 3). The
// groups of one finder share no node, as the groups of a scheme do not, and leave out most of its nodes.
TEST(RunOrderLoopFinderTest, DecidesWhatTheBreakerDecidesEdgeByEdge) {
    RunOrderLoopFinder fixed(5);
    const std::vector<RunOrderArc> edges{{2, 1}, {1, 2}, {2, 3}, {3, 1}, {4, 4}};
    EXPECT_EQ(fixed.Find(edges), (std::vector<bool>{false, true, false, false, true}));

    struct Case {
        int32_t groupNodes;
        int32_t edges;
        unsigned seed;
    };
    // Sparse groups, with many small components, and dense ones, with one large.
    const Case cases[] = {{40, 44, 1}, {300, 330, 2}, {1000, 1200, 3}, {60, 300, 4}, {400, 1600, 5}};
    constexpr int32_t groups = 3;
    for (const Case& c : cases) {
        const int32_t nodes = 2 * groups * c.groupNodes;
        RunOrderLoopFinder finder(static_cast<std::size_t>(nodes));
        std::mt19937 random(c.seed);
        std::uniform_int_distribution<int32_t> pick(0, c.groupNodes - 1);
        for (int32_t group = 0; group < groups; ++group) {
            // Every other node of the group's stretch, so that its numbers are neither from 0 nor all of them.
            const auto node = [&](int32_t i) { return 2 * (group * c.groupNodes + i) + 1; };
            std::vector<RunOrderArc> offered;
            for (int32_t i = 0; i < c.edges; ++i)
                offered.push_back({node(pick(random)), node(pick(random))});
            TakenEdges taken(nodes);
            std::vector<bool> expected;
            for (const RunOrderArc& edge : offered)
                expected.push_back(!taken.Offer(edge.source, edge.destination));
            ASSERT_EQ(finder.Find(offered), expected) << "seed " << c.seed << " group " << group;
        }
    }
}

// The numbers and loop marks that the generated schemes got from the loop breaker of earlier releases, which
// searched the whole stretch of the order between a line's ends: a digest of every element's number and every
// line's mark, with the count of marked lines beside it to make a difference readable.
TEST(RunOrderGraphTest, GeneratedSchemesKeepTheirNumbersAndLoopMarks) {
    struct Case {
        SchemeShape shape;
        int32_t elements;
        int32_t marked;
        uint64_t digest;
    };
    const Case cases[] = {
        {SchemeShape::ChainWithLoops, 3000, 451, 1341379252319147442ull},
        {SchemeShape::Fans, 3000, 0, 12309259246261769789ull},
        {SchemeShape::Scattered, 3000, 254, 7033063167771973229ull},
        {SchemeShape::Scattered, 7000, 414, 6212343083714141289ull},
    };
    for (const Case& c : cases) {
        const auto scheme = LoadScheme(GenerateSchemeRows(c.elements, BenchmarkLineCount(c.elements), c.shape));
        const CFBDRunOrderGraph graph(*scheme);
        uint64_t digest = 14695981039346656037ull;
        const auto mix = [&digest](int64_t value) {
            digest = (digest ^ static_cast<uint64_t>(value)) * 1099511628211ull;
        };
        int32_t marked = 0;
        for (const auto& [key, element] : scheme->GetElementMap()) {
            mix(element->GetId());
            mix(element->GetRunOrder());
        }
        for (const auto& [id, line] : scheme->GetConnectionMap()) {
            mix(line->GetId());
            mix(line->ClosesLoop() ? 1 : 0);
            marked += line->ClosesLoop() ? 1 : 0;
        }
        EXPECT_EQ(marked, c.marked) << "shape " << static_cast<int>(c.shape) << ", " << c.elements << " elements";
        EXPECT_EQ(digest, c.digest) << "shape " << static_cast<int>(c.shape) << ", " << c.elements << " elements";
    }
}

} // namespace
