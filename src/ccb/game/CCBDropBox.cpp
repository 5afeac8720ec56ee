/*
 * Fills a reward card's front from a protocol card and turns or moves the card. initFrontFaceWith
 * copies the card, lets one of the frontOf methods describe the front for its kind, and applyFront
 * puts that description on the nodes. Flips run as timelines and moves as actions; both raise
 * animating_ and end in doActionEnd, which lowers it. frontShown_ records the side last asked for
 * and picks the direction of the next flip.
 */
#include "ccb/game/CCBDropBox.h"

#include "action/Actions.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "player/UserData.h"
#include "player/item/Item.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr float kNameStroke = 1.0f;
constexpr float kHiddenScaleY = 0.9f;

struct CurrencyFront {
    int kind;
    const char* icon;
    const char* nameKey;
};
constexpr CurrencyFront kCurrencyFronts[] = {
    {DROP_BOX_FRONT_COIN, "t8.png", "CURRENCY_TYPE_1"},   {DROP_BOX_FRONT_GEM, "t15.png", "CURRENCY_TYPE_2"},
    {DROP_BOX_FRONT_EXP, "t18.png", "CURRENCY_TYPE_3"},   {DROP_BOX_FRONT_LIFE, "t10.png", "CURRENCY_TYPE_11"},
    {DROP_BOX_FRONT_HONOR, "t17.png", "CURRENCY_TYPE_4"}, {DROP_BOX_FRONT_FAITH, "t21.png", "CURRENCY_TYPE_6"},
};

// Null for a kind that is not a currency, so initFrontFaceWith also uses it to test the kind.
const CurrencyFront* currencyOf(int kind) {
    for (const CurrencyFront& front : kCurrencyFronts)
        if (front.kind == kind) return &front;
    return nullptr;
}

// Appended in place: the optimiser warns about the temporaries of a chain of "+".
std::string cardPicture(int quality) {
    std::string path(CCBDropBox::kCardFolder);
    path.append("lottery_card").append(std::to_string(quality)).append(".png");
    return path;
}

// The frames of equipment skip picture 3: qualities 1 to 4 show cards 1, 2, 4 and 5.
std::string equipCardPicture(int quality) {
    static constexpr int kCards[] = {1, 2, 4, 5};
    // Quality 3 gives card 4. Outside 1 to 4 the empty path makes applyFront keep the present
    // background.
    if (quality < 1 || quality > 4) return {};
    return cardPicture(kCards[quality - 1]);
}

std::string text(const char* key) { return Language::instance()->getText(key, key); }

}  // namespace

void CCBDropBox::bind(engine::ScreenBindings& b) {
    b.member("backSprite", backSprite);
    b.member("cardBg", cardBg);
    b.member("cardSprite", cardSprite);
    b.member("frontSprite", frontSprite);
    b.member("roleFrame", roleFrame);
    b.member("newMark", newMark);
    b.member("itemName", itemName);
}

void CCBDropBox::initFrontFaceWith(const pb::PbItemCard* card, int kind) {
    if (!card) return;
    // The copy comes first because applyFront reads the item id back through getItemId, and
    // because the caller's card need not outlive this call. When no item or job data is found, the
    // copy stays but the nodes are left as they were.
    frontCard_ = std::make_unique<pb::PbItemCard>(*card);
    Front front;
    if (kind == DROP_BOX_FRONT_ITEM) {
        if (!frontOfItem(*card, front)) return;
    } else if (currencyOf(kind)) {
        frontOfCurrency(*card, kind, front);
    } else if (kind == DROP_BOX_FRONT_JOB) {
        if (!frontOfJob(*card, front)) return;
    }
    applyFront(*card, kind, front);
}

