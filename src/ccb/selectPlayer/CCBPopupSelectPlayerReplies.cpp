/*
 * Runs the team popup's buttons, the server replies they lead to, and the tutorial steps that pass
 * through the popup. A button handler checks the team or the tutorial step, sends a request and
 * often leaves the popup open; handleNetworkData then routes the reply to teamChanged or unlocked,
 * which finish the job. Between the two, teamChanged_ marks a team not yet accepted,
 * pendingUnlock_ the slot being bought, and viewMode_ with argument_ what the team is for. team_
 * writes slots 1 to 6 straight into UserData, so an edit shows there before any request is sent.
 */
#include <optional>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/campaign/CCBCampaignMapView.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/game/CCBGameView.h"
#include "ccb/pub/CCBPopupEquipChangingShow.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/selectPlayer/SelectPlayerGuide.h"
#include "ccb/village/VillageScene.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "modes/arena/ArenaMgr.h"
#include "modes/campaign/CampaignMgr.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/mission/MissionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/ProtocolData.pb.h"
#include "town/Village.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace guide = selectplayerguide;

namespace {

constexpr int kCharacterUnlockSound = 2003;
constexpr int kSlotUnlockSound = 2024;
// Job id the tutorial puts in fight slot 2; the job for slot 3 follows. These are jobs, not slot
// numbers.
constexpr int kSecondJob = 11;
constexpr int kThirdJob = 2;
constexpr int kOwnJob = 0;

const char* text(const char* key) { return Language::instance()->getText(key, ""); }

bool tutorialRuns() { return guide::currentStep() != GUIDE_STEP_NONE; }

void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }

bool jobUnlocked(int job) { return PlayerInfoMgr::instance()->isJobUnlocked(job); }

// A currency type and the amount asked for. A type below 1 means the row has no such cost, and
// missingUnlockCost skips it.
struct Cost {
    int type;
    int amount;
};

// The first cost of the slot's unlock row that the player cannot pay; none for a slot without a row.
std::optional<Cost> missingUnlockCost(int slot) {
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(CCBPopupSelectPlayer::kTeamUnlockSystem, slot);
    if (!row) return std::nullopt;
    // The row's costs are copied into Cost values, so the result does not point into the row. With
    // costType1 at 0 and a second cost the player cannot pay, the second one is returned.
    for (const Cost cost : {Cost{row->costType1, row->costValue1}, Cost{row->costType2, row->costValue2}}) {
        if (cost.type >= 1 && !UserData::instance()->hasEnoughCurrency(cost.type, cost.amount)) return cost;
    }
    return std::nullopt;
}

// Whether the slot's unlock would go through now: its rule is met and its costs can be paid.
bool unlockableNow(int slot) {
    return Village::instance()->checkUnlocked(CCBPopupSelectPlayer::kTeamUnlockSystem, slot) &&
           !missingUnlockCost(slot);
}

}  // namespace

// A popup of the town goes through the town scene's closing, which plays the exit and shows the HUD again; one held
// by the battle HUD or the campaign map just leaves.
void CCBPopupSelectPlayer::closeSelf() {
    // Nothing is removed in this branch; the action does the closing. A popup with the tag but no
    // parent falls through to the plain removal.
    if (getTag() == VillageScene::kTagSelectPlayer && getParent()) {
        ActionManager::instance()->addAction(ACTION_CLOSE_TEAM_SELECT);
        return;
    }
    removeFromParent();
}

// teamChanged_ stays set here. The accepted reply clears it in teamChanged, so a refused save
// still counts as unsaved.
void CCBPopupSelectPlayer::saveTeam() {
    ViewHelper::startLoading();
    Network::instance()->characterTeamChang(team_.all());
}

