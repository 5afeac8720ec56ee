/*
 * Plays the end-of-duel banner as a small state machine that start sets going and update moves on:
 * banner, follow-up effect, done. All three effects are loaded up front in a stopped state, and
 * draw paints those of the current stage by hand over the normal children. An effect that failed
 * to load is skipped, so the stages still reach kDone, the one in which a tap is accepted.
 */
#include "ccb/pvp/CCBPVPResult.h"

#include "modes/pvp/PVPMgr.h"
#include "text/Label.h"
#include "ui/sprite/Sprite.h"
#include "widget/Button.h"

namespace {

constexpr engine::Point kBannerPoint{533, 320};

engine::Ref<Sprite> bannerSprite(const char* file) {
    engine::Ref<Sprite> sprite = Sprite::createWithFile(file);
    if (!sprite) return nullptr;
    sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), false, Sprite::kNoFollowUp);
    // Stopped comes last, after the animation is chosen, so the effect waits for playOnce.
    sprite->setState(Sprite::State::kStopped);
    sprite->setPosition(kBannerPoint);
    return sprite;
}

void playOnce(Sprite* sprite) {
    if (sprite) sprite->setCurrentAnimation(sprite->getCurrentAnimationID(), false, Sprite::kHoldLastFrame);
}

// A null sprite counts as not playing, which lets update pass over an effect that did not load.
bool playing(const Sprite* sprite) { return sprite && sprite->getState() == Sprite::State::kPlaying; }

}  // namespace

CCBPVPResult::CCBPVPResult()
    : winSprite_(bannerSprite("eff_32012.spr")),
      loseSprite_(bannerSprite("eff_32013.spr")),
      followSprite_(bannerSprite("eff_32014.spr")) {}

CCBPVPResult::~CCBPVPResult() = default;

void CCBPVPResult::bind(engine::ScreenBindings& b) {
    b.member("rewardLabel1", rewardLabel1);
    b.member("rewardLabel2", rewardLabel2);
    b.handler("onAction", &CCBPVPResult::onAction);
}

void CCBPVPResult::onLoadCompleted() { setVisible(false); }

void CCBPVPResult::onEnter() {
    CCBBase::onEnter();
    scheduleUpdate();
}

void CCBPVPResult::onExit() {
    unscheduleUpdate();
    CCBBase::onExit();
}

void CCBPVPResult::start(bool isWin, const std::string& text1, const std::string& text2) {
    // Kept for update, which waits for this side's banner alone.
    isWin_ = isWin;
    for (auto [label, text] : {std::pair{rewardLabel1, &text1}, std::pair{rewardLabel2, &text2}}) {
        label->setString(*text);
        label->setVisible(false);
    }
    playOnce(isWin ? winSprite_.get() : loseSprite_.get());
    setVisible(true);
    stage_ = kBanner;
}

void CCBPVPResult::update(float dt) {
    switch (stage_) {
        case kBanner: {
            for (Sprite* banner : {winSprite_.get(), loseSprite_.get()})
                if (playing(banner)) banner->update(dt);
            Sprite* banner = isWin_ ? winSprite_.get() : loseSprite_.get();
            if (playing(banner)) return;
            playOnce(followSprite_.get());
            stage_ = kFollowUp;
            // The follow-up gets its first time step on the next frame, not in this one.
            break;
        }
        case kFollowUp:
            if (followSprite_) followSprite_->update(dt);
            // A follow-up shorter than the hold frame ends the banner when it stops.
            if (followSprite_ && followSprite_->getCurrentFrameIndex() < kHoldFrame && playing(followSprite_.get()))
                return;
            // Reaching frame kHoldFrame while still playing freezes the effect there; one that has
            // already stopped by itself keeps its state. The reward texts appear in the same step.
            if (followSprite_ && playing(followSprite_.get())) followSprite_->setState(Sprite::State::kHolding);
            rewardLabel1->setVisible(true);
            rewardLabel2->setVisible(true);
            stage_ = kDone;
            break;
        case kDone:
            if (followSprite_) followSprite_->update(dt);
            break;
        default:
            break;
    }
}

void CCBPVPResult::draw() {
    CCBBase::draw();
    if (stage_ == kBanner) {
        for (Sprite* banner : {winSprite_.get(), loseSprite_.get()})
            if (banner && banner->getState() != Sprite::State::kStopped)
                banner->drawSprite(banner->getPosition(), false);
    } else if (stage_ >= kFollowUp && followSprite_) {
        // Covers kDone as well, so the held effect stays on screen behind no further stage until
        // the tap.
        followSprite_->drawSprite(followSprite_->getPosition(), false);
    }
}

void CCBPVPResult::onAction(engine::Button*, unsigned) {
    if (stage_ != kDone) return;
    PVPMgr::instance()->clean();
    // The parent is the fight screen, which added this banner in CCBPVPView::finishBattle.
    // Removing it takes the banner along and may destroy this object, so nothing that uses members
    // may follow.
    if (engine::Node* view = getParent()) view->removeFromParent();
}
