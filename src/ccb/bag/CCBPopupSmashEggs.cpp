/*
 * Plays the egg-smashing reveal as a chain of numbered steps. initWith builds the pets, eggs and
 * cat and enters step 1; from then on update drives updateAni, which times the fades, and
 * updateSprite, which follows the cat's attack frames. setAniStep does the entry work of a step,
 * and updateAni or the cat decides when the next one starts. From step 6 the timers rest, and each
 * card's action sequence calls back to deal the next until petCards_ is empty. Only then do the
 * cards accept touches, with enlarged_ holding the one shown big.
 */
#include "ccb/bag/CCBPopupSmashEggs.h"

#include <algorithm>
#include <array>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/pet/CCBPetCardView.h"
#include "core/Log.h"
#include "protocol/BagProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// Half of the 1066 by 640 screen; a card is dealt here and returns here when it is enlarged.
constexpr engine::Point kScreenCentre{533, 320};
constexpr int kHighEggGrade = 2;
constexpr int kHighEgg = 6;
constexpr int kLowEgg = 5;
// Must stay below kFadeInSeconds: the cat has to be active before step 2, because its frames are
// what move step 2 on.
constexpr float kCatStart = 0.1f;
constexpr float kFadeInSeconds = 0.7f;
constexpr float kFlashInSeconds = 0.5f;
constexpr float kFlashHoldSeconds = 0.3f;
constexpr float kFlashOutSeconds = 0.4f;
// Each flash rate is the reciprocal of its duration, 2.0 * 0.5 = 1 and 2.5 * 0.4 = 1, so change
// them in pairs or the flash stops short of full white or of full transparency.
constexpr float kFlashInRate = 2.0f;
constexpr float kFlashOutRate = 2.5f;
constexpr float kFaceSlideSeconds = 0.15f;
constexpr float kShowSeconds = 0.7f;
constexpr float kDealtScale = 0.1f;
constexpr float kFaceStop = 180;
constexpr engine::Color3B kTitleColor{255, 243, 109};
constexpr engine::Color3B kTitleStroke{109, 0, 0};
constexpr float kTitleSize = 28;
constexpr float kTitleStrokeWidth = 2;

// The eggs' offsets from the centre point for two to ten eggs, row by row.
using Layout = std::vector<engine::Point>;
// Indexed by the number of eggs itself, hence the extra entry for zero. Entry n must hold n
// points, since getEggsPoint checks k only against n. Entries 0 and 1 just keep the index aligned,
// as that method answers such counts with the centre.
const std::array<Layout, CCBPopupSmashEggs::kMaxLaidOut + 1> kEggLayouts = {{
    {},
    {{0, 0}},
    {{-57, 0}, {57, 0}},
    {{-57, 0}, {57, 0}, {0, -40}},
    {{0, 40}, {-57, 0}, {57, 0}, {0, -40}},
    {{-57, 40}, {57, 40}, {0, 0}, {-57, -40}, {57, -40}},
    {{-114, 40}, {0, 40}, {114, 40}, {-57, 0}, {57, 0}, {0, -40}},
    {{-57, 40}, {57, 40}, {-114, 0}, {0, 0}, {114, 0}, {-57, -40}, {57, -40}},
    {{-114, 40}, {0, 40}, {114, 40}, {-57, 0}, {57, 0}, {-114, -40}, {0, -40}, {114, -40}},
    {{-171, 40}, {-57, 40}, {57, 40}, {171, 40}, {-114, 0}, {0, 0}, {114, 0}, {-57, -40}, {57, -40}},
    {{-114, 40}, {0, 40}, {114, 40}, {-171, 0}, {-57, 0}, {57, 0}, {171, 0}, {-114, -40}, {0, -40}, {114, -40}},
}};

std::string animalPicture(const std::string& file) { return GameCommon::getCcbResroucePath("animal", file.c_str()); }

std::string numbered(const char* pattern, int number) {
    return animalPicture(TextFormat::format(pattern, {static_cast<long long>(number)}));
}

// The key is looked up through GameMusic first, so kSmashSound and kDealSound are keys for that
// lookup and not SOUND_ID values.
void playKey(int key) {
    GameSound::instance()->playSound(static_cast<SOUND_ID>(GameMusic::instance()->getMusicIDBy(5, key)));
}

// The clamp matters because the last frame of a fade usually overshoots: 0.52 s at rate 2 gives
// 1.04, and 1.04 * 255 no longer fits a uint8_t. A share of 0.5 gives 127, as the cast cuts off
// the fraction.
uint8_t opacityOf(float share) { return static_cast<uint8_t>(std::clamp(share, 0.0f, 1.0f) * 255); }

}  // namespace

