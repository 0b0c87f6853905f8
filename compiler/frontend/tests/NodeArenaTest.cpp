#include "compiler/frontend/NodeArena.h"

#include "compiler/frontend/Identifier.h"
#include "compiler/frontend/IntegerConstant.h"
#include "compiler/frontend/NodeList.h"
#include "compiler/frontend/Variable.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace frontend {
namespace {

// A statement list of count variables, each with its name: a tree of 2 * count + 1 nodes of three sizes.
std::unique_ptr<StatementList> LongList(int count) {
    auto list = std::make_unique<StatementList>();
    for (int index = 0; index < count; ++index)
        list->AppendToNodeList(
            std::make_unique<Variable>(1, std::make_unique<Identifier>("v" + std::to_string(index))));
    return list;
}

TEST(NodeArenaTest, NodesBuiltUnderAScopeLiveInItsArenaAndOthersOnTheHeap) {
    NodeArena arena;
    auto before = std::make_unique<Identifier>("before");
    EXPECT_EQ(NodeArena::Active(), nullptr);
    {
        NodeArena::Scope scope(arena);
        EXPECT_EQ(NodeArena::Active(), &arena);
        auto inside = std::make_unique<Identifier>("inside");
        EXPECT_TRUE(arena.Owns(inside.get()));
        EXPECT_FALSE(arena.Owns(before.get()));
        // A heap node deleted while the arena is installed goes back to the heap.
        before.reset();
        {
            NodeArena inner;
            NodeArena::Scope innerScope(inner);
            auto nested = std::make_unique<IntegerConstant>(5, 1);
            EXPECT_TRUE(inner.Owns(nested.get()));
            EXPECT_FALSE(arena.Owns(nested.get()));
        }
        EXPECT_EQ(NodeArena::Active(), &arena);
        EXPECT_EQ(inside->name, "inside");
    }
    EXPECT_EQ(NodeArena::Active(), nullptr);
    auto after = std::make_unique<Identifier>("after");
    EXPECT_FALSE(arena.Owns(after.get()));
}

TEST(NodeArenaTest, ANodeBuiltInTurnFollowsTheOneBeforeIt) {
    NodeArena arena;
    NodeArena::Scope scope(arena);
    auto first = std::make_unique<IntegerConstant>(1, 1);
    auto second = std::make_unique<IntegerConstant>(2, 1);
    const auto* firstByte = reinterpret_cast<const char*>(first.get());
    const auto* secondByte = reinterpret_cast<const char*>(second.get());
    EXPECT_EQ(secondByte - firstByte, static_cast<std::ptrdiff_t>((sizeof(IntegerConstant) + 7) / 8 * 8));
}

TEST(NodeArenaTest, DeletedNodesAreReusedForNodesOfTheirSize) {
    NodeArena arena;
    NodeArena::Scope scope(arena);
    auto variable = std::make_unique<Variable>(1, std::make_unique<Identifier>("a"));
    const void* freed = variable.get();
    variable.reset();
    auto other = std::make_unique<Identifier>("b");
    EXPECT_NE(static_cast<const void*>(other.get()), freed);
    auto again = std::make_unique<Variable>(2, nullptr);
    EXPECT_EQ(static_cast<const void*>(again.get()), freed);
    EXPECT_EQ(again->dataType, 2);
}

// Deleting a node asks the installed arena whether the node is its own; the answer must hold for every chunk as
// the table of chunks grows, and for no memory outside them.
TEST(NodeArenaTest, TellsItsOwnNodesFromOthersAcrossManyChunks) {
    NodeArena arena;
    auto outside = std::make_unique<Identifier>("outside");
    NodeArena::Scope scope(arena);
    auto list = LongList(500000);
    EXPECT_GT(arena.ReservedBytes(), std::size_t(32) << 20); // beyond the first tables of chunks
    for (const std::unique_ptr<Node>& element : list->elements) {
        ASSERT_TRUE(arena.Owns(element.get()));
        ASSERT_TRUE(arena.Owns(static_cast<const Variable&>(*element).name.get()));
    }
    EXPECT_FALSE(arena.Owns(outside.get()));
    EXPECT_FALSE(arena.Owns(&arena));
    outside.reset();
}

// Passes replace and delete nodes all through a translation; what they free is built again, not taken anew.
TEST(NodeArenaTest, ATreeDeletedAndBuiltAgainTakesNoMoreChunks) {
    NodeArena arena;
    NodeArena::Scope scope(arena);
    auto list = LongList(40000);
    const std::size_t reserved = arena.ReservedBytes();
    EXPECT_GT(reserved, std::size_t(1) << 20);
    list.reset();
    list = LongList(40000);
    EXPECT_EQ(arena.ReservedBytes(), reserved);
    ASSERT_EQ(list->elements.size(), 40000u);
    const auto* last = static_cast<const Variable*>(list->elements.back().get());
    EXPECT_EQ(static_cast<const Identifier*>(last->name.get())->name, "v39999");
    EXPECT_TRUE(arena.Owns(last));
}

} // namespace
} // namespace frontend
