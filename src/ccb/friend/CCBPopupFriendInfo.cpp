/*
 * Shows another player's characters one at a time and lets the viewer act on that player.
 * refreshView takes a player's data, fills the row of heads and redraws; a selected head arrives
 * in cellSelected, which changes job_ and redraws each part from the player-info manager's record
 * for that job. Equipment slots are tagged child nodes that give both the icon positions and the
 * touch areas. The action buttons follow the relation kept in record_, which is changed at once
 * and put back if the server refuses.
 */
#include "ccb/friend/CCBPopupFriendInfo.h"

#include <array>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/chat/CCBPopupChatMain.h"
#include "ccb/equip/CCBEquipItemIcon.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/friend/CCBPopupFriend.h"
#include "ccb/friend/CCBPopupFriendGive.h"
#include "ccb/friend/FriendRelation.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/union/CCBPopupMultipleChoice.h"
#include "ccb/village/VillageScene.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "input/Touch.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/chat/ChatMgr.h"
#include "player/item/Item.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "render/Texture.h"
#include "scene/Director.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr std::array<const char*, 4> kButtonKeys{"SECEITY_VIEW_FUNCTION_1", "SECEITY_VIEW_FUNCTION_2",
                                                 "SECEITY_VIEW_FUNCTION_3", "SECEITY_VIEW_FUNCTION_9"};
constexpr const char* kTitleKey = "PLAYER_VIEW_01";
constexpr const char* kPowerKey = "EQUIP_INFO_21";
constexpr const char* kMenuTitleKey = "UNION_INFO_56";
constexpr engine::Color3B kLevelColor{255, 239, 129};
constexpr engine::Color3B kLevelStroke{69, 0, 0};
constexpr float kLevelSize = 22;
constexpr engine::Color3B kPowerColor{255, 255, 255};
constexpr engine::Color3B kPowerStroke{0, 0, 0};
constexpr float kPowerSize = 26;
constexpr float kStrokeWidth = 2;
constexpr int kAllParts =
    MonsterItemDataMgr::PART_WEAPON | MonsterItemDataMgr::PART_HELMET | MonsterItemDataMgr::PART_ARMOR;
constexpr int kJobImageKind = 3;

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// Can be null, so each caller tests the result before reading it.
PlayerInfo* otherRecord(int job) { return PlayerInfoMgr::instance()->getOtherPlayerInfo(job); }

}  // namespace

CCBPopupFriendInfo::~CCBPopupFriendInfo() { unscheduleUpdate(); }

void CCBPopupFriendInfo::bind(engine::ScreenBindings& b) {
    b.member("equipLayer", equipLayer);
    b.member("hpLabel", hpLabel);
    b.member("attLabel", attLabel);
    b.member("defLabel", defLabel);
    b.member("SAtkLabel", SAtkLabel);
    b.member("combatPowerLabel", combatPowerLabel);
    b.member("expLabel", expLabel);
    b.member("playerNameLabel", playerNameLabel);
    b.member("levelLabel", levelLabel);
    b.member("titleLabel", titleLabel);
    b.member("expBarSpr", expBarSpr);
    b.member("selectedImage", selectedImage);
    b.member("actionBut1", actionBut1);
    b.member("actionBut2", actionBut2);
    b.member("actionBut3", actionBut3);
    b.member("actionBut4", actionBut4);
    b.member("closeButton", closeButton);
    b.member("spriteLayer", spriteLayer);
    b.member("headLayer", headLayer);
    b.member("playerInfoLayer", playerInfoLayer);
    b.handler("onBackPressed", &CCBPopupFriendInfo::onBackPressed);
    b.handler("onComparePressed", &CCBPopupFriendInfo::onComparePressed);
    b.handler("onChatPressed", &CCBPopupFriendInfo::onChatPressed);
    b.handler("onLifePressed", &CCBPopupFriendInfo::onLifePressed);
    b.handler("onOpPressed", &CCBPopupFriendInfo::onOpPressed);
    b.handler("showUnlockHint", &CCBPopupFriendInfo::showUnlockHint);
}

