// The NPC mission dialog: its service rows, the confirmations and the replies it hears.
#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/MissionDialogCell.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "net/Network.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "player/union/UnionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/MissionProto.pb.h"
#include "scene/Sprite.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/NpcInfo.h"
#include "town/NpcMgr.h"
#include "town/VillageNpc.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

// Handed to reply::parse with each reply this dialog decodes.
constexpr const char* kReceiver = "CCBMissionDialog";
constexpr int kBuildingSoundKind = 5;
constexpr float kRewardRise = 200;
constexpr float kRewardRiseSeconds = 1;
constexpr int kSecondsPerMinute = 60;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

// The upgrade sound of each union building type.
int upgradeSoundKey(int type) {
    switch (type) {
        case CCBMissionDialog::kBuildingHall:
            return 2021;
        case CCBMissionDialog::kBuildingWarehouse:
            return 2016;
        case CCBMissionDialog::kBuildingQuartermaster:
            return 2017;
        case CCBMissionDialog::kBuildingWorshipTower:
        case CCBMissionDialog::kBuildingFortress:
            return 2020;
        case CCBMissionDialog::kBuildingTrainingHouse:
            return 2018;
        case CCBMissionDialog::kBuildingCheckIn:
            return 2022;
        case CCBMissionDialog::kBuildingBeastHouse:
            return 2019;
        default:
            return 0;
    }
}

// Makes one line of the upgrade question, line break included: the name "Coins" with 500 gives
// "Coins：500", so lines can simply be appended to each other.
std::string costLine(const std::string& name, int amount) {
    return TextFormat::format("%s：%d\n", {name, static_cast<long long>(amount)});
}

}  // namespace

// --- service rows ----------------------------------------------------------------------------------------------------

void CCBMissionDialog::actionSpecial(MissionDialogCell*) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // A missing NPC and an NPC without an info row end the same way: a log entry, with the dialog
    // left open.
    const NpcInfo* info = npc_ ? NpcMgr::instance()->getNpcInfo(npc_->getNpcId()) : nullptr;
    if (!info) {
        engine::log("actionSpecial: error NpcInfo is nil, npcID = %d", npc_ ? npc_->getNpcId() : 0);
        return;
    }
    const int type = info->getType();
    const int value = info->getValue();
    // close() may drop the last outside reference to this dialog, while npc_ is still read further
    // down. This reference keeps the object alive until the method returns.
    engine::Ref<CCBMissionDialog> keep(this);
    // Copied before close(), so the union branch does not depend on what closing does to village_.
    CCBVillage* village = village_;
    close();
    switch (type) {
        case NPC_TYPE_SHOP:
            Network::instance()->loadShopData(value);
            break;
        case NPC_TYPE_BAG:
            // The bag goes through the same shop request, with -1 in place of a shop value from
            // the NPC's info.
            Network::instance()->loadShopData(-1);
            break;
        case NPC_TYPE_ARENA: {
            auto arena = std::make_unique<Action>(ACTION_OPEN_ARENA);
            // The guide step travels with the queued action, and only when the guide stands at the
            // arena dialog. Otherwise the arena opens without one.
            if (guideStep() == GUIDE_STEP_ARENA_DIALOG) arena->setGuideStep(GUIDE_STEP_ARENA_ENTRY);
            ActionManager::instance()->addAction(std::move(arena));
            break;
        }
        case NPC_TYPE_UNION_BUILDING:
            // Without a village there is nothing to open the view on; the dialog has been closed
            // all the same.
            if (!village) break;
            switch (value) {
                case kBuildingHall:
                    // A player with no current union data gets no hall view.
                    if (UnionCityData* city = UnionMgr::instance()->getCurUnionData())
                        village->openUnionView(city->unionId);
                    break;
                case kBuildingWarehouse:
                    village->openUnionWarehouseView();
                    break;
                case kBuildingWorshipTower:
                    village->openUnionWorshipTowerView();
                    break;
                case kBuildingTrainingHouse:
                    village->openUnionTrainingHouseView(npc_);
                    break;
                case kBuildingCheckIn:
                    village->openUnionCheckInView();
                    break;
                // The other building types open no view from this row.
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void CCBMissionDialog::receiveMailBox(MissionDialogCell* cell) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The button's tag is the position of the row's mail in mails_. A missing cell becomes -1 and
    // fails the range check below.
    const int index = cell ? cell->getButtonTag() : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= mails_.size()) {
        engine::log("数组越界：index = %d, count = %d", index, static_cast<int>(mails_.size()));
        return;
    }
    // onMailTaken gets nothing from the reply, so this index is how it finds the mail that was
    // asked for. It must be set before the request goes out.
    takingMail_ = index;
    ViewHelper::startLoading();
    Network::instance()->requestReceiveMailBox(mails_[static_cast<std::size_t>(index)].logid());
}