CCBPopupSmashEggs::CCBPopupSmashEggs() = default;

CCBPopupSmashEggs::~CCBPopupSmashEggs() = default;

void CCBPopupSmashEggs::bind(engine::ScreenBindings& b) {
    b.member("bgSpr", bgSpr);
    b.member("button", button);
    b.member("lineImag", lineImag);
    b.member("spriteLayer", spriteLayer);
    b.member("imageView", imageView);
    b.member("cardPoint", cardPoint);
    b.member("cardLayer", cardLayer);
    b.member("bgLayer", bgLayer);
    b.member("eggs", eggs);
    b.handler("actionBack", &CCBPopupSmashEggs::actionBack);
}

// The order counts: addEggsTex reads the cards that initPetCardArray stored, and setAniStep(1)
// comes last because it hides and stops the cat created here. If the cat's file fails to load, the
// reveal still runs and step 2 goes straight on to the flash.
void CCBPopupSmashEggs::initWith(const pb::PbPetCardArray* cards) {
    initPetCardArray(cards);
    addEggsTex();
    eggCatSprite_ = ::Sprite::createWithFile(kCatFile);
    if (eggCatSprite_) {
        const engine::Size area = spriteLayer->getContentSize();
        eggCatSprite_->setPosition(area.width / 2, area.height / 2);
        spriteLayer->addChild(eggCatSprite_.get());
        eggCatSprite_->setState(::Sprite::State::kPlaying);
        // eggCatState_ starts at 0, which is no CAT_STATE, so this first change is not dropped as
        // a repeat.
        changeState(CAT_STATE_STAND);
        eggCatSprite_->setVisible(false);
    }
    lastFrameIndex_ = -1;
    spriteActive_ = false;
    setAniStep(1);
}

// Null and empty differ: null fills in the sample cards, while an empty array leaves petCards_
// empty, so no egg is laid and no card dealt.
void CCBPopupSmashEggs::initPetCardArray(const pb::PbPetCardArray* cards) {
    if (!cards) {
        for (int i = 0; i < kSampleCards; ++i) {
            auto card = engine::make<PetCard>();
            card->mName = "僵屍";
            card->mRarity = 1;
            card->mLevel = 1;
            card->mStar = 4;
            card->mExp = 0;
            petCards_.push_back(card);
        }
        return;
    }
    for (const pb::PbPetCard& message : cards->petcardarray()) {
        auto card = engine::make<PetCard>();
        card->initWith(message);
        petCards_.push_back(card);
    }
}

void CCBPopupSmashEggs::addEggsTex() {
    const int count = static_cast<int>(petCards_.size());
    for (int k = 1; k <= count; ++k) {
        const int grade = petCards_[static_cast<std::size_t>(k - 1)]->mRarity;
        // Rarity 3 and up gives eggs_6.png, rarity 2 and below eggs_5.png.
        const std::string file = numbered("eggs_%d.png", grade > kHighEggGrade ? kHighEgg : kLowEgg);
        engine::Ref<engine::Sprite> egg = ViewHelper::createSpriteWithFile(file);
        // A missing picture leaves a gap instead of shifting the other eggs, since k and count
        // come from petCards_ and not from eggSprites_.
        if (!egg) continue;
        const engine::Point at = getEggsPoint(k, count);
        // Sharing the anchor and the parent of the placeholder "eggs" makes the points from
        // getEggsPoint, which build on its position, mean the same for each egg.
        egg->setAnchorPoint(eggs->getAnchorPoint());
        egg->setPosition(at);
        egg->setVisible(false);
        eggs->getParent()->addChild(egg.get());
        eggSprites_.push_back(egg);
        engine::logDebug("file = %s, x = %f, y = %f", file.c_str(), static_cast<double>(at.x),
                         static_cast<double>(at.y));
    }
}

engine::Point CCBPopupSmashEggs::getEggsPoint(int k, int n) const {
    const engine::Point centre = eggs->getPosition();
    // A single egg lies on the centre itself, and so do all eggs of a set larger than kMaxLaidOut,
    // which has no layout.
    if (n <= 1 || n > kMaxLaidOut || k < 1 || k > n) return centre;
    // For k = 3 of n = 3 the offset is {0, -40}, so the third egg lies 40 below the centre.
    const engine::Point offset = kEggLayouts[static_cast<std::size_t>(n)][static_cast<std::size_t>(k - 1)];
    return engine::Point(centre.x + offset.x, centre.y + offset.y);
}