// Buttons count from 1, as in their names; a number outside 1 to 4 gives null.
engine::Button* CCBPopupFriendInfo::getActionButton(int n) const {
    const std::array<engine::Button*, 4> buttons{actionBut1, actionBut2, actionBut3, actionBut4};
    return n >= 1 && n <= 4 ? buttons[static_cast<std::size_t>(n - 1)] : nullptr;
}

void CCBPopupFriendInfo::onLoadCompleted() {
    // The full width is kept here because refreshPlayerInfo crops the bar and works out each new
    // width from this value, not from the bar as last cropped.
    barWidth_ = expBarSpr->getContentSize().width;
    for (int n = 1; n <= 4; ++n) {
        engine::Button* button = getActionButton(n);
        ViewHelper::setButtonScale(button, kButtonScale);
        ViewHelper::setControlButtonTitle(button, text(kButtonKeys[static_cast<std::size_t>(n - 1)]));
    }
    ViewHelper::setLabelProperty(levelLabel, "", kLevelColor, kLevelStroke, kLevelSize, kStrokeWidth);
    if (engine::Ref<CCBTableCompareIcon> row =
            CCBTableCompareIcon::createTableCompareIcon(headLayer->getContentSize())) {
        row->setListener(this);
        headLayer->addChild(row.get());
        row_ = row.get();
    }
    selectedImage->setVisible(false);
    ViewHelper::initTitleWith(titleLabel, text(kTitleKey).c_str());
    ViewHelper::addBackground(this);
    refreshCombatPowerLabel();
    scheduleUpdate();
}

void CCBPopupFriendInfo::update(float dt) {
    CCBBasePopup::update(dt);
    // The model is advanced by hand with the popup's own frame time. It is null when the chosen
    // job has no record or the model could not be made.
    if (model_) model_->update(dt);
}

// --- showing a player ----------------------------------------------------------------------------------------------

void CCBPopupFriendInfo::refreshView(const pb::PbPlayerInfos* info) {
    engine::Ref<FriendData> record = info ? FriendData::initWith(info) : nullptr;
    // Null or unusable data leaves the player already shown in place.
    if (!record) return;
    // Record, gender and id are stored before anything is redrawn, because the heads are built
    // with gender_ and the buttons read record_->friendStatus.
    record_ = record;
    gender_ = record_->gender;
    playerId_ = record_->playerId;
    refreshPlayerIcon();
    refreshPlayerInfo();
    refreshSprite();
    refreshEquip();
    // The selection comes after refreshPlayerIcon has filled the row, so index 0 refers to this
    // player's first unlocked character and not to a head of the player shown before.
    if (row_) row_->setSelectIndex(0);
    closeButton->setTouchPriority(getTouchPriority() - 1);
}

// The jobs come from the viewer's own list, but each record is the other player's. A locked
// character, or one without a record, gets no head.
void CCBPopupFriendInfo::refreshPlayerIcon() {
    std::vector<CompareIconData> entries;
    for (int job : UserData::instance()->getJobArray()) {
        const PlayerInfo* info = otherRecord(job);
        if (info && info->unlocked) entries.push_back({job, gender_, info->level, false, false});
    }
    if (row_) row_->refershViewByList(entries);
}

void CCBPopupFriendInfo::cellSelected(CCBCellCompareIconData* data) {
    if (!data) return;
    // The former icon is unmarked before the new one is marked, so choosing the same head twice
    // still leaves it marked.
    if (curIcon_) curIcon_->setBeTap(false);
    curIcon_ = data->getCellNode();
    // The job and gender are set before the calls below, since those read them instead of taking
    // parameters.
    job_ = data->getEntry().job;
    gender_ = data->getEntry().gender;
    if (curIcon_) curIcon_->setBeTap(true);
    refreshPlayerInfo();
    refreshPlayerName();
    refreshSprite();
    refreshEquip();
    refreshCombatPowerLabel();
}

