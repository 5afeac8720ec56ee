// The character screen's replies: its own commands and those of its pages and re-roll popups.
#include <algorithm>
#include <vector>

#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/equip/CCBUpdateEquip.h"
#include "ccb/equip/PlayerViewDataSource.h"
#include "ccb/player/CCBCharacterGrade.h"
#include "ccb/player/CCBCharacterProperty.h"
#include "ccb/player/CCBPopupCleanPointBatch.h"
#include "ccb/player/CCBPopupCleanPointSingle.h"
#include "ccb/player/CCBPopupPlayerView.h"
#include "ccb/player/CCBPropertyView.h"
#include "core/Log.h"
#include "data/item/ItemSetMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/item/Equip.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kReceiver = "CCBPopupPlayerView";
constexpr const char* kNameColor = "0xff6100";
constexpr const char* kGain = "0x00ff00";
constexpr const char* kLoss = "0xFF0000";
constexpr int kLastChangedId = 35;
constexpr float kPercent = 100;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void startStepAfter(int running, int next) {
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mGuideStep == running) guide.startGuide(next, {0, 0});
}

}  // namespace

void CCBPopupPlayerView::handleNetworkData(Result* result) {
    if (!result) return;
    ViewHelper::stopLoading();
    if (result->code() != pb::CODE_SUCCESS) {
        ViewHelper::showToastText(result->msg());
        return;
    }
    switch (result->cmd()) {
        case pb::CmdTypeCharacterFragmentStatus:
            onFragmentStatus(*result);
            break;
        case pb::CmdTypeCharacterGradeAdd:
            onGradeRaised(*result);
            break;
        case pb::CmdTypeCharacterUpgradeShow:
            onAttributeValues(*result);
            break;
        case pb::CmdTypeCharacterUpgradeRandom:
            onRerollResults(*result);
            break;
        case pb::CmdTypeCharacterUpgradeSave:
            onRerollSaved(*result);
            break;
        case pb::CmdTypeUpgradeEqu:
            onLevelUp(*result);
            break;
        default:
            break;
    }
    refreshCombatPowerLabel();
}

void CCBPopupPlayerView::onFragmentStatus(const Result& result) {
    pb::PbCharacterFragmentStatus state;
    if (!reply::parse(result, state, kReceiver)) return;
    addCharacterStatus(state);
    initCharacterGradeView();
}

void CCBPopupPlayerView::onGradeRaised(const Result& result) {
    pb::PbCharacterFragmentStatus state;
    if (!reply::parse(result, state, kReceiver)) return;
    addCharacterStatus(state);
    // The cached values are a copy of their own: the state keeps its values, and the one cache never frees the other.
    pb::PbUpgradeValue values = state.upgradevalue();
    values.set_characterid(state.characterid());
    addCharacterValue(values);
    if (auto* grade = dynamic_cast<CCBCharacterGrade*>(getRightView(kTabGrade)))
        grade->refresh(getCharacterStatus(job_));
    if (auto* table = dynamic_cast<CCBPropertyView*>(getRightView(kTabProperty))) table->refreshPropertyTable();
    ViewHelper::showZNToastText(
        TextFormat::format(text("CHARACTER_GRADE_VIEW_8"), {GameCommon::createColorString(jobName(), kNameColor)}) +
        "\n" + getCombatPowerChangeDesc());
    startStepAfter(GUIDE_STEP_GRADE_STARS, GUIDE_STEP_GRADE_CHANGE);
    for (const engine::Ref<CCBBagHead>& head : heads_) head->refresh();
}

void CCBPopupPlayerView::onAttributeValues(const Result& result) {
    pb::PbUpgradeValue values;
    if (!reply::parse(result, values, kReceiver)) return;
    addCharacterValue(values);
    initCharaterProperty();
}

void CCBPopupPlayerView::onRerollResults(const Result& result) {
    pb::PbUpgradeValueList list;
    if (!reply::parse(result, list, kReceiver)) return;
    auto* batch = dynamic_cast<CCBPopupCleanPointBatch*>(cleanPoint_.get());
    auto* single = dynamic_cast<CCBPopupCleanPointSingle*>(cleanPoint_.get());
    auto* page = dynamic_cast<CCBCharacterProperty*>(getRightView(kTabReroll));
    if (!page) {
        engine::log("CCBPopupPlayerView::handleNetworkData CHARACTER_UPGRADE_RANDOM characterProperty == NULL");
        return;
    }
    const int group = page->getCurrentBtn() ? page->getCurrentBtn()->getTag() : 1;
    const int n = list.upgradevalue_size();
    if (n == 1) {
        character::Values rolled = character::share(list.upgradevalue(0));
        if (single) {
            single->setRandomData(rolled);
        } else {
            engine::Ref<CCBPopupCleanPointSingle> popup =
                CCBPopupCleanPointSingle::create(this, getCharacterValue(job_), rolled, group);
            if (popup) {
                addChild(popup.get());
                cleanPoint_ = popup.get();
                single = popup.get();
            }
        }
        if (single) single->sendCostData();
    } else if (n >= 2) {
        character::ValuesList rolled = character::share(list);
        if (batch) {
            batch->setRandomData(rolled);
        } else {
            engine::Ref<CCBPopupCleanPointBatch> popup =
                CCBPopupCleanPointBatch::create(this, getCharacterValue(job_), rolled, group);
            if (popup) {
                addChild(popup.get());
                cleanPoint_ = popup.get();
                batch = popup.get();
            }
        }
        if (batch) batch->sendCostData();
    }
    startStepAfter(GUIDE_STEP_PROPERTY_CONFIRM, GUIDE_STEP_PROPERTY_CONFIRM_AGAIN);
}