void CCBMissionDialog::actionUpgradeBuilding(MissionDialogCell*) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (npcType_ != NPC_TYPE_UNION_BUILDING || !npc_ || !npc_->getBuilding()) return;
    // A building at level 0 is sent for upgrade at once, with no question. From level 1 on the
    // player first sees the costs and has to confirm.
    if (npc_->getBuilding()->level == 0) {
        upgradeBuilding();
        return;
    }
    const std::string message = getUpgradeBuildingDec(npcValue());
    // The c_str() pointers of the text() calls point into temporaries that live only until the end
    // of this statement.
    engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(
        message.c_str(), text("OK").c_str(), text("CANCEL").c_str(), text("CONFIRM_INFO_3").c_str(), nullptr, nullptr);
    if (!confirm || !getParent()) return;
    confirm->setDelegate(this);
    // Both questions come back through confirmTouched, which tells them apart by this tag alone.
    confirm->setTag(kConfirmUpgrade);
    // The question is added beside the dialog, as a child of its parent, so without a parent it is
    // not shown.
    getParent()->addChild(confirm.get());
}

void CCBMissionDialog::actionClearCDTime(MissionDialogCell*) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (npcType_ != NPC_TYPE_UNION_BUILDING) return;
    const std::string message = getClearCDTime(npcValue());
    engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(
        message.c_str(), text("OK").c_str(), text("CANCEL").c_str(), text("CONFIRM_INFO_3").c_str(), nullptr, nullptr);
    if (!confirm || !getParent()) return;
    confirm->setDelegate(this);
    confirm->setTag(kConfirmClearCd);
    getParent()->addChild(confirm.get());
}

// Reached directly for a level 0 building and through confirmTouched for the others. The busy
// indicator started here ends in handleNetworkData when the upgrade reply arrives, refused or not.
void CCBMissionDialog::upgradeBuilding() {
    ViewHelper::startLoading();
    Network::instance()->requestUpgradeBuilding(npcValue());
}

std::string CCBMissionDialog::getUpgradeBuildingDec(int type) const {
    const UnionBuilding* building = npc_ ? npc_->getBuilding() : nullptr;
    // The costs are stored under the level being reached: a building at level 2 reads the row for
    // level 3, and a missing building counts as level 0 and reads row 1.
    const int next = (building ? building->level : 0) + 1;
    const std::string name = npc_ ? npc_->getObjName() : std::string();
    std::string dec = TextFormat::format(text("MISSION_INFO_23"), {name, static_cast<long long>(next)});
    const BuildingUpgradeData* upgrade = UnionMgr::instance()->getUpgradeData(type, next);
    // With no row for the next level, the question holds just the name and the level.
    if (!upgrade) return dec;
    // Costs of zero are left out, so the text lists only what the upgrade really takes.
    if (upgrade->gem > 0) dec += costLine(text("CURRENCY_TYPE_99"), upgrade->gem);
    if (upgrade->coin > 0) dec += costLine(text("CURRENCY_TYPE_1"), upgrade->coin);
    if (upgrade->activityValue > 0) dec += costLine(text("MISSION_INFO_24"), upgrade->activityValue);
    if (upgrade->cdTime > 0)
        dec += TextFormat::format(text("MISSION_INFO_25"), {GameCommon::getTimeByMin(upgrade->cdTime)});
    return dec;
}

std::string CCBMissionDialog::getClearCDTime(int type) const {
    const UnionBuilding* building = npc_ ? npc_->getBuilding() : nullptr;
    const int level = building ? building->level : 0;
    // The price of clearing the wait sits in the same row as the upgrade under way, that of the
    // current level plus one.
    const BuildingUpgradeData* upgrade = UnionMgr::instance()->getUpgradeData(type, level + 1);
    if (!upgrade) {
        engine::log("getClearCDTime: error upgrade is nil buildID = %d, level = %d", type, level);
        return {};
    }
    // Whole minutes plus one: 59 seconds give 1, 125 seconds give 2 + 1 = 3. With a clearCdGem of
    // 4, those 125 seconds cost 12. The sum is done in long long, so the product has room beyond
    // int.
    const long long minutes = (building ? building->cdTime : 0) / kSecondsPerMinute + 1;
    const long long cost = minutes * upgrade->clearCdGem;
    const UnionCityData* city = UnionMgr::instance()->getCurUnionData();
    // The member type only picks the wording; cost and name are filled into either text.
    const char* key = city && city->memberType > 1 ? "MISSION_INFO_26" : "MISSION_INFO_27";
    return TextFormat::format(text(key), {cost, npc_ ? npc_->getObjName() : std::string()});
}