void CCBPopupFriendInfo::refreshPlayerInfo() {
    const PlayerInfo* info = otherRecord(job_);
    if (!info) return;
    hpLabel->setString(TextFormat::format("%lld", {static_cast<long long>(info->hp)}));
    attLabel->setString(TextFormat::format("%d", {static_cast<long long>(info->attack)}));
    defLabel->setString(TextFormat::format("%d", {static_cast<long long>(info->defense)}));
    SAtkLabel->setString(TextFormat::format("%d", {static_cast<long long>(info->attackSkill)}));
    // At least 1, so the division below can't meet a zero requirement.
    long long next = info->nextLevelReqExp > 0 ? info->nextLevelReqExp : 1;
    const long long exp = info->exp < 0 ? 0 : info->exp;
    const engine::Rect rect = expBarSpr->getTextureRect();
    // With 250 of 1000 points and a full width of 200 the bar is cropped to 50. At the top level
    // the bar is emptied and the text repeats the points on both sides of the slash, as in
    // EXP:250/250.
    double width = static_cast<double>(exp) / static_cast<double>(next) * static_cast<double>(barWidth_);
    if (info->maxLevelFlag) {
        width = 0;
        next = exp;
    }
    expBarSpr->setTextureRect({rect.origin.x, rect.origin.y, static_cast<float>(width), rect.size.height});
    expLabel->setString(TextFormat::format("EXP:%lld/%lld", {exp, next}));

    // Without a record the player counts as unrelated. Button 2 is for friends alone, and a
    // blacklisted player leaves just button 4 visible.
    const int relation = record_ ? record_->friendStatus : relation::kNone;
    actionBut4->setVisible(true);
    actionBut2->setVisible(relation == relation::kFriend);
    actionBut3->setVisible(relation != relation::kBlacklisted);
    actionBut1->setVisible(relation != relation::kBlacklisted);
    // Gives the x at which the next button goes: a button at 100, 80 wide and scaled by 0.5, gives
    // 140. Using the scaled width matters because onLoadCompleted sets a scale on these buttons.
    const auto after = [](const engine::Button* button) {
        return button->getPositionX() + button->getContentSize().width * button->getScaleX();
    };
    // Closes the gap left by a hidden button. Button 2 isn't moved here, so it fixes the start of
    // the row and repeated refreshes don't drift: when it is hidden, button 3 takes its place and
    // button 1 follows button 3. Button 3 has to be placed first for that.
    actionBut3->setPositionX(actionBut2->isVisible() ? after(actionBut2) : actionBut2->getPositionX());
    actionBut1->setPositionX(actionBut3->isVisible() ? after(actionBut3) : actionBut3->getPositionX());

    levelLabel->setString(TextFormat::format("Lv%d", {static_cast<long long>(info->level)}));
    engine::Node* parent = levelLabel->getParent();
    const std::string picture = CharacterInfoDataMgr::instance().getJobImage(job_, kJobImageKind);
    engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(picture.c_str());
    // The job picture is found by its tag under the label's parent, so one sprite is made at first
    // and reused for later jobs. If a picture can't be read, the former sprite keeps its texture
    // and is just placed again.
    auto* image = parent->getChildByTag<engine::Sprite>(kJobImageTag);
    if (!image && texture) {
        engine::Ref<engine::Sprite> made = engine::Sprite::createWithTexture(texture.get());
        if (made) {
            made->setTag(kJobImageTag);
            parent->addChild(made.get());
            image = made.get();
        }
    } else if (image && texture) {
        image->setTexture(texture.get());
        // The rectangle is set to the whole of the new picture, which may differ in size from the
        // last one and would otherwise be shown through the old rectangle.
        const engine::Size size = texture->getContentSize();
        image->setTextureRect({0, 0, size.width, size.height});
    }
    if (!image) return;
    image->setAnchorPoint({0.5f, 0.5f});
    // Puts the picture against the label's left side, reckoning both from their centres: a label
    // at x 200 and 60 wide with a picture 40 wide gives 200 - 30 - 20 = 150. The label's current
    // width enters the sum, so the level text has to be set before this.
    image->setPosition(
        {levelLabel->getPositionX() - levelLabel->getContentSize().width * 0.5f - image->getContentSize().width * 0.5f,
         levelLabel->getPositionY()});
}

