/*
 * Builds the team popup for one view mode and answers questions about it: which slot a point hits,
 * which slot is filled next, whether the team may fight. The setup runs in a fixed order, because
 * the list cards read the states, the states read the team, and where the team comes from depends
 * on the mode. team_ holds the job in each slot and states_ the state of each unlocked character;
 * the slot models and the power label are drawn from team_, the list cards from states_. Slot
 * nodes are found by their tags 1 to 6, models, cards and markers by negative tags, so the two
 * kinds never collide.
 */
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"

#include <cmath>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/selectPlayer/CCBHpMpBar.h"
#include "ccb/selectPlayer/SelectPlayerGuide.h"
#include "core/Log.h"
#include "input/Touch.h"
#include "modes/boss/SingleBossMgr.h"
#include "modes/campaign/CampaignMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kEffectFile = "att_6270.spr";
constexpr engine::Color3B kCaptionColor{255, 239, 129};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Point kModelPosition{100, 20};
constexpr float kLightDrop = 65;

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

void setCaption(engine::Label* label, const char* key) {
    ViewHelper::setLabelProperty(label, text(key), kCaptionColor, kBlack, 26, 4);
}

// A null record counts as locked, so callers can pass the result of a lookup straight in.
bool isUnlocked(const PlayerInfo* info) { return info && info->unlocked; }

}  // namespace

// Constructor and destructor are defaulted here, where the classes held by the Ref members are
// complete; the header only forward-declares them.
CCBPopupSelectPlayer::CCBPopupSelectPlayer() = default;
CCBPopupSelectPlayer::~CCBPopupSelectPlayer() = default;

// The strings are the names the screen file uses, so they have to change together with it; the C++
// names beside them may differ. The raw member pointers stay null until this binding has filled
// them.
void CCBPopupSelectPlayer::bind(engine::ScreenBindings& b) {
    b.member("dragLayer", dragLayer);
    b.member("headScrollLayer", headScrollLayer);
    b.member("lightImageView", lightImageView);
    b.member("titleLabel", titleLabel);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("teamPowerLabel", teamPowerLabel);
    b.member("beforeAni", beforeAni);
    b.member("nextAni", nextAni);
    b.member("fightBtn", fightBtn);
    b.member("allHpMpBar", allHpMpBar);
    b.member("hire", hire);
    b.member("unUsed", unUsed);
    b.member("high_light", high_light);
    b.handler("onBackPressed", &CCBPopupSelectPlayer::onBackPressed);
    b.handler("actionUnlock", &CCBPopupSelectPlayer::actionUnlock);
    b.handler("initPlayerInfoView", &CCBPopupSelectPlayer::initPlayerInfoView);
    b.handler("openPubView", &CCBPopupSelectPlayer::openPubView);
    b.handler("startFight", &CCBPopupSelectPlayer::startFight);
}

void CCBPopupSelectPlayer::onLoadCompleted() {
    effect_ = Sprite::createWithFile(kEffectFile);
    if (effect_) {
        effect_->setPosition(0, 0);
        addChild(effect_.get());
        // The effect stays hidden until a card lands in a slot or leaves one. It may be missing,
        // so each use of effect_ checks it first.
        effect_->setVisible(false);
    }
    ViewHelper::setControlButtonTitle(fightBtn, text("SELECT_PLAYER_VIEW_03"));
}

void CCBPopupSelectPlayer::setTouch(engine::Touch* touch) { touch_ = touch; }

void CCBPopupSelectPlayer::initWith(int mode, int argument) {
    // The mode has to be set first: the card states, the list, the covers and the slot search all
    // read viewMode_.
    setViewMode(mode);
    argument_ = argument;
    // The team must be loaded before initCharacterState, which asks team_ who is in it, and before
    // initTeamHead, which draws the slot models from it.
    loadTeam(mode);
    ViewHelper::initTitleWith(titleLabel, text("SELECT_PLAYER_VIEW_01"));
    refreshUnlockTeamButton();
    // Fills states_ before addPlayerHeader builds the cards; with an empty map every card would be
    // given kStateNone.
    initCharacterState();
    addPlayerHeader();
    initTeamHead();
    // -1 is no slot, so this hides the light.
    setLightIndex(-1);
    setCaption(label1, "SELECT_PLAYER_VIEW_04");
    setCaption(label2, "SELECT_PLAYER_VIEW_05");
    ViewHelper::addBackground(this);
    refreshTeamCombatPowerLabel();
    if (mode != kModeNormal) {
        fightBtn->setVisible(true);
        hire->setVisible(false);
    }
    // The bars are built from team_ and the campaign's records, so this needs the team loaded
    // above. In the other modes the slots carry no bars.
    if (mode == kModeCampaign) reinitHpMpBar();
    hideCovers();
    updateChildrenTouchPriority();
}

