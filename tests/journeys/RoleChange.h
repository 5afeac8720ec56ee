#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "entry/EntryStage.h"
#include "journeys/TutorialPointers.h"
#include "world/GameState.h"

// The stand-in's record of a journey's role, changed between two logins.
namespace rolechange {

// The role of the account whose commands came last, changed on the server's record of it.
inline void changeRole(entrytest::EntryStage& stage, const tutorialroad::Outfit& change) {
    std::optional<std::string> account;
    for (const auto& command : stage.server.control().received())
        if (command.sid) account = stage.server.state().accountOfSession(*command.sid);
    ASSERT_TRUE(account.has_value());
    ASSERT_TRUE(stage.server.state().updateRole(*account, change));
}

}  // namespace rolechange
