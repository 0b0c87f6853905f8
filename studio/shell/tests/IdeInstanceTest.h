#pragma once
// Tests that start the IDE: a private home and lock folder, so that neither a running IDE nor another test holds
// the instance mutex, and message boxes that the test answers.

#include "platform/ui/MessageService.h"
#include "testing/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace studio {

class IdeInstanceTest : public ::testing::Test {
protected:
    void SetUp() override { ui::SetMessageService(&messages_); }
    void TearDown() override { ui::SetMessageService(nullptr); }

    testing_peers::TemporaryHome home_;
    testing_peers::TemporaryFolder runtime_{testing_peers::TemporaryFolder::AsRuntime};
    ui::ScriptedMessageService messages_;
};

} // namespace studio