void CCBPopupSelectPlayer::loadTeam(int mode) {
    switch (mode) {
        case kModeCampaign: {
            const pb::PbPlayerCampaignStatus* status = CampaignMgr::instance()->getCampaignStatus();
            fillFromLists(team_, {status->fightarray().begin(), status->fightarray().end()},
                          {status->reservearray().begin(), status->reservearray().end()});
            break;
        }
        case kModeNormal:
        case kModeChapter:
            initSelectedCharacter();
            break;
        case kModeSingleBoss:
            team_.clear();
            break;
        // The training duel and the arena land here and keep whatever team_ already holds, so a
        // team put in through team() before initWith survives.
        default:
            break;
    }
}

// Each slot is written, filled or emptied, so nothing of an earlier team remains in the range.
// With fights {11, 12} and reserves {13}, slots 1 and 2 get 11 and 12, slot 4 gets 13 and the
// others are empty. Entries beyond the slot count are ignored.
void CCBPopupSelectPlayer::fillFromLists(TeamEntries& team, const std::vector<int>& fights,
                                         const std::vector<int>& reserves) {
    for (int n = 0; n < UserData::kFightSlots; ++n) {
        const size_t i = static_cast<size_t>(n);
        team.set(TeamEntries::kFirstFight + n, i < fights.size() ? fights[i] : TeamEntries::kEmpty);
        team.set(TeamEntries::kFirstReserve + n, i < reserves.size() ? reserves[i] : TeamEntries::kEmpty);
    }
}

// Reads the team back from the characters' own records, the reverse of setSelectedCharacter.
// teamIndex counts from 0 within its row, so a reserve with teamIndex 1 goes to the second reserve
// slot, 5.
void CCBPopupSelectPlayer::initSelectedCharacter() {
    team_.clear();
    for (int job : UserData::instance()->getJobArray()) {
        PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
        if (!info) {
            engine::log("initSelectedCharacter: no character of job %d", job);
            continue;
        }
        if (!info->unlocked) continue;
        if (UserData::instance()->isInTraining(job)) {
            // This changes the shared character record, not just the popup's copy: a character in
            // training loses its place in the team. The index of -1 then fails the range check
            // below, so the character gets no slot.
            info->teamStatus = -1;
            info->teamIndex = -1;
        }
        const bool inRange = info->teamIndex >= 0 && info->teamIndex < UserData::kFightSlots;
        if (!inRange) continue;
        if (info->teamStatus == UserData::kTeamFighting) team_.set(TeamEntries::kFirstFight + info->teamIndex, job);
        if (info->teamStatus == UserData::kTeamReserve) team_.set(TeamEntries::kFirstReserve + info->teamIndex, job);
    }
}

// Works in two passes. The first takes every unlocked character out of the team, so that one who
// was removed does not keep an old place; the second gives the members of the new team their row
// and position. Slot 5, for example, becomes a reserve with teamIndex 1.
void CCBPopupSelectPlayer::setSelectedCharacter(const TeamEntries& team) {
    for (int job : UserData::instance()->getJobArray()) {
        PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
        if (!isUnlocked(info)) continue;
        info->teamStatus = UserData::kTeamNone;
        info->teamIndex = 0;
    }
    for (int entry = TeamEntries::kFirstFight; entry <= TeamEntries::kLastReserve; ++entry) {
        PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(team.get(entry));
        // An empty slot, an unknown job and a locked character are all passed over here, so gaps
        // in the team need no test of their own.
        if (!isUnlocked(info)) continue;
        const bool fighter = entry <= TeamEntries::kLastFight;
        info->teamStatus = fighter ? UserData::kTeamFighting : UserData::kTeamReserve;
        info->teamIndex = entry - (fighter ? TeamEntries::kFirstFight : TeamEntries::kFirstReserve);
    }
}

