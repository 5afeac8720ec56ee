/*
 * Shows a pet card with a front for picture, rarity, star and level and a back for one property.
 * initPetCardView comes first, since refreshLabel and initBackView read the card it stores. The
 * flip, shake and shine animations work on the nodes alone and need no card.
 */
#include "ccb/pet/CCBDragPetCardView.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "core/Log.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kFolder = "ccb/ccbResources/animal/";
constexpr float kShakeScale = 1.1f;
constexpr float kShakeUpSeconds = 0.2f;
constexpr float kShakeDownSeconds = 0.1f;
constexpr float kShineSeconds = 0.2f;
constexpr int kShineTimes = 2;
constexpr float kLevelStroke = 0.5f;

std::string animalPicture(const std::string& name) { return kFolder + name; }

}  // namespace

void CCBDragPetCardView::bind(engine::ScreenBindings& b) {
    b.member("backView", backView);
    b.member("frontView", frontView);
    b.member("lv", lv);
    b.member("petImg", petImg);
    b.member("rarity", rarity);
    b.member("star", star);
    b.member("type", type);
    b.member("value", value);
    b.member("light", light);
}

// Lets the child nodes fade with the card, which setPetSelect relies on to dim it.
void CCBDragPetCardView::onLoadCompleted() { setCascadeOpacityEnabled(true); }

// The card is kept as a plain pointer and not owned, so it must stay alive as long as the view may
// read it. A null card is stored too, but leaves the pictures and the level as they were.
void CCBDragPetCardView::initPetCardView(PetCard* card, bool flag, int slot) {
    card_ = card;
    flag_ = flag;
    slot_ = slot;
    if (!card) return;
    const std::string file = "mcard_s" + std::to_string(card->mPicture) + "@2x.png";
    if (engine::Ref<engine::Sprite> shown = ViewHelper::createSpriteWithFileUsingRandomReader(file)) {
        const engine::Size holder = petImg->getContentSize();
        shown->setPosition(holder.width / 2, holder.height / 2);
        petImg->addChild(shown.get());
    }
    ViewHelper::setSpriteTexture(rarity, animalPicture("mcard_f" + std::to_string(card->mRarity) + "s.png"));
    ViewHelper::setSpriteTexture(star, animalPicture("mcard_ss" + std::to_string(card->mStar) + ".png"));
    lv->setString(std::to_string(card->mLevel));
    lv->enableStroke(engine::colors::black, kLevelStroke);
}

// Shows the level up to the cap without changing the card: level 45 under a cap of 30 reads 30.
void CCBDragPetCardView::refreshLabel(int levelCap) {
    if (card_) lv->setString(std::to_string(std::min(levelCap, card_->mLevel)));
}

void CCBDragPetCardView::initBackView(int propertyType, int propertyValue) {
    // The mark may be absent from the layout. With no card it is hidden, as there is no effect to
    // match.
    if (engine::Node* mark = backView->getChildByTag(kOwnEffectMarkTag))
        mark->setVisible(card_ && card_->hasMatchingEff(propertyType));
    type->setString(PetCard::propertyName(propertyType));
    value->setString("+" + PetCard::propertyValueText(propertyType, static_cast<float>(propertyValue)));
}

void CCBDragPetCardView::setPetSelect(bool selected) {
    selected_ = selected;
    // The portrait is added as a child of petImg, so a child count of zero means an empty slot,
    // which is not dimmed. The selection is recorded either way.
    if (petImg->getChildrenCount() > 0) setOpacity(selected ? kSelectedOpacity : 255);
}

void CCBDragPetCardView::doTransitionAni(float delay) {
    if (backShown_)
        ViewHelper::doTransitionAni(backView, frontView, kFlipSeconds, delay);
    else
        ViewHelper::doTransitionAni(frontView, backView, kFlipSeconds, delay);
    // Switched at once and not when the flip ends, so the next call turns the card the other way
    // even during the delay.
    backShown_ = !backShown_;
}

// Grows the card to 1.1 in 0.2 seconds, lights it, shrinks it back in 0.1, then restores the
// light's earlier visibility and calls done.
void CCBDragPetCardView::startShakeAni1(std::function<void()> done) {
    setScale(1.0f);
    lightWasVisible_ = light->isVisible();
    light->setVisible(false);
    // The callbacks hold the view weakly; if it is gone by then, they do nothing and done is not
    // called.
    engine::Weak<CCBDragPetCardView> self(this);
    auto settle = [self, done = std::move(done)] {
        if (!self) return;
        engine::logDebug("!!!!didShakeAniDone");
        self->light->setVisible(self->lightWasVisible_);
        if (done) done();
    };
    runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kShakeUpSeconds, kShakeScale), engine::CallFunc::create([self] {
             if (self) self->light->setVisible(true);
         }),
         engine::ScaleTo::create(kShakeDownSeconds, 1.0f), engine::CallFunc::create(std::move(settle))}));
}

// Two blinks of 0.2 seconds in and 0.2 out, 0.8 in total, ending faded out.
void CCBDragPetCardView::startShineAni() {
    light->setVisible(true);
    std::vector<engine::Ref<engine::FiniteTimeAction>> blinks;
    for (int i = 0; i < kShineTimes; ++i) {
        blinks.emplace_back(engine::FadeIn::create(kShineSeconds));
        blinks.emplace_back(engine::FadeOut::create(kShineSeconds));
    }
    light->runAction(engine::Sequence::create(blinks));
}

void CCBDragPetCardView::setOpacity(uint8_t opacity) {
    // The base is named explicitly, since a plain call would enter this override again.
    CCBBase::setOpacity(opacity);
    ViewHelper::setOpacity(this, opacity);
}
