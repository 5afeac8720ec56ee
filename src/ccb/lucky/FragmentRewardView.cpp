/*
 * Plays the reveal of a draw: the box opens, a flash follows, and the cards come up one by one and
 * are filed into a grid. draw() watches the opening animation and starts the chain once; from then
 * on each step is begun by the end of the one before, from popUp() to fragmentPopupDone(),
 * popDown(), fragmentPopDownDone() and the next popUp(). A character card halts the chain until OK
 * is pressed. The front of pendingCards_ is the card on show, and it moves to shownCards_ only
 * when filed. infoItems_ says which cards open an item popup while touched.
 */
#include "ccb/lucky/FragmentRewardView.h"

#include <algorithm>
#include <chrono>
#include <random>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/game/CCBDropBox.h"
#include "ccb/lucky/CCBCharacterFragmentCard.h"
#include "ccb/lucky/CCBFragmentGetView.h"
#include "ccb/pet/CCBPetCardView.h"
#include "ccb/pub/CCBPopupUnlockAnimation.h"
#include "core/Log.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterRecords.h"
#include "input/Touch.h"
#include "player/item/Item.h"
#include "player/pet/PetCard.h"
#include "protocol/FightProto.pb.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// The datatype of a result decides how createCardUse() reads its values: an item has its id, a pet
// the monster id and the stars, fragments the job and the number, a currency the amount and the
// currency.
enum ResultKind : int { kItem = 1, kPet = 2, kFragments = 3, kCurrency = 4 };
constexpr int kLastBoxSprite = 5;
constexpr float kDetailFont = 24;
constexpr float kOkFont = 24;
constexpr float kOkStroke = 2;
constexpr float kCellGapX = 20, kCellGapY = 30;
constexpr float kGrowFactor = 1.8f, kGrowRate = 2.0f;
// The cat is on its way for 0.6 seconds in all: 0.25 in, 0.25 waiting, 0.1 out.
constexpr float kCatIn = 0.25f, kCatWait = 0.25f, kCatOut = 0.1f;
constexpr float kEnlargeSeconds = 0.3f;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// The generator is seeded from the clock at the first call and then kept. The remainder 0 to 5
// plus 1 gives 1 to 6, the number in the picture's file name.
int randomCat() {
    static std::mt19937 random(static_cast<unsigned>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count()));
    return static_cast<int>(random() % 6) + 1;
}

std::string monsterName(int job) {
    const MonsterData* model = MonsterDataMgr::instance().getMonster(MonsterDataMgr::getMonsterIdByJobId(job));
    return model ? model->mName : std::string();
}

}  // namespace

engine::Ref<FragmentRewardView> FragmentRewardView::create() {
    engine::Ref<FragmentRewardView> view = engine::make<FragmentRewardView>();
    return view->init() ? view : nullptr;
}

// Box 3 opens with tatter3.spr; an id outside 1 to 5, such as 9 or the -1 of no draw, takes
// tatter5.spr.
std::string FragmentRewardView::openingFile(int boxId) {
    const int file = boxId >= 1 && boxId <= kLastBoxSprite ? boxId : kLastBoxSprite;
    return "tatter" + std::to_string(file) + ".spr";
}