// Works out a card's state when the popup opens; later changes go through setCardState. The order
// of the tests is the priority: a dead character is shown as dead even when it is also in the
// queue or in training.
int CCBPopupSelectPlayer::stateOfJob(int job) const {
    const bool inTeam = team_.holds(job);
    const bool training = UserData::instance()->isInTraining(job);
    switch (viewMode_) {
        case kModeCampaign: {
            const CampaignMgr* campaign = CampaignMgr::instance();
            // A character without a campaign HP record gets no state at all, and since it is not
            // free, a tap cannot put it into the team.
            if (!campaign->getHpData(job)) return CCBBagHead::kStateNone;
            if (campaign->isDead(job)) return CCBBagHead::kStateDead;
            // The campaign's own queue decides here, not team_.
            if (campaign->isInQueue(job)) return CCBBagHead::kStateInTeam;
            return training ? CCBBagHead::kStateInTraining : CCBBagHead::kStateFree;
        }
        case kModeTrainingDuel:
            // In the duel the team members are the ones shown as training, and training elsewhere
            // is not looked at.
            return inTeam ? CCBBagHead::kStateInTraining : CCBBagHead::kStateFree;
        case kModeArena:
            return inTeam ? CCBBagHead::kStateInTeam : CCBBagHead::kStateFree;
        case kModeSingleBoss:
            // Team membership is not tested in this mode, as loadTeam always starts it with an
            // empty team.
            if (SingleBossMgr::instance()->isCharacterDead(job)) return CCBBagHead::kStateDead;
            return training ? CCBBagHead::kStateInTraining : CCBBagHead::kStateFree;
        default:
            if (training) return CCBBagHead::kStateInTraining;
            return inTeam ? CCBBagHead::kStateInTeam : CCBBagHead::kStateFree;
    }
}

void CCBPopupSelectPlayer::initCharacterState() {
    states_.clear();
    for (int job : UserData::instance()->getJobArray())
        if (isUnlocked(PlayerInfoMgr::instance()->getPlayerInfo(job))) states_[job] = stateOfJob(job);
}

// Locked characters are not in the map, so they come back as kStateNone, as does any unknown job.
int CCBPopupSelectPlayer::getStateOf(int job) const {
    const auto it = states_.find(job);
    return it == states_.end() ? CCBBagHead::kStateNone : it->second;
}

engine::Ref<CCBBagHead> CCBPopupSelectPlayer::createCard(int job) const {
    engine::Ref<CCBBagHead> card = CCBBagHead::createView();
    if (!card) return nullptr;
    // The cards' own press does nothing: the list item under them takes the tap.
    card->initWith(job, UserData::instance()->getPlayerGender(job), nullptr);
    return card;
}

void CCBPopupSelectPlayer::addCampaignBar(CCBBagHead& card, int job) {
    int hp = 0, maxHp = 0, mp = 0, maxMp = 0;
    const CampaignMgr* campaign = CampaignMgr::instance();
    campaign->getHp(hp, maxHp, job);
    campaign->getMp(mp, maxMp, job);
    card.initHpMpBar(job, hp, mp, maxHp, maxMp);
}