// Repeating the current state does nothing, so a running attack is not restarted. State and
// animation numbers match one to one, which lets changeAni take the state as it is.
void CCBPopupSmashEggs::changeState(int state) {
    if (state == eggCatState_) return;
    eggCatState_ = state;
    if (state == CAT_STATE_STAND) engine::logDebug("CAT_STATE_STAND");
    changeAni(state);
    // With -1 even frame 0 of the new animation counts as an advance in doAttack, so its mount
    // points are handled too.
    lastFrameIndex_ = -1;
}

void CCBPopupSmashEggs::changeAni(int animation) {
    if (animation == catAnimation_) return;
    // Recorded before the cat check, so isAttacking and getCatAnimation follow the state even
    // without a cat.
    catAnimation_ = animation;
    if (!eggCatSprite_) return;
    eggCatSprite_->setState(::Sprite::State::kPlaying);
    eggCatSprite_->setCurrentAnimation(animation, animation == CAT_ANIMATION_STAND, CAT_ANIMATION_STAND);
}

bool CCBPopupSmashEggs::isAttacking() const {
    return catAnimation_ == CAT_ANIMATION_ATTACK_SINGLE || catAnimation_ == CAT_ANIMATION_ATTACK_MULTI;
}

// Visibility, playing state and spriteActive_ change together here. update advances the cat only
// while spriteActive_ is set, so switching it off also ends the checks in doAttack.
void CCBPopupSmashEggs::stepCat(bool on) {
    spriteActive_ = on;
    if (!eggCatSprite_) return;
    eggCatSprite_->setVisible(on);
    eggCatSprite_->setState(on ? ::Sprite::State::kPlaying : ::Sprite::State::kStopped);
}

void CCBPopupSmashEggs::setAniStep(int step) {
    aniStep_ = step;
    engine::logDebug("step %d%d", step, step);
    switch (step) {
        case 1:
            stepTime_ = 0;
            stepCat(false);
            stepRate_ = 1 / kFadeInSeconds;
            bgSpr->setOpacity(0);
            break;
        // updateAni has no case for this step. It ends from the cat's side, through a type-1 mount
        // point or the end of the attack.
        case 2:
            // Without a pet, or without the cat, nothing would ever start the flash.
            if (petCards_.empty() || !eggCatSprite_) return setAniStep(3);
            changeState(petCards_.size() == 1 ? CAT_STATE_ATTACK_SINGLE : CAT_STATE_ATTACK_MULTI);
            break;
        case 3: {
            stepTime_ = 0;
            stepRate_ = kFlashInRate;
            const engine::Size size = getContentSize();
            // Starts fully transparent and is added after the popup's other content; updateAni
            // raises its opacity from the next update on.
            whiteLayer_ = engine::LayerColor::create(engine::Color4B{255, 255, 255, 0}, size.width, size.height);
            addChild(whiteLayer_.get());
            break;
        }
        case 4:
            // The background is swapped while the white layer is opaque, so the change can't be
            // seen.
            ViewHelper::setSpriteTexture(bgSpr, animalPicture("eggs_bg2.png"));
            stepTime_ = 0;
            break;
        case 5:
            stepTime_ = 0;
            stepRate_ = kFlashOutRate;
            break;
        case 6:
            stepTime_ = 0;
            // The layer has to leave the scene as well as the Ref, since the parent holds it too.
            if (whiteLayer_) whiteLayer_->removeFromParent();
            whiteLayer_ = nullptr;
            // The attack may run longer than the flash, so the cat is stopped here before the
            // cards appear.
            stepCat(false);
            initPetCardView();
            break;
        default:
            break;
    }
}

void CCBPopupSmashEggs::update(float dt) {
    updateAni(dt);
    // Read after updateAni on purpose: a cat that step 6 has just switched off is not advanced in
    // the same frame.
    if (spriteActive_) updateSprite(dt);
}

