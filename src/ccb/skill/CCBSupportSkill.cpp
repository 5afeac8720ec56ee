/*
 * Keeps one support skill status message and draws both the slot row and the scrolling list from
 * it. A tap enters through onItemClick, which sorts it by the icon's id, place and lock into a
 * toast, an unlock, emptying a slot, or selecting and equipping a skill. Slot edits go into the
 * message at once but reach the server only through saveSupportSkillList. Selecting a skill shows
 * its upgrade state from a cache, or requests it when the cache has none. A new status or an
 * unlock rebuilds both rows.
 */
#include "ccb/skill/CCBSupportSkill.h"

#include <algorithm>

#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/skill/CCBDragSkill.h"
#include "ccb/skill/CCBPopupSkill.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/mission/MissionMgr.h"
#include "protocol/DataProto.pb.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/scroll/ScrollItem.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr float kLabelGap = 10;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void setInfo(engine::Label* label, const std::string& line, const engine::Color3B& color, float size) {
    ViewHelper::setLabelProperty(label, line.c_str(), color, engine::colors::black, size, 0);
    label->setVisible(true);
}

void placeAfter(engine::Label* label, const engine::Label* before) {
    label->setPositionX(before->getPositionX() + before->getContentSize().width + kLabelGap);
}

// The part of an unlock hint that tells a player-level or mission rule; empty for other kinds.
std::string ruleText(const UnlockReqData& rule) {
    // The level or the mission's description is put into the translated text. A mission that can't
    // be found gives an empty description instead of a null access.
    if (rule.unlockType == UnlockReqData::KIND_PLAYER_LEVEL)
        return TextFormat::format(text("SELECT_PLAYER_VIEW_08"), {rule.unlockValue});
    if (rule.unlockType == UnlockReqData::KIND_MISSION) {
        const MissionName* mission = MissionMgr::instance()->getMissionName(rule.missionId);
        return TextFormat::format(text("SELECT_PLAYER_VIEW_09"), {mission ? mission->desc : std::string{}});
    }
    return {};
}

}  // namespace

CCBSupportSkill::CCBSupportSkill() = default;
CCBSupportSkill::~CCBSupportSkill() = default;

void CCBSupportSkill::bind(engine::ScreenBindings& b) {
    SkillPage::bind(b);
    b.member("flag1", flag1);
    b.member("flag2", flag2);
    b.member("flag3", flag3);
}

void CCBSupportSkill::onLoadCompleted() { SkillPage::onLoadCompleted(); }

// Slots count from 1 here. Any number other than 1 or 2 yields the third flag, so callers must
// keep to 1 to kSlotCount.
engine::Sprite* CCBSupportSkill::flagOf(int slot) const {
    switch (slot) {
        case 1:
            return flag1;
        case 2:
            return flag2;
        default:
            return flag3;
    }
}

// Returns -1 both for a skill that has not been learned and when no status has arrived yet, so
// callers can't tell the two apart by the result.
int CCBSupportSkill::levelOf(int characterId) const {
    if (!data_) return -1;
    for (const pb::PbSupportSkill& learned : data_->skillsupportskill()) {
        engine::logDebug("CCBSupportSkill::getSkillLeve: skillID = %d, data.level=%d, id = %d", characterId,
                         learned.skilllevel(), learned.characterid());
        if (learned.characterid() == characterId) return learned.skilllevel();
    }
    return -1;
}

// Reads data_ unchecked, as isEquippedSkill does, so a caller must first make sure that a status
// is there.
bool CCBSupportSkill::isUnlockedSkill(int characterId) const {
    const auto& unlocked = data_->unlocksupportskill();
    return std::find(unlocked.begin(), unlocked.end(), characterId) != unlocked.end();
}

// Searches the status message and not the slot icons, so it already sees what writeSlot has
// changed.
bool CCBSupportSkill::isEquippedSkill(int characterId) const {
    const auto& slots = data_->supportskilllist();
    return std::find(slots.begin(), slots.end(), characterId) != slots.end();
}

