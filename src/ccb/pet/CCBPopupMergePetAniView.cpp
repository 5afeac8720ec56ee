/*
 * Plays the outcome of a merge as a chain of numbered steps. initWith prepares the sprites and the
 * star's place, setPetCardView hands over the cards, and setAniStep(1) starts the chain, so they
 * must be called in that order. Action callbacks and update then move it on: a success runs 1, 2,
 * 3, 4, 6 and a failure 1, 2, 5, 6. Step 6 opens the panel and writes the text, which sets
 * textShown_ and so lets a touch close the popup. Missing cards or pictures shorten the chain.
 */
#include "ccb/pet/CCBPopupMergePetAniView.h"

#include <cmath>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "ccb/pet/PetTexts.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kResultBackground = "ccb/ccbResources/animal/snark_effbg2.png";
constexpr const char* kStarPicture = "ccb/ccbResources/animal/mcard_s1.png";
constexpr const char* kDotPicture = "ccb/ccbResources/animal/snark_dot.png";
constexpr int kEffectZ = 2;
constexpr int kDotZ = 3;
constexpr float kPanelScaleX = 2;
constexpr float kResultFontSize = 30;
constexpr float kTextWidth = 200;
constexpr float kDotGap = 20;
constexpr float kFlashSeconds = 1.0f / 30;
constexpr engine::Color3B kSuccessColor{255, 195, 117};
constexpr engine::Color3B kFailureColor{255, 0, 0};
constexpr engine::Color4B kFlashColor{255, 255, 255, 255};

// Cuts toward zero rather than rounding: 252.5 becomes 252.
float whole(float value) { return static_cast<float>(static_cast<int>(value)); }

// The leading :: picks the global frame-animated Sprite, not engine::Sprite. It is stopped at
// first, so nothing plays until a step calls setCurrentAnimation. A file that can't be loaded
// gives null, which the steps allow for.
engine::Ref<::Sprite> effectSprite(const char* file, const engine::Point& at) {
    engine::Ref<::Sprite> sprite = ::Sprite::createWithFile(file);
    if (!sprite) return nullptr;
    sprite->setPosition(at);
    sprite->setState(::Sprite::State::kStopped);
    sprite->scheduleUpdate();
    return sprite;
}

}  // namespace

// A null result is accepted: the star is then placed as for one star, and the success text lists
// no effects.
void CCBPopupMergePetAniView::initWith(PetCard* result, bool success) {
    result_ = result;
    success_ = success;
    const engine::Size size = getContentSize();
    const engine::Point centre(size.width / 2, size.height / 2);
    first_ = effectSprite(kFirstSprite, centre);
    second_ = effectSprite(kSecondSprite, centre);
    if (first_) addChild(first_.get(), kEffectZ);
    if (second_) addChild(second_.get(), kEffectZ);
    const int stars = result ? result->mStar : 1;
    // Each star beyond the first moves the target 33 to the right. In a popup of 640 by 960 with
    // three stars, x is 320 - 84 + 66 = 302 and y is 480 - 196 = 284.
    starTarget_ = {whole(whole(size.width / 2) - kStarLeft + static_cast<float>(stars - 1) * kStarStep),
                   whole(whole(size.height / 2) - kStarDrop)};
    if (engine::Ref<engine::Sprite> star = ViewHelper::createSpriteWithFile(kStarPicture)) {
        star->setPosition(starTarget_);
        star->setScale(kStarScale);
        // The star stays hidden until step 4, when the first sprite has reached its star point.
        star->setVisible(false);
        addChild(star.get(), kEffectZ);
        starSprite_ = star.get();
    }
}

void CCBPopupMergePetAniView::setPetCardView(CCBPetCardView* a, CCBPetCardView* b) {
    a_ = a;
    b_ = b;
    if (a) addChild(a);
    if (b) addChild(b);
}