void FragmentRewardView::initWith(std::vector<pb::PbLuckyBoxResult> results, int boxId, CCBFragmentGetView* owner,
                                  const std::vector<int>& unlockedJobs) {
    // With no results nothing is built: the label and the button stay null, and draw() returns
    // early, so the chain that uses them never starts.
    if (results.empty()) return;
    results_ = std::move(results);
    owner_ = owner;
    // A copy of its own, because displayFragmentDetail() adds the jobs this draw unlocks.
    unlockedJobs_ = unlockedJobs;
    engine::logDebug("========= 已经解锁的job");
    for (int job : unlockedJobs_) engine::logDebug("%d", job);
    // Twice the centre, so kCentre is the middle of the view. It must be set before the
    // backgrounds are scaled to this size.
    setContentSize({kCentre.x * 2, kCentre.y * 2});
    const engine::Size size = getContentSize();
    for (auto [file, z, slot] :
         {std::tuple{"eggs_bg1.png", -2, &background1_}, std::tuple{"eggs_bg2.png", -1, &background2_}}) {
        engine::Sprite* back =
            ViewHelper::addImageToCenter(this, GameCommon::getCcbResroucePath("animal", file), kCentre);
        if (!back) continue;
        const engine::Size own = back->getContentSize();
        if (own.width > 0 && own.height > 0) {
            // Each axis is stretched on its own to fill the view: a picture half as wide and just
            // as high gets the scales 2 and 1.
            back->setScaleX(size.width / own.width);
            back->setScaleY(size.height / own.height);
        }
        // The negative orders keep both pictures behind the cards, which are added without an
        // order of their own.
        back->setZOrder(z);
        *slot = back;
    }
    if (background2_) background2_->setVisible(false);
    openingSprite_ = Sprite::createWithFile(openingFile(boxId));
    if (openingSprite_) {
        openingSprite_->setCurrentAnimation(kOpeningLoop, true, Sprite::kNoFollowUp);
        openingSprite_->setPosition(kOpeningPoint);
        // draw() waits for a certain frame of this sprite, so the sprite has to be updated for the
        // reveal to begin.
        openingSprite_->scheduleUpdate();
        addChild(openingSprite_.get());
        doSpriteAni();
    }
    detailLabel_ = ViewHelper::addLabelTo(this, "", ViewHelper::kFontName, kDetailFont, {700, 40},
                                          engine::TextHAlignment::Center, engine::TextVAlignment::Center, {0.5f, 0.5f},
                                          {533, 95}, ViewHelper::kTitleColor, engine::colors::black);
    detailLabel_->setVisible(false);
    // The button stays hidden until a character card waits for an answer or the last card is
    // filed.
    engine::Ref<engine::Button> ok = ViewHelper::createControlButton(
        GameCommon::getCcbResroucePath("subWorldMap", "button7.png"),
        GameCommon::getCcbResroucePath("subWorldMap", "button8.png"), text("FRAGMENT_GET_VIEW_12"), kOkFont,
        ViewHelper::kTitleColor, engine::colors::black, kOkStroke,
        [this](engine::Object* sender, unsigned event) { confirmOK(sender, event); });
    ok->setAnchorPoint({0.5f, 0.5f});
    ok->setPosition({533, 40});
    ok->setVisible(false);
    ok->setName("fragmentRewardOk");
    addChild(ok);
    okButton_ = ok.get();
}

// Touches are taken only while the view is on stage; onExit() switches them off again.
void FragmentRewardView::onEnter() {
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    engine::Layer::onEnter();
}

void FragmentRewardView::onExit() {
    setTouchEnabled(false);
    engine::Layer::onExit();
}

void FragmentRewardView::doSpriteAni() {
    if (openingSprite_) openingSprite_->setCurrentAnimation(kOpeningPlay, false, Sprite::kNoFollowUp);
}

void FragmentRewardView::draw() {
    engine::Layer::draw();
    if (results_.empty()) return;
    // The first background belongs to the opening, the second to the cards. The switch shows from
    // the frame after started_ is set.
    if (background1_) background1_->setVisible(!started_);
    if (background2_) background2_->setVisible(started_);
    if (started_) return;
    // The reveal starts on the box's opening frame, or when its animation ends without one.
    const bool opened = !openingSprite_ || (openingSprite_->getCurrentAnimationID() == kOpeningPlay &&
                                            (openingSprite_->getCurrentFrameIndex() == kRevealFrame ||
                                             openingSprite_->getState() != Sprite::State::kPlaying));
    if (!opened) return;
    // Set before the flash starts, since draw() runs each frame and would otherwise start the
    // chain again. Without an opening sprite this point is reached at the first draw.
    started_ = true;
    startAniNew();
}

void FragmentRewardView::startAniNew() {
    // The view can be removed while the flash plays, so the callback holds it weakly and goes on
    // only if it still exists.
    engine::Weak<FragmentRewardView> alive(this);
    ViewHelper::addFlashEffect(this, getContentSize(), [alive](engine::Node* flash) {
        flash->removeFromParent();
        if (alive) alive->doAni3New();
    });
}