// Takes ownership of the status, which must not be null: the log line reads it before the null
// checks of the two rebuilds are reached.
void CCBSupportSkill::setSupportSkillData(std::unique_ptr<pb::PbSupportSkillStatus> data) {
    data_ = std::move(data);
    engine::logDebug("learn skill size = %d, supportSkillSize = %d", data_->skillsupportskill_size(),
                     data_->supportskilllist_size());
    addEquipSkillView();
    addSkillView();
}

// The length of supportskilllist is the number of open slots, and its entries say what they hold.
// With the list 12, -1 the first slot shows skill 12, the second is open and empty, and the third
// gets the lock icon with id -10003 and loses its flag.
void CCBSupportSkill::addEquipSkillView() {
    if (!data_) return;
    clearSlotIcons();
    engine::logDebug("size = %d", data_->supportskilllist_size());
    for (int i = 1; i <= kSlotCount; ++i) {
        const int place = CCBDragSkill::kPlaceList + i;
        if (i <= data_->supportskilllist_size()) {
            flagOf(i)->setVisible(true);
            // Slots count from 1 but the list from 0, so slot 2 reads entry 1.
            const int id = data_->supportskilllist(i - 1);
            engine::logDebug("size = %d, skillID = %d, i = %d", data_->supportskilllist_size(), id, i);
            // An empty slot (-1) and an id without a row in the skill table both stay without an
            // icon, while the flag still marks the slot as open.
            if (id != -1 && AssistantSkillDataMgr::instance().getAssistantSkillDataWithID(id))
                addSlotIcon(place, id, levelOf(id), true);
        } else {
            if (CCBDragSkill* lock = addSlotIcon(place, kLockedSlotBase - i, -1, true))
                lock->setLockImage(CCBDragSkill::kLockSlot);
            flagOf(i)->setVisible(false);
        }
    }
    givePriority();
}

void CCBSupportSkill::addSkillView() {
    if (!data_) return;
    std::vector<int> ids;
    const std::vector<AssistantSkillData> all = AssistantSkillDataMgr::instance().getAllAssistantSkill();
    // Unlocked skills come first, then locked ones that have an unlock rule; a locked skill
    // without a rule is left out. With jobs 1 to 4 in the table, 3 unlocked and a rule for 1
    // alone, the order is 3, 1 and then the closing entry.
    for (const AssistantSkillData& row : all)
        if (isUnlockedSkill(row.mJob)) ids.push_back(row.mJob);
    for (const AssistantSkillData& row : all)
        if (!isUnlockedSkill(row.mJob) && UnlockReqMgr::instance().getUnlockData(SYSTEM_TYPE_SUPPORT_SKILL, row.mJob))
            ids.push_back(row.mJob);
    ids.push_back(kClosingIcon);
    engine::Ref<engine::LayerColor> list = beginList();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int id = ids[i];
        engine::logDebug("count = %ld, skillID = %d", static_cast<long>(i), id);
        const int level = levelOf(id);
        const bool closing = id == kClosingIcon;
        const std::string name = closing ? std::string{} : CharacterInfoDataMgr::instance().getJobName(id, false);
        CCBDragSkill* icon = addListEntry(list.get(), id, level, isEquippedSkill(id), true, closing ? nullptr : &name);
        // The closing entry is not among the unlocked ids either, so it gets the lock image too.
        // onItemClick therefore has to recognise it by its id before it looks at the lock.
        if (icon && !isUnlockedSkill(id)) icon->setLockImage(CCBDragSkill::kLockCondition);
        if (!closing) engine::logDebug("---------- x = %f", static_cast<double>(listX_));
    }
    endList(list.get());
}

