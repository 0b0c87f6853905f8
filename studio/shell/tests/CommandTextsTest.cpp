// Each command of the IDE is declared once in the command table, with a text, and a button text only where the
// button says other than the menu. That no other source repeats them is the command sources' test.

#include "studio/shell/FrameCommandTable.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace studio {

namespace {

TEST(CommandTexts, EachCommandDeclaredOnce) {
    std::set<std::uint32_t> ids;
    for (const FrameCommand& command : AllCommands()) {
        SCOPED_TRACE(command.id);
        EXPECT_TRUE(ids.insert(command.id).second);
        EXPECT_TRUE(command.text != nullptr || command.contextText != nullptr);
        // A button text is held only where it differs from the menu's.
        if (command.text != nullptr && command.buttonText != nullptr) {
            EXPECT_NE(MenuText(command), command.buttonText);
        }
    }
}

} // namespace

} // namespace studio