bool CCBDropBox::frontOfItem(const pb::PbItemCard& card, Front& front) const {
    ItemDataMgr& items = ItemDataMgr::instance();
    const ItemData* row = items.getItemData(card.itemid());
    if (!row) {
        engine::log("Item data is null %d", card.itemid());
        return false;
    }
    int quality = row->quality;
    if (ItemDataMgr::isEquipItem(row->itemType)) {
        // For equipment, the quality record takes precedence over the item row's own quality when
        // there is one.
        if (const EquipQualityData* record = items.getEquipQualityData(card.itemid())) quality = record->quality;
        front.background = equipCardPicture(quality);
    } else {
        front.background = cardPicture(quality);
    }
    front.icon = items.getItemIconFile(card.itemid());
    front.name = row->itemName;
    front.count = card.num();
    return true;
}

// The kind must be one that currencyOf knows, as the result is used without a test;
// initFrontFaceWith checks this before the call. A negative amount counts as 1, while 0 is kept.
void CCBDropBox::frontOfCurrency(const pb::PbItemCard& card, int kind, Front& front) {
    const CurrencyFront* currency = currencyOf(kind);
    front.background = cardPicture(kCurrencyQuality);
    front.icon = std::string(kCurrencyFolder) + currency->icon;
    front.name = text(currency->nameKey);
    front.count = card.num() < 0 ? 1 : card.num();
    engine::logDebug("item bg = %s", front.background.c_str());
    // Makes applyFront load the icon by its plain path instead of through the random reader.
    plainIconFiles_ = true;
}

// Here the card's item id is a job id, and its number is part of the picture's name: image 12 with
// number 5 gives "tatter_12_5.png". The number is already in the title, so the count stays 1 and
// applyFront adds no "X5".
bool CCBDropBox::frontOfJob(const pb::PbItemCard& card, Front& front) const {
    front.background = cardPicture(1);
    const int job = card.itemid();
    const CharacterInfo* info =
        CharacterInfoDataMgr::instance().getCharacterInfo(job, UserData::instance()->getPlayerGender(job));
    if (!info) return false;
    front.icon = "tatter_" + std::to_string(info->mImageId) + "_" + std::to_string(card.num()) + ".png";
    front.name = TextFormat::format(text("DPOP_BOX_VIEW_08"), {info->mJobName, static_cast<long long>(card.num())});
    front.count = 1;
    return true;
}

void CCBDropBox::applyFront(const pb::PbItemCard& card, int kind, const Front& front) {
    if (!front.background.empty()) ViewHelper::setSpriteTexture(cardBg, front.background);
    if (!front.icon.empty()) {
        engine::Ref<engine::Sprite> iconSprite = plainIconFiles_
                                                     ? ViewHelper::createSpriteWithFile(front.icon)
                                                     : ViewHelper::createSpriteWithFileUsingRandomReader(front.icon);
        // The icon is added as a child and does not replace an earlier one; cleanFront has to run
        // before a card is filled again, or the icons pile up.
        if (iconSprite) cardSprite->addChild(iconSprite);
    }
    if (kind == DROP_BOX_FRONT_JOB) {
        cardSprite->setScale(kJobIconScale);
        roleFrame->setVisible(true);
    }
    std::string name = front.name;
    // A count of 5 turns "Potion" into "Potion X5"; a count of 1 or less leaves both the name and
    // itemNum_ alone.
    if (front.count > 1) {
        name = TextFormat::format("%s X%d", {name, static_cast<long long>(front.count)});
        itemNum_ = card.num();
    }
    itemName->setString(name);
    itemName->enableStroke(engine::colors::black, kNameStroke);
    // setDrawNewMark must be called before the front is filled, as the flag is read only here. The
    // mark appears if the list of players able to equip the item is not empty.
    if (!drawNewMark_) return;
    engine::Ref<Item> item = Item::createItem(getItemId(), 1);
    if (item && !item->getCanEquipPlayerList().empty()) newMark->setVisible(true);
}

// The hidden side is left folded to zero width and 0.9 height, the same pose
// showBackSideWithoutAni gives the front.
void CCBDropBox::showFrontSideWithoutAni() {
    backSprite->setVisible(false);
    backSprite->setScaleX(0);
    backSprite->setScaleY(kHiddenScaleY);
    frontSprite->setVisible(true);
    frontSprite->setScale(1);
    frontShown_ = 1;
}

