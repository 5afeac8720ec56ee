#pragma once

#include <memory>
#include <string>
#include <utility>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"

// The town's chat click event (action 19): a type and the value it acts on, from a bubble's head or link or a
// popup message's button.
namespace chatclick {

enum Type { kPlayerInfo = 1, kUnionView = 2, kUnionApply = 3, kFriendRequest = 5, kOwnUnion = 6, kLastType = 9 };

inline void post(int type, std::string value) {
    auto action = std::make_unique<Action>(ACTION_CHAT_LINK_PRESSED);
    action->iParam1 = type;
    action->sParam1 = std::move(value);
    ActionManager::instance()->addAction(std::move(action));
}

}  // namespace chatclick