void FragmentRewardView::doAni3New() {
    engine::logDebug("doAni3New!!");
    pendingCards_.clear();
    shownCards_.clear();
    for (const pb::PbLuckyBoxResult& result : results_) {
        engine::Ref<engine::Node> card = createCardUse(result, kPresentPoint);
        // A result that cannot be shown is skipped, so there may be fewer cards than results.
        if (!card) continue;
        card->setAnchorPoint({0.5f, 0.5f});
        card->ignoreAnchorPointForPosition(false);
        // Character and pet cards arrive placed at kCentre; here each card gets the point where it
        // is presented. All are added at once but hidden, and popUp() shows them in turn.
        card->setPosition(kPresentPoint);
        card->setVisible(false);
        addChild(card);
        pendingCards_.push_back(card);
    }
    gridIndex_ = 0;
    if (pendingCards_.empty()) {
        // With no card at all the chain never runs, so the button appears now; otherwise the
        // player could not close the view.
        okButton_->setVisible(true);
        return;
    }
    popNextCharacterFragmentNew();
}

void FragmentRewardView::popNextCharacterFragmentNew() {
    engine::logDebug("popNextCharacterFragmentNew %d", gridIndex_);
    if (pendingCards_.empty()) return;
    // The card stays at the front of pendingCards_ while it is on show; fragmentPopDownDone()
    // takes it out.
    popUp(pendingCards_.front());
    randCatFace();
}

bool FragmentRewardView::isCharacterCard(const engine::Node* card) {
    return dynamic_cast<const CCBCharacterFragmentCard*>(card) != nullptr;
}

void FragmentRewardView::popUp(engine::Node* card) {
    if (isCharacterCard(card)) {
        // A character card is shown alone: the filed cards are hidden now and come back in
        // popDown().
        setVisibleAllFragment(false);
        showUnLockAni(card);
    }
    card->setScale(0);
    card->setVisible(true);
    engine::Weak<FragmentRewardView> alive(this);
    // The reference keeps the card alive until its action has ended, while the view is held only
    // weakly.
    engine::Ref<engine::Node> held(card);
    card->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::ScaleTo::create(kPopSeconds, 1),
                                                         engine::MoveTo::create(kPopSeconds, card->getPosition())}),
                                  engine::CallFunc::create([alive, held] {
                                      if (alive) alive->fragmentPopupDone(held.get());
                                  })}));
    currentCard_ = card;
}

void FragmentRewardView::fragmentPopupDone(engine::Node* card) {
    // Other cards file themselves at once; only a character card stays, with its detail text,
    // until confirmOK() files it.
    if (!isCharacterCard(card)) {
        popDown(card);
        return;
    }
    displayFragmentDetail(card);
    okButton_->setVisible(true);
    engine::logDebug("waiting for ok!!!");
}

void FragmentRewardView::confirmOK(engine::Object*, unsigned) {
    // Presses are ignored before the reveal and while a card is on its way to its slot, so one
    // card is never filed twice.
    if (!started_ || filing_) return;
    // When all cards are filed, or the draw gave a single result, OK closes the view; otherwise it
    // files the card on show and the chain goes on.
    if (pendingCards_.empty() || results_.size() == 1) {
        // This call takes the view off the screen, so no member may be used after it.
        if (owner_) owner_->removeFragmentReward();
        return;
    }
    if (currentCard_) popDown(currentCard_);
}

// The size of this picture is the size that filed cards are scaled to, whatever their own size is.
engine::Size FragmentRewardView::smallCardSize() const {
    return GameCommon::getImageSize(GameCommon::getCcbResroucePath("dropbox", "lottery_card1.png").c_str());
}

// With keepScale the given scale is used as it is; otherwise the card is fitted to the small card
// size, and one without a size is left unscaled. For a card of the reveal this holds only until
// popUp(), which scales it from 0 to 1.
void FragmentRewardView::placeAtCentre(engine::Node* card, bool keepScale, float scale) const {
    card->setAnchorPoint({0.5f, 0.5f});
    card->ignoreAnchorPointForPosition(false);
    card->setPosition(kCentre);
    if (keepScale) {
        card->setScale(scale);
        return;
    }
    const engine::Size small = smallCardSize();
    const engine::Size own = card->getContentSize();
    if (own.width <= 0 || own.height <= 0) return;
    card->setScaleX(small.width / own.width);
    card->setScaleY(small.height / own.height);
}

