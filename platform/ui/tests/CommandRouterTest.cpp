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
