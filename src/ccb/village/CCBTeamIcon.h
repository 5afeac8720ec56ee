#pragma once

#include <cstdint>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

class CCBVillage;

// The experience bar of the leader head: a shown percentage that climbs towards the target in steps of 2 every
// tick, and the visible height of the bar's cover, which shrinks as the percentage grows. A target below the shown
// value means a level-up: the bar first runs up to 100, shows 0 on the next tick and climbs again. A target of 100
// is shown and held, not restarted.
struct ExpBarAnimation {
    static constexpr int kStep = 2;
    static constexpr int kFull = 100;

    // The target percentage of an experience value: clamped to 0..100, and 0 without a next level to reach.
    static int targetOf(std::int64_t exp, std::int64_t nextLevelExp);
    // The cover's height at rest for a percentage.
    float restHeight(int percent) const;
    // One tick towards the target.
    void tick(int target);

    int shown = 0;
    float fullHeight = 0;
    float visibleHeight = 0;
};

// The leader head of the town HUD: the team leader's round portrait, the level and the experience bar, which
// animates every 0.1 s. The shown percentage is shared by every head, so a new town continues from the value the
// last one showed. Touching it opens the player information.
class CCBTeamIcon : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"village", "teamIcon"};
    static constexpr int kHeadTag = 1;
    static constexpr float kTickSeconds = 0.1f;

    // The bare screen, as the screen catalogue opens it; the game uses create.
    static engine::Ref<CCBTeamIcon> createView() { return ::createView<CCBTeamIcon>(); }
    static engine::Ref<CCBTeamIcon> create(CCBVillage* hud, bool small);

    // Replaces the head picture and refreshes the labels and the bar.
    void refreshView();
    // The scheduled step of the bar.
    void animateExp();

    static int getShownPercent() { return sharedBar().shown; }
    static void setShownPercent(int percent) { sharedBar().shown = percent; }
    float getVisibleHeight() const { return bar_.visibleHeight; }

protected:
    void bind(engine::ScreenBindings& bindings) override;

private:
    static ExpBarAnimation& sharedBar();
    void initWith(CCBVillage* hud, bool small);
    void refreshHead();
    void refreshLabels();
    void cutBar();
    void openPropertyView(engine::Object* sender, unsigned event);

    CCBVillage* hud_ = nullptr;
    bool small_ = false;
    // The shared percentage is copied in and out around each tick; the heights are this head's own.
    ExpBarAnimation bar_;

    engine::Sprite* bgSpr1 = nullptr;
    engine::Label* expPercentLabel1 = nullptr;
    engine::Sprite* expValueBar1 = nullptr;
    engine::Label* levelLabel1 = nullptr;
    engine::LayerColor* teamIconLayer1 = nullptr;
};

using CCBTeamIconLoader = CCBLoader<CCBTeamIcon>;
