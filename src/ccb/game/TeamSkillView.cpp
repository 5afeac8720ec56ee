#include "ccb/game/TeamSkillView.h"

#include "ccb/game/CCBTeamSkillIcon.h"

engine::Ref<TeamSkillView> TeamSkillView::create(const std::vector<const TeamSkillMgr::Status*>& statuses) {
    auto row = engine::make<TeamSkillView>();
    row->initWith(statuses);
    return row;
}

TeamSkillView::~TeamSkillView() = default;

void TeamSkillView::initWith(const std::vector<const TeamSkillMgr::Status*>& statuses) {
    float x = 0;
    for (const TeamSkillMgr::Status* status : statuses) {
        if (!status) continue;
        engine::Ref<CCBTeamSkillIcon> icon = CCBTeamSkillIcon::createView();
        if (!icon) continue;
        icon->setPosition({x, 0});
        x += kSpacing;
        icon->setSkillID(status->skillid());
        icon->refreshView();
        icons_.push_back(icon);
        addChild(icon);
    }
}

void TeamSkillView::update(float) {
    TeamSkillMgr* manager = TeamSkillMgr::instance();
    for (const engine::Ref<CCBTeamSkillIcon>& icon : icons_) {
        const int check = manager->canReleaseTeamSkillBySkillId(icon->getSkillID());
        icon->playSkillReadyAni(check == TEAM_SKILL_READY);
        if (icon->isAnimating()) {
            icon->setState(TEAM_SKILL_ICON_COOLING);
            continue;
        }
        switch (check) {
            case TEAM_SKILL_READY:
                icon->setState(TEAM_SKILL_ICON_READY);
                break;
            case TEAM_SKILL_DISABLED:
                icon->setState(TEAM_SKILL_ICON_NONE);
                break;
            case TEAM_SKILL_MEMBER_MISSING:
                icon->setState(TEAM_SKILL_ICON_NO_MEMBER);
                break;
            case TEAM_SKILL_NOT_ENOUGH_MP:
                icon->setState(TEAM_SKILL_ICON_NO_MP);
                break;
            default:
                break;
        }
    }
}

void TeamSkillView::coolTimeAni() {
    for (const engine::Ref<CCBTeamSkillIcon>& icon : icons_) icon->startCoolTimeAni();
}
