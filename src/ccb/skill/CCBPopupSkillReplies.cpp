// The skill window's replies: the skill trees, the team and support pages' data and saves, and the unlocks.
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/sound/GameMusic.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "ccb/skill/CCBPopupSupportSkillUpdate.h"
#include "ccb/skill/CCBSupportSkill.h"
#include "ccb/skill/CCBTeamSkill.h"
#include "core/Log.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kReceiver = "CCBPopupSkill";
constexpr int kSkillUpMusicKey = 2007;

}  // namespace

// Takes down the loading display before any check, so a refused or unreadable reply clears it too.
// The skill tree replies branch off ahead of the general check because their refusal needs its own
// clean-up; for the other commands a refusal ends at that check and changes nothing in the window.
void CCBPopupSkill::handleNetworkData(pb::Result* result) {
    ViewHelper::stopLoading();
    const int command = result->cmd();
    const bool ok = result->code() == pb::CODE_SUCCESS;
    if (command == pb::CmdTypeSkillUpgrade || command == pb::CmdTypeSkillShow) {
        if (ok) return onSkillList(*result);
        // onSkillList clears the flag for an accepted reply and this line for a refused one, so it
        // does not outlast the answer. The result of reply::accepted is dropped below, as the
        // refusal is already known.
        upgradePending_ = false;
        updateButton->setVisible(false);
        reply::accepted(*result);
        GuideMgr::instance().stopGuide();
        return;
    }
    if (!reply::accepted(*result)) return;
    switch (command) {
        case pb::CmdTypeTeamSkillShow:
        case pb::CmdTypeTeamSkillLearn: {
            auto data = std::make_unique<pb::PbCharacterTeamSkill>();
            // The page may not exist when its reply arrives; the data is then dropped. Otherwise
            // ownership moves to the page, and data must not be used after the move.
            if (!reply::parse(*result, *data, kReceiver) || !teamPage_) return;
            if (command == pb::CmdTypeTeamSkillShow)
                teamPage_->setTeamSkillData(std::move(data));
            else
                teamPage_->refreshSkillView(std::move(data));
            return;
        }
        case pb::CmdTypeSupportSkillShow: {
            auto data = std::make_unique<pb::PbSupportSkillStatus>();
            if (reply::parse(*result, *data, kReceiver) && supportPage_)
                supportPage_->setSupportSkillData(std::move(data));
            return;
        }
        case pb::CmdTypeSupportSkillGetUpgrade:
        case pb::CmdTypeSupportSkillLearn: {
            pb::PbSupportSkillUpgrade state;
            if (!reply::parse(*result, state, kReceiver) || !supportPage_) return;
            // Store first, then read back by character id: refreshSkillInfo is given the page's
            // stored entry, not this local message, which dies at the end of the case.
            supportPage_->addSkillUpgrdae(state);
            supportPage_->refreshSkillInfo(supportPage_->getSkillUpgrdae(state.characterid()));
            if (supportUpdate_) supportUpdate_->refreshSupportSkillView(state);
            return;
        }
        case pb::CmdTypeSupportSkillSave:
            // A save made while the window stays open needs nothing more, so its reply ends here.
            if (!closing_) return;
            supportSavePending_ = false;
            // The two saves may be answered in either order, and the later answer queues the
            // close. If the team reply comes first, supportSavePending_ is still true and nothing
            // happens; the support reply then finds both flags false and adds the action.
            if (!teamSavePending_) ActionManager::instance()->addAction(ACTION_CLOSE_SKILLS);
            return;
        case pb::CmdTypeTeamSkillSave:
            if (!closing_) return;
            teamSavePending_ = false;
            if (!supportSavePending_) ActionManager::instance()->addAction(ACTION_CLOSE_SKILLS);
            return;
        case pb::CmdTypeUnlockRes: {
            pb::ObjData unlocked;
            if (!reply::parse(*result, unlocked, kReceiver) || !supportPage_) return;
            engine::logDebug("system = %d, index = %d", unlocked.id(), unlocked.index());
            supportPage_->takeUnlock(unlocked.id(), unlocked.index());
            return;
        }
        default:
            return;
    }
}

