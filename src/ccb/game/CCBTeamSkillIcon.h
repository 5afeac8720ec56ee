#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class UseSkillSprite;

// The state a team-skill button shows.
enum TeamSkillIconState : int {
    TEAM_SKILL_ICON_NONE = 0,
    TEAM_SKILL_ICON_READY = 1,
    TEAM_SKILL_ICON_NO_MP = 2,
    TEAM_SKILL_ICON_NO_MEMBER = 3,
    TEAM_SKILL_ICON_COOLING = 4,
};

// One button of the team-skill row: the skill's picture, an overlay for why it cannot be released, the ready effect,
// and the 6 s cool-down bar that shrinks from its anchor. A press asks the team-skill manager to release the skill;
// a release cools the whole row down, which the row it sits in runs.
class CCBTeamSkillIcon : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "teamSkillIcon"};
    static constexpr float kCoolSeconds = 6.0f;

    static engine::Ref<CCBTeamSkillIcon> createView() { return ::createView<CCBTeamSkillIcon>(); }
    CCBTeamSkillIcon();
    ~CCBTeamSkillIcon() override;

    void onLoadCompleted() override;
    virtual int getSkillID() const { return skillID_; }
    virtual void setSkillID(int id) { skillID_ = id; }
    void refreshView();
    void setState(TeamSkillIconState state);
    TeamSkillIconState getState() const { return iconState_; }
    bool isAnimating() const { return animating_; }
    void playSkillReadyAni(bool on);
    void startCoolTimeAni();
    void endCoolTime();
    void onTeamSkillPressed(engine::Object* sender, unsigned event);

    UseSkillSprite* getReadyEffect() const { return readyEffect_; }
    engine::Sprite* getSkillSprite() const { return sprite; }
    engine::Sprite* getOverlay(TeamSkillIconState state) const;
    engine::LayerColor* getCoolTimeBar() const { return coolTimeBar; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::LayerColor* coolTimeBar = nullptr;
    engine::Sprite* sprite = nullptr;
    engine::Sprite* manNotEnough = nullptr;
    engine::Sprite* mpNotEnough = nullptr;
    engine::Sprite* cool = nullptr;

    engine::Ref<UseSkillSprite> readyEffect_;
    bool animating_ = false;
    TeamSkillIconState iconState_ = TEAM_SKILL_ICON_NONE;
    int skillID_ = -1;
};

using CCBTeamSkillIconLoader = CCBLoader<CCBTeamSkillIcon>;
