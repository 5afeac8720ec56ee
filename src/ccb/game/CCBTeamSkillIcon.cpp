/*
 * Runs one team-skill button: its picture, its overlays and its cool-down. setSkillID has to come
 * before refreshView and before a press, since both work from the stored ID. A press only asks for
 * the release and hands a success to the parent row; the bar starts when startCoolTimeAni is
 * called, and animating_ then blocks presses and restarts until endCoolTime clears it.
 */
#include "ccb/game/CCBTeamSkillIcon.h"

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/archive/RandomReaderMgr.h"
#include "app/text/TextFormat.h"
#include "battle/skill/TeamSkillMgr.h"
#include "ccb/game/TeamSkillView.h"
#include "ccb/game/UseSkillSprite.h"
#include "core/Log.h"
#include "data/skill/TeamSkillData.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "render/Texture.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

namespace {
constexpr engine::Point kReadyEffectPosition{-8, 112};
}  // namespace

CCBTeamSkillIcon::CCBTeamSkillIcon() = default;
CCBTeamSkillIcon::~CCBTeamSkillIcon() = default;

void CCBTeamSkillIcon::bind(engine::ScreenBindings& b) {
    b.member("coolTimeBar", coolTimeBar);
    b.member("sprite", sprite);
    b.member("manNotEnough", manNotEnough);
    b.member("mpNotEnough", mpNotEnough);
    b.member("cool", cool);
    b.handler("onTeamSkillPressed", &CCBTeamSkillIcon::onTeamSkillPressed);
}

void CCBTeamSkillIcon::onLoadCompleted() {
    readyEffect_ = UseSkillSprite::create();
    readyEffect_->setPosition(kReadyEffectPosition);
    addChild(readyEffect_);
}

void CCBTeamSkillIcon::refreshView() {
    const TeamSkillData* data = TeamSkillDataMgr::instance().getTeamSkillDataWithID(skillID_);
    // An unknown skill or an unreadable picture leaves the sprite as it was.
    if (!data) return;
    const std::string file = TextFormat::format("team_skill_%d@2x.png", {static_cast<long long>(data->mIcon)});
    engine::Ref<engine::Texture> texture = RandomReaderMgr::instance().readArtTexture(file.c_str());
    if (!texture) return;
    sprite->setTexture(texture);
    // The rectangle is set along with the texture, so that a picture of another size is shown
    // whole.
    sprite->setTextureRect({0, 0, texture->getContentSize().width, texture->getContentSize().height});
}

engine::Sprite* CCBTeamSkillIcon::getOverlay(TeamSkillIconState state) const {
    switch (state) {
        case TEAM_SKILL_ICON_NO_MP:
            return mpNotEnough;
        case TEAM_SKILL_ICON_NO_MEMBER:
            return manNotEnough;
        case TEAM_SKILL_ICON_COOLING:
            return cool;
        default:
            return nullptr;
    }
}

void CCBTeamSkillIcon::setState(TeamSkillIconState state) {
    iconState_ = state;
    // NONE and values out of range are stored, but leave the overlays untouched.
    if (state < TEAM_SKILL_ICON_READY || state > TEAM_SKILL_ICON_COOLING) return;
    for (TeamSkillIconState overlay : {TEAM_SKILL_ICON_NO_MP, TEAM_SKILL_ICON_NO_MEMBER, TEAM_SKILL_ICON_COOLING}) {
        // At most one overlay stays visible: COOLING shows cool and hides the other two, while
        // READY matches none and hides all three.
        if (engine::Sprite* node = getOverlay(overlay)) node->setVisible(overlay == state);
    }
}

void CCBTeamSkillIcon::playSkillReadyAni(bool on) {
    if (!readyEffect_) return;
    if (on)
        readyEffect_->playSkillAttackReadySpr();
    else
        readyEffect_->stopSkillAttackReadySpr();
}

void CCBTeamSkillIcon::onTeamSkillPressed(engine::Object*, unsigned) {
    if (animating_) return;
    // Only a result of 1 counts as a release; after any other, no cool-down starts.
    if (TeamSkillMgr::instance()->attemptToReleaseTeamSkill(skillID_) != 1) return;
    if (auto* row = dynamic_cast<TeamSkillView*>(getParent())) row->coolTimeAni();
}

void CCBTeamSkillIcon::startCoolTimeAni() {
    if (animating_) return;
    animating_ = true;
    coolTimeBar->stopAllActions();
    coolTimeBar->setVisible(true);
    // The previous run left the bar at zero height, so it is restored before shrinking again.
    coolTimeBar->setScale(1.0f);
    coolTimeBar->runAction(engine::ScaleTo::create(kCoolSeconds, 1.0f, 0.0f));
    // Watched, not held: the action runs on the button itself.
    engine::Weak<CCBTeamSkillIcon> alive(this);
    // The delay lasts as long as the shrinking, so the bar is hidden and presses are accepted
    // again once it has run down.
    runAction(engine::Sequence::create({engine::DelayTime::create(kCoolSeconds), engine::CallFunc::create([alive] {
                                            if (alive) alive->endCoolTime();
                                        })}));
}

void CCBTeamSkillIcon::endCoolTime() {
    animating_ = false;
    coolTimeBar->setVisible(false);
}