void FragmentRewardView::popDown(engine::Node* card) {
    // Blocks OK until fragmentPopDownDone() clears it.
    filing_ = true;
    if (isCharacterCard(card)) setVisibleAllFragment(true);
    const engine::Size small = smallCardSize();
    const engine::Size own = card->getContentSize();
    // A card 250 wide with a small size of 100 gets 0.4. A card without a size keeps 1, which
    // avoids a division by zero.
    const float sx = own.width > 0 ? small.width / own.width : 1;
    const float sy = own.height > 0 ? small.height / own.height : 1;
    const engine::Point slot = getNextFragmentPosition();
    engine::Weak<FragmentRewardView> alive(this);
    auto done = engine::CallFunc::create([alive] {
        if (alive) alive->fragmentPopDownDone();
    });
    std::vector<engine::Ref<engine::FiniteTimeAction>> steps{engine::DelayTime::create(kFileWait)};
    // A single card is not moved to the grid. Unless it is a character, it swells to 1.8 times its
    // final scale, for instance 0.72 for 0.4, and then settles at 0.4.
    if (results_.size() == 1) {
        if (!isCharacterCard(card)) {
            steps.push_back(engine::EaseIn::create(
                engine::ScaleTo::create(kPopSeconds, kGrowFactor * sx, kGrowFactor * sy), kGrowRate));
            steps.push_back(engine::ScaleTo::create(kPopSeconds, sx, sy));
        }
    } else {
        engine::logDebug("getNextFragmentPosition %f,%f", slot.x, slot.y);
        steps.push_back(engine::Spawn::create(
            {engine::ScaleTo::create(kPopSeconds, sx, sy), engine::MoveTo::create(kPopSeconds, slot)}));
    }
    // This step must be the last in both cases: it clears filing_ and calls the next card, and
    // without it the chain and the button would stand still.
    steps.push_back(done);
    card->runAction(engine::Sequence::create(std::move(steps)));
}

void FragmentRewardView::fragmentPopDownDone() {
    filing_ = false;
    if (!pendingCards_.empty()) {
        // Only a card that has reached its place counts as shown, so setVisibleAllFragment() never
        // hides the one being presented.
        shownCards_.push_back(pendingCards_.front());
        pendingCards_.erase(pendingCards_.begin());
        okButton_->setVisible(false);
        currentCard_ = nullptr;
        hideFragmentDetail();
        // While cards are left the next one comes up and OK stays hidden; after the last one it
        // appears, and confirmOK() then closes the view.
        if (!pendingCards_.empty()) {
            popNextCharacterFragmentNew();
            return;
        }
    }
    okButton_->setVisible(true);
}

// Returns the middle of a card's slot. The first row has kFirstRow places and each later one up to
// kNextRows. If these were 4 and 3, index 8 of 9 cards would be in row 1 + 4 / 3 = 2, column 4 % 3
// = 1, in a row of 9 - 4 - 3 = 2 cards.
engine::Point FragmentRewardView::slotOf(int index, int count, const engine::Size& card, float width) {
    const float cw = card.width + kCellGapX;
    const float ch = card.height + kCellGapY;
    int row = 0, column = index, inRow = kFirstRow;
    // The first row is laid out for its full number of places, so fewer cards start at its left
    // end; later rows are centred on the cards they really hold.
    if (index >= kFirstRow) {
        row = 1 + (index - kFirstRow) / kNextRows;
        column = (index - kFirstRow) % kNextRows;
        inRow = std::clamp(count - kFirstRow - (row - 1) * kNextRows, 1, kNextRows);
    }
    // The row is centred without the gap after its last card. Three cards 100 wide in a view of
    // 1000 take 340, so the first begins at 330 and the middles are 380, 500 and 620.
    const float x =
        (width - (static_cast<float>(inRow) * cw - kCellGapX)) / 2 + card.width / 2 + static_cast<float>(column) * cw;
    return {x, kGridTop - ch * static_cast<float>(row)};
}

// Each call uses up a slot, so it may be called only once for each filed card. The rows are
// planned for the number of results, which includes those that gave no card.
engine::Point FragmentRewardView::getNextFragmentPosition() {
    const engine::Point slot =
        slotOf(gridIndex_, static_cast<int>(results_.size()), smallCardSize(), getContentSize().width);
    ++gridIndex_;
    return slot;
}

