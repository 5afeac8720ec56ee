#pragma once

#include <memory>

#include "ccb/skill/SkillPage.h"
#include "ui/screen/CreateView.h"

namespace com::zelno::veltrane::kr5::protocol {
class PbCharacterTeamSkill;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

// The skill window's team skill page. Team skills belong to the whole team: the page lists the learned ones and
// those that may be learned, shows the selected skill's level, description and skill-book cost, learns or raises it
// (1555) and keeps two equip slots, which the window saves when it is left (1564).
class CCBTeamSkill : public SkillPage {
public:
    static constexpr ScreenFile kScreenFile{"skill", "teamSkillView"};
    static constexpr int kSlotCount = 2;
    static constexpr float kEffectRise = 40;

    static engine::Ref<CCBTeamSkill> createView() { return ::createView<CCBTeamSkill>(); }
    CCBTeamSkill();
    ~CCBTeamSkill() override;

    void onLoadCompleted() override;
    void setTeamSkillData(std::unique_ptr<pb::PbCharacterTeamSkill> data);
    void refreshSkillView(std::unique_ptr<pb::PbCharacterTeamSkill> data);
    void saveTeamSkillList();
    bool hasData() const { return data_ != nullptr; }
    const pb::PbCharacterTeamSkill* getData() const { return data_.get(); }

    void onItemClick(ScrollItem* item, const engine::Point& point) override;
    void refreshSkillInfo(int skillId, int level);
    int levelOf(int skillId) const;
    bool isEquipped(int skillId) const;
    engine::Label* getSkillBookLabel() const { return skillBookLabel; }

protected:
    void bind(engine::ScreenBindings& b) override;
    void upgradeSkill(engine::Object* sender, unsigned event) override;
    engine::Node* slotMarkers() override { return this; }
    const char* logName() const override { return "CCBTeamSkill"; }

private:
    void addEquipSkillView();
    void addSkillView();
    void tapSkill(CCBDragSkill* icon);
    void playEffect(engine::Sprite* shown, const char* timeline, engine::Point at);

    std::unique_ptr<pb::PbCharacterTeamSkill> data_;

    engine::Label* skillBookLabel = nullptr;
    engine::Sprite* updateAni = nullptr;
    engine::Sprite* learnAni = nullptr;
};

using CCBTeamSkillLoader = CCBLoader<CCBTeamSkill>;