void CCBPopupPlayerView::onRerollSaved(const Result& result) {
    startStepAfter(GUIDE_STEP_PROPERTY_CONFIRM_AGAIN, GUIDE_STEP_PROPERTY_CLOSE);
    pb::PbUpgradeValue saved;
    if (!reply::parse(result, saved, kReceiver)) return;
    addCharacterValue(saved);
    const character::Values values = getCharacterValue(saved.characterid());
    if (auto* grade = dynamic_cast<CCBCharacterGrade*>(getRightView(kTabGrade))) grade->refresh(values);
    std::string changes;
    if (auto* batch = dynamic_cast<CCBPopupCleanPointBatch*>(cleanPoint_.get())) {
        changes = getPropertyChangeDesc(batch->getCurrent().get(), values.get());
        batch->updateCharacterData(values);
    } else if (auto* single = dynamic_cast<CCBPopupCleanPointSingle*>(cleanPoint_.get())) {
        changes = getPropertyChangeDesc(single->getCurrent().get(), values.get());
        single->updateCharacterData(values);
    }
    if (auto* table = dynamic_cast<CCBPropertyView*>(getRightView(kTabProperty))) table->refreshPropertyTable();
    if (auto* page = dynamic_cast<CCBCharacterProperty*>(getRightView(kTabReroll)))
        page->setCharacterData(values, page->getCurrentBtn() ? page->getCurrentBtn()->getTag() : 1);
    ViewHelper::showZNToastText(TextFormat::format(text("CLEAN_CHARACTER_POINT_VIEW_16"),
                                                   {GameCommon::createColorString(jobName(), kNameColor)}) +
                                "\n" + getCombatPowerChangeDesc() + "\n" + changes);
}

void CCBPopupPlayerView::onLevelUp(const Result& result) {
    pb::PlayerCharacterStatus status;
    if (!reply::parse(result, status, kReceiver)) return;
    for (const pb::PlayerCharacterInfo& info : status.infos()) PlayerInfoMgr::instance()->updatePlayerInfoBy(&info);
    refreshPlayerInfo();
    if (update_) {
        equip_->refreshEquipBy(job_);
        if (Item* item = touchedSlot_ != -1 ? equip_->getItemBySlot(touchedSlot_) : nullptr) {
            setLightItem(touchedSlot_);
            update_->setJobID(job_);
            update_->refreshItemView(item);
            update_->playUpdateAni();
        }
    }
    GuideMgr::instance().sendAnalyticsGuideEventAll("精炼成功");
    ViewHelper::showZNToastText(text("UPDATE_ITEM_INFO_29") + "\n" + getCombatPowerChangeDesc());
}

// --- the change texts --------------------------------------------------------------------------------------------

std::string CCBPopupPlayerView::getCombatPowerChangeDesc() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job_);
    int delta = 0;
    if (info) {
        delta = info->combatPower - lastPower_;
        lastPower_ = info->combatPower;
    }
    std::string desc = TextFormat::format(text("PLAYER_COMBAT_POWER_INFO"), {lastPower_});
    if (delta >= 0) return desc + GameCommon::createColorString(TextFormat::format("(+%d)", {delta}), kGain);
    return desc + GameCommon::createColorString(TextFormat::format("(-%d)", {-delta}), kLoss);
}

std::string CCBPopupPlayerView::getPropertyChangeDesc(const PbUpgradeValue* before, const PbUpgradeValue* after) {
    std::vector<int> ids;
    for (int group = 1; group <= 3; ++group)
        for (int id : PlayerViewDataSource::groupTypes(group))
            if (id <= kLastChangedId) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    std::string desc;
    for (int id : ids) {
        // The two coefficients change by hundredths: they are told in percent, as the tables show them.
        const bool percent = ItemSetMgr::bonusForm(id) == ItemSetMgr::BonusForm::Percent;
        const float scale = percent ? kPercent : 1;
        const float b = PlayerViewDataSource::getBufferValue(before, id, true) * scale;
        const float a = PlayerViewDataSource::getBufferValue(after, id, true) * scale;
        const float d = a - b;
        if (d == 0) continue;
        const std::string name = TextFormat::format(text(TextFormat::format("PLAYER_BUFFER_%d", {id}).c_str()), {});
        const std::string amount = StringUtil::toString(d > 0 ? d : -d) + (percent ? "%" : "");
        desc += name + GameCommon::createColorString((d > 0 ? " +" : " -") + amount, d > 0 ? kGain : kLoss) + "\n";
    }
    return desc;
}
