#pragma once

#include <functional>
#include <optional>

#include "ccb/common/CCBGuideDialog.h"
#include "story/BattleGuideMgr.h"
#include "story/GuideMgr.h"
#include "support/journey/JourneyDriver.h"
#include "ui/sprite/SprAnimation.h"
#include "ui/sprite/Sprite.h"

// The tutorials' hints where the game draws them, for journeys that act where a player sees them.
namespace hintplaces {

// The hand of the battle tutorial's hint n as drawn in the first, or the last, step of its animation.
inline journey::Driver::DrawnPlace battleHand(int n, bool lastStep) {
    return [n, lastStep]() -> std::optional<engine::Point> {
        const Sprite* hint = BattleGuideMgr::instance().hintSprite(n);
        if (!hint || hint->getState() == Sprite::State::kStopped || !hint->getCurrentAnimation()) return std::nullopt;
        const int last = static_cast<int>(hint->getCurrentAnimation()->steps.size()) - 1;
        if (hint->getCurrentFrameIndex() != (lastStep ? last : 0)) return std::nullopt;
        return hint->getDrawnFirstPiece();
    };
}

// The mark a carry of the battle tutorial asks the hero to be dropped on, where its fingertip is drawn.
inline journey::Driver::DrawnPlace battleCarryMark() {
    return [] { return BattleGuideMgr::instance().drawnCarryMark(); };
}

// An overlay's pointer where it has come to rest, as drawn.
inline journey::Driver::DrawnPlace restingPointer(std::function<GuideOverlay*()> overlay) {
    return [overlay = std::move(overlay)]() -> std::optional<engine::Point> {
        const auto* dialog = dynamic_cast<const CCBGuideDialog*>(overlay());
        return dialog ? dialog->restingPointer() : std::nullopt;
    };
}

inline journey::Driver::DrawnPlace townPointer() {
    return restingPointer([] { return GuideMgr::instance().mGuideDialog.get(); });
}

inline journey::Driver::DrawnPlace battlePointer() {
    return restingPointer([] { return BattleGuideMgr::instance().existingGuideDialog(); });
}

}  // namespace hintplaces