// Acts only on a yes, by the tag set when the question was made. Whatever the answer, the question
// is then removed.
void CCBMissionDialog::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (code == kConfirm && view) {
        if (view->getTag() == kConfirmUpgrade) {
            upgradeBuilding();
        } else if (view->getTag() == kConfirmClearCd) {
            ViewHelper::startLoading();
            Network::instance()->requestClearBuildingCDTime(npcValue());
        }
    }
    if (view) view->removeFromParent();
}

void CCBMissionDialog::addRewardItemView(int itemId) {
    const ItemData* item = ItemDataMgr::instance().getItemData(itemId);
    if (!item) {
        engine::log("itemData is NULL %d", itemId);
        return;
    }
    // The amount is fixed at 1, since the promotion reply read in onPromotionCode yields an item
    // id and no count.
    ViewHelper::showToastText(TextFormat::format(text("MISSION_INFO_32"), {item->itemName, 1LL}));
}

// --- replies ---------------------------------------------------------------------------------------------------------

void CCBMissionDialog::handleNetworkData(pb::Result* result) {
    if (!result) return;
    const bool ok = result->code() == pb::CODE_SUCCESS;
    // This first switch is a filter as well. The two mission commands are finished here, the five
    // below go on to the shared handling, and other commands leave before they can stop a busy
    // indicator they did not start.
    switch (result->cmd()) {
        case pb::CmdTypeReceiveMission:
            if (ok) onMissionAccepted(*result);
            return;
        case pb::CmdTypeCompleteMission:
            if (ok) onMissionHandedIn();
            return;
        case pb::CmdTypePromoteCodeCheck:
        case pb::CmdTypeUnionBuildingUpgrade:
        case pb::CmdTypeUnionBuildingClearCD:
        case pb::CmdTypePlayerMailBoxShow:
        case pb::CmdTypePlayerMailBoxGet:
            break;
        default:
            return;
    }
    // Every reply of these ends the busy indicator, refused ones too.
    ViewHelper::stopLoading();
    // A refused building upgrade fades its toast.
    if (!ok && result->cmd() == pb::CmdTypeUnionBuildingUpgrade) return ViewHelper::showFadeToastText(result->msg());
    if (!reply::accepted(*result)) return;
    switch (result->cmd()) {
        case pb::CmdTypePromoteCodeCheck:
            onPromotionCode(*result);
            break;
        case pb::CmdTypeUnionBuildingUpgrade:
            onBuildingUpgraded(*result);
            break;
        case pb::CmdTypeUnionBuildingClearCD:
            onBuildingCdCleared();
            break;
        case pb::CmdTypePlayerMailBoxShow:
            onMailBox(*result);
            break;
        // Only the mail pick-up is left at this point, because the first switch let no other
        // command through. A command added there needs its own case here, or it will be taken for
        // a mail.
        default:
            onMailTaken();
            break;
    }
}

void CCBMissionDialog::onMissionAccepted(const pb::Result& result) {
    pb::PbMissionInfo info;
    // A reply that cannot be read closes the dialog, since there is no mission id to go on with.
    if (!reply::parse(result, info, kReceiver)) {
        close();
        return;
    }
    npc_text_view->runAction(engine::MoveTo::create(kMoveSeconds, {npc_text_view->getPositionX(), npcTextY_}).get());
    const int id = info.opmissionid();
    const MissionData* mission = MissionMgr::instance()->getMissionData(id);
    // The dialog goes on only for a known mission that is told in dialogs. The first mission
    // closes it even so.
    if (!mission || !mission->isDailogMission() || id == kFirstMission) {
        close();
        return;
    }
    showNextMissionDialog(id);
}