void CCBPopupSelectPlayer::startFight(engine::Button*, unsigned) {
    clickSound();
    const int step = guide::currentStep();
    // While the tutorial runs, the button works only at its fight step; at other steps a tap just
    // makes the sound.
    if (step != GUIDE_STEP_NONE && step != GUIDE_STEP_TEAM_FIGHT) return;
    switch (viewMode_) {
        case kModeCampaign:
            // Must be set before the call below, which reads the flag to choose between requesting
            // the start and merely closing. If the team has to be saved first, the flag stays set
            // through that request.
            CampaignMgr::instance()->setStartCampaignAfterConfigure(true);
            closeSelectPlayerViewCampaign();
            break;
        case kModeTrainingDuel: {
            if (!checkTeamLegal()) return;
            pb::PbTrainingRoomPvp pvp;
            // Empty slots are sent as -1 rather than skipped, so position carries the slot: a team
            // of 0, -1, 2 gives three fights with the gap in the middle, and slot 5 is always
            // reserve index 1.
            for (int slot = TeamEntries::kFirstFight; slot <= TeamEntries::kLastFight; ++slot)
                pvp.mutable_characterstatus()->add_fights(team_.get(slot));
            for (int slot = TeamEntries::kFirstReserve; slot <= TeamEntries::kLastReserve; ++slot)
                pvp.mutable_characterstatus()->add_reserve(team_.get(slot));
            pvp.set_unionid(UserData::instance()->getUnionId());
            // argument_ changes meaning with viewMode_: the training room here, the value given to
            // pk in arena mode and to startFight in chapter mode.
            pvp.set_trainingroomid(argument_);
            ViewHelper::startLoading();
            Network::instance()->requestTrainingRoomPVP(pvp);
            closeSelf();
            break;
        }
        case kModeArena:
            if (!checkTeamLegal()) return;
            ViewHelper::startLoading();
            // The team chosen here is the player's team block, which the challenge sends.
            ArenaMgr::instance()->pk(argument_);
            closeSelf();
            break;
        case kModeChapter:
            if (!checkTeamLegal()) return;
            // Has to come before the teamChanged_ test below: it sets that flag, so the tutorial's
            // team is saved before the fight is requested.
            if (step == GUIDE_STEP_TEAM_FIGHT) fillGuideTeam();
            if (step == GUIDE_STEP_TEAM_FIGHT && unlockLessonDone_) guide::reportStep("完成队伍解锁教程", "Step_028");
            ViewHelper::startLoading();
            // With unsaved changes only the team goes out now. The fight request follows from
            // teamChanged once the server has accepted the team, so the fight cannot start with
            // the old one.
            if (teamChanged_) {
                Network::instance()->characterTeamChang(team_.all());
            } else {
                Network::instance()->startFight(argument_);
            }
            guide::stop();
            break;
        case kModeSingleBoss:
            if (!checkTeamLegal()) return;
            ViewHelper::startLoading();
            // The popup closes at once only when there is nothing to save. Otherwise it has to
            // stay, because its own teamChanged sends the boss request and then closes it.
            if (teamChanged_) {
                Network::instance()->characterTeamChang(team_.all());
            } else {
                Network::instance()->requestSingleBossStart();
                closeSelf();
            }
            break;
        default:
            break;
    }
}

// The tutorial's first chapter fight takes the player, the knight and the archer, as far as they are there. A
// player without a character of their own keeps the first fighter they have: a team naming a character the player
// does not own is refused, and the fight could never start.
void CCBPopupSelectPlayer::fillGuideTeam() {
    // Example: with slot 2 unlocked, slot 3 locked and both own and second job unlocked, slot 1
    // becomes 0, slot 2 becomes 11 and slot 3 keeps what it held.
    if (jobUnlocked(kOwnJob)) team_.set(TeamEntries::kFirstFight, kOwnJob);
    UserData* user = UserData::instance();
    // An unlocked slot whose tutorial job is not available is emptied rather than left with
    // another fighter. A locked slot is not touched.
    if (user->isUnlockPoint(2)) team_.set(2, jobUnlocked(kSecondJob) ? kSecondJob : TeamEntries::kEmpty);
    if (user->isUnlockPoint(3)) team_.set(3, jobUnlocked(kThirdJob) ? kThirdJob : TeamEntries::kEmpty);
    // Set even if the slots already held these jobs, so startFight takes the saving path either
    // way.
    teamChanged_ = true;
}

