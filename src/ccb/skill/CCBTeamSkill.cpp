/*
 * Shows a character's team skills as a slot row and a list, and lets the player equip, learn and
 * upgrade them. Both rows are drawn from one status message. A tap that equips or removes a skill
 * moves icons without writing to that message, so saveTeamSkillList reads the set back from the
 * slot icons. A learn request goes out after unsaved slot changes have been sent. refreshSkillView
 * then takes the new status, rebuilds both rows, finds the earlier selection again and plays the
 * matching effect on it.
 */
#include "ccb/skill/CCBTeamSkill.h"

#include <algorithm>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "core/Log.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/DataProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "text/Label.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr float kInfoFontSize = 26, kDescFontSize = 20, kLabelGap = 10;
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kGreen{0, 255, 0};

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void setInfo(engine::Label* label, const std::string& line, const engine::Color3B& color, float size) {
    ViewHelper::setLabelProperty(label, line.c_str(), color, engine::colors::black, size, 0);
    label->setVisible(true);
}

void placeAfter(engine::Label* label, const engine::Label* before) {
    label->setPositionX(before->getPositionX() + before->getContentSize().width + kLabelGap);
}

// A missing row counts as 0, which the callers read as no VIP condition.
int vipNeeded(const TeamSkillData* row) { return row ? row->mUnlockValue : 0; }

}  // namespace

CCBTeamSkill::CCBTeamSkill() = default;
CCBTeamSkill::~CCBTeamSkill() = default;

void CCBTeamSkill::bind(engine::ScreenBindings& b) {
    SkillPage::bind(b);
    b.member("skillBookLabel", skillBookLabel);
    b.member("updateAni", updateAni);
    b.member("learnAni", learnAni);
}

void CCBTeamSkill::onLoadCompleted() {
    SkillPage::onLoadCompleted();
    // Both effects stay hidden until playEffect shows one of them.
    updateAni->setVisible(false);
    learnAni->setVisible(false);
}

// Returns -1 for a skill that is not learned, and also while there is no status. The rest of the
// page uses -1 as the mark for not learned.
int CCBTeamSkill::levelOf(int skillId) const {
    if (!data_) return -1;
    for (const pb::ObjData& learned : data_->skillstatus())
        if (learned.id() == skillId) return learned.num();
    return -1;
}

bool CCBTeamSkill::isEquipped(int skillId) const {
    if (!data_) return false;
    const auto& set = data_->teamskill();
    return (set.size() >= 1 && set.Get(0) == skillId) || (set.size() >= 2 && set.Get(1) == skillId);
}

// The status must not be null, since the rebuilds read it unchecked. It has to be stored first
// because levels and equipped marks are looked up in it while the icons are made.
void CCBTeamSkill::setTeamSkillData(std::unique_ptr<pb::PbCharacterTeamSkill> data) {
    data_ = std::move(data);
    addEquipSkillView();
    addSkillView();
    skillBookLabel->setString(TextFormat::format(text("TEAM_SKILL_VIEW_05"), {data_->skillbook()}));
}

void CCBTeamSkill::addEquipSkillView() {
    clearSlotIcons();
    for (int i = 0; i < kSlotCount && i < data_->teamskill_size(); ++i) {
        const int id = data_->teamskill(i);
        // An unknown id leaves its own slot empty; the skills after it keep their places.
        if (TeamSkillDataMgr::instance().getTeamSkillDataWithID(id))
            addSlotIcon(CCBDragSkill::kFirstSlot + i, id, levelOf(id), false);
    }
}