void CCBMissionDialog::onMissionHandedIn() {
    // Mission replies return before the shared stopLoading in handleNetworkData, so the indicator
    // is ended here.
    ViewHelper::stopLoading();
    if (engine::Node* item = getChildByTag(kTagRewardItem)) {
        // The reward item jumps to the middle of the dialog at height 200, rises by 200 to 400
        // within a second, and then removes itself.
        item->setPosition(getContentSize().width * 0.5f, 200);
        item->runAction(engine::Sequence::create({engine::MoveBy::create(kRewardRiseSeconds, {0, kRewardRise}),
                                                  engine::RemoveSelf::create()})
                            .get());
    }
    close();
}

void CCBMissionDialog::onPromotionCode(const pb::Result& result) {
    pb::NumCmdObj item;
    if (!reply::parse(result, item, kReceiver)) return;
    engine::logDebug("PROMOTE_CODE_CHECK itemId=%d", item.numvalue());
    // A negative number brings no item and shows nothing; 0 and up are looked up as item ids.
    if (item.numvalue() >= 0) addRewardItemView(item.numvalue());
}

void CCBMissionDialog::onBuildingUpgraded(const pb::Result& result) {
    pb::PbUnionBuilding upgraded;
    if (!reply::parse(result, upgraded, kReceiver)) return;
    const int type = npcValue();
    GameSound::instance()->playSound(
        static_cast<SOUND_ID>(GameMusic::instance()->getMusicIDBy(kBuildingSoundKind, upgradeSoundKey(type))));
    UnionBuilding* building = npc_ ? npc_->getBuilding() : nullptr;
    if (building) {
        // The reply is written into the building object the NPC holds, so the rows rebuilt below
        // and later cost questions start from the new level and wait.
        building->level = upgraded.level();
        building->cdTime = upgraded.cdtime();
        // The level text is renewed only when no wait is left; otherwise that happens in
        // onBuildingCdCleared.
        if (upgraded.cdtime() == 0) npc_->initLevelString();
    }
    rebuildRows();
    // Without a building object, the level comes from the reply instead. Level 0 gets a text of
    // its own.
    const int level = building ? building->level : upgraded.level();
    ViewHelper::showToastText(level != 0 ? text("MISSION_INFO_29") : text("MISSION_INFO_39"));
}

void CCBMissionDialog::onBuildingCdCleared() {
    UnionBuilding* building = npc_ ? npc_->getBuilding() : nullptr;
    if (building) {
        // The reply's content is not read: the dialog itself ends the wait and raises the level by
        // one, so level 2 with 300 seconds left becomes level 3 with none. This must come before
        // initLevelString and rebuildRows, so that both work from the new values.
        building->cdTime = 0;
        building->level += 1;
        npc_->setShowCdTime(0);
        npc_->initLevelString();
    }
    rebuildRows();
    ViewHelper::showToastText(TextFormat::format(
        text("MISSION_INFO_30"),
        {npc_ ? npc_->getObjName() : std::string(), static_cast<long long>(building ? building->level : 0)}));
}

void CCBMissionDialog::onMailBox(const pb::Result& result) {
    pb::PbSystemMailBoxList list;
    if (!reply::parse(result, list, kReceiver)) return;
    // The new list replaces the old one completely, and the rows must be rebuilt after it because
    // their button tags index into it.
    mails_.assign(list.mailbox().begin(), list.mailbox().end());
    rebuildRows();
    if (mails_.empty()) showEmptyMailBox();
}

void CCBMissionDialog::onMailTaken() {
    // Covers a reply with no pick-up pending (-1) and an index that no longer fits the list.
    if (takingMail_ < 0 || static_cast<std::size_t>(takingMail_) >= mails_.size()) return;
    // A copy, not a reference: erase_if below shifts and destroys elements of mails_ while its
    // condition still reads this logid.
    const pb::PbSystemMailBox mail = mails_[static_cast<std::size_t>(takingMail_)];
    const ItemData* item = ItemDataMgr::instance().getItemData(mail.itemid());
    if (!item) {
        engine::log("itemData == nil itemID = %d", mail.itemid());
        return;
    }
    ViewHelper::showToastText(
        TextFormat::format(text("MISSION_INFO_32"), {item->itemName, static_cast<long long>(mail.itemnum())}));
    std::erase_if(mails_, [&](const pb::PbSystemMailBox& m) { return m.logid() == mail.logid(); });
    // Back to -1, so a second reply for the same mail stops at the range check instead of taking
    // whichever mail moved into its place.
    takingMail_ = -1;
    rebuildRows();
    if (mails_.empty()) showEmptyMailBox();
}

void CCBMissionDialog::showEmptyMailBox() {
    player_text_view->setVisible(true);
    player_text_view->setString(text("MISSION_INFO_31"));
}
