#pragma once

#include "battle/attack/team/TeamSuperObj.h"

// A single ground strike: it plays once on the ground and ends.
class TeamAttObj7 : public TeamSuperObj {
public:
    static engine::Ref<TeamAttObj7> create() { return engine::Ref<TeamAttObj7>(new TeamAttObj7()); }

    int doInitAttack() override;
    void initWithTeamId(int teamId, const AttProp& prop, engine::Point point, CustomObj* params) override;
    void handleSpritePosition() { dropToGround(); }

private:
    TeamAttObj7() = default;
};