// Lays the unlocked characters out in two columns from the top down, in the order of the job
// array, and puts the layer into a vertical page view. items_ keeps the list items, which
// getListItem later searches by job.
void CCBPopupSelectPlayer::addPlayerHeader() {
    const engine::Size area = headScrollLayer->getContentSize();
    engine::Ref<engine::LayerColor> layer = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, area.width, 0);
    items_.clear();
    for (int job : UserData::instance()->getJobArray()) {
        if (!isUnlocked(PlayerInfoMgr::instance()->getPlayerInfo(job))) continue;
        // Counts the items built so far rather than the jobs, so locked characters leave no gaps
        // in the grid.
        const int k = static_cast<int>(items_.size());
        engine::Ref<ScrollItem> item = ScrollItem::create();
        // Even k goes left, odd k right, and the integer division k / 2 gives the row. For k = 3
        // that is x = 106 and y = area.height - 106 - 106, the right card of the second row.
        item->setPosition(k % 2 == 0 ? 0 : kCardStep, area.height - kCardStep - static_cast<float>(k / 2) * kCardStep);
        // The item carries the job as its value; the click handlers and getListItem identify the
        // character by it.
        item->setValue(job);
        item->setClickable(true);
        item->setClickMode(ScrollItem::ClickMode::ClickOnly);
        item->setDelegate(this);
        // If the card cannot be created, the item still takes its place in the grid; getCard then
        // returns null for this job.
        if (engine::Ref<CCBBagHead> card = createCard(job)) {
            card->setPosition(0, 0);
            item->setContentSize(card->getContentSize());
            item->addChild(card.get(), 0, kCardTag);
            if (viewMode_ == kModeCampaign) addCampaignBar(*card, job);
            card->setState(getStateOf(job));
        }
        layer->addChild(item.get());
        items_.push_back(item);
    }
    pageView_ = PageScrollView::create();
    pageView_->setViewSize(area);
    pageView_->setDelayToCheckLongClick(0.1f);
    pageView_->setPosition(0, 0);
    pageView_->setDirection(engine::ScrollDirection::Vertical);
    // Rounds up so that a partly filled page counts: 5 cards at 4 a page give 2 pages. The cast to
    // double keeps the division from dropping the remainder. A page is two rows of 106 high, which
    // is kPageHeight.
    const int pages = static_cast<int>(std::ceil(static_cast<double>(items_.size()) / kCardsPerPage));
    pageView_->setContainer(layer.get(), pages, kPageHeight);
    pageView_->setDelegate(this);
    headScrollLayer->addChild(pageView_.get());
    // The list opens on its first page: a next arrow only when there is a next page.
    nextAni->setVisible(pages > 1);
    beforeAni->setVisible(false);
}

// Returns null for a job without a record. The tag set here is how getSlotModel, addModelToSlot
// and update find the model again.
engine::Ref<ModelSprite> CCBPopupSelectPlayer::createModelSprite(int job) const {
    PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    if (!info) return nullptr;
    engine::Ref<ModelSprite> model = ModelSprite::create();
    model->initWithJob(job, info->getModelIcon(), UserData::instance()->getPlayerGender(job));
    model->setTag(kModelTag);
    model->setPosition(kModelPosition);
    model->setCurrentAnimation(0, true, -1);
    return model;
}

void CCBPopupSelectPlayer::addModelToSlot(int slot, int job) {
    engine::Node* node = getSlotNode(slot);
    if (!node) return;
    // The old model goes first, so a slot never shows two and a lookup by tag has one answer. If
    // the new model cannot be made, the slot stays bare.
    if (engine::Node* old = node->getChildByTag(kModelTag)) old->removeFromParent();
    if (engine::Ref<ModelSprite> model = createModelSprite(job)) node->addChild(model.get());
}

void CCBPopupSelectPlayer::initTeamHead() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        const int job = team_.get(slot);
        if (job != TeamEntries::kEmpty) addModelToSlot(slot, job);
    }
}

ModelSprite* CCBPopupSelectPlayer::getSlotModel(int slot) const {
    engine::Node* node = getSlotNode(slot);
    return node ? node->getChildByTag<ModelSprite>(kModelTag) : nullptr;
}

// Shows either the unlock button or the info button of each slot, depending on whether the slot is
// open. Both are direct children of the popup, found by tag: slot 4 has 1004 and 2004.
void CCBPopupSelectPlayer::refreshUnlockTeamButton() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        const bool open = UserData::instance()->isUnlockPoint(slot);
        if (engine::Node* unlock = getChildByTag(kUnlockTagBase + slot)) {
            unlock->setVisible(!open);
        } else {
            engine::log("refreshUnlockTeamButton: no unlock button %d", kUnlockTagBase + slot);
        }
        if (engine::Node* info = getChildByTag(kInfoTagBase + slot)) info->setVisible(open);
    }
}