void CCBDropBox::showBackSideWithoutAni() {
    backSprite->setVisible(true);
    backSprite->setScale(1);
    frontSprite->setVisible(false);
    frontSprite->setScaleX(0);
    frontSprite->setScaleY(kHiddenScaleY);
    frontShown_ = 0;
}

void CCBDropBox::startExchangeAni() {
    if (animating_) {
        engine::logDebug("is running action");
        return;
    }
    engine::TimelinePlayer* player = engine::TimelinePlayer::of(this);
    const char* timeline = frontShown_ == 1 ? kToBack : kToFront;
    // The side changes even when there is no timeline player; the call then ends without a flip
    // and without becoming busy.
    frontShown_ = frontShown_ == 1 ? 0 : 1;
    if (!player) return;
    // The player holds the callback, so it captures a weak reference and does nothing if the card
    // is gone by then.
    engine::Weak<CCBDropBox> alive(this);
    player->setCompletedCallback([alive](const std::string&) {
        if (alive) alive->doActionEnd();
    });
    animating_ = true;
    // A timeline that does not start will not report its end, so the busy flag is cleared here;
    // otherwise every later flip would be refused.
    if (!player->runTimeline(timeline)) doActionEnd();
}

void CCBDropBox::turnToBackNow() {
    engine::TimelinePlayer* player = engine::TimelinePlayer::of(this);
    if (player && !player->getRunningTimeline().empty()) {
        player->stop();
        // Clears the busy flag and the callback of the flip that was cut short, so the next flip
        // is accepted.
        doActionEnd();
    }
    showBackSideWithoutAni();
}

void CCBDropBox::showFrontSide() {
    if (frontShown_ == 1) return;
    startExchangeAni();
    // startExchangeAni has already set this if it accepted the flip; the line matters when it
    // refused.
    frontShown_ = 1;
}

void CCBDropBox::showBackSide() {
    if (frontShown_ == 0) return;
    startExchangeAni();
    frontShown_ = 0;
}

void CCBDropBox::doActionEnd() {
    animating_ = false;
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->setCompletedCallback({});
}

// Goes to the point given by setMovingTarget, which must be set beforehand. Flips are refused
// until the move ends.
void CCBDropBox::startMovingAniWithDuration(float seconds) {
    animating_ = true;
    runAction(engine::Sequence::create(
        {engine::MoveTo::create(seconds, movingTarget_), engine::CallFunc::create(this, &CCBDropBox::doActionEnd)}));
}

// Jumps to the start at once and stays busy through the delay too: a delay of 0.5 and a move of 1
// make 1.5 seconds.
void CCBDropBox::startMovingAniFrom(const engine::Point& from, const engine::Point& to, float seconds, float delay) {
    setPosition(from);
    animating_ = true;
    std::vector<engine::Ref<engine::FiniteTimeAction>> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(engine::MoveTo::create(seconds, to));
    steps.push_back(engine::CallFunc::create(this, &CCBDropBox::doActionEnd));
    runAction(engine::Sequence::create(std::move(steps)));
}

// Hides the card now and shows it after the delay, without marking it busy.
void CCBDropBox::showVisitAni(float delay) {
    setVisible(false);
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create()}));
}

// Dropping the copy makes getItemId return -1, which callers take as a card without a reward.
void CCBDropBox::cleanFront() {
    cardSprite->removeAllChildren();
    itemName->setString("");
    frontCard_.reset();
}

bool CCBDropBox::isTouchPointInside(const engine::Point& screenPoint) const {
    const engine::Node* parent = getParent();
    // The bounding box is in the parent's coordinates, so the point is converted to the parent's
    // space, not the card's own.
    const engine::Point local = parent ? parent->convertToNodeSpace(screenPoint) : screenPoint;
    return boundingBox().contains(local);
}

int CCBDropBox::getItemId() const { return frontCard_ ? frontCard_->itemid() : -1; }

bool CCBDropBox::isNewEquipMark() const { return newMark->isVisible(); }
