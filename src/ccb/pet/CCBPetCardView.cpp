/*
 * Fills the large two-sided card of one pet and runs its flip, move, scale and fade animations.
 * initWithPetCard stores the card first and the fill methods then read it from mPetCard; the back
 * is filled only when information is requested. Level numbers replace placeholder sprites, and
 * setLevel later changes the label made that way. Touches and the close buttons are reported to
 * the delegate, which decides what happens to the view.
 */
#include "ccb/pet/CCBPetCardView.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "input/Touch.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kNameStroke{95, 0, 0};
constexpr engine::Color3B kEffectStroke{0, 0, 0};
constexpr float kStrokeWidth = 0.5f;
constexpr const char* kDigits = "ccb/ccbResources/animal/mcard.png";
constexpr int kTwoDigits = 10;
// Where the level number and its caption go when no effective level stands beside them.
constexpr float kLongLevelShift = 38;
constexpr float kShortLevelShift = 30;
constexpr float kShortCaptionShift = 50;
// A number that grows to two digits afterwards.
constexpr float kGrownLevelShift = 8;
constexpr float kGrownCaptionShift = 12;
// The children of a back row.
constexpr int kRowStar = 1;
constexpr int kRowSeparator = 2;
constexpr int kRowEffects = 3;

// Builds a numbered picture path: "mcard_f" and 3 give kFolder followed by mcard_f3.png.
std::string picture(const char* name, int number) {
    std::string path(CCBPetCardView::kFolder);
    path.append(name).append(std::to_string(number)).append(".png");
    return path;
}

void moveBy(engine::Node* node, float dx) { node->setPositionX(node->getPositionX() + dx); }

// A digit label that takes the placeholder's place, anchor and position, or null without the digit strip.
engine::Ref<engine::LabelAtlas> digitsInPlaceOf(engine::Sprite* placeholder, int number) {
    engine::Ref<engine::LabelAtlas> digits = ViewHelper::getNumLabel(kDigits, std::to_string(number), 0);
    if (!digits) return nullptr;
    // Anchor and position are copied while the placeholder is still there; it leaves its parent
    // below and may be gone afterwards, so level1 and level2 must not be used once they have been
    // replaced.
    digits->setAnchorPoint(placeholder->getAnchorPoint());
    digits->setPosition(placeholder->getPosition());
    if (engine::Node* parent = placeholder->getParent()) {
        parent->addChild(digits.get());
        placeholder->removeFromParent();
    }
    return digits;
}

// Places star i at i times kStarSpacing, the first at the holder's origin. Stars already in the
// holder are not removed, so a second call would stack another set on them.
void addStars(engine::Node* holder, int stars) {
    for (int i = 0; i < stars; ++i)
        ViewHelper::addImageTo(holder, picture("mcard_s", 1), engine::Point(CCBPetCardView::kStarSpacing * i, 0));
}

}  // namespace

CCBPetCardView::CCBPetCardView() = default;

CCBPetCardView::~CCBPetCardView() = default;

void CCBPetCardView::bind(engine::ScreenBindings& b) {
    b.member("frontView", frontView);
    b.member("backView", backView);
    b.member("bg1", bg1);
    b.member("bg2", bg2);
    b.member("name", name);
    b.member("petSprite", petSprite);
    b.member("ratingImg", ratingImg);
    b.member("statuImg", statuImg);
    b.member("starNode", starNode);
    b.member("level1", level1);
    b.member("level2", level2);
    b.member("line", line);
    b.member("lvImg", lvImg);
    b.member("backBg", backBg);
    b.member("backName", backName);
    b.member("backStarNode", backStarNode);
    b.member("closeBtn1", closeBtn1);
    b.member("closeBtn2", closeBtn2);
    b.handler("onBackPressed", &CCBPetCardView::onBackPressed);
}

// Binds the view to one card, once: the picture and stars are added to what is there, and the
// level placeholders are used up. The delegate is stored before the null check, so a view without
// a card can still report that it is to be closed.
void CCBPetCardView::initWithPetCard(PetCardViewDelegate* delegate, PetCard* card, bool withInfo, bool) {
    delegate_ = delegate;
    mPetCard = card;
    withInfo_ = withInfo;
    if (!card) return;
    if (withInfo) initPetInfoView();
    // Without monster data the background and the name keep what the screen set, and the remaining
    // parts are still filled from the card.
    if (const MonsterData* monster = MonsterDataMgr::instance().getMonster(card->mID)) {
        ViewHelper::setSpriteTexture(bg1, picture("mcard_b", monster->mMoveType == kBossBackground ? 2 : 1));
        name->setString(monster->mName);
        name->enableStroke(kNameStroke, kStrokeWidth);
    }
    ViewHelper::setSpriteTexture(bg2, picture("mcard_f", card->mRarity));
    fillPicture();
    ViewHelper::setSpriteTexture(ratingImg, picture("mcard_a", card->mRarity));
    initLevelView();
    fillTypeBadge();
    addStars(starNode, card->mStar);
    if (withInfo) {
        closeBtn1->setVisible(true);
        closeBtn1->setEnabled(true);
    }
}