// Any index that is not a slot, such as the 0 and -1 of getIndexBy, hides the light, so callers
// can pass that result on unchecked.
void CCBPopupSelectPlayer::setLightIndex(int index) {
    engine::Node* slot = TeamEntries::isSlot(index) ? getSlotNode(index) : nullptr;
    lightImageView->setVisible(slot != nullptr);
    if (slot) lightImageView->setPosition(slot->getPosition().x, slot->getPosition().y - kLightDrop);
}

// Sums the combat power over fighters and reserves alike; a slot whose entry has no character
// record adds nothing. It must be called again after each change to team_.
void CCBPopupSelectPlayer::refreshTeamCombatPowerLabel() {
    int power = 0;
    for (int slot = 1; slot <= kSlots; ++slot)
        if (PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(team_.get(slot))) power += info->combatPower;
    const std::string shown = TextFormat::format(text("EQUIP_INFO_21"), {static_cast<long long>(power)});
    ViewHelper::setLabelProperty(teamPowerLabel, shown.c_str(), kWhite, kBlack, 24, 2);
}

// Despite its name it also shows covers: in single-boss mode those of the reserve slots 4 to 6
// (tags 3004 to 3006) become visible, in every other mode all are hidden.
void CCBPopupSelectPlayer::hideCovers() {
    for (int slot = 1; slot <= kSlots; ++slot) {
        engine::Node* cover = unUsed->getChildByTag(kCoverTagBase + slot);
        if (cover) cover->setVisible(viewMode_ == kModeSingleBoss && slot >= TeamEntries::kFirstReserve);
    }
}

CCBBagHead* CCBPopupSelectPlayer::getCard(int job) const {
    ScrollItem* item = getListItem(job);
    return item ? item->getChildByTag<CCBBagHead>(kCardTag) : nullptr;
}

ScrollItem* CCBPopupSelectPlayer::getListItem(int job) const {
    for (const engine::Ref<ScrollItem>& item : items_)
        if (item->getValue() == job) return item.get();
    return nullptr;
}

void CCBPopupSelectPlayer::setCardState(int job, int state) {
    // The map is updated before the item is looked up, so getStateOf is right even for a job that
    // has no item in the list.
    states_[job] = state;
    ScrollItem* item = getListItem(job);
    if (!item) return;
    if (engine::Node* marker = item->getChildByTag(kMarkerTag)) marker->removeFromParent();
    if (CCBBagHead* card = getCard(job)) card->setState(state);
}

// The point is in world coordinates, so each slot's position is converted through its parent. A
// slot centred at (300, 400) is hit from x 200 to 400 and y 300 to 500. Slots are tested before
// the list and the lowest number wins where squares overlap.
int CCBPopupSelectPlayer::getIndexBy(const engine::Point& point) const {
    for (int slot = 1; slot <= kSlots; ++slot) {
        engine::Node* node = getSlotNode(slot);
        if (!node) continue;
        const engine::Point centre =
            node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
        const engine::Rect square(centre.x - kSlotHitSize / 2, centre.y - kSlotHitSize / 2, kSlotHitSize, kSlotHitSize);
        if (square.contains(point)) return slot;
    }
    const engine::Size size = headScrollLayer->getContentSize();
    const engine::Point origin = headScrollLayer->convertToWorldSpace({0, 0});
    if (engine::Rect(origin, size).contains(point)) return 0;
    return -1;
}

// Fighters are filled before reserves. With slots 1 and 2 taken and slot 3 locked, the answer is
// slot 4 if that is open and empty, but -1 in single-boss mode.
int CCBPopupSelectPlayer::getNextAvailableSlot() const {
    UserData* user = UserData::instance();
    for (int slot = TeamEntries::kFirstFight; slot <= TeamEntries::kLastFight; ++slot)
        if (team_.get(slot) == TeamEntries::kEmpty && user->isUnlockPoint(slot)) return slot;
    if (viewMode_ == kModeSingleBoss) return -1;
    for (int slot = TeamEntries::kFirstReserve; slot <= TeamEntries::kLastReserve; ++slot)
        if (team_.get(slot) == TeamEntries::kEmpty && user->isUnlockPoint(slot)) return slot;
    return -1;
}

