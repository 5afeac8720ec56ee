/*
 * Plays the feeding result as five steps driven by update: the first effect sprite runs, a timed
 * wait follows, the second sprite runs, the first runs again, and the panel unfolds. Step 3 also
 * starts the experience number, the bar and the level count, which then advance every frame beside
 * the steps. The caller hands over the card view and calls initWith, which creates the sprites and
 * enters step 1. Touches reach closeWhenShown from the popup and from the card, and take effect
 * once the panel's labels exist.
 */
#include "ccb/pet/CCBPopupSacrificePetAni.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "battle/effect/ExpNumObj.h"
#include "ccb/pet/PetTexts.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kResultBackground = "ccb/ccbResources/animal/snark_effbg2.png";
constexpr const char* kArrowPicture = "ccb/ccbResources/updateItem/updateItem_arrow.png";
// Drawing order from back to front: background, first sprite, card, second sprite, then flashes,
// number and panel. The node holding the bar shares the second sprite's level.
constexpr int kBgZ = -4, kFirstZ = -3, kCardZ = -2, kSecondZ = -1, kTopZ = 2;
constexpr float kPanelScaleX = 2;
constexpr float kNumberLeft = 30, kNumberDrop = 200;
constexpr float kResultFontSize = 26;
constexpr float kRowRise = 35, kSideWords = 70, kSideLevels = 60;
constexpr float kFlashSeconds = 0.1f;
constexpr engine::Color3B kExpColor{0, 255, 255};
constexpr engine::Color3B kLevelColor{50, 255, 0};
constexpr engine::Color4B kFlashColor{255, 255, 255, 255};

// Returns null if the file gives no sprite. The sprite starts out stopped, so it counts as not
// playing until changeStep picks an animation.
engine::Ref<::Sprite> effectSprite(const char* file, const engine::Point& at) {
    engine::Ref<::Sprite> sprite = ::Sprite::createWithFile(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    sprite->setState(::Sprite::State::kStopped);
    sprite->scheduleUpdate();
    return sprite;
}

// A missing sprite counts as finished, so the steps that wait for it pass on the next update
// instead of hanging.
bool playing(const ::Sprite* sprite) { return sprite && sprite->getState() == ::Sprite::State::kPlaying; }

}  // namespace

void CCBPopupSacrificePetAni::bind(engine::ScreenBindings& b) {
    b.member("bg", bg);
    b.member("expBar", expBar);
}

void CCBPopupSacrificePetAni::onLoadCompleted() {
    // The full width must be read before the texture rectangle is cut to zero, since showBar
    // scales from it. Moving the anchor to the left edge and the position back by half the width
    // keeps a centred bar in place and lets it grow to the right.
    barWidth_ = expBar->getContentSize().width;
    expBar->setAnchorPoint({0, 0.5f});
    expBar->setPositionX(expBar->getPositionX() - barWidth_ / 2);
    const engine::Rect rect = expBar->getTextureRect();
    expBar->setTextureRect({rect.origin.x, rect.origin.y, 0, rect.size.height});
}

// Null is accepted: the later code checks cardView_ and falls back to the popup's centre.
void CCBPopupSacrificePetAni::setPetCardView(CCBPetCardView* view) {
    cardView_ = view;
    if (!view) return;
    const engine::Size size = getContentSize();
    view->setPosition(size.width / 2, size.height / 2);
    addChild(view, kCardZ);
}

void CCBPopupSacrificePetAni::initWith(int experience, PetCard* card, int levels, int startFraction, int endFraction) {
    card_ = card;
    shownLevel_ = startLevel_ = card ? card->mLevel : 0;
    levelsLeft_ = levels;
    // Without a level gained the whole time stands in, which avoids a division by zero.
    levelInterval_ = levels > 0 ? kCountSeconds / static_cast<float>(levels) : kCountSeconds;
    experience_ = experience;
    barFraction_ = static_cast<float>(startFraction);
    barEndFraction_ = static_cast<float>(endFraction);
    sweepsLeft_ = levels;
    animating_ = false;
    const engine::Size size = getContentSize();
    const engine::Point centre(size.width / 2, size.height / 2);
    first_ = effectSprite(kFirstSprite, centre);
    second_ = effectSprite(kSecondSprite, centre);
    if (first_) addChild(first_.get(), kFirstZ);
    if (second_) addChild(second_.get(), kSecondZ);
    if (engine::Node* holder = expBar->getParent()) holder->setZOrder(kSecondZ);
    // The sprites must exist by now, because step 1 starts an animation on the first one straight
    // away.
    changeStep(1);
    bg->setZOrder(kBgZ);
}