void CCBPopupSelectPlayer::onBackPressed(engine::Button*, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    // The campaign has its own closing rules, including a team that may be empty in battle, so
    // checkTeamLegal is not asked here.
    if (viewMode_ == kModeCampaign) {
        closeSelectPlayerViewCampaign();
        return;
    }
    // In normal mode an illegal team keeps the popup open, and a changed one closes it only when
    // the save is accepted. The remaining modes close without checking or sending the team.
    if (viewMode_ == kModeNormal) {
        if (!checkTeamLegal()) return;
        if (teamChanged_) return saveTeam();
    }
    closeSelf();
}

// Returns true only if the popup was closed. False means it stays, either after a toast or while a
// request is under way. The order of the cases matters: battle first, then validity, saving,
// starting, and last the plain close.
bool CCBPopupSelectPlayer::closeSelectPlayerViewCampaign() {
    bool empty = true;
    for (int slot = 1; slot <= kSlots; ++slot) empty = empty && team_.get(slot) == TeamEntries::kEmpty;
    if (isInBattle_) {
        // A start asked for in battle is not kept: the fight goes on from here.
        CampaignMgr* campaign = CampaignMgr::instance();
        campaign->setStartCampaignAfterConfigure(false);
        // With all six slots empty there is nobody left to fight, so the run is given up.
        // Otherwise slots 1 to 3 go over as fighters and 4 to 6 as reserves before the game
        // resumes.
        if (empty) {
            campaign->abandonGame();
        } else {
            campaign->changeTeamData({team_.get(1), team_.get(2), team_.get(3)},
                                     {team_.get(4), team_.get(5), team_.get(6)});
            campaign->resumeGame();
        }
        // The HUD forgets the popup, so that the next wipe of the campaign team opens a new one.
        CCBGameView* hud = dynamic_cast<CCBGameView*>(getParent());
        closeSelf();
        if (hud) hud->selectPlayerViewClosed();
        return true;
    }
    // The start flag is dropped along with the refusal. Left set, a later press of back with a
    // corrected team would start the campaign instead of just closing.
    if (reserveWithoutFighter()) {
        CampaignMgr::instance()->setStartCampaignAfterConfigure(false);
        ViewHelper::showToastText(text("SELECT_PLAYER_VIEW_11"));
        return false;
    }
    // Saving comes before starting, and the start flag is left as it is. The list holds six
    // entries with slot 1 at index 0; the lifted entry 0 is not part of it.
    if (teamChanged_) {
        std::vector<int> slots;
        for (int slot = 1; slot <= kSlots; ++slot) slots.push_back(team_.get(slot));
        ViewHelper::startLoading();
        Network::instance()->requestCampaignTeam(slots);
        return false;
    }
    if (CampaignMgr::instance()->getStartCampaignAfterConfigure()) {
        ViewHelper::startLoading();
        Network::instance()->requestCampaignStart();
        return false;
    }
    // The parent is looked up before closing, since a removed popup no longer has one. After
    // closeSelf only the local pointer is used.
    CCBCampaignMapView* map = dynamic_cast<CCBCampaignMapView*>(getParent());
    closeSelf();
    if (map) map->selectPlayerViewClosed();
    return true;
}

// Unlike back, this also works during the tutorial and ends it. An illegal team blocks the way,
// but a changed one is only sent: the pub opens without waiting for the reply.
void CCBPopupSelectPlayer::openPubView(engine::Button*, unsigned) {
    clickSound();
    if (!checkTeamLegal()) return;
    guide::stop();
    if (teamChanged_) saveTeam();
    ActionManager::instance()->addAction(ACTION_OPEN_PUB);
}

