// Which town HUD sites are open, and the sites and titles the town scene opens on its first frame.
#include <algorithm>
#include <array>

#include "app/text/Language.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "player/UserData.h"
#include "player/mission/MissionMgr.h"
#include "player/mission/MissionStatus.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"

namespace {
// Positions are numbered from 1 up to and including this value.
constexpr int kTeamPositions = 6;

// Sites whose mission rule already opens them while the mission is taken or ready to hand in.
bool opensOnTakenMission(int system, int type) {
    return system == SYSTEM_TYPE_TOWN_BUTTON && (type == 7 || type == 11 || type == 34);
}

// Sites that stay out of the new-site report.
bool isSilentSite(int site) {
    // getNewUI neither reports these sites nor adds them to unlockedUI_; of the methods here, only
    // initUnlockedUIArray can list them.
    return (site >= 19 && site <= 21) || (site >= 27 && site <= 29) || (site >= 31 && site <= 33);
}

// Sites shown only in a normal town.
bool isNormalTownSite(int site) { return site == 8 || site == 11; }

// A site of 0 means the id opens no site, and a null key means it has no title.
struct OpenView {
    int site;
    const char* titleKey;
};

// Rows are found by position, counted from kFirstOpenViewId, so their order matters and their
// number must cover the range up to kLastOpenViewId. The id four above the first gives site 5.
constexpr std::array<OpenView, 14> kOpenViews{{
    {6, "VILLAGE_INFO_36"},
    {0, nullptr},
    {22, "VILLAGE_INFO_47"},
    {22, "VILLAGE_INFO_47"},
    {5, "VILLAGE_INFO_35"},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
    {0, nullptr},
    {34, "VILLAGE_INFO_54"},
    {0, nullptr},
    {15, "VILLAGE_INFO_44"},
    {7, "VILLAGE_INFO_37"},
}};

const OpenView* openView(int openId) {
    if (openId < Village::kFirstOpenViewId || openId > Village::kLastOpenViewId) return nullptr;
    return &kOpenViews[static_cast<std::size_t>(openId - Village::kFirstOpenViewId)];
}
}  // namespace

// Anything without a usable rule counts as closed: a missing rule, an unknown kind or a mission id
// of 0. A completed mission opens its site; a mission still under way does so only for the types
// in opensOnTakenMission.
bool Village::checkUnlocked(int system, int type) const {
    const UnlockReqData* rule = UnlockReqMgr::instance().getUnlockData(system, type);
    if (rule == nullptr) {
        engine::log("-- getUnlockData is nil, %d, %d", system, type);
        return false;
    }
    switch (rule->unlockType) {
        case UnlockReqData::KIND_PLAYER_LEVEL:
            return UserData::instance()->getLevel() >= rule->unlockValue;
        case UnlockReqData::KIND_UNION_LEVEL:
        case UnlockReqData::KIND_VIP_LEVEL:
            engine::log("error:暂时没有帮派等级和VIP等级解锁");
            return false;
        case UnlockReqData::KIND_MISSION: {
            if (rule->missionId == 0) return false;
            if (MissionMgr::instance()->isCompletedMission(rule->missionId)) return true;
            if (!opensOnTakenMission(system, type)) return false;
            const MissionStatus* status = getMissionStatus(rule->missionId);
            // A mission without a status becomes -1, which matches neither accepted value below.
            const int flag = status != nullptr ? status->status : -1;
            engine::logDebug("missionID = %d, flag = %d", rule->missionId, flag);
            return flag == 1 || flag == 2;
        }
        default:
            return false;
    }
}

void Village::initUnlockedUIArray() {
    if (!unlockedUI_.empty()) return;
    for (int site = kFirstSite; site <= kLastSite; ++site)
        if (isVillageSiteUnlock(site)) unlockedUI_.push_back(site);
}

// Looks in the stored list and not at the rules, so a site that has just met its rule stays closed
// here until getNewUI adds it. The town kind is tested on each call and is not part of the list.
bool Village::isUnlocked(int site) const {
    if (std::find(unlockedUI_.begin(), unlockedUI_.end(), site) == unlockedUI_.end()) return false;
    return !isNormalTownSite(site) || isNormalVillage();
}

// Appends to out without clearing it, and reports a site once, since it joins unlockedUI_ at the
// same time. If 5 is listed and 5 and 7 are open, out gains 7, and a second call adds nothing. An
// empty list is filled first, so sites open by then are not reported as new.
void Village::getNewUI(std::vector<int>& out) {
    if (unlockedUI_.empty()) {
        engine::log("error！mUnlockedUIArray is nill");
        initUnlockedUIArray();
    }
    std::vector<int> found;
    for (int site = kFirstSite; site <= kLastSite; ++site) {
        if (isSilentSite(site) || !isVillageSiteUnlock(site)) continue;
        if (std::find(unlockedUI_.begin(), unlockedUI_.end(), site) != unlockedUI_.end()) continue;
        engine::logDebug("检查功能是否开启,新開啟功能 i = %d", site);
        found.push_back(site);
    }
    out.insert(out.end(), found.begin(), found.end());
    unlockedUI_.insert(unlockedUI_.end(), found.begin(), found.end());
}

// True if some position the user has not opened yet already meets its rule.
bool Village::hasCanUnlockTeam() const {
    for (int j = 1; j <= kTeamPositions; ++j) {
        if (UserData::instance()->isUnlockPoint(j)) continue;
        if (checkUnlocked(SYSTEM_TYPE_CHARACTER, j)) return true;
    }
    return false;
}

// True for as long as the second village is still locked.
bool Village::shouldMissonGuideAni() const {
    return !UnlockReqMgr::instance().isUnlock(SYSTEM_TYPE_CITY, kSecondVillageId, 0);
}

// Returns 0 both for an id outside the table and for a row without a site.
int Village::getVillageUiSiteByOpenId(int openId) {
    const OpenView* view = openView(openId);
    return view != nullptr ? view->site : 0;
}

std::string Village::getViewNameByOpenId(int openId) {
    const OpenView* view = openView(openId);
    if (view == nullptr || view->titleKey == nullptr) return {};
    return Language::instance()->getText(view->titleKey, "");
}