void CCBPopupFriendInfo::refreshPlayerName() {
    // With job_ at 0 the player's own name is shown, or an empty text without a record; any other
    // job shows the job's name instead.
    if (job_ == 0) return playerNameLabel->setString(record_ ? record_->name : std::string());
    playerNameLabel->setString(CharacterInfoDataMgr::instance().getJobName(job_, true));
}

void CCBPopupFriendInfo::refreshCombatPowerLabel() {
    const PlayerInfo* info = otherRecord(job_);
    // Without a record the label keeps its last text.
    if (!info) return engine::logDebug("job = %d", job_);
    const std::string power = TextFormat::format(text(kPowerKey), {static_cast<long long>(info->combatPower)});
    ViewHelper::setLabelProperty(combatPowerLabel, power.c_str(), kPowerColor, kPowerStroke, kPowerSize, kStrokeWidth);
}

void CCBPopupFriendInfo::refreshSprite() {
    // The old model goes first, so a job without a record leaves the layer empty instead of
    // showing the previous character.
    if (model_) model_->removeFromParent();
    model_ = nullptr;
    const PlayerInfo* info = otherRecord(job_);
    if (!info) return;
    Icon icon;
    // getIconBy writes its answer into icon, which initWithJob then takes, so the order matters.
    MonsterItemDataMgr::instance().getIconBy(job_, gender_, kAllParts, info->equipQuality, icon);
    engine::Ref<ModelSprite> model = ModelSprite::create();
    if (!model) return;
    model->initWithJob(job_, icon, gender_);
    model->setPosition(kModelPosition);
    model->setCurrentAnimation(0, true, -1);
    spriteLayer->addChild(model.get());
    model_ = model;
}

void CCBPopupFriendInfo::refreshEquip() {
    // The equipment object is made once and refilled for each job.
    if (!equip_) equip_ = Equip::create();
    equip_->refreshOtherPlayerEquipBy(job_);
    // Clears the icons of the previous job. The placeholders are children of the popup itself, not
    // of this layer, so they survive.
    equipLayer->removeAllChildren();
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        engine::Node* place = getChildByTag(slot);
        if (!place) continue;
        Item* item = equip_->getItemBySlot(slot);
        // A slot has three outcomes: no item hides the placeholder, an item with id 0 shows it,
        // and any other item hides it and puts an icon at its position.
        if (!item) {
            place->setVisible(false);
            continue;
        }
        if (item->itemId == 0) {
            place->setVisible(true);
            continue;
        }
        place->setVisible(false);
        engine::logDebug("addEquipIcon: item level = %d", item->requiredLevel);
        engine::Ref<CCBEquipItemIcon> icon = CCBEquipItemIcon::createView();
        if (!icon) continue;
        icon->initWithItem(item);
        // A hidden placeholder still gives its position. The item's own slot is preferred over the
        // loop's when it is at least kFirstSlot.
        icon->setPosition(getEquipIconViewPoint(item->slot >= kFirstSlot ? item->slot : slot));
        equipLayer->addChild(icon.get());
    }
}

// A slot outside the range, or one without a placeholder, gives the origin.
engine::Point CCBPopupFriendInfo::getEquipIconViewPoint(int slot) const {
    if (slot < kFirstSlot || slot > kLastSlot) return {0, 0};
    const engine::Node* place = getChildByTag(slot);
    return place ? place->getPosition() : engine::Point(0, 0);
}

// Tests a square of side kSlotSide around each slot's centre, edges included. The centres are
// converted to world space to match the point from the touch. Where squares overlap, the lowest
// slot wins; -1 means that none was hit.
int CCBPopupFriendInfo::getIndexWithPoint(const engine::Point& point) const {
    for (int slot = kFirstSlot; slot <= kLastSlot; ++slot) {
        const engine::Point centre = convertToWorldSpace(getEquipIconViewPoint(slot));
        const float half = kSlotSide / 2;
        if (point.x >= centre.x - half && point.x <= centre.x + half && point.y >= centre.y - half &&
            point.y <= centre.y + half)
            return slot;
    }
    return -1;
}

