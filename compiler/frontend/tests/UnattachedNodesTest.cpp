/*
 * Checks that UnattachedNodes owns the nodes added to it, gives one back by its address and
 * deletes the rest. Tracked nodes keep a count of those alive, which shows each deletion. One test
 * walks through the single operations, the other compares a long random run with plain containers.
 */
#include "compiler/frontend/UnattachedNodes.h"

#include "compiler/frontend/tests/TrackedNode.h"

#include <gtest/gtest.h>
#include <random>
#include <set>
#include <vector>

namespace frontend {
namespace {

using testing::Tracked;

TEST(UnattachedNodesTest, HoldsTakesBackAndDeletesWhatIsLeft) {
    int alive = 0;
    {
        UnattachedNodes nodes;
        auto first = std::make_unique<Tracked>(alive);
        // The address stays usable as a key after the owning pointer has moved into the container.
        const Node* firstNode = first.get();
        nodes.Add(std::move(first));
        nodes.Add(std::make_unique<Tracked>(alive));
        // A null is ignored: the size stays 2.
        nodes.Add(nullptr);
        EXPECT_EQ(nodes.Size(), 2u);
        EXPECT_TRUE(nodes.Contains(firstNode));
        EXPECT_FALSE(nodes.Contains(nullptr));

        std::unique_ptr<Node> taken = nodes.Remove(firstNode);
        EXPECT_EQ(taken.get(), firstNode);
        EXPECT_FALSE(nodes.Contains(firstNode));
        EXPECT_EQ(nodes.Remove(firstNode), nullptr);
        EXPECT_EQ(nodes.Size(), 1u);
        EXPECT_EQ(alive, 2);
        taken.reset();
        EXPECT_EQ(alive, 1);

        nodes.Add(std::make_unique<Tracked>(alive));
        nodes.Clear();
        EXPECT_EQ(alive, 0);
        EXPECT_EQ(nodes.Size(), 0u);
        // Left inside on purpose, so that the destructor has a node to delete.
        nodes.Add(std::make_unique<Tracked>(alive));
    }
    EXPECT_EQ(alive, 0);
}

// Adds and removals in the orders a parser makes them (mostly the newest first, sometimes an old one, now and then
// many held at once) keep the table in step with a plain set through its growth and its removals.
TEST(UnattachedNodesTest, AgreesWithASetOverLongMixedSequences) {
    int alive = 0;
    UnattachedNodes nodes;
    std::vector<const Node*> held;
    std::set<const Node*> removed;
    // The fixed seed repeats the same sequence in each run.
    std::mt19937 random(7);
    for (int step = 0; step < 200000; ++step) {
        const unsigned choice = random() % 100;
        // Stretches of 20000 steps alternate between 52% and 70% adds; the latter gain about 8000
        // nodes each.
        if (held.empty() || choice < 52 || ((step / 20000) % 2 == 1 && choice < 70)) {
            auto node = std::make_unique<Tracked>(alive);
            held.push_back(node.get());
            // The allocator may hand out the address of a deleted node again, which then counts as
            // held.
            removed.erase(node.get());
            nodes.Add(std::move(node));
        } else {
            const std::size_t index = choice < 90 ? held.size() - 1 : random() % held.size();
            const Node* node = held[index];
            held.erase(held.begin() + static_cast<std::ptrdiff_t>(index));
            ASSERT_NE(nodes.Remove(node), nullptr);
            removed.insert(node);
        }
        ASSERT_EQ(nodes.Size(), held.size());
        // The full comparison walks every address, so it runs only at some steps.
        if (step % 997 == 0) {
            for (const Node* node : held) {
                ASSERT_TRUE(nodes.Contains(node));
            }
            for (const Node* node : removed) {
                ASSERT_FALSE(nodes.Contains(node));
            }
        }
    }
    EXPECT_EQ(alive, static_cast<int>(held.size()));
    nodes.Clear();
    EXPECT_EQ(alive, 0);
}

} // namespace
} // namespace frontend
