#pragma once

#include "core/Ref.h"
#include "player/skill/SkillStatus.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Object;
class Sprite;
}  // namespace engine

class CCBPopupSkill;

// One of the six nodes of a character's skill tree in the skill window: a button with the node's picture, a frame
// that marks a locked node, the skill's name (or the locked text) and its level. A press asks the window to show the
// node's skill.
class CCBSkillPoint : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"skill", "skillPoint"};

    static engine::Ref<CCBSkillPoint> createView() { return ::createView<CCBSkillPoint>(); }

    void initWithParent(CCBPopupSkill* popup, SkillStatus* status, int index);
    void addSkillName();
    void skillInfo(engine::Object* sender, unsigned event);

    SkillStatus* getStatus() const { return status_.get(); }
    void setStatus(SkillStatus* status) { status_ = status; }
    int getIndex() const { return index_; }
    engine::Button* getButton() const { return button; }
    engine::Label* getNameLabel() const { return skillName; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Sprite* getFrame() const { return imageView; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Ref<SkillStatus> status_;
    CCBPopupSkill* popup_ = nullptr;  // the window that holds this node
    int index_ = 0;

    engine::Button* button = nullptr;
    engine::Sprite* imageView = nullptr;
    engine::Label* skillName = nullptr;
    engine::Label* levelLabel = nullptr;
};

using CCBSkillPointLoader = CCBLoader<CCBSkillPoint>;