void CCBPopupSacrificePetAni::changeStep(int step) {
    step_ = step;
    const engine::Size size = getContentSize();
    switch (step) {
        case 1:
            if (first_) first_->setCurrentAnimation(0, false, ::Sprite::kNoFollowUp);
            break;
        case 2:
            timer_ = 0;
            if (first_) first_->setCurrentAnimation(1, true, ::Sprite::kNoFollowUp);
            break;
        case 3:
            // -1 matches no frame index, so the points of the first frame, index 0, are handled as
            // well.
            lastFrame_ = -1;
            if (second_) second_->setCurrentAnimation(0, false, ::Sprite::kNoFollowUp);
            // update tests this flag before it looks at the step, so the number, bar and level
            // begin to move on the frame after step 3 is entered.
            animating_ = true;
            play();
            initExp();
            break;
        case 4:
            if (first_) first_->setCurrentAnimation(2, false, ::Sprite::kNoFollowUp);
            break;
        case 5: {
            if (!resultBg_) {
                engine::Ref<engine::Sprite> panel = ViewHelper::createSpriteWithFile(kResultBackground);
                // Without the picture the labels are shown at once. They set resultShown_, and the
                // popup could not be closed by touch otherwise.
                if (!panel) return showResutViewAni();
                panel->setPosition(size.width / 2, size.height / 2);
                addChild(panel.get(), kTopZ);
                resultBg_ = panel.get();
            }
            resultBg_->setScaleX(kPanelScaleX);
            // The panel starts flat and unfolds vertically, keeping its x scale of 2.
            resultBg_->setScaleY(0);
            // The callback runs after the panel has unfolded, and the weak reference turns it into
            // a no-op if the popup is gone by then.
            engine::Weak<CCBPopupSacrificePetAni> self(this);
            resultBg_->runAction(engine::Sequence::create(
                {engine::ScaleTo::create(kPanelSeconds, kPanelScaleX, 1), engine::CallFunc::create([self] {
                     if (self) self->showResutViewAni();
                 })}));
            break;
        }
        default:
            break;
    }
}

void CCBPopupSacrificePetAni::update(float dt) {
    CCBBasePopup::update(dt);
    if (animating_) {
        updateExpAni(dt);
        updateExpTex(dt);
        updateLevelTex(dt);
    }
    switch (step_) {
        case 1:
            if (!playing(first_.get())) changeStep(2);
            break;
        case 2:
            timer_ += dt;
            if (timer_ >= kWaitSeconds) changeStep(3);
            break;
        case 3:
            // Runs before the test for the end, so points on the frame at which the sprite stops
            // still flash.
            handleFlashPoints();
            if (!playing(second_.get())) changeStep(4);
            break;
        case 4:
            if (!playing(first_.get())) changeStep(5);
            break;
        default:
            break;
    }
}

// Acts once per frame index, however many updates that frame lasts. Each point adds a white layer
// of the popup's size that removes itself after 0.1 seconds; the point's type and value are merely
// logged.
void CCBPopupSacrificePetAni::handleFlashPoints() {
    if (!second_) return;
    const int frame = second_->getCurrentFrameIndex();
    if (frame == lastFrame_) return;
    lastFrame_ = frame;
    const engine::Size size = getContentSize();
    for (int i = 0; i < second_->getCurrentDirPointCount(); ++i) {
        const DirectedPosition* point = second_->getCurrentDirPointByIndex(i);
        if (!point) continue;
        engine::logDebug("type = %d, value = %d", point->type, point->value);
        engine::Ref<engine::LayerColor> white = engine::LayerColor::create(kFlashColor, size.width, size.height);
        white->runAction(
            engine::Sequence::create({engine::DelayTime::create(kFlashSeconds), engine::RemoveSelf::create()}));
        addChild(white.get(), kTopZ);
    }
}

// --- the number, the bar and the level -------------------------------------------------------------------------

void CCBPopupSacrificePetAni::initExp() {
    number_ = ExpNumObj::createStandalone(experience_);
    if (!number_) return;
    const engine::Size size = getContentSize();
    number_->setPosition({size.width / 2 - kNumberLeft, size.height / 2 - kNumberDrop});
    addChild(number_.get(), kTopZ);
}

void CCBPopupSacrificePetAni::updateExpAni(float dt) {
    if (!number_) return;
    // updateObj reports true when the number has finished; it is then removed and the reference
    // dropped, so later updates return early.
    if (!number_->updateObj(dt)) return;
    number_->removeFromParent();
    number_ = nullptr;
}

void CCBPopupSacrificePetAni::play() {
    barRunning_ = true;
    if (sweepsLeft_ < 0) return engine::log("play error mCount = %d", sweepsLeft_);
    barEnd_ = sweepsLeft_ > 0 ? 1.0f : barEndFraction_;
    // The speed is twice the distance, so a segment takes half a second whatever its length: from
    // 0 to 1 it is 2 per second, from 0 to 0.5 it is 1 per second.
    barSpeed_ = 2 * (barEnd_ - barFraction_);
}