// step_ is stored before the switch because a case may call this method again for the next step. A
// number without a case only stops the chain.
void CCBPopupMergePetAniView::setAniStep(int step) {
    step_ = step;
    const engine::Size size = getContentSize();
    const engine::Point centre(size.width / 2, size.height / 2);
    // The callbacks below hold the popup weakly. A strong Ref would form a ring, as the popup
    // holds the card, the card its action and the action the callback.
    engine::Weak<CCBPopupMergePetAniView> self(this);
    switch (step) {
        case 1: {
            // With either card missing there is nothing to spread, so the effect starts at once.
            if (!a_ || !b_) return setAniStep(2);
            // Half the card's width after scaling. For a card 300 wide this is 112.5, so in a
            // popup 1000 wide the targets are x = 252 on the left and 747 on the right.
            const float half = a_->getContentSize().width * kCardScale / 2;
            a_->runAction(engine::Spawn::create(
                {engine::ScaleTo::create(kSpreadSeconds, kCardScale),
                 engine::MoveTo::create(kSpreadSeconds, {whole(half + kSpreadMargin), whole(centre.y)})}));
            // Only this card carries the callback. Both moves last kSpreadSeconds, and a second
            // callback would start step 2 twice.
            b_->runAction(engine::Sequence::create(
                {engine::Spawn::create(
                     {engine::ScaleTo::create(kSpreadSeconds, kCardScale),
                      engine::MoveTo::create(kSpreadSeconds,
                                             {whole(size.width - half - kSpreadMargin), whole(centre.y)})}),
                 engine::CallFunc::create([self] {
                     if (self) self->setAniStep(2);
                 })}));
            break;
        }
        case 2:
            if (a_) a_->runAction(engine::MoveTo::create(kJoinSeconds, centre));
            // The second card hides on arrival, leaving just the first one in the centre.
            if (b_)
                b_->runAction(
                    engine::Sequence::create({engine::MoveTo::create(kJoinSeconds, centre), engine::Hide::create()}));
            // A new animation starts again at a low frame index. Without this reset it would look
            // like a fall back from the old index, and the step would end at once.
            lastFrame_ = -1;
            if (first_) first_->setCurrentAnimation(0, false, ::Sprite::kNoFollowUp);
            if (a_)
                engine::logDebug("card2 X = %f, Y = %f", static_cast<double>(a_->getPositionX()),
                                 static_cast<double>(a_->getPositionY()));
            break;
        case 3:
            if (a_)
                engine::logDebug("card3 X = %f, Y = %f", static_cast<double>(a_->getPositionX()),
                                 static_cast<double>(a_->getPositionY()));
            lastFrame_ = -1;
            if (first_) {
                first_->runAction(engine::MoveTo::create(kSpreadSeconds, starTarget_));
                first_->setCurrentAnimation(1, false, ::Sprite::kNoFollowUp);
            }
            break;
        case 4:
            if (second_) second_->setCurrentAnimation(0, false, ::Sprite::kNoFollowUp);
            if (starSprite_) starSprite_->setVisible(true);
            break;
        case 5:
            lastFrame_ = -1;
            if (first_) first_->setCurrentAnimation(2, false, ::Sprite::kNoFollowUp);
            break;
        case 6: {
            if (a_)
                engine::logDebug("card6 X = %f, Y = %f", static_cast<double>(a_->getPositionX()),
                                 static_cast<double>(a_->getPositionY()));
            if (!resultBg_) {
                engine::Ref<engine::Sprite> panel = ViewHelper::createSpriteWithFile(kResultBackground);
                // Without the panel picture the text is written directly, so the popup can still
                // be closed.
                if (!panel) return showResutViewAni();
                panel->setPosition(centre);
                addChild(panel.get(), kEffectZ);
                resultBg_ = panel.get();
            }
            // The panel starts flat at full width and opens in height only; the text waits until
            // it is open.
            resultBg_->setScaleX(kPanelScaleX);
            resultBg_->setScaleY(0);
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

void CCBPopupMergePetAniView::update(float dt) {
    CCBBasePopup::update(dt);
    if (step_ == 2 || step_ == 3 || step_ == 5) doSprite1Ani();
    // step_ is read afresh here, so a step 4 entered by doSprite1Ani just above is checked in the
    // same call. If the second sprite is missing, the chain goes straight on to 6.
    if (step_ == 4 && (!second_ || second_->getState() != ::Sprite::State::kPlaying)) setAniStep(6);
}

// The first sprite's frames, followed one by one: a frame index that falls back means the animation ended.
void CCBPopupMergePetAniView::doSprite1Ani() {
    // Without the first sprite a success passes from 2 to 3 and on the next update to 6, so step 4
    // and its star are left out.
    if (!first_) return setAniStep(step_ == 2 && success_ ? 3 : 6);
    const int frame = first_->getCurrentFrameIndex();
    // An index dropping from 11 to 0, for example, means the animation began again; the state test
    // catches one that stopped on its last frame.
    const bool ended = frame < lastFrame_ || first_->getState() != ::Sprite::State::kPlaying;
    if (ended) {
        lastFrame_ = -1;
        if (step_ == 2) return setAniStep(success_ ? 3 : 5);
        if (step_ == 5) return setAniStep(6);
        // Step 3 ends only through its star point.
        return;
    }
    // A frame can last for several updates. Its points must be handled once, or a flash point
    // would flash on each of them.
    if (frame == lastFrame_) return;
    // Stored before the points are handled, because they may start step 5, whose reset to -1 would
    // otherwise be overwritten.
    lastFrame_ = frame;
    handleAttackMountPoint();
}

// Relies on doSprite1Ani having checked first_.
void CCBPopupMergePetAniView::handleAttackMountPoint() {
    const int count = first_->getCurrentDirPointCount();
    for (int i = 0; i < count; ++i) {
        const DirectedPosition* point = first_->getCurrentDirPointByIndex(i);
        if (!point) continue;
        engine::logDebug("type = %d, value = %d", point->type, point->value);
        if (point->type == kFlashPoint) {
            if (success_) {
                // On success each flash point whitens the screen. On failure the first one in step
                // 2 cuts that animation short, and those in step 5 do nothing.
                flash();
            } else if (step_ == 2) {
                return setAniStep(5);
            }
        } else if (point->type == kStarPoint && step_ == 3) {
            // Returning at once matters, as the remaining points belong to the step just left.
            return setAniStep(4);
        }
    }
}

// Each flash is a layer of its own that removes itself after a thirtieth of a second, so no
// pointer to it is kept.
void CCBPopupMergePetAniView::flash() {
    const engine::Size size = getContentSize();
    engine::Ref<engine::LayerColor> white = engine::LayerColor::create(kFlashColor, size.width, size.height);
    white->runAction(
        engine::Sequence::create({engine::DelayTime::create(kFlashSeconds), engine::RemoveSelf::create()}));
    addChild(white.get(), kEffectZ);
}

void CCBPopupMergePetAniView::showResutViewAni() {
    const engine::Size size = getContentSize();
    const engine::Point at = resultBg_ ? resultBg_->getPosition() : engine::Point(size.width / 2, size.height / 2);
    // The panel's own height is used, not its scaled one; with no panel the text box is 200 by
    // 200.
    const float height = resultBg_ ? resultBg_->getContentSize().height : kTextWidth;
    if (success_) {
        std::string shown = pettext::text("PET_INFO_9");
        if (result_)
            for (const PetStarEffice& effect : result_->getSarEffice(result_->mStar))
                shown += "\n" + PetCard::propertyName(effect.effectType);
        engine::Ref<engine::Label> label =
            ViewHelper::createLabelTTF(shown, static_cast<int>(kResultFontSize), {kTextWidth, height});
        label->setVerticalAlignment(engine::TextVAlignment::Center);
        label->setHorizontalAlignment(engine::TextHAlignment::Center);
        label->setColor(kSuccessColor);
        label->setPosition(at);
        addChild(label.get(), kEffectZ);
        // One dot on each side: with a label 200 wide they stand 100 + 20 = 120 from its centre.
        for (float side : {-1.0f, 1.0f}) {
            if (engine::Ref<engine::Sprite> dot = ViewHelper::createSpriteWithFile(kDotPicture)) {
                dot->setPosition(whole(at.x + side * (label->getContentSize().width / 2 + kDotGap)), at.y);
                addChild(dot.get(), kDotZ);
            }
        }
    } else {
        engine::Ref<engine::Label> label =
            ViewHelper::createLabelTTF(pettext::text("PET_INFO_10"), static_cast<int>(kResultFontSize), {0, 0});
        label->setColor(kFailureColor);
        label->setPosition(at);
        addChild(label.get(), kEffectZ);
    }
    // Set last, since closeWhenShown ignores touches until then.
    textShown_ = true;
}

void CCBPopupMergePetAniView::closeWhenShown() {
    if (!textShown_) return;
    // removeFromParent may release the last reference to the popup; this one keeps it alive until
    // the method returns.
    engine::Ref<CCBPopupMergePetAniView> keep(this);
    removeFromParent();
}

bool CCBPopupMergePetAniView::onTouchBegan(engine::Touch*) {
    closeWhenShown();
    return true;
}

void CCBPopupMergePetAniView::touchedPetCardView(CCBPetCardView*, const engine::Point&) { closeWhenShown(); }

void CCBPopupMergePetAniView::closePetCardView(CCBPetCardView*) { closeWhenShown(); }