void FragmentRewardView::randCatFace() {
    const std::string file = "eggs_cat" + std::to_string(randomCat()) + ".png";
    engine::Ref<engine::Sprite> cat =
        ViewHelper::createSpriteWithFile(GameCommon::getCcbResroucePath("animal", file.c_str()));
    if (!cat) return;
    const float width = getContentSize().width;
    const float half = cat->getContentSize().width / 2;
    // It starts just outside the right edge, slides in until its right side touches the edge, goes
    // back and removes itself.
    cat->setPosition({width + half, getContentSize().height / 2});
    addChild(cat);
    cat->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kCatIn, {width - half, getContentSize().height / 2}),
         engine::DelayTime::create(kCatWait),
         engine::MoveTo::create(kCatOut, {width + half, getContentSize().height / 2}), engine::RemoveSelf::create()}));
}

bool FragmentRewardView::isJobUnlocked(int job) const {
    return std::find(unlockedJobs_.begin(), unlockedJobs_.end(), job) != unlockedJobs_.end();
}

void FragmentRewardView::showUnLockAni(engine::Node* card) {
    auto* character = dynamic_cast<CCBCharacterFragmentCard*>(card);
    if (!character) return;
    const int job = character->getJobId();
    const bool unlocked = isJobUnlocked(job);
    engine::logDebug("========== job=%d, isUnlocked=%d", job, unlocked ? 1 : 0);
    // Only a complete character whose job is not in the list yet is celebrated. popUp() calls this
    // before displayFragmentDetail() adds the job; the other way round no celebration would ever
    // show.
    if (!character->getIsPerfectCard() || unlocked) return;
    engine::Ref<CCBPopupUnlockAnimation> celebration = CCBPopupUnlockAnimation::createView();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    if (!celebration || !scene) return;
    celebration->initWithCharacterId(job);
    // Added to the running scene and not to this view, so it is not bound to the view's own
    // children.
    scene->addChild(celebration);
}

void FragmentRewardView::displayFragmentDetail(engine::Node* card) {
    auto* character = dynamic_cast<CCBCharacterFragmentCard*>(card);
    if (!character) {
        hideFragmentDetail();
        return;
    }
    const int job = character->getJobId();
    const bool unlocked = isJobUnlocked(job);
    engine::logDebug("get itemName %s", character->getItemName().c_str());
    engine::logDebug("========== job=%d, isUnlocked=%d", job, unlocked ? 1 : 0);
    std::string detail;
    if (unlocked) {
        detail = TextFormat::format(text("FRAGMENT_GET_VIEW_20"),
                                    {static_cast<long long>(getCharacterFragmentCount(character->getItemId()))});
    } else {
        detail = TextFormat::format(text("FRAGMENT_GET_VIEW_18"), {character->getItemName()});
        // From here on the job counts as unlocked, so the same character later in this draw gets
        // the fragment text and no second celebration.
        unlockedJobs_.push_back(job);
    }
    detailLabel_->setString(detail);
    detailLabel_->setVisible(true);
}

void FragmentRewardView::hideFragmentDetail() {
    detailLabel_->setVisible(false);
    detailLabel_->setString("");
}

void FragmentRewardView::setVisibleAllFragment(bool visible) {
    for (const engine::Ref<engine::Node>& card : shownCards_) card->setVisible(visible);
}

// The last slot with a material decides: ids 7, 0, 9 with the counts 2, 0, 30 give 30. Without a
// material or an upgrade row the count is 0.
int FragmentRewardView::getCharacterFragmentCount(int itemId) {
    const ItemUpgrade* upgrade = ItemDataMgr::instance().getItemUpgrade(itemId);
    if (!upgrade) {
        engine::log("getItemUpgradeSuccessDec: itemUpgrade == nil itemID = %d", itemId);
        return 0;
    }
    int count = 0;
    for (std::size_t i = 0; i < ItemUpgrade::kMaterials; ++i)
        if (upgrade->materialId[i] > 0) count = upgrade->materialCount[i];
    return count;
}

