#include "platform/ui/CommandRouter.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using ui::CommandRouter;
using ui::CommandState;
using ui::CommandTarget;

// Handles the commands it is given, with the state given, and counts what it carried out.
class Target : public CommandTarget {
public:
    bool OnCommand(std::uint32_t id) override {
        if (!states.contains(id)) {
            return false;
        }
        ++executed[id];
        return true;
    }
    bool OnUpdateCommand(std::uint32_t id, CommandState& state) override {
        const auto found = states.find(id);
        if (found == states.end()) {
            return false;
        }
        state = found->second;
        return true;
    }
    std::map<std::uint32_t, CommandState> states;
    std::map<std::uint32_t, int> executed;
};

TEST(CommandRouterTest, FirstTargetOfTheChainDecides) {
    Target view, frame, application;
    view.states[1] = {true, true};
    frame.states[1] = {false, false};
    frame.states[2] = {true, false};
    application.states[3] = {false, false};
    const CommandRouter::Chain chain = {&view, nullptr, &frame, &application};

    EXPECT_TRUE(CommandRouter::Update(chain, 1).checked);
    EXPECT_TRUE(CommandRouter::Execute(chain, 1));
    EXPECT_EQ(view.executed[1], 1);
    EXPECT_EQ(frame.executed[1], 0);

    EXPECT_TRUE(CommandRouter::Execute(chain, 2));
    EXPECT_EQ(frame.executed[2], 1);

    // Disabled, or handled by nobody: not carried out, and shown disabled.
    EXPECT_FALSE(CommandRouter::Execute(chain, 3));
    EXPECT_EQ(application.executed[3], 0);
    EXPECT_FALSE(CommandRouter::Update(chain, 4).enabled);
    EXPECT_FALSE(CommandRouter::Execute(chain, 4));
}

} // namespace

namespace {

// Registers its commands rather than answering them one by one.
class RegisteringTarget : public CommandTarget {
public:
    RegisteringTarget() {
        Handle(1, [this] { ++runs; });
        Handle(
            2, [this] { ++runs; },
            [this] {
                return CommandState{allowed, true};
            });
        Handle(4, {});
    }
    int runs = 0;
    bool allowed = false;
};

TEST(CommandRouterTest, RegisteredCommandsRunWithTheirStateRules) {
    RegisteringTarget view;
    Target frame;
    frame.states[2] = {true, false};
    frame.states[3] = {true, false};
    const CommandRouter::Chain chain = {&view, &frame};

    // Without a rule a registered command is enabled; with one, the rule decides, before the chain goes on.
    EXPECT_TRUE(CommandRouter::Update(chain, 1).enabled);
    EXPECT_TRUE(CommandRouter::Execute(chain, 1));
    EXPECT_EQ(view.runs, 1);
    EXPECT_FALSE(CommandRouter::Update(chain, 2).enabled);
    EXPECT_FALSE(CommandRouter::Execute(chain, 2));
    EXPECT_EQ(frame.executed[2], 0);
    view.allowed = true;
    EXPECT_TRUE(CommandRouter::Update(chain, 2).checked);
    EXPECT_TRUE(CommandRouter::Execute(chain, 2));
    EXPECT_EQ(view.runs, 2);

    // What the target did not register goes on along the chain.
    EXPECT_TRUE(CommandRouter::Execute(chain, 3));
    EXPECT_EQ(frame.executed[3], 1);

    // A command registered without an action has its state from this target and is carried out further on.
    frame.states[4] = {false, false};
    EXPECT_TRUE(CommandRouter::Update(chain, 4).enabled);
    EXPECT_TRUE(CommandRouter::Execute(chain, 4));
    EXPECT_EQ(frame.executed[4], 1);
}

} // namespace
