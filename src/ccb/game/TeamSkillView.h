#pragma once

#include <vector>

#include "battle/skill/TeamSkillMgr.h"
#include "core/Ref.h"
#include "scene/Layer.h"

class CCBTeamSkillIcon;

// The team-skill row of the battle HUD: a button for each team skill the team brought, 105 points apart, each
// following the manager's release check every frame. A release cools every button of the row down together.
class TeamSkillView : public engine::Layer {
public:
    static constexpr float kSpacing = 105;

    static engine::Ref<TeamSkillView> create(const std::vector<const TeamSkillMgr::Status*>& statuses);
    ~TeamSkillView() override;

    void update(float dt) override;
    void coolTimeAni();
    const std::vector<engine::Ref<CCBTeamSkillIcon>>& getIcons() const { return icons_; }

private:
    void initWith(const std::vector<const TeamSkillMgr::Status*>& statuses);

    std::vector<engine::Ref<CCBTeamSkillIcon>> icons_;
};