// The order of the tests matters: the special negative ids are handled before anything that treats
// the id as a character, and slot icons before list icons.
void CCBSupportSkill::onItemClick(ScrollItem* item, const engine::Point&) {
    engine::logDebug("CCBSupportSkill:: onItemClick:");
    // The slot's unlock question lies over the icons without taking their touches first: while it is open, a tap on
    // its buttons is the question's alone.
    if (getParent() && getParent()->getChildByTag(kConfirmTag)) return;
    CCBDragSkill* icon = iconOf(item);
    if (!icon || !data_) return;
    const int id = icon->skillId;
    if (id == kClosingIcon) return ViewHelper::showFadeToastText(text("SUPPORT_SKILL_UPDATE_VIEW_17"));
    // Whichever lock is tapped, the question is about the next slot in order. With one open slot,
    // a tap on the third slot's lock (-10003) still asks for slot 2. The closing id -20001 lies
    // below this range.
    if (id < kLockedSlotBase && id >= kLockedSlotBase - kSlotCount)
        return showUnlockView(data_->supportskilllist_size() + 1);
    if (icon->isInSlot()) {
        engine::logDebug("CCBSupportSkill:: panSkill: mSkillID = %d slot = %d", id, CCBDragSkill::kPlaceList);
        // A tap on an equipped skill takes it out. The slot is emptied in the status before the
        // icon flies off, so a rebuild would not put it back; the skill's list icon is then
        // selected so that its details show.
        writeSlot(icon->place, -1);
        if (CCBDragSkill* listed = findListIcon(id)) listed->setEquipImage(false);
        flyToList(icon);
        if (CCBDragSkill* listed = findListIcon(id)) tapSkill(listed);
        return;
    }
    // A locked skill is never selected: the tap either sends its unlock request or tells what is
    // still needed.
    if (icon->locked) return showSkillUnlockHite(id);
    tapSkill(icon);
    // A skill that is not learned or is already equipped is only selected; the same tap equips any
    // other skill if a slot is free.
    if (!icon->learned || icon->equipped) return;
    // 0 means that no slot is free. The icon then shakes and the status stays as it was.
    const int slot = nextFreeSlot(kSlotCount);
    if (slot == 0) return shakeForNoSlot(icon);
    engine::logDebug("CCBSupportSkill:: panSkill: mSkillID = %d slot = %d", id, slot);
    writeSlot(slot, id);
    flyToSlot(icon, slot, true);
}

void CCBSupportSkill::onReturnedToList(CCBDragSkill* listIcon) { listIcon->setEquipImage(false); }

// Turns a place into a list index. A place outside the open slots is ignored, so the list never
// grows here; its length has to stay the number of open slots.
void CCBSupportSkill::writeSlot(int place, int characterId) {
    const int index = place - CCBDragSkill::kFirstSlot;
    if (index >= 0 && index < data_->supportskilllist_size()) data_->set_supportskilllist(index, characterId);
}

void CCBSupportSkill::tapSkill(CCBDragSkill* icon) {
    engine::logDebug("CCBSupportSkill::tapSkill: mSkillID = %d", icon->skillId);
    selectIcon(icon);
    // A cached state is shown at once without a request. The cache has no expiry, so a new state
    // must be stored with addSkillUpgrdae or later taps show the old numbers.
    if (const pb::PbSupportSkillUpgrade* state = getSkillUpgrdae(icon->skillId)) return refreshSkillInfo(state);
    ViewHelper::startLoading();
    Network::instance()->requestSupportSkillStatus(icon->skillId);
}

// Keeps one state for each character id; a later one replaces the earlier.
void CCBSupportSkill::addSkillUpgrdae(const pb::PbSupportSkillUpgrade& state) {
    upgrades_[state.characterid()] = state;
}

// The pointer leads into the map and is null for an unknown id. Storing a newer state for the same
// character changes what it points to.
const pb::PbSupportSkillUpgrade* CCBSupportSkill::getSkillUpgrdae(int characterId) const {
    auto it = upgrades_.find(characterId);
    return it == upgrades_.end() ? nullptr : &it->second;
}

