/*
 * Turns the tag of a pressed town button into what that button does. handleActionByTag first lets
 * the tutorial refuse the tag, then finds a member function in the table of handlerOf and calls
 * it. Many handlers queue an Action through post, while others ask Network or open a view
 * directly. Several read the tutorial step held by GuideMgr before acting and hand on the
 * following one, either inside the action or by setting it in GuideMgr. The mission and pet
 * handlers turn back to buttonView_, which sends its own presses here.
 */
#include <map>
#include <memory>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "modes/arena/ArenaMgr.h"
#include "net/Network.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/mission/MissionStatus.h"
#include "scene/Node.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kLockedSiteKey = "UNLOCK_TYPE_8";
// The mission button's two faces: walk to the current mission, or open the mission list.
constexpr int kMissionButtonWalk = CCBVillageButtonView::BUTTON_CUR_MISSION;
constexpr int kMissionButtonList = CCBVillageButtonView::BUTTON_MISSION_LIST;
// The site the pub tutorial shows beside the others.
constexpr int kPubGuideSite = 4;
// The site whose unlock mission resumes the tutorial when it is being done.
constexpr int kResumeGuideSite = 7;
constexpr int kMissionInProgress = 1;
// The job whose character the draw tutorial waits for.
constexpr int kDrawGuideJob = 2;

bool tutorialAllowsButton(int tag) { return GuideMgr::instance().canTouchButton(tag); }

}  // namespace

int CCBVillage::currentGuideStep() const { return GuideMgr::instance().mGuideStep; }

// The button view's guideRunning rests on this, so a step other than GUIDE_STEP_NONE also holds
// back its menu and list buttons.
bool CCBVillage::isGuideInVillage() const { return currentGuideStep() != GUIDE_STEP_NONE; }

// The table is built on the first call and kept. Two tags may share a handler, as the daily
// rewards do, and a tag without an entry yields null, which has to be tested before the call.
CCBVillage::TagHandler CCBVillage::handlerOf(int tag) {
    static const std::map<int, TagHandler> handlers = {
        {TAG_PLAYER, &CCBVillage::onPlayer},
        {TAG_BAG, &CCBVillage::onBag},
        {TAG_TEAM, &CCBVillage::onTeam},
        {TAG_FRIENDS, &CCBVillage::onFriends},
        {TAG_EQUIPMENT, &CCBVillage::onEquipment},
        {TAG_UNION, &CCBVillage::onUnion},
        {TAG_SETTINGS, &CCBVillage::openSettingView},
        {TAG_WORLD_MAP, &CCBVillage::requestOpenWorldMapView},
        {TAG_CHECK_IN, &CCBVillage::checkIn},
        {TAG_MISSION, &CCBVillage::onMission},
        {TAG_SKILLS, &CCBVillage::onSkills},
        {TAG_PETS, &CCBVillage::onPets},
        {TAG_DAILY_REWARDS, &CCBVillage::onDailyRewards},
        {TAG_DAILY_REWARDS_2, &CCBVillage::onDailyRewards},
        {TAG_TIPS, &CCBVillage::onTips},
        {TAG_PUB, &CCBVillage::onPub},
        {TAG_LOGOUT, &CCBVillage::onLogout},
        {TAG_UNION_CHECK_IN, &CCBVillage::openUnionCheckInView},
        {TAG_PET_SACRIFICE, &CCBVillage::openSacrificePetView},
        {TAG_PET_MERGE, &CCBVillage::openMergePetView},
        {TAG_PET_EQUIP, &CCBVillage::openEquipPetView},
        {TAG_DRAW, &CCBVillage::onDraw},
        {TAG_SHOP, &CCBVillage::onShop},
        {TAG_VIP, &CCBVillage::openVipView},
        {TAG_LEVEL_PACK, &CCBVillage::onLevelPack},
        {TAG_ONLINE_REWARD, &CCBVillage::onOnlineReward},
        {TAG_USER_INFO, &CCBVillage::onUserInfo},
        {TAG_TIPS_GUIDE, &CCBVillage::onTipsGuide},
        {TAG_ARENA, &CCBVillage::onArena},
        {TAG_WORLD_BOSS, &CCBVillage::openWorldBossView},
        {TAG_SINGLE_BOSS, &CCBVillage::openSingleBossView},
    };
    auto found = handlers.find(tag);
    return found == handlers.end() ? nullptr : found->second;
}

void CCBVillage::handleActionByTag(int tag) {
    engine::logDebug("CCBVillage::handleActionByTag tag=%d", tag);
    // The tutorial is asked before the lookup, so a refused press ends here without a toast, while
    // a permitted tag that has no handler gets one.
    if (!tutorialAllowsButton(tag)) return;
    if (TagHandler handler = handlerOf(tag)) {
        (this->*handler)();
    } else {
        ViewHelper::showZNToastText(kUnknownTagText);
    }
}

