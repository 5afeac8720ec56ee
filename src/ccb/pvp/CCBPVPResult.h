#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

class Sprite;

// The banner at the end of a replayed duel: the win or the lose banner plays, then a follow-up effect that holds
// its last frame while the reward texts show. A tap closes the fight once the banner has finished.
class CCBPVPResult : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"pvp", "pvpResult"};
    static constexpr int kHoldFrame = 23;
    enum Stage { kIdle = 0, kBanner = 1, kFollowUp = 2, kDone = 3 };

    static engine::Ref<CCBPVPResult> createView() { return ::createView<CCBPVPResult>(); }
    CCBPVPResult();
    ~CCBPVPResult() override;
    void onLoadCompleted() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw() override;

    void start(bool isWin, const std::string& text1, const std::string& text2);
    int getStage() const { return stage_; }
    engine::Label* rewardLabel(int i) const { return i == 1 ? rewardLabel1 : rewardLabel2; }
    // The win banner or the lose banner; the one that does not apply stays stopped and is not drawn.
    const Sprite* banner(bool win) const { return win ? winSprite_.get() : loseSprite_.get(); }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onAction(engine::Button* sender, unsigned event);

    engine::Label* rewardLabel1 = nullptr;
    engine::Label* rewardLabel2 = nullptr;
    engine::Ref<Sprite> winSprite_;
    engine::Ref<Sprite> loseSprite_;
    engine::Ref<Sprite> followSprite_;
    bool isWin_ = false;
    int stage_ = kIdle;
};

using CCBPVPResultLoader = CCBLoader<CCBPVPResult>;