void CCBSupportSkill::refreshSkillInfo(const pb::PbSupportSkillUpgrade* state) {
    if (!state) return;
    int level = state->nowlevel();
    engine::logDebug("refreshSkillInfo: level = %d", level);
    // Level 0 means not learned. The panel then previews level 1, and the flag remembers the
    // difference for the button's title.
    const bool learned = level != 0;
    if (!learned) level = 1;
    const int id = state->characterid();
    const AssistantSkillData* row = AssistantSkillDataMgr::instance().getAssistantSkillDataWithID(id);
    // Leaves the panel untouched when the skill or its character is unknown.
    if (!row || CharacterInfoDataMgr::instance().getJobName(id, false).empty()) return;
    level = std::min(level, row->mLevelCount);
    // Texts count from 0 and levels from 1, so level 3 reads row 2. A level beyond the table is
    // first cut to the last one, and a missing text gives an empty line.
    const std::size_t descRow = static_cast<std::size_t>(std::max(level - 1, 0));
    const std::string desc = descRow < row->mLevelTexts.size() ? row->mLevelTexts[descRow] : std::string{};
    const std::string name = CharacterInfoDataMgr::instance().getJobName(id, false);
    engine::logDebug("1111 level = %d, name = %s, dec = %s, id = %d", level, name.c_str(), desc.c_str(), id);
    engine::logDebug("222 level = %d, id = %d", level, id);
    setInfo(label1, name, ViewHelper::kTitleColor, kInfoFontSize);
    setInfo(label2, TextFormat::format("LV%d", {level}), engine::colors::white, kInfoFontSize);
    // The labels form one line, each placed by the width of the one before, so a label's text must
    // be set before the next is placed. If label1 starts at 20 and is 100 wide, label2 starts at
    // 130.
    placeAfter(label2, label1);
    // Having 7 fragments of 10 gives a red line and a disabled button; 10 of 10 gives green and an
    // enabled one.
    const bool enough = state->framenum() >= state->reqnum();
    setInfo(label3, TextFormat::format(text("SUPPORT_SKILL_UPDATE_VIEW_13"), {state->framenum(), state->reqnum()}),
            enough ? kGreen : kRed, kInfoFontSize);
    placeAfter(label3, label2);
    setInfo(label4, desc, ViewHelper::kTitleColor, kDescFontSize);
    ViewHelper::setControlButtonTitle(updateButton, text(learned ? "TEAM_SKILL_VIEW_03" : "TEAM_SKILL_VIEW_02"));
    updateButton->setVisible(true);
    // The tag carries the character id to upgradeSkill, which has no other way to know which skill
    // is shown.
    updateButton->setTag(id);
    updateButton->setEnabled(enough);
}

void CCBSupportSkill::upgradeSkill(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // Slot changes not yet sent are saved before the upgrade popup opens. Clearing changed_ keeps
    // the same set from being sent again for the same change.
    if (changed_) {
        if (skillView_) skillView_->setClosing(false);
        saveSupportSkillList();
        changed_ = false;
    }
    if (skillView_) skillView_->initSupportSkillUpdateView(button->getTag());
}

// When the slot's condition is met the player is asked to confirm; otherwise a toast names the
// condition.
void CCBSupportSkill::showUnlockView(int slot) {
    if (UnlockReqMgr::instance().isUnlock(SYSTEM_TYPE_SUPPORT_SLOT, slot, 0)) {
        const std::string content = UnlockReqMgr::instance().getUnlockDes(SYSTEM_TYPE_SUPPORT_SLOT, slot);
        engine::Ref<CCBPopupConfirmView> confirm =
            CCBPopupConfirmView::createView(content.c_str(), text("CONFIRM_OK").c_str(), text("CONFIRM_CANCEL").c_str(),
                                            text("PLAYER_INFO_VIEW_05").c_str(), nullptr, nullptr);
        // The question is added to the page's parent under kConfirmTag, which is where onItemClick
        // looks for it to ignore taps. Without a parent no question opens and pendingSlot_ keeps
        // its value.
        if (!confirm || !getParent()) return;
        confirm->setDelegate(this);
        confirm->setTag(kConfirmTag);
        getParent()->addChild(confirm.get());
        pendingSlot_ = slot;
        return;
    }
    const UnlockReqData* rule = UnlockReqMgr::instance().getUnlockData(SYSTEM_TYPE_SUPPORT_SLOT, slot);
    if (!rule) return engine::logDebug("get unlock data error");
    ViewHelper::showToastText(text("SUPPORT_SKILL_UPDATE_VIEW_18") + ruleText(*rule));
}