// One segment ends: a full sweep for each level, then the last one up to the end fraction.
void CCBPopupSacrificePetAni::nextSegment() {
    // No sweep is left, so the segment that just ended was the last one, and the fraction is set
    // exactly to its end.
    if (sweepsLeft_ <= 0) {
        barFraction_ = barEndFraction_;
        barRunning_ = false;
        return;
    }
    --sweepsLeft_;
    barFraction_ = 0;
    barEnd_ = sweepsLeft_ > 0 ? 1.0f : barEndFraction_;
    barSpeed_ = 2 * (barEnd_ - barFraction_);
    // Two levels with an end fraction of 0 give two full sweeps; the count then reaches 0 and the
    // bar stops empty here, as a last segment of no length has nothing to show.
    if (sweepsLeft_ == 0 && barEnd_ <= 0) barRunning_ = false;
}

void CCBPopupSacrificePetAni::updateExpTex(float dt) {
    if (!barRunning_) return;
    showBar();
    barFraction_ += dt * barSpeed_;
    if (barFraction_ < barEnd_) return;
    nextSegment();
    // The width was drawn before the fraction moved, so the final value needs one more drawing.
    if (!barRunning_) showBar();
}

void CCBPopupSacrificePetAni::showBar() {
    const engine::Rect rect = expBar->getTextureRect();
    // Clamping keeps a fraction outside 0 to 1 from asking for a rectangle wider than the bar or
    // of negative width.
    expBar->setTextureRect(
        {rect.origin.x, rect.origin.y, std::clamp(barFraction_, 0.0f, 1.0f) * barWidth_, rect.size.height});
}

void CCBPopupSacrificePetAni::updateLevelTex(float dt) {
    engine::LabelAtlas* level = cardView_ ? cardView_->getLevelLabel() : nullptr;
    // The scale is reset on every update, so the smaller scale set below for a counted level lasts
    // a single frame and reads as a short pulse.
    if (level) level->setScale(kLevelScale);
    if (levelsLeft_ <= 0) return;
    // The timer keeps what it holds: once above the interval, a level is counted every frame until none is left.
    timer_ += dt;
    // The wait in step 2 leaves at least 0.7 in the timer. One level has an interval of 0.8, so it
    // is counted about 0.1 seconds into step 3; two levels have 0.4 and are counted on the first
    // two frames.
    if (timer_ <= levelInterval_) return;
    ++shownLevel_;
    --levelsLeft_;
    if (cardView_) cardView_->setLevel(shownLevel_);
    if (level) level->setScale(kCountedScale);
}

// --- the panel -------------------------------------------------------------------------------------------------

void CCBPopupSacrificePetAni::showResutViewAni() {
    const engine::Point card =
        cardView_ ? cardView_->getPosition() : engine::Point(getContentSize().width / 2, getContentSize().height / 2);
    auto add = [this](const std::string& text, const engine::Point& at, const engine::Color3B& color) {
        engine::Ref<engine::Label> label = ViewHelper::createLabelTTF(text, static_cast<int>(kResultFontSize), {0, 0});
        label->setColor(color);
        label->setPosition(at);
        addChild(label.get(), kTopZ);
    };
    add(std::to_string(experience_), {card.x, card.y + kRowRise}, kExpColor);
    add(pettext::text("SACRIFICE_PET_ANI_01"), {card.x - kSideWords, card.y + kRowRise}, engine::colors::white);
    add(pettext::text("SACRIFICE_PET_ANI_02"), {card.x + kSideWords, card.y + kRowRise}, engine::colors::white);
    if (engine::Ref<engine::Sprite> arrow = ViewHelper::createSpriteWithFile(kArrowPicture)) {
        arrow->setPosition(card);
        addChild(arrow.get(), kTopZ);
    }
    add("Lv" + std::to_string(startLevel_), {card.x - kSideLevels, card.y}, kLevelColor);
    // Counting moves one from levelsLeft_ to shownLevel_, so their sum is the final level even if
    // the count has not finished: from level 5 with 3 gained and 2 counted, 7 + 1 gives 8.
    add("Lv" + std::to_string(shownLevel_ + levelsLeft_), {card.x + kSideLevels, card.y}, kLevelColor);
    // Set last, so a touch cannot close the popup before the labels are in place.
    resultShown_ = true;
}

void CCBPopupSacrificePetAni::closeWhenShown() {
    if (!resultShown_) return;
    // Leaving the parent may release the last reference, so this one keeps the object alive until
    // the method returns.
    engine::Ref<CCBPopupSacrificePetAni> keep(this);
    removeFromParent();
}

// Reports the touch as taken whether or not the popup closes. No member is used after
// closeWhenShown, because the object may be gone by then.
bool CCBPopupSacrificePetAni::onTouchBegan(engine::Touch*) {
    closeWhenShown();
    return true;
}

void CCBPopupSacrificePetAni::touchedPetCardView(CCBPetCardView*, const engine::Point&) { closeWhenShown(); }

void CCBPopupSacrificePetAni::closePetCardView(CCBPetCardView*) { closeWhenShown(); }