// --- the equipment ---------------------------------------------------------------------------------------------------

bool CCBPopupFriendInfo::onTouchBegan(engine::Touch* touch) {
    // The base class sees the touch first and its answer is returned unchanged, so hitting a slot
    // doesn't affect whether the touch is claimed.
    const bool claimed = CCBBasePopup::onTouchBegan(touch);
    if (!touch) return claimed;
    const int slot = getIndexWithPoint(touch->getLocation());
    if (slot != -1 && equip_) initItemInfoView(equip_->getItemBySlot(slot));
    return claimed;
}

void CCBPopupFriendInfo::initItemInfoView(Item* item) {
    if (!item) return;
    // Closing the old view also hides the highlight, so this has to come before the new slot is
    // lit.
    removeItemInfoView();
    setLightItem(item->slot);
    engine::Ref<CCBPopupItemInfo> info = CCBPopupItemInfo::createView();
    if (!info) return;
    // The view reports back through the two delegate methods below, and both of them close it with
    // removeItemInfoView.
    info->setDelegate(this);
    info->initWithItem(item, GameCommon::getCenter());
    addChild(info.get());
    itemInfo_ = info.get();
}

void CCBPopupFriendInfo::setLightItem(int slot) {
    // Without a slot the highlight goes instead of waiting in a corner.
    if (slot < kFirstSlot || slot > kLastSlot) return selectedImage->setVisible(false);
    selectedImage->setPosition(getEquipIconViewPoint(slot));
    selectedImage->setVisible(true);
}

// Also works with no view open. The pointer is cleared so that a second call doesn't remove the
// same view again, and slot -1 lies outside the range and so hides the highlight.
void CCBPopupFriendInfo::removeItemInfoView() {
    if (itemInfo_) itemInfo_->removeFromParent();
    itemInfo_ = nullptr;
    setLightItem(-1);
}

void CCBPopupFriendInfo::handleItemInfoViewButton(int, CCBPopupItemInfo*) { removeItemInfoView(); }

void CCBPopupFriendInfo::removeItemInfoView(CCBPopupItemInfo*) { removeItemInfoView(); }

void CCBPopupFriendInfo::showUnlockHint(engine::Object* sender, unsigned) {
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !equip_ || !getParent()) return;
    // The sender's tag serves as the slot number.
    Item* item = equip_->getItemBySlot(node->getTag());
    if (!item) return;
    engine::Ref<CCBPopupItemInfo> info = CCBPopupItemInfo::createView();
    if (!info) return;
    info->setItem(item);
    // This view goes onto the popup's parent and isn't kept in itemInfo_, so removeItemInfoView
    // doesn't close it.
    getParent()->addChild(info.get());
}

// --- actions ---------------------------------------------------------------------------------------------------------

void CCBPopupFriendInfo::onChatPressed(engine::Object*, unsigned) {
    clickSound();
    if (!record_) return;
    ChatMgr* chats = ChatMgr::instance();
    // The partner is registered and selected before the messages are asked for, so both are in
    // place when the answer arrives.
    chats->addPersonalData(record_.get());
    chats->selectedPartnerId = playerId_;
    Network::instance()->loadFriendChat(playerId_, 0);
    ViewHelper::startLoading();
    doScaleActionOnExit();
    ActionManager::instance()->addAction(ACTION_SHOW_TOWN_MENUS);
}

void CCBPopupFriendInfo::onLifePressed(engine::Object*, unsigned) {
    clickSound();
    if (!record_) return;
    engine::Ref<CCBPopupFriendGive> give = CCBPopupFriendGive::createView();
    if (!give) return;
    // The gift popup sends its requests to this id, which is 0 until set, so it is given before
    // the popup goes on screen.
    give->setTargetPlayerId(playerId_);
    addChild(give.get());
}