void CCBVillage::menuAction(engine::Node* sender) {
    if (sender != nullptr) handleActionByTag(sender->getTag());
}

// The action is filled in before it is moved into the queue, since after the move this code no
// longer owns it. The guide step travels with the action and is not set in GuideMgr here.
void CCBVillage::post(int type, int first, int second, int guideStep) {
    auto action = std::make_unique<Action>(type);
    action->iParam1 = first;
    action->iParam2 = second;
    action->setGuideStep(guideStep);
    ActionManager::instance()->addAction(std::move(action));
}

void CCBVillage::onPlayer() {
    const int step = currentGuideStep();
    // The last parameter follows the step: 2 and 3 for the two tutorial visits, each with its own
    // next step, and 1 otherwise.
    if (step == GUIDE_STEP_PLAYER_BUTTON) return post(ACTION_OPEN_CHARACTER_VIEW, 0, 2, GUIDE_STEP_PROPERTY_INTRO);
    if (step == GUIDE_STEP_PLAYER_BUTTON_GRADE) return post(ACTION_OPEN_CHARACTER_VIEW, 0, 3, GUIDE_STEP_GRADE_INTRO);
    post(ACTION_OPEN_CHARACTER_VIEW, 0, 1);
}

void CCBVillage::onBag() {
    post(ACTION_OPEN_BAG, -1, -1, currentGuideStep() == GUIDE_STEP_BAG_BUTTON ? GUIDE_STEP_BAG_ITEM : GUIDE_STEP_NONE);
}

void CCBVillage::onTeam() {
    const int step = currentGuideStep();
    const int next = step == GUIDE_STEP_TEAM_BUTTON         ? GUIDE_STEP_TEAM_UNLOCK_3
                     : step == GUIDE_STEP_TEAM_BUTTON_THIRD ? GUIDE_STEP_TEAM_SLOT_3
                                                            : GUIDE_STEP_NONE;
    post(ACTION_OPEN_TEAM_SELECT, 0, -1, next);
}

// Returns true when the press was refused, after telling the player why, so the caller just has to
// leave. An unlocked site passes before the rules are consulted, and the hint is fetched last,
// when a rule is known to exist.
bool CCBVillage::refuseLockedSite(int site) {
    if (Village::instance()->isUnlocked(site)) return false;
    // A site the unlock table has no rule for is held by nothing.
    if (!UnlockReqMgr::instance().getUnlockData(SYSTEM_TYPE_TOWN_BUTTON, site)) return false;
    const std::string text = TextFormat::format(Language::instance()->getText(kLockedSiteKey, ""),
                                                {CCBVillageButtonView::getUISiteName(site)});
    ViewHelper::showZNToastText(text + UnlockReqMgr::instance().getUnlockHint(SYSTEM_TYPE_TOWN_BUTTON, site));
    return true;
}

void CCBVillage::onFriends() {
    if (refuseLockedSite(TAG_FRIENDS)) return;
    post(ACTION_OPEN_FRIENDS, -1, -1,
         currentGuideStep() == GUIDE_STEP_FRIEND_BUTTON ? GUIDE_STEP_FRIEND_INTRO : GUIDE_STEP_NONE);
    Network::instance()->loadSoceityList(2, 0, false);
    ViewHelper::startLoading();
}

void CCBVillage::onEquipment() {
    switch (currentGuideStep()) {
        case GUIDE_STEP_EQUIP_BUTTON:
            post(ACTION_OPEN_EQUIPMENT, 0, 4);
            // The next step is left in mNextStep before the guide stops, not carried by the
            // action; onShop and onTipsGuide hand over in the same order.
            GuideMgr::instance().mNextStep = GUIDE_STEP_EQUIP_ITEM;
            GuideMgr::instance().stopGuide();
            return;
        case GUIDE_STEP_EQUIP_BUTTON_UPGRADE:
            post(ACTION_OPEN_EQUIPMENT, 0, 2);
            // Here and in the refine case the following guide step starts at once, right after the
            // view's action is queued.
            GuideMgr::instance().startGuide(GUIDE_STEP_UPGRADE_INTRO);
            return;
        case GUIDE_STEP_EQUIP_BUTTON_REFINE:
            post(ACTION_OPEN_EQUIPMENT, 0, 3);
            GuideMgr::instance().startGuide(GUIDE_STEP_UPGRADE_LAYOUT_4);
            return;
        default:
            post(ACTION_OPEN_EQUIPMENT);
    }
}

void CCBVillage::onUnion() {
    const int unionId = UserData::instance()->getUnionId();
    // An id of 0 counts as belonging to no union, which leads to the list instead.
    if (unionId != 0) {
        gotoUnionVillage(unionId);
    } else {
        openUnionListView();
    }
}