void CCBPopupSmashEggs::updateAni(float dt) {
    switch (aniStep_) {
        case 1:
            // The time is tested before dt is added, so the last fade value stays for one frame
            // before the step changes. Steps 3 and 5 do the same.
            if (stepTime_ >= kFadeInSeconds) {
                setAniStep(2);
                bgSpr->setOpacity(255);
                return;
            }
            stepTime_ += dt;
            // Runs on each frame from 0.1 s to the end of the fade; the repeated calls only set
            // the same values again.
            if (stepTime_ >= kCatStart) {
                stepCat(true);
                showEggsTex(true);
            }
            bgSpr->setOpacity(opacityOf(stepRate_ * stepTime_));
            engine::logDebug("11111111111 alpha = %f", static_cast<double>(std::min(stepRate_ * stepTime_, 1.0f)));
            break;
        case 3:
            if (stepTime_ >= kFlashInSeconds) return setAniStep(4);
            stepTime_ += dt;
            whiteLayer_->setOpacity(opacityOf(stepRate_ * stepTime_));
            engine::logDebug("222222 alpha = %f", static_cast<double>(std::min(stepRate_ * stepTime_, 1.0f)));
            break;
        case 4:
            stepTime_ += dt;
            if (stepTime_ >= kFlashHoldSeconds) setAniStep(5);
            break;
        case 5:
            if (stepTime_ >= kFlashOutSeconds) return setAniStep(6);
            stepTime_ += dt;
            // Falls from 1 to 0: after 0.2 s the share is 1 - 2.5 * 0.2 = 0.5.
            whiteLayer_->setOpacity(opacityOf(1 - stepRate_ * stepTime_));
            engine::logDebug("33333 alpha = %f", static_cast<double>(std::max(1 - stepRate_ * stepTime_, 0.0f)));
            break;
        default:
            break;
    }
}

void CCBPopupSmashEggs::updateSprite(float dt) {
    if (!eggCatSprite_) return;
    eggCatSprite_->update(dt);
    if (eggCatState_ == CAT_STATE_ATTACK_SINGLE || eggCatState_ == CAT_STATE_ATTACK_MULTI) doAttack(dt);
}

// Follows the attack by its frame index alone. A higher index is a new frame whose mount points
// are handled once, an equal one is skipped, and a lower one, such as 0 after 5, means the
// animation has wrapped and the attack is over.
void CCBPopupSmashEggs::doAttack(float) {
    if (!isAttacking()) return engine::log("doAttack:error is no attacking mCurAni = %d", catAnimation_);
    const int frame = eggCatSprite_->getCurrentFrameIndex();
    if (frame == lastFrameIndex_) return;
    if (frame > lastFrameIndex_) {
        handleAttackMountPoint();
        lastFrameIndex_ = frame;
        return;
    }
    engine::logDebug("攻击完成");
    changeState(CAT_STATE_STAND);
    lastFrameIndex_ = -1;
    // Must follow changeState, which sets the cat playing again through changeAni; the other way
    // round the hidden cat would go on running.
    stepCat(false);
    showEggsTex(false);
    // An attack whose frames carry no type-1 point still leads on to the flash.
    if (aniStep_ == 2) setAniStep(3);
}

void CCBPopupSmashEggs::handleAttackMountPoint() {
    const int count = eggCatSprite_->getCurrentDirPointCount();
    for (int i = 0; i < count; ++i) {
        const DirectedPosition* point = eggCatSprite_->getCurrentDirPointByIndex(i);
        if (!point) continue;
        engine::logDebug("type = %d, value = %d", point->type, point->value);
        if (point->type == kBreakEggs) {
            showEggsTex(false);
            playKey(kSmashSound);
        } else if (point->type == kNextStep && aniStep_ == 2) {
            setAniStep(3);
        }
    }
}

// Deals one card and returns; the end of that card's animation calls it again. The card leaves
// petCards_ here, so an empty list means that dealing is finished.
void CCBPopupSmashEggs::initPetCardView() {
    if (petCards_.empty()) return showAllPetCard();
    playKey(kDealSound);
    // This Ref keeps the pet alive once erase has dropped the list's own reference.
    engine::Ref<PetCard> card = petCards_.front();
    petCards_.erase(petCards_.begin());
    engine::Ref<CCBPetCardView> view = CCBPetCardView::createView();
    // A view that can't be created would have no animation to call back, so the next card is dealt
    // at once to keep the chain going.
    if (!view) return initPetCardView();
    view->setPosition(kScreenCentre);
    cardLayer->addChild(view.get());
    view->initWithPetCard(this, card.get(), true);
    view->setCloseButtonVisible(false);
    // Touch stays off until showAllPetCard, so no card can be enlarged during the deal.
    view->setTouchEnabled(false);
    // The place depends on how many views are already stored, so it must be read before push_back.
    // The animation below also needs the target point set.
    const engine::Point home = getPetCardPoint();
    engine::logDebug("=======x = %f, y = %f", static_cast<double>(home.x), static_cast<double>(home.y));
    view->setTargetPoint(home);
    cardViews_.push_back(view);
    showAnimalCardViewAni(view.get());
}

engine::Point CCBPopupSmashEggs::getPetCardPoint() const {
    // The next free cell, counted from 0. With 7 views stored, column 7 % 5 = 2 and row 7 / 5 = 1
    // give a point 360 right of and 250 below the first.
    const int k = static_cast<int>(cardViews_.size());
    const engine::Point first = cardPoint->getPosition();
    return engine::Point(first.x + static_cast<float>(k % kGridColumns) * kGridStepX,
                         first.y - static_cast<float>(k / kGridColumns) * kGridStepY);
}