void CCBTeamSkill::addSkillView() {
    std::vector<int> ids;
    for (const pb::ObjData& learned : data_->skillstatus()) ids.push_back(learned.id());
    // Learned skills come first, and a skill in both sets is listed once: learned 3, 5 and
    // learnable 5, 8 give 3, 5, 8.
    for (int id : data_->canlearnskill())
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    engine::logDebug("===== addSkillView learn count = %d, can learn count = %d", data_->skillstatus_size(),
                     data_->canlearnskill_size());
    engine::Ref<engine::LayerColor> list = beginList();
    const int vip = UserData::instance()->status().vipLevel;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        const TeamSkillData* row = TeamSkillDataMgr::instance().getTeamSkillDataWithID(id);
        if (!row) {
            engine::logDebug("CCBTeamSkill::addSkillView error");
            continue;
        }
        engine::logDebug("count = %ld, skillID = %d, icon = %d", static_cast<long>(i), id, row->mIcon);
        const int level = levelOf(id);
        CCBDragSkill* icon = addListEntry(list.get(), id, level, isEquipped(id), false, &row->mName);
        // Only a skill not yet learned can show the VIP lock. With a need of 4, a player at VIP 2
        // sees it, but a learned skill stays open whatever the VIP level is.
        if (icon && level == -1 && vipNeeded(row) > 0 && vip < vipNeeded(row))
            icon->setLockImageByTeam(CCBDragSkill::kLockCondition, vipNeeded(row));
        engine::logDebug("---------- x = %f, name = %s", static_cast<double>(listX_), row->mName.c_str());
    }
    endList(list.get());
}

void CCBTeamSkill::onItemClick(ScrollItem* item, const engine::Point&) {
    engine::logDebug("CCBTeamSkill:: onItemClick:");
    CCBDragSkill* icon = iconOf(item);
    if (!icon) return;
    if (icon->isInSlot()) {
        // The id is copied before the icon flies off, as it is needed afterwards to find the
        // skill's list icon.
        const int id = icon->skillId;
        engine::logDebug("panSkill: mSkillID = %d slot = %d", id, CCBDragSkill::kPlaceList);
        flyToList(icon);
        if (CCBDragSkill* listed = findListIcon(id)) tapSkill(listed);
        return;
    }
    tapSkill(icon);
    // A skill under the VIP lock can still be selected to read its details, but being unlearned it
    // stops here and is not equipped.
    if (!icon->learned || icon->equipped) return;
    const int slot = nextFreeSlot(kSlotCount);
    if (slot == 0) return shakeForNoSlot(icon);
    engine::logDebug("panSkill: mSkillID = %d slot = %d", icon->skillId, slot);
    flyToSlot(icon, slot, false);
}

void CCBTeamSkill::tapSkill(CCBDragSkill* icon) {
    engine::logDebug("tapSkill: mSkillID = %d", icon->skillId);
    selectIcon(icon);
    refreshSkillInfo(icon->skillId, icon->level);
}

void CCBTeamSkill::refreshSkillInfo(int skillId, int level) {
    engine::logDebug("refreshSkillInfo: level = %d", level);
    // An unlearned skill is shown as LV0 with the text of the first level, because levels 0 and 1
    // both read row 0.
    const bool learned = level != -1;
    if (!learned) level = 0;
    const TeamSkillData* row = TeamSkillDataMgr::instance().getTeamSkillDataWithID(skillId);
    if (!row || !data_) return;
    level = std::min(level, row->mLevelCount);
    const std::size_t descRow = static_cast<std::size_t>(std::max(level - 1, 0));
    const std::string desc = descRow < row->mLevelDescs.size() ? row->mLevelDescs[descRow] : std::string{};
    setInfo(label1, row->mName, ViewHelper::kTitleColor, kInfoFontSize);
    setInfo(label2, TextFormat::format("LV%d", {level}), engine::colors::white, kInfoFontSize);
    placeAfter(label2, label1);
    const std::size_t next = static_cast<std::size_t>(level + 1);
    const int cost = level + 1 < row->mLevelCount && next < row->mValue2.size() ? row->mValue2[next] : 0;
    const int books = data_->skillbook();
    const int vip = vipNeeded(row);
    // True when the skill has no VIP condition or the player meets it. This applies to learned
    // skills too, unlike the lock image in the list.
    const bool vipHolds = vip <= 0 || UserData::instance()->status().vipLevel >= vip;
    // The books' line also names the VIP level the skill waits for, which alone can hold the button back.
    std::string need = TextFormat::format(text("TEAM_SKILL_VIEW_01"), {books, cost});
    if (!vipHolds) need += "  " + TextFormat::format(text("TEAM_SKILL_VIEW_06"), {vip});
    // With 5 books and a cost of 8 the line is red and the button disabled. With 8 books it turns
    // green, provided the VIP condition is met.
    setInfo(label3, need, books < cost || !vipHolds ? kRed : kGreen, kInfoFontSize);
    placeAfter(label3, label2);
    setInfo(label4, desc, engine::colors::white, kDescFontSize);
    ViewHelper::setControlButtonTitle(updateButton, text(learned ? "TEAM_SKILL_VIEW_03" : "TEAM_SKILL_VIEW_02"));
    updateButton->setVisible(true);
    // upgradeSkill reads the skill id back from this tag.
    updateButton->setTag(skillId);
    updateButton->setEnabled(vipHolds && cost <= books);
}