// Builds the card for one result, or returns null when values are missing or the tables do not
// know them. Complete characters and pets return their own kind of card from inside the switch;
// the other cases only fill item and frontKind and share the drop box below.
engine::Ref<engine::Node> FragmentRewardView::createCardUse(const pb::PbLuckyBoxResult& result,
                                                            const engine::Point& position) {
    engine::logDebug("抽卡 type =%d", result.datatype());
    const auto& values = result.value();
    int infoItem = -1;
    pb::PbItemCard item;
    int frontKind = DROP_BOX_FRONT_ITEM;
    switch (result.datatype()) {
        case kItem: {
            if (values.empty()) return nullptr;
            const int itemId = values[0];
            engine::logDebug("######### item id =%d", itemId);
            if (const CharacterFragmentData* whole = CharacterFragmentDataMgr::instance().isPerfectItemId(itemId)) {
                engine::logDebug("isFragment=%d,isPerfect=%d", 0, 1);
                engine::logDebug("isPlayer=%d monsterId=%d", 1, whole->characterId);
                if (!MonsterDataMgr::isLegalPlayerMonsterId(whole->characterId)) return nullptr;
                // Character ids are the job number plus kPlayerModelBase, so the base is taken off
                // for the tables that go by job.
                const int job = whole->characterId - MonsterDataMgr::kPlayerModelBase;
                if (!CharacterInfoDataMgr::instance().getCharacterInfo(job, 0)) return nullptr;
                engine::Ref<CCBCharacterFragmentCard> card =
                    createCharacterFragmentCard(true, false, 1.0f, whole->characterId);
                if (!card) return nullptr;
                if (ItemDataMgr::instance().getItemData(itemId)) {
                    card->setItemName(monsterName(job));
                    card->setItemId(itemId);
                    engine::logDebug("setItemName %d %s", itemId, card->getItemName().c_str());
                    // Only cards entered here open an item popup when touched. Pets, fragments and
                    // currencies are not entered.
                    infoItems_[card.get()] = itemId;
                }
                return card;
            }
            if (!ItemDataMgr::instance().getItemData(itemId)) return nullptr;
            item.set_itemid(itemId);
            item.set_num(1);
            infoItem = itemId;
            break;
        }
        case kPet:
            if (values.size() < 2) return nullptr;
            return simulateOnePetCard(false, false, false, 1.0f, values[0], values[1]);
        case kFragments:
            if (values.size() < 2 || !CharacterInfoDataMgr::instance().getCharacterInfo(values[0], 0)) return nullptr;
            // For fragments the item id field carries the job, and DROP_BOX_FRONT_JOB tells the
            // card to read it that way.
            item.set_itemid(values[0]);
            item.set_num(values[1]);
            frontKind = DROP_BOX_FRONT_JOB;
            break;
        case kCurrency:
            // The currency is the second value (the only one when there is one); the first of two is the amount.
            if (values.empty()) return nullptr;
            item.set_itemid(0);
            item.set_num(values.size() >= 2 ? values[0] : 0);
            // The currency itself serves as the front kind: the values 500, 2 give the number 500
            // and the kind 2, while a lone 2 gives the number 0 and the kind 2.
            frontKind = values.size() >= 2 ? values[1] : values[0];
            break;
        default:
            return nullptr;
    }
    engine::Ref<CCBDropBox> card = CCBDropBox::createView();
    if (!card) return nullptr;
    card->setDrawNewMark(true);
    // item is a local object, so the pointer passed here is valid only until this method returns.
    card->initFrontFaceWith(&item, frontKind);
    card->showFrontSideWithoutAni();
    card->setAnchorPoint({0.5f, 0.5f});
    card->ignoreAnchorPointForPosition(false);
    card->setPosition(position);
    if (infoItem > 0) infoItems_[card.get()] = infoItem;
    return card;
}

engine::Ref<CCBCharacterFragmentCard> FragmentRewardView::createCharacterFragmentCard(bool complete, bool keepScale,
                                                                                      float scale, int characterId) {
    engine::Ref<CCBCharacterFragmentCard> card = CCBCharacterFragmentCard::createView();
    if (!card) return nullptr;
    card->initWith(characterId - MonsterDataMgr::kPlayerModelBase, complete);
    // Placed after initWith(), because the fitting reads the card's size.
    placeAtCentre(card, keepScale, scale);
    return card;
}