void CCBVillage::onMission() {
    if (getIsHidingAll()) {
        engine::logDebug("CCBVillage::handleActionByTag the mission button is ignored while the HUD is hidden");
        return;
    }
    switch (buttonView_ ? buttonView_->getMissionButtonType() : 0) {
        case kMissionButtonWalk: {
            Village* village = Village::instance();
            village->handleAutoFindRoadWithCurMission();
            const int mission = village->getCurMissionId();
            const MissionStatus* status = village->getMissionStatus(mission);
            // The flag is raised if the mission is in progress and is the one that unlocks site 7;
            // otherwise it keeps its value. The pointer is tested first, as a mission may have no
            // status.
            if (status != nullptr && status->status == kMissionInProgress &&
                UnlockReqMgr::instance().isSystemUnlockMission(SYSTEM_TYPE_TOWN_BUTTON, kResumeGuideSite, mission))
                GuideMgr::instance().mResumeUpgradeGuide = true;
            break;
        }
        case kMissionButtonList:
            // The 1 sets this apart from the long press, for which btnLong posts the same action
            // with 0.
            post(ACTION_OPEN_MISSION_LIST, 1);
            break;
        default:
            break;
    }
}

void CCBVillage::onSkills() {
    post(ACTION_OPEN_SKILLS, -1, -1,
         currentGuideStep() == GUIDE_STEP_SKILL_BUTTON ? GUIDE_STEP_SKILL_LAYOUT_1 : GUIDE_STEP_NONE);
}

void CCBVillage::onPets() {
    // No action is queued: showPetMenu flips the sub-menu, so a second press closes it.
    if (buttonView_) buttonView_->showPetMenu();
}

void CCBVillage::onDailyRewards() { post(ACTION_OPEN_DAILY_REWARDS); }

void CCBVillage::onTips() { openDailyTipsView(false); }

void CCBVillage::onPub() {
    const int step = currentGuideStep();
    // Both tutorial visits send their next step with the action, but the second also stops the
    // guide afterwards, while the first has the button view bring out site 4.
    if (step == GUIDE_STEP_PUB_BUTTON) {
        post(ACTION_OPEN_PUB, -1, -1, GUIDE_STEP_PUB_SECTION);
        if (buttonView_) buttonView_->moveBesidesAndShowButton(kPubGuideSite);
        return;
    }
    post(ACTION_OPEN_PUB, -1, -1, step == GUIDE_STEP_PUB_BUTTON_AGAIN ? GUIDE_STEP_PUB_SECTION_THIRD : GUIDE_STEP_NONE);
    if (step == GUIDE_STEP_PUB_BUTTON_AGAIN) GuideMgr::instance().stopGuide();
}

void CCBVillage::onLogout() {
    ViewHelper::startLoading();
    Network::instance()->logout();
}

void CCBVillage::onDraw() {
    if (currentGuideStep() == GUIDE_STEP_DRAW_BUTTON) {
        // With job 2 already unlocked there is nothing left to wait for, so the guide stops and
        // the view opens without a step; otherwise the action carries the step for the fourth
        // card.
        if (PlayerInfoMgr::instance()->isJobUnlocked(kDrawGuideJob)) {
            GuideMgr::instance().stopGuide();
            post(ACTION_OPEN_FRAGMENT_DRAW);
        } else {
            post(ACTION_OPEN_FRAGMENT_DRAW, -1, -1, GUIDE_STEP_DRAW_CARD_FOURTH);
        }
        return;
    }
    post(ACTION_OPEN_FRAGMENT_DRAW);
}

void CCBVillage::onShop() {
    ViewHelper::startLoading();
    Network::instance()->loadShopData(-1);
    if (currentGuideStep() == GUIDE_STEP_SHOP_BUTTON) {
        GuideMgr::instance().mNextStep = GUIDE_STEP_SHOP_INTRO;
        GuideMgr::instance().stopGuide();
    }
}

void CCBVillage::onLevelPack() { Network::instance()->refreshUse(REFRESH_LEVEL_PACK); }

void CCBVillage::onOnlineReward() {
    ViewHelper::startLoading();
    Network::instance()->refreshUse(REFRESH_ONLINE_REWARD);
}

void CCBVillage::onUserInfo() { openUserInfoView(); }

void CCBVillage::onTipsGuide() {
    const int step = currentGuideStep();
    if (step == GUIDE_STEP_TIPS_BUTTON || step == GUIDE_STEP_RUNNINGS_BUTTON) {
        // The two steps lead to different successors; the daily tips open below with or without a
        // guide.
        GuideMgr::instance().mNextStep =
            step == GUIDE_STEP_TIPS_BUTTON ? GUIDE_STEP_TIPS_REWARD : GUIDE_STEP_RUNNINGS_START;
        GuideMgr::instance().stopGuide();
    }
    openDailyTipsView(false);
}

void CCBVillage::onArena() { ArenaMgr::instance()->openArena(); }