// Runs two sequences of equal length, 0.15 + 0.7 + 0.15 = 1 s: the face slides in, waits and
// slides back while the card grows, waits and shrinks into its cell. Keep the timings equal, as
// only the face's sequence triggers the next card.
void CCBPopupSmashEggs::showAnimalCardViewAni(CCBPetCardView* view) {
    // Read afresh for each card, which works because the face is back in place before the callback
    // deals the next one.
    const engine::Point place = imageView->getPosition();
    ViewHelper::setSpriteTexture(imageView, numbered("eggs_cat%d.png", view->getPetCard()->mRarity));
    imageView->setVisible(true);
    const float stop = getContentSize().width - kFaceStop;
    // Weak, so that the pending action does not keep the popup alive; once the popup is gone the
    // callback does nothing.
    engine::Weak<CCBPopupSmashEggs> self(this);
    imageView->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kFaceSlideSeconds, engine::Point(stop, place.y)),
         engine::DelayTime::create(kShowSeconds), engine::MoveTo::create(kFaceSlideSeconds, place),
         engine::CallFunc::createWithSender([self](engine::Node* node) {
             if (self) self->hindenAnimalCardViewAni(node);
         })}));
    view->setScale(kDealtScale);
    view->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kFaceSlideSeconds, 1.0f), engine::DelayTime::create(kShowSeconds),
         engine::Spawn::create({engine::MoveTo::create(kFaceSlideSeconds, view->getTargetPoint()),
                                engine::ScaleTo::create(kFaceSlideSeconds, kCardScale)})}));
}

void CCBPopupSmashEggs::hindenAnimalCardViewAni(engine::Node*) { initPetCardView(); }

void CCBPopupSmashEggs::showAllPetCard() {
    for (const engine::Ref<CCBPetCardView>& view : cardViews_) view->setTouchEnabled(true);
    lineImag->setVisible(true);
    ViewHelper::setControlButtonTitle(button, Language::instance()->text("SMASH_EGGS_VIEW_01", ""), kTitleColor,
                                      kTitleStroke, kTitleSize, kTitleStrokeWidth);
    button->setVisible(true);
}

void CCBPopupSmashEggs::setPetCardView(CCBPetCardView* view) { enlarged_ = view; }

// A tap on the enlarged card plays its transition. A tap on another card first sends the enlarged
// one back to its cell, then enlarges the new one, so at most one card is big.
void CCBPopupSmashEggs::touchedPetCardView(CCBPetCardView* view, const engine::Point&) {
    if (view == enlarged_.get()) return view->doTransitionAni();
    if (CCBPetCardView* other = enlarged_.get()) {
        other->setCloseButtonVisible(false);
        other->doScaleAni(engine::Point(kCardScale, kCardScale), other->getTargetPoint());
        other->exchangeSubview();
        setPetCardView(nullptr);
    }
    setPetCardView(view);
    // Raised above its siblings, or neighbouring cards could cover it in the centre.
    cardLayer->reorderChild(view, kEnlargedZ);
    view->doScaleAni(engine::Point(1, 1), kScreenCentre);
    view->setCloseButtonVisible(false);
    setPetCardTouch(view);
    button->setVisible(false);
}

// Shrinks the card only if it is the enlarged one, but in either case gives touch back to all
// cards and shows the button again.
void CCBPopupSmashEggs::closePetCardView(CCBPetCardView* view) {
    if (view == enlarged_.get()) {
        view->exchangeSubview();
        view->setCloseButtonVisible(false);
        view->doScaleAni(engine::Point(kCardScale, kCardScale), view->getTargetPoint());
        setPetCardView(nullptr);
    }
    setPetCardTouch(nullptr);
    button->setVisible(true);
}

// With a view, only that card stays touchable; with null, all of them do.
void CCBPopupSmashEggs::setPetCardTouch(CCBPetCardView* view) {
    for (const engine::Ref<CCBPetCardView>& card : cardViews_) {
        if (view && card.get() != view) {
            card->setTouchEnabled(false);
            engine::logDebug("setPetCardTouch cann't touch");
            continue;
        }
        card->setTouchEnabled(true);
    }
}

void CCBPopupSmashEggs::showEggsTex(bool visible) {
    for (const engine::Ref<engine::Sprite>& egg : eggSprites_) egg->setVisible(visible);
}

void CCBPopupSmashEggs::actionBack(engine::Button*, unsigned) { removeFromParent(); }