// Handles both the show and the upgrade reply: it stores the new list, redraws from it, and then
// branches on the command. The pending flag is cleared before parsing, so an unreadable reply does
// not leave it set.
void CCBPopupSkill::onSkillList(pb::Result& result) {
    upgradePending_ = false;
    pb::PbSkillResult skills;
    if (!reply::parse(result, skills, kReceiver)) return;
    const int job = skills.characterid();
    engine::logDebug("1111 CmdTypeSkillShow mCurJob = %d", curJob_);
    engine::logDebug("2222 CmdTypeSkillShow mCurJob = %d", curJob_);
    if (job != curJob_) engine::logDebug("不是当前的角色 mCurJob = %d", curJob_);
    std::vector<engine::Ref<SkillStatus>> list;
    // The list gets exactly kSkillCount entries whatever the reply holds. With five statuses sent,
    // entries 5 and 6 are objects that did not go through initWith; an eighth status would be
    // ignored.
    for (int i = 0; i < kSkillCount; ++i) {
        engine::Ref<SkillStatus> status = engine::make<SkillStatus>();
        if (i < skills.skillstatus_size()) status->initWith(&skills.skillstatus(i));
        engine::logDebug("skillID = %d, level = %d, status = %d", status->skillId, status->level, status->status);
        list.push_back(status);
    }
    engine::logDebug("技能count = %d", static_cast<int>(list.size()));
    // The list is filed under the character named in the reply, while the view is drawn for
    // curJob_. A late reply for another character therefore does not switch the selection.
    addSkillStatus(list, job);
    addSkillView(curJob_);
    // An index of -1 means that no skill is selected; refreshSkillInfo and playUpdateAni then
    // receive null.
    SkillStatus* shown = curIndex_ != -1 ? entryAt(curIndex_) : nullptr;
    refreshSkillInfo(shown);
    refreshLabel();
    if (result.cmd() == pb::CmdTypeSkillUpgrade) {
        playUpdateAni(shown);
        const std::string power = getCombatPowerChangeDesc();
        // The toast takes its last line from the description label, so it has to be built after
        // the refresh calls above.
        ViewHelper::showZNToastText(std::string(Language::instance()->getText("SKILL_VIEW_09", "")) + "\n" + power +
                                    "\n" + label2->getString());
        GuideMgr& guide = GuideMgr::instance();
        // The guide moves on from the add step alone; an upgrade made at another step leaves it
        // where it is.
        if (guide.mGuideStep == GUIDE_STEP_SKILL_ADD) guide.startGuide(GUIDE_STEP_SKILL_CLOSE);
        guide.sendAnalyticsGuideEventAll("技能成功加点");
        GameSound::instance()->playSound(
            static_cast<SOUND_ID>(GameMusic::instance()->getMusicIDBy(5, kSkillUpMusicKey)));
    } else {
        // Calls the selector directly, so activeSkillInfo has to cope with a null sender.
        activeSkillInfo(nullptr, 0);
    }
}

// Opens one popup at a time: an existing supportUpdate_ makes a further call return. The popup
// becomes a sibling of this window, which therefore needs a parent itself. If the page holds no
// state for the character, the popup is added without being filled here.
void CCBPopupSkill::initSupportSkillUpdateView(int characterId) {
    if (supportUpdate_ || !supportPage_ || !getParent()) return;
    supportUpdate_ = CCBPopupSupportSkillUpdate::createView();
    if (!supportUpdate_) return;
    supportUpdate_->setParentPopup(this);
    getParent()->addChild(supportUpdate_.get());
    if (const pb::PbSupportSkillUpgrade* state = supportPage_->getSkillUpgrdae(characterId))
        supportUpdate_->initSupportSkillView(*state);
}

// Dropping the reference matters as much as leaving the scene: while supportUpdate_ is set,
// initSupportSkillUpdateView refuses to open another popup.
void CCBPopupSkill::colseSupportSkillUpdateView() {
    if (supportUpdate_) supportUpdate_->removeFromParent();
    supportUpdate_ = nullptr;
}