void CCBPopupSelectPlayer::initPlayerInfoView(engine::Button* sender, unsigned) {
    clickSound();
    if (tutorialRuns() || !sender) return;
    // The button's tag carries its slot as an offset, so kInfoTagBase + 4 is the first reserve.
    // The range check has to precede team_.get, which would pass any other number on to UserData.
    const int slot = sender->getTag() - kInfoTagBase;
    if (!TeamEntries::isSlot(slot) || team_.get(slot) == TeamEntries::kEmpty) return;
    // The preview is added beside the popup, not inside it, so without a parent there is nowhere
    // to show it.
    engine::Node* parent = getParent();
    if (!parent) return;
    engine::Ref<CCBPopupEquipChangingShow> preview = CCBPopupEquipChangingShow::createView();
    if (!preview) return;
    preview->initViewWithPlayerInfo(team_.get(slot));
    parent->addChild(preview.get());
}

void CCBPopupSelectPlayer::actionUnlock(engine::Button* sender, unsigned) {
    clickSound();
    if (!sender) return;
    const int slot = sender->getTag() - kUnlockTagBase;
    const int step = guide::currentStep();
    // At a tutorial unlock step only the button of the slot being taught responds. At
    // GUIDE_STEP_TEAM_UNLOCK_2, for example, a tap on slot 3 does nothing more than click.
    const bool taught =
        (step == GUIDE_STEP_TEAM_UNLOCK_2 && slot == 2) || (step == GUIDE_STEP_TEAM_UNLOCK_3 && slot == 3);
    if (step != GUIDE_STEP_NONE && !taught) return;
    // Only the unlock rule is tested here. Whether the player can pay is checked in
    // confirmTouched, after they agree.
    if (Village::instance()->checkUnlocked(kTeamUnlockSystem, slot)) {
        confirmUnlock(slot);
    } else {
        refuseUnlock(slot);
    }
}

void CCBPopupSelectPlayer::confirmUnlock(int slot) {
    // Remembered for confirmTouched, which takes the slot from this field and not from the
    // dialog's tag.
    pendingUnlock_ = slot;
    const std::string message = UnlockReqMgr::instance().getUnlockDes(kTeamUnlockSystem, slot);
    engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(
        message.c_str(), text("CONFIRM_OK"), text("CONFIRM_CANCEL"), text("PLAYER_INFO_VIEW_05"), nullptr, nullptr);
    if (!confirm) return;
    confirm->setTag(slot);
    confirm->setDelegate(this);
    (getParent() ? getParent() : this)->addChild(confirm.get());
    // During the tutorial the dialog loses its back button, and the step moves from unlock to
    // confirm. continueGuideAfterUnlock looks for that confirm step, so skipping the move would
    // leave the tutorial standing after the unlock.
    const int step = guide::currentStep();
    if (step == GUIDE_STEP_TEAM_UNLOCK_2 || step == GUIDE_STEP_TEAM_UNLOCK_3) {
        if (engine::Button* back = confirm->getBackButton()) back->setVisible(false);
        guide::start(step == GUIDE_STEP_TEAM_UNLOCK_2 ? GUIDE_STEP_TEAM_CONFIRM_2 : GUIDE_STEP_TEAM_CONFIRM_3);
    }
}

void CCBPopupSelectPlayer::refuseUnlock(int slot) {
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(kTeamUnlockSystem, slot);
    if (!row) {
        engine::log("get unlock data error");
        return;
    }
    // General wording, kept unless a more exact reason is found. A mission rule whose mission has
    // no name entry also ends up with this text.
    std::string toast = text("SELECT_PLAYER_VIEW_07");
    if (row->unlockType == UnlockReqData::KIND_PLAYER_LEVEL) {
        toast = TextFormat::format(text("SELECT_PLAYER_VIEW_08"), {static_cast<long long>(row->unlockValue)});
    } else if (row->unlockType == UnlockReqData::KIND_MISSION) {
        if (const MissionName* mission = MissionMgr::instance()->getMissionName(row->missionId))
            toast = TextFormat::format(text("SELECT_PLAYER_VIEW_09"), {mission->desc});
    }
    ViewHelper::showToastText(toast);
}

