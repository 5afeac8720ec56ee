#pragma once

#include <functional>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// The icon of one team or support skill, in a skill page's list or in one of its equip slots: the skill's picture in
// a frame that tells learned from not learned, its level, the equipped mark (list icons only), a selection glow, a
// lock with its condition, a shake when no slot is free and a sparkle of the slot icons. The pages wrap each icon
// in a ScrollItem, find it there by kItemTag and read its fields.
class CCBDragSkill : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"skill", "dragSkillView"};
    static constexpr int kItemTag = 1000001;
    static constexpr int kPlaceList = 10000;
    static constexpr int kFirstSlot = 10001;
    static constexpr uint8_t kDimmedOpacity = 123;
    static constexpr float kShakeScale = 1.1f, kShakeUpSeconds = 0.2f, kShakeDownSeconds = 0.1f;
    static constexpr float kShineSeconds = 0.2f;
    static constexpr const char* kUnknownPicture = "skill_frameunknonw.png";

    // The lock pictures of setLockImage (support skills) and setLockImageByTeam (team skills).
    enum LockKind : int { kLockSlot = 1, kLockCondition = 2 };

    static engine::Ref<CCBDragSkill> createView() { return ::createView<CCBDragSkill>(); }

    // skillId is a team skill id, or for a support skill the job of its character.
    void initWithCenter(int skillId, int level, bool learned, bool equipped, int place, bool support);
    void addSkillIcon(bool learned);
    void setSkillSelected(bool dimmed);
    void setEquipImage(bool equipped);
    void setSelectedImage(bool shown);
    void refreshLabel(int level);
    void setLockImage(int kind);
    void setLockImageByTeam(int kind, int value);
    void startShakeAni1(std::function<void()> callback);
    void startShineAni();
    void setOpacity(uint8_t opacity) override;

    int skillId = 0;
    int level = 0;
    int place = 0;
    bool support = false;
    bool equipped = false;
    bool learned = false;
    bool dimmed = false;
    bool locked = false;

    bool isInSlot() const { return place >= kFirstSlot; }
    bool isGlowing() const;
    bool isShaking() const { return shaking_; }
    engine::Label* getLevelLabel() const { return label; }
    engine::Label* getLockLabel() const { return lockLabel; }
    engine::Sprite* getEquipView() const { return equipView; }
    engine::Sprite* getFrame() const { return imageView; }
    engine::Sprite* getIcon() const { return skillIcon; }
    engine::Sprite* getLock() const { return lockSpr; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void endShake();

    std::function<void()> shakeCallback_;
    bool glowBeforeShake_ = false;
    bool shaking_ = false;

    engine::Sprite* equipView = nullptr;
    engine::Sprite* imageView = nullptr;
    engine::Label* label = nullptr;
    engine::Sprite* lightView = nullptr;
    engine::Sprite* skillIcon = nullptr;
    engine::Sprite* lockSpr = nullptr;
    engine::Label* lockLabel = nullptr;
};

using CCBDragSkillLoader = CCBLoader<CCBDragSkill>;