// Slot 2 gives the job in slot 5 and slot 5 the one in slot 2. An empty partner slot and an index
// outside the six slots both give kEmpty.
int CCBPopupSelectPlayer::getPartner(int slot) const {
    if (slot >= TeamEntries::kFirstFight && slot <= TeamEntries::kLastFight) return team_.get(slot + 3);
    if (slot >= TeamEntries::kFirstReserve && slot <= TeamEntries::kLastReserve) return team_.get(slot - 3);
    return TeamEntries::kEmpty;
}

// The centre in world coordinates, or a default point when the slot node is missing or has no
// parent.
engine::Point CCBPopupSelectPlayer::getTeamPlayerViewCenter(int slot) const {
    engine::Node* node = getSlotNode(slot);
    if (!node || !node->getParent()) return {};
    return node->getParent()->convertToWorldSpace(node->getPosition());
}

void CCBPopupSelectPlayer::setEquiped(bool equiped, engine::Node* card) {
    if (!card) return;
    if (equiped) {
        engine::Sprite* mark =
            ViewHelper::addImageToCenter(card, GameCommon::getCcbResroucePath("skill", "skill_use2.png"), {50, 50});
        // The tag is what lets a later call with false find the mark and take it off.
        if (mark) mark->setTag(kMarkerTag);
    } else if (engine::Node* mark = card->getChildByTag(kMarkerTag)) {
        mark->removeFromParent();
    }
    card->setOpacity(equiped ? 122 : 225);
}

// Works on the character records only; team_ of an open popup is not touched. If either job has no
// record, neither is changed.
void CCBPopupSelectPlayer::changeSelectedPlayerJob(int jobA, int jobB) {
    PlayerInfo* a = PlayerInfoMgr::instance()->getPlayerInfo(jobA);
    PlayerInfo* b = PlayerInfoMgr::instance()->getPlayerInfo(jobB);
    if (!a || !b) return;
    std::swap(a->teamStatus, b->teamStatus);
    std::swap(a->teamIndex, b->teamIndex);
}

// The empty team is tested first, so it gets its own message. Modes are not told apart here.
bool CCBPopupSelectPlayer::checkTeamLegal() const {
    bool any = false;
    for (int slot = 1; slot <= kSlots; ++slot) any = any || team_.get(slot) != TeamEntries::kEmpty;
    if (!any) {
        ViewHelper::showToastText(text("SELECT_PLAYER_VIEW_10"));
        return false;
    }
    if (reserveWithoutFighter()) {
        ViewHelper::showToastText(text("SELECT_PLAYER_VIEW_11"));
        return false;
    }
    return true;
}

// A reserve needs a fighter in front of it, but not the other way round: slot 5 filled with slot 2
// empty is refused, slot 2 filled with slot 5 empty is fine.
bool CCBPopupSelectPlayer::reserveWithoutFighter() const {
    for (int n = TeamEntries::kFirstFight; n <= TeamEntries::kLastFight; ++n)
        if (team_.get(n + 3) != TeamEntries::kEmpty && team_.get(n) == TeamEntries::kEmpty) return true;
    return false;
}

void CCBPopupSelectPlayer::scrollViewChangePage(PageScrollView* view, int, int newPage) {
    // With a single page the arrows keep the hidden state that addPlayerHeader gave them.
    if (!view || view->getMaxPage() <= 1) return;
    const bool first = newPage == 0;
    // Pages count from 0: of three pages, page 2 is the last and shows only the back arrow, while
    // page 1 shows both.
    const bool last = newPage == view->getMaxPage() - 1;
    nextAni->setVisible(!last);
    beforeAni->setVisible(!first);
}

// Passes the frame time on to the slot models and to a model being dragged, which hangs in
// dragLayer and not in a slot. The effect advances once per call, without the time.
void CCBPopupSelectPlayer::update(float dt) {
    for (int tag = 1; tag <= TeamEntries::kEntries; ++tag)
        if (ModelSprite* model = getSlotModel(tag)) model->update(dt);
    if (auto* lifted = dragLayer->getChildByTag<ModelSprite>(kModelTag)) lifted->update(dt);
    if (effect_) effect_->update();
}