void CCBTeamSkill::upgradeSkill(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Unsaved slot changes exist only in the icons, and refreshSkillView later replaces those with
    // what the new status lists. The set is therefore sent before the learn request.
    if (changed_) {
        if (skillView_) skillView_->setClosing(false);
        saveTeamSkillList();
        changed_ = false;
    }
    ViewHelper::startLoading();
    Network::instance()->requestTeamSkillLearn(button->getTag());
}

void CCBTeamSkill::refreshSkillView(std::unique_ptr<pb::PbCharacterTeamSkill> data) {
    // The reference keeps the old icon alive through the rebuild, since its level, place and id
    // are still needed to choose the effect and find its successor.
    const engine::Ref<CCBDragSkill> old = curIcon_;
    setTeamSkillData(std::move(data));
    if (!old) return;
    const int oldLevel = old->level;
    // A slot icon is found again by its place and a list icon by its skill id.
    CCBDragSkill* rebuilt = old->isInSlot() ? findSlotIcon(old->place) : findListIcon(old->skillId);
    engine::Point at;
    if (rebuilt && rebuilt->getParent()) {
        curIcon_ = rebuilt;
        rebuilt->setSelectedImage(true);
        engine::Node* item = rebuilt->getParent();
        // The icon sits inside an item that has its own parent, so the item's position goes
        // through world space into the page's, where the effect sprites are placed.
        const engine::Point world = item->getParent()->convertToWorldSpace(item->getPosition());
        engine::logDebug("1111 point = %f, %f", static_cast<double>(world.x), static_cast<double>(world.y));
        at = convertToNodeSpace(world);
        engine::logDebug("2222 point = %f, %f", static_cast<double>(at.x), static_cast<double>(at.y));
        engine::logDebug("3333 point = %f, %f", static_cast<double>(at.x), static_cast<double>(at.y));
    }
    // The level from before the rebuild decides: -1 means the skill has just been learned, any
    // other level that it was raised.
    if (oldLevel == -1)
        playEffect(learnAni, "learnAni", at);
    else
        playEffect(updateAni, "updateAni", {at.x, at.y + kEffectRise});
    // Uses the level of the current icon, so after a rebuild that found the skill the panel shows
    // the new level.
    if (curIcon_) refreshSkillInfo(curIcon_->skillId, curIcon_->level);
}

// Expects one of the two effect sprites and hides the other, so an effect left from an earlier
// call can't show beside it. Without a timeline player the sprite is still shown and placed, but
// nothing runs.
void CCBTeamSkill::playEffect(engine::Sprite* shown, const char* timeline, engine::Point at) {
    learnAni->setVisible(shown == learnAni);
    updateAni->setVisible(shown == updateAni);
    shown->setPosition(at);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->runTimeline(timeline);
}

// Collects the set from the slot icons in slot order and skips empty slots. An empty set is sent
// as well, which is how removing the last skill gets saved.
void CCBTeamSkill::saveTeamSkillList() {
    pb::PbNumArray set;
    for (int place = CCBDragSkill::kFirstSlot; place < CCBDragSkill::kFirstSlot + kSlotCount; ++place)
        if (CCBDragSkill* icon = findSlotIcon(place)) set.add_num(icon->skillId);
    Network::instance()->requestTeamSkillSave(set);
}