void CCBPetCardView::fillPicture() {
    const std::string file = mPetCard->getIsPlayerCard()
                                 ? "head_" + std::to_string(mPetCard->getJobId() + 1) + "_1@2x.png"
                                 : "mcard_m" + std::to_string(mPetCard->mPicture) + "@2x.png";
    engine::Ref<engine::Sprite> shown = ViewHelper::createSpriteWithFileUsingRandomReader(file);
    if (!shown) return;
    const engine::Size holder = petSprite->getContentSize();
    shown->setPosition(holder.width / 2, holder.height / 2);
    petSprite->addChild(shown.get());
}

// Pet cards take the badge of their type, player cards the image of their job. An empty job image
// name leaves the badge unchanged.
void CCBPetCardView::fillTypeBadge() {
    if (!mPetCard->getIsPlayerCard())
        return ViewHelper::setSpriteTexture(statuImg, picture("mcard_t", mPetCard->mType));
    const std::string job = CharacterInfoDataMgr::instance().getJobImage(mPetCard->getJobId(), 1);
    if (!job.empty()) ViewHelper::setSpriteTexture(statuImg, job);
}

void CCBPetCardView::initPetInfoView() {
    if (!mPetCard) return engine::log("addPetInfoView: error mPetCard is nil");
    ViewHelper::setSpriteTexture(backBg, picture("mcard_f", mPetCard->mRarity));
    if (const MonsterData* monster = MonsterDataMgr::instance().getMonster(mPetCard->mID)) {
        backName->setString(monster->mName);
        backName->enableStroke(kNameStroke, kStrokeWidth);
    }
    // Stars count from 1 but rows are tagged from 0, so star 3 fills the row tagged 2. A card with
    // more stars than kBackRows gets no further rows, although addStars below still draws every
    // star.
    for (int star = 1; star <= std::min(mPetCard->mStar, kBackRows); ++star) {
        engine::Node* row = backView->getChildByTag(star - 1);
        if (!row) continue;
        if (engine::Node* mark = row->getChildByTag(kRowStar)) mark->setVisible(true);
        // The last possible row gets no separator, as no row follows it.
        if (engine::Node* separator = row->getChildByTag(kRowSeparator); separator && star < kBackRows)
            separator->setVisible(true);
        auto* effects = dynamic_cast<engine::Label*>(row->getChildByTag(kRowEffects));
        if (!effects) continue;
        std::string names;
        // Several effects of one star share the label, one name per line; a star without effects
        // leaves it empty.
        for (const PetStarEffice& effect : mPetCard->getSarEffice(star)) {
            if (!names.empty()) names += "\n";
            names += PetCard::propertyName(effect.effectType);
        }
        effects->setString(names);
        effects->enableStroke(kEffectStroke, kStrokeWidth);
        effects->setVisible(true);
    }
    addStars(backStarNode, mPetCard->mStar);
    closeBtn2->setVisible(true);
    closeBtn2->setEnabled(true);
}

void CCBPetCardView::initLevelView() {
    levelLabel_ = digitsInPlaceOf(level1, mPetCard->mLevel);
    if (!levelLabel_) return;
    // A character id of -1 means nobody wears the card, so no second number is shown.
    if (mPetCard->mCharacterId != -1) {
        line->setVisible(true);
        const PlayerInfo* wearer = PlayerInfoMgr::instance()->getPlayerInfo(mPetCard->mCharacterId);
        // The wearer's level caps the card: level 30 on a wearer of level 18 shows 30 and 18. If
        // the wearer isn't found, the card's own level is shown twice.
        const int effective = wearer ? std::min(mPetCard->mLevel, wearer->level) : mPetCard->mLevel;
        digitsInPlaceOf(level2, effective);
        return;
    }
    // With no second number, the level and its caption are shifted to new places. Level 9 moves
    // the number by 30 and the caption by 50; level 12 moves both by 38.
    const bool twoDigits = mPetCard->mLevel >= kTwoDigits;
    moveBy(levelLabel_.get(), twoDigits ? kLongLevelShift : kShortLevelShift);
    moveBy(lvImg, twoDigits ? kLongLevelShift : kShortCaptionShift);
}