engine::Ref<engine::Node> FragmentRewardView::simulateOnePetCard(bool isPlayer, bool isComplete, bool keepScale,
                                                                 float scale, int monsterId, int stars) {
    // A level-1 pet as a received one shows: the three values of the monster's row, zero without it.
    engine::Ref<PetCard> pet = engine::make<PetCard>();
    pet->mID = monsterId;
    pet->mStar = stars;
    pet->mLevel = 1;
    pet->setIsPlayerCard(isPlayer);
    pet->setIsPerfectCard(isComplete);
    pet->mName = kPetName;
    if (const MonsterData* monster = MonsterDataMgr::instance().getMonster(monsterId)) {
        pet->mRarity = monster->mRarity;
        pet->mPicture = monster->mAniId;
        pet->mType = monster->mPetKind;
    } else {
        engine::log("m_data is nil %d", monsterId);
        pet->mRarity = pet->mPicture = pet->mType = 0;
    }
    engine::Ref<CCBPetCardView> card = CCBPetCardView::createView();
    if (!card) return nullptr;
    card->initWithPetCard(nullptr, pet.get());
    placeAtCentre(card, keepScale, scale);
    return card;
}

void FragmentRewardView::touchedPetCardView(CCBPetCardView* view, const engine::Point&) { doScaleAni(view); }

void FragmentRewardView::closePetCardView(CCBPetCardView*) {}

CCBDropBox* FragmentRewardView::getClickDropBox(const engine::Point& point) const {
    for (const engine::Ref<engine::Node>& child : getChildren()) {
        auto* card = dynamic_cast<CCBDropBox*>(child.get());
        // Waiting cards are children too, hidden at the point where cards are presented, so
        // without the visibility test a touch there could hit one that is not out yet.
        if (card && card->isVisible() && ViewHelper::containsTouchPoint(point, card, true)) return card;
    }
    return nullptr;
}

CCBCharacterFragmentCard* FragmentRewardView::getClickCharacterCard(const engine::Point& point) const {
    for (const engine::Ref<engine::Node>& child : getChildren()) {
        auto* card = dynamic_cast<CCBCharacterFragmentCard*>(child.get());
        if (card && card->isVisible() && ViewHelper::containsTouchPoint(point, card, true)) return card;
    }
    return nullptr;
}

bool FragmentRewardView::onTouchBegan(engine::Touch* touch) {
    showItemInfo(touch->getLocation());
    // The touch is claimed even where no card lies under it, so that its end reaches
    // onTouchEnded(), which takes the popup down.
    return true;
}

void FragmentRewardView::showItemInfo(const engine::Point& point) {
    engine::Node* card = getClickDropBox(point);
    const bool reward = card != nullptr;
    if (!card) card = getClickCharacterCard(point);
    // One popup at a time: while one is open a further touch opens no second one.
    if (!card || itemInfo_) return;
    auto known = infoItems_.find(card);
    if (known == infoItems_.end() || known->second <= 0) return;
    const ItemData* data = ItemDataMgr::instance().getItemData(known->second);
    if (!data) return;
    engine::Ref<Item> item = Item::initWithItemData(data);
    engine::Ref<CCBPopupItemInfo> popup = CCBPopupItemInfo::createView();
    if (!item || !popup) return;
    // The popup goes to the side away from the finger: a touch right of the centre puts it
    // kInfoShift to the left, otherwise to the right, at a fixed height.
    const engine::Point at = point.x > kCentre.x ? engine::Point{point.x - kInfoShift, kCentre.y}
                                                 : engine::Point{point.x + kInfoShift, kCentre.y};
    // The cast is valid because reward is true only when the card came from getClickDropBox(); a
    // character card never carries the new mark.
    const bool newMark = reward && static_cast<CCBDropBox*>(card)->isNewEquipMark();
    popup->initWithItem(item.get(), at, newMark);
    addChild(popup);
    itemInfo_ = popup.get();
}

void FragmentRewardView::onTouchEnded(engine::Touch*) {
    if (!itemInfo_) return;
    itemInfo_->removeFromParent();
    itemInfo_ = nullptr;
}

void FragmentRewardView::requestCheckBox(CCBDropBox* card) { doScaleAni(card); }

void FragmentRewardView::doScaleAni(engine::Node* node) {
    if (!node || node == enlargedCard_) return;
    if (enlargedCard_) {
        enlargedCard_ = nullptr;
        return;
    }
    // ScaleBy multiplies the present scale, so a filed card at 0.4 grows to 0.8, while a pet card
    // keeps its size and only moves to the centre.
    const float factor = dynamic_cast<CCBPetCardView*>(node) ? 1.0f : 2.0f;
    node->runAction(engine::Spawn::create(
        {engine::MoveTo::create(kEnlargeSeconds, kCentre), engine::ScaleBy::create(kEnlargeSeconds, factor)}));
    enlargedCard_ = node;
}