// A slot without an unlock row has no cost to check; its unlock goes to the server, which decides.
void CCBPopupSelectPlayer::confirmTouched(int result, CCBPopupConfirmView* confirm) {
    if (!confirm) return;
    // Zero is a refusal and merely closes the dialog. With any other result the costs are checked
    // first, and a missing one leaves the dialog open beneath the toast.
    if (result != 0) {
        if (const std::optional<Cost> missing = missingUnlockCost(pendingUnlock_)) {
            ViewHelper::showToastText(TextFormat::format(
                text("PLAYER_INFO_VIEW_07"),
                {UnlockReqMgr::getCurrencyName(missing->type), static_cast<long long>(missing->amount)}));
            return;
        }
        // Nothing is marked unlocked here; unlocked does that when the server's reply arrives.
        ViewHelper::startLoading();
        Network::instance()->unlock(kTeamUnlockSystem, pendingUnlock_);
    }
    confirm->removeFromParent();
}

// Replies to other commands are ignored, and so is a null result.
void CCBPopupSelectPlayer::handleNetworkData(pb::Result* result) {
    if (!result) return;
    if (result->cmd() == pb::CmdTypeTeamChange) return teamChanged(*result);
    if (result->cmd() == pb::CmdTypeUnlockRes) return unlocked(*result);
}

void CCBPopupSelectPlayer::teamChanged(const pb::Result& result) {
    // On a refused reply the popup stays open with teamChanged_ still set, so the next press sends
    // the team again.
    if (!reply::accepted(result, reply::Busy::kHide)) return;
    setSelectedCharacter(team_);
    teamChanged_ = false;
    // Second half of startFight for the two modes that save first: the fight request goes out only
    // now, and the popup closes without waiting for its answer.
    if (viewMode_ == kModeSingleBoss || viewMode_ == kModeChapter) {
        ViewHelper::startLoading();
        if (viewMode_ == kModeSingleBoss) {
            Network::instance()->requestSingleBossStart();
        } else {
            Network::instance()->startFight(argument_);
        }
    }
    closeSelf();
}

void CCBPopupSelectPlayer::unlocked(const pb::Result& result) {
    pb::ObjData data;
    if (!reply::take(result, data, "CCBPopupSelectPlayer", reply::Busy::kHide)) return;
    // The two systems count differently. A character's index is one above its job, so index 12
    // means job 11, while a slot's index is the slot itself.
    if (data.id() == kCharacterUnlockSystem) {
        unlockCharacter(data.index() - 1);
    } else if (data.id() == kTeamUnlockSystem) {
        unlockSlot(data.index());
    } else {
        engine::log("解锁错误：system=%d", data.id());
    }
    // These follow the branches above because they depend on the new unlock state. The tutorial in
    // particular picks its next step by which jobs are unlocked.
    refreshUnlockTeamButton();
    continueGuideAfterUnlock();
    refreshTeamCombatPowerLabel();
}

void CCBPopupSelectPlayer::unlockCharacter(int job) {
    GameSound::instance()->playSound(static_cast<SOUND_ID>(GameMusic::instance()->getMusicIDBy(kCharacterUnlockSound)));
    // Updates the local record so that the popup need not wait for fresh player data. A job
    // without a record still gets its sound and toast.
    if (PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job)) info->unlocked = true;
    ViewHelper::showToastText(
        TextFormat::format(text("SELECT_PLAYER_VIEW_17"), {CharacterInfoDataMgr::instance().getJobName(job, true)}));
}