// Changes only the number on the front. The card's own level and the effective level beside it
// stay as they are, and nothing happens when no level label could be made.
void CCBPetCardView::setLevel(int level) {
    if (!levelLabel_) return;
    // The old number has to be read before the text is replaced, as it tells whether the label
    // grows from one digit to two.
    const int shown = std::atoi(levelLabel_->getString().c_str());
    if (shown < kTwoDigits && level >= kTwoDigits) {
        // Going from 9 to 10 on an unworn card brings the number to 30 + 8 = 38 and the caption to
        // 50 - 12 = 38, the same places initLevelView gives a two-digit level.
        moveBy(levelLabel_.get(), kGrownLevelShift);
        moveBy(lvImg, -kGrownCaptionShift);
    }
    levelLabel_->setString(std::to_string(level));
}

void CCBPetCardView::doTransitionAni() {
    if (frontShown_)
        ViewHelper::doTransitionAni(frontView, backView, kFlipSeconds);
    else
        ViewHelper::doTransitionAni(backView, frontView, kFlipSeconds);
    // The side is switched as soon as the flip starts, not when it ends, so a call made during the
    // animation already starts the turn back.
    frontShown_ = !frontShown_;
}

void CCBPetCardView::exchangeSubview() {
    // Only turns a card that shows its back; with the front showing nothing is animated.
    if (!frontShown_) doTransitionAni();
}

void CCBPetCardView::startMovingAni(const engine::Point& from, const engine::Point& to, float duration, float delay) {
    // The view jumps to the start point at once, even when the movement itself waits for the
    // delay.
    setPosition(from);
    if (delay <= 0) {
        runAction(engine::MoveTo::create(duration, to));
        return;
    }
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::MoveTo::create(duration, to)}));
}

// Moves and scales at the same time. The scale point is not a position: its x and y are the
// horizontal and vertical factors.
void CCBPetCardView::doScaleAni(const engine::Point& scale, const engine::Point& to) {
    runAction(engine::Spawn::create(
        {engine::MoveTo::create(kScaleSeconds, to), engine::ScaleTo::create(kScaleSeconds, scale.x, scale.y)}));
}

void CCBPetCardView::showAni(const engine::Point& from, const engine::Point& to) {
    setPosition(from);
    setVisible(true);
    runAction(engine::Spawn::create({engine::MoveTo::create(kShowSeconds, to), engine::FadeIn::create(kShowSeconds)}));
}

// Moves the view by kHideRise from wherever it is while fading it out. The removal comes last in
// the sequence, so both effects finish first; afterwards the view lives on only if someone else
// holds it.
void CCBPetCardView::hiddenAni() {
    runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::MoveBy::create(kShowSeconds, engine::Point(0, kHideRise)),
                                engine::FadeOut::create(kShowSeconds)}),
         engine::RemoveSelf::create()}));
}

void CCBPetCardView::setCloseButtonVisible(bool visible) {
    for (engine::Button* button : {closeBtn1, closeBtn2}) {
        button->setVisible(visible);
        button->setEnabled(visible);
    }
}

void CCBPetCardView::setOpacity(uint8_t opacity) {
    CCBBasePopup::setOpacity(opacity);
    ViewHelper::setOpacity(this, opacity);
}

bool CCBPetCardView::onTouchBegan(engine::Touch* touch) {
    if (!touch) return false;
    const engine::Point point = touch->getLocation();
    // The bounding box is in the parent's coordinates, so the touch is converted to them first.
    // Without a parent the world point is used directly.
    const engine::Point inParent = getParent() ? getParent()->convertToNodeSpace(point) : point;
    if (!boundingBox().contains(inParent)) {
        // A touch beside the card asks the delegate to close it and is not claimed. The delegate
        // may release the view here, so nothing of it is used after the call.
        if (delegate_) delegate_->closePetCardView(this);
        return false;
    }
    // The delegate receives the world point, not the converted one.
    if (delegate_) delegate_->touchedPetCardView(this, point);
    return true;
}

void CCBPetCardView::onBackPressed(engine::Button*, unsigned) {
    engine::logDebug("Close card view");
    // With a delegate, closing is left to it and the view does not remove itself; without one, it
    // leaves its parent directly.
    if (delegate_) return delegate_->closePetCardView(this);
    removeFromParent();
}