void CCBSupportSkill::confirmTouched(int code, CCBPopupConfirmView* view) {
    // Every code except kBack sends the unlock, for the slot remembered when the question opened.
    // Removing the view afterwards lets the page take taps again.
    if (code != kBack) {
        engine::logDebug("unlockTroop:system=%d, index=%d", SYSTEM_TYPE_SUPPORT_SLOT, pendingSlot_);
        ViewHelper::startLoading();
        Network::instance()->unlock(SYSTEM_TYPE_SUPPORT_SLOT, pendingSlot_);
    }
    if (view) view->removeFromParent();
}

// Unlike a slot, a skill whose condition is met is unlocked at once, without a question.
void CCBSupportSkill::showSkillUnlockHite(int id) {
    if (UnlockReqMgr::instance().isUnlock(SYSTEM_TYPE_SUPPORT_SKILL, id, id)) {
        ViewHelper::startLoading();
        Network::instance()->unlock(SYSTEM_TYPE_SUPPORT_SKILL, id);
        return;
    }
    const UnlockReqData* rule = UnlockReqMgr::instance().getUnlockData(SYSTEM_TYPE_SUPPORT_SKILL, id);
    if (!rule) return engine::logDebug("get unlock data error");
    std::string hint = text("SUPPORT_SKILL_UPDATE_VIEW_19") + ruleText(*rule);
    // ruleText returns nothing for these two kinds, so their hint is added here and no rule is
    // told twice.
    if (rule->unlockType == UnlockReqData::KIND_VIP_LEVEL)
        hint += TextFormat::format(text("SUPPORT_SKILL_UPDATE_VIEW_20"), {rule->unlockValue});
    if (rule->unlockType == UnlockReqData::KIND_CHARACTER_LEVEL)
        hint += TextFormat::format(text("SUPPORT_SKILL_UPDATE_VIEW_21"),
                                   {CharacterInfoDataMgr::instance().getJobName(id, true), rule->unlockValue});
    ViewHelper::showToastText(hint);
}

void CCBSupportSkill::takeUnlock(int system, int index) {
    if (!data_) return;
    if (system == SYSTEM_TYPE_SUPPORT_SLOT) {
        // The index is not used for a slot: one empty slot is added at the end. The list 12
        // becomes 12, -1, which opens slot 2 and leaves slot 3 locked.
        data_->add_supportskilllist(-1);
    } else if (system == SYSTEM_TYPE_SUPPORT_SKILL) {
        data_->add_unlocksupportskill(index);
    } else {
        // An unknown system changes nothing in the status, but both rows are still rebuilt.
        engine::logDebug("解锁错误：system=%d", system);
    }
    addEquipSkillView();
    addSkillView();
}

// Sends the skills in slot order without gaps: 12, empty, 15 goes out as 12, 15. Lock icons also
// stand at slot places, so the test on locked keeps ids such as -10003 out of the set.
void CCBSupportSkill::saveSupportSkillList() {
    pb::PbNumArray set;
    for (int place = CCBDragSkill::kFirstSlot; place < CCBDragSkill::kFirstSlot + kSlotCount; ++place)
        if (CCBDragSkill* icon = findSlotIcon(place); icon && !icon->locked) set.add_num(icon->skillId);
    Network::instance()->requestSupportSkillSave(set);
}