void CCBPopupSelectPlayer::unlockSlot(int index) {
    GameSound::instance()->playSound(static_cast<SOUND_ID>(GameMusic::instance()->getMusicIDBy(kSlotUnlockSound)));
    // fillGuideTeam and setGuideInSelectPlayer read this mark to tell whether a slot may be
    // filled.
    UserData::instance()->setUnlockPoint(index, true);
    const char* key = "SELECT_PLAYER_VIEW_20";
    // Wraps the index into 1 to 3. Index 5 gives (5 - 1) % 3 + 1 = 2, the second reserve; index 8
    // also gives 2 but keeps the first key, as it lies outside slots 1 to 6.
    long long shown = (index - 1) % 3 + 1;
    if (index >= TeamEntries::kFirstFight && index <= TeamEntries::kLastFight) {
        key = "SELECT_PLAYER_VIEW_18";
        shown = index;
    } else if (index >= TeamEntries::kFirstReserve && index <= TeamEntries::kLastReserve) {
        key = "SELECT_PLAYER_VIEW_19";
    }
    ViewHelper::showToastText(TextFormat::format(text(key), {shown}));
}

void CCBPopupSelectPlayer::continueGuideAfterUnlock() {
    const int step = guide::currentStep();
    if (step == GUIDE_STEP_TEAM_CONFIRM_2) {
        // With the slot open, the next step is to place the character. If that job is not unlocked
        // there is nobody to place, so the tutorial ends.
        jobUnlocked(kSecondJob) ? guide::start(GUIDE_STEP_TEAM_SLOT_2) : guide::stop();
        guide::reportStep("解锁位置", "Step_027");
    } else if (step == GUIDE_STEP_TEAM_CONFIRM_3) {
        jobUnlocked(kThirdJob) ? guide::start(GUIDE_STEP_TEAM_SLOT_3) : guide::stop();
    }
}

// Turns a requested step into one the player can really do. The character is checked first, then
// the slot's lock, then its content: with job 11 unlocked and slot 2 open, an empty slot leads to
// GUIDE_STEP_TEAM_SLOT_2 and a filled one to the fight step. Requests for steps not handled here
// change nothing.
void CCBPopupSelectPlayer::setGuideInSelectPlayer(int step) {
    UserData* user = UserData::instance();
    if (step == GUIDE_STEP_TEAM_UNLOCK_2 || step == GUIDE_STEP_TEAM_UNLOCK_3) {
        const bool second = step == GUIDE_STEP_TEAM_UNLOCK_2;
        const int job = second ? kSecondJob : kThirdJob;
        const int slot = second ? 2 : 3;
        if (!jobUnlocked(job)) {
            // The tutorial leaves for the town button that brings the character; where the town shows no such
            // button the step cannot start, and the fight goes on with the team as it stands instead of the
            // tutorial closing the screens and pointing at nothing.
            guide::start(second ? GUIDE_STEP_PUB_BUTTON : GUIDE_STEP_DRAW_BUTTON);
            // The start call returns nothing, so the current step is read back to learn whether it
            // took hold.
            if (guide::currentStep() == GUIDE_STEP_NONE) return guide::start(GUIDE_STEP_TEAM_FIGHT);
            ActionManager::instance()->addAction(ACTION_CLOSE_CHAPTER_SELECT);
            // Removed directly and not through closeSelf, so no team closing action is queued next
            // to the chapter closing.
            removeFromParent();
        } else if (!user->isUnlockPoint(slot)) {
            // A slot that cannot be unlocked yet (its level not reached, its price not at hand) would hold the
            // tutorial at a button that only refuses, with every other control of the screen closed to it; the
            // fight goes on with the team as it stands instead.
            guide::start(unlockableNow(slot) ? step : GUIDE_STEP_TEAM_FIGHT);
        } else if (team_.get(slot) == TeamEntries::kEmpty) {
            guide::start(second ? GUIDE_STEP_TEAM_SLOT_2 : GUIDE_STEP_TEAM_SLOT_3);
        } else {
            guide::start(GUIDE_STEP_TEAM_FIGHT);
        }
    } else if (step == GUIDE_STEP_TEAM_FIGHT) {
        guide::start(GUIDE_STEP_TEAM_FIGHT);
    }
}
