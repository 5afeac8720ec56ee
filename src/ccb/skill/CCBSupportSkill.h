#pragma once

#include <map>
#include <memory>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/skill/SkillPage.h"
#include "protocol/UserProto.pb.h"
#include "ui/screen/CreateView.h"

namespace pb = com::zelno::veltrane::kr5::protocol;

// The skill window's support skill page. A support skill calls one of the player's characters into a fight; it is
// named by that character's job. The page lists the unlocked support skills and those with an unlock rule, shows the
// selected one's level, description and fragments, opens the upgrade popup, unlocks skills and equip slots (1048)
// and keeps up to three slots, which the window saves when it is left (1563). Equipping and unequipping write the
// slots' list as they go, so a rebuild after an unlock keeps what the player placed.
class CCBSupportSkill : public SkillPage, public ConfirmViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"skill", "supportSkillView"};
    static constexpr int kSlotCount = 3;
    static constexpr int kLockedSlotBase = -10000;  // -10001 to -10003: the lock icon of a locked slot
    static constexpr int kClosingIcon = -20001;
    static constexpr int kConfirmTag = 1000;
    static constexpr float kInfoFontSize = 26, kDescFontSize = 20;

    static engine::Ref<CCBSupportSkill> createView() { return ::createView<CCBSupportSkill>(); }
    CCBSupportSkill();
    ~CCBSupportSkill() override;

    void onLoadCompleted() override;
    void setSupportSkillData(std::unique_ptr<pb::PbSupportSkillStatus> data);
    void addSkillUpgrdae(const pb::PbSupportSkillUpgrade& state);
    const pb::PbSupportSkillUpgrade* getSkillUpgrdae(int characterId) const;
    void refreshSkillInfo(const pb::PbSupportSkillUpgrade* state);
    void addEquipSkillView();
    void addSkillView();
    void saveSupportSkillList();
    // An unlock reply: system 41 opens one more (empty) slot, 42 a support skill; both sets are rebuilt.
    void takeUnlock(int system, int index);
    bool hasData() const { return data_ != nullptr; }
    const pb::PbSupportSkillStatus* getData() const { return data_.get(); }
    int levelOf(int characterId) const;

    void onItemClick(ScrollItem* item, const engine::Point& point) override;
    void confirmTouched(int code, CCBPopupConfirmView* view) override;
    void showUnlockView(int slot);
    void showSkillUnlockHite(int characterId);
    int getPendingUnlockSlot() const { return pendingSlot_; }

protected:
    void bind(engine::ScreenBindings& b) override;
    void upgradeSkill(engine::Object* sender, unsigned event) override;
    engine::Node* slotMarkers() override { return dragLayer; }
    const char* logName() const override { return "CCBSupportSkill"; }
    void onReturnedToList(CCBDragSkill* listIcon) override;

private:
    bool isUnlockedSkill(int characterId) const;
    bool isEquippedSkill(int characterId) const;
    void tapSkill(CCBDragSkill* icon);
    void writeSlot(int place, int characterId);
    engine::Sprite* flagOf(int slot) const;

    std::unique_ptr<pb::PbSupportSkillStatus> data_;
    std::map<int, pb::PbSupportSkillUpgrade> upgrades_;
    int pendingSlot_ = -1;

    engine::Sprite* flag1 = nullptr;
    engine::Sprite* flag2 = nullptr;
    engine::Sprite* flag3 = nullptr;
};

using CCBSupportSkillLoader = CCBLoader<CCBSupportSkill>;