void CCBPopupFriendInfo::onComparePressed(engine::Object*, unsigned) {
    clickSound();
    if (!record_) return;
    PlayerInfoMgr* roster = PlayerInfoMgr::instance();
    // The comparison popup reads the other player's name and gender from the manager and not from
    // this record, so they are stored there before the request goes out.
    roster->setOtherPlayerName(record_->name);
    roster->setOtherPlayerGender(record_->gender);
    Network::instance()->loadOtherPlayerBuffer(playerId_);
    ViewHelper::startLoading();
}

void CCBPopupFriendInfo::onOpPressed(engine::Object*, unsigned) {
    clickSound();
    if (!record_) return;
    // The choices of the operations menu by the relation.
    std::vector<int> choices = {kAddFriend, kBlacklist};
    if (record_->friendStatus == relation::kFriend) choices = {kRemoveFriend, kBlacklist};
    if (record_->friendStatus == relation::kBlacklisted) choices = {kAddFriend, kUnblacklist};
    engine::Ref<CCBPopupMultipleChoice> menu = CCBPopupMultipleChoice::createView();
    if (!menu) return;
    menu->initWithTitle(text(kMenuTitleKey).c_str(), choices);
    addChild(menu.get());
    // The answer comes back through handleMultipleChoiceViewButton.
    menu->setDelegate(this);
}

void CCBPopupFriendInfo::handleMultipleChoiceViewButton(int choice, std::string) {
    if (choice >= kAddFriend && choice <= kUnblacklist && record_) {
        // Removing a friend and lifting a blacklisting both end in kNone, as neither of them is
        // named here.
        const int relation = choice == kAddFriend   ? relation::kFriend
                             : choice == kBlacklist ? relation::kBlacklisted
                                                    : relation::kNone;
        changeRelation(relation);
    }
    // Reached for a choice outside the range too, so the friends window is refreshed after any
    // answer, provided that it is open in the town.
    auto* scene = dynamic_cast<VillageScene*>(engine::Director::instance().getRunningScene());
    if (!scene) return;
    if (auto* friends = scene->getChildByTag<CCBPopupFriend>(CCBPopupFriend::kTownTag)) friends->refreshCurrentTab();
}

// Changes the relation on screen without waiting for the server. Only the first of several
// unanswered changes saves the earlier relation: going from friend to blacklisted and on to none
// still remembers friend. record_ must not be null, which the caller checks.
void CCBPopupFriendInfo::changeRelation(int relation) {
    if (changesPending_ == 0) relationBefore_ = record_->friendStatus;
    ++changesPending_;
    Network::instance()->changeFriendStatu(playerId_, relation);
    record_->friendStatus = relation;
    refreshPlayerInfo();
}

// Replies are matched to requests by count alone, and one that arrives with no change pending is
// ignored. A refusal puts back the remembered relation, sets the count to 0 and redraws the
// buttons.
void CCBPopupFriendInfo::handleFriendStatusReply(const pb::Result& result) {
    if (changesPending_ == 0) return;
    --changesPending_;
    if (result.code() == pb::CODE_SUCCESS || !record_) return;
    record_->friendStatus = relationBefore_;
    changesPending_ = 0;
    refreshPlayerInfo();
}

void CCBPopupFriendInfo::onBackPressed(engine::Object*, unsigned) {
    clickSound();
    auto* scene = dynamic_cast<VillageScene*>(engine::Director::instance().getRunningScene());
    // Removal may release the popup, so the code after it works with locals and singletons and
    // touches no member.
    removeFromParent();
    if (!scene) return;
    // The arena mark is read and then cleared, so it counts for this closing alone.
    const bool arena = scene->getshowArenaPlayerInfo();
    if (arena) scene->setshowArenaPlayerInfo(false);
    // The town's menus come back unless a window that keeps them hidden lies beneath.
    const bool beneath = arena || scene->getChildByTag<CCBPopupFriend>(CCBPopupFriend::kTownTag) ||
                         scene->getChildByTag<CCBPopupChatMain>(CCBPopupChatMain::kTownTag) ||
                         scene->getChildByTag<CCBPopupPVPMain>(CCBPopupPVPMain::kTownTag);
    if (!beneath) ActionManager::instance()->addAction(ACTION_SHOW_TOWN_MENUS);
}
