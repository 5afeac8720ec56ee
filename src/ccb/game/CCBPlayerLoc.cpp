/*
 * Finds a team member by job and brings it back into view when the marker is pressed. initWith
 * stores the job that click searches by, so it must run before a press can find the right member.
 * setDirection stores the side that gives the camera's speed its sign. No unit is kept between
 * presses; each press looks it up again.
 */
#include "ccb/game/CCBPlayerLoc.h"

#include <cmath>

#include "action/CompositeActions.h"
#include "action/IntervalActions.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "ui/view/ViewHelper.h"

namespace {
constexpr int kPositions = 3;

// Edges count as inside, so a member exactly on the border does not move the camera.
bool contains(const engine::Rect& view, engine::Point p) {
    return p.x >= view.origin.x && p.x <= view.origin.x + view.size.width && p.y >= view.origin.y &&
           p.y <= view.origin.y + view.size.height;
}
}  // namespace

void CCBPlayerLoc::bind(engine::ScreenBindings& b) {
    b.member("icon", icon);
    b.member("light", light);
    b.handler("click", &CCBPlayerLoc::click);
}

void CCBPlayerLoc::onLoadCompleted() {
    light->setOpacity(255);
    light->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds)})));
}

void CCBPlayerLoc::initWith(int job) {
    const std::string head = CharacterInfoDataMgr::instance().getCharacterIcon3(job, UserData::instance()->getGender());
    ViewHelper::setSpriteTextureUsingRandomReader(icon, head);
    job_ = job;
}

void CCBPlayerLoc::setDirection(bool left) {
    pointsLeft_ = left;
    // Dropping the old sign makes repeated calls harmless: from -0.5, left gives 0.5 and right
    // -0.5.
    const float size = std::fabs(getScaleX());
    setScaleX(left ? size : -size);
}

void CCBPlayerLoc::click(engine::Object*, unsigned) {
    World* world = World::instance();
    Model* member = nullptr;
    for (int position = 1; position <= kPositions && !member; ++position) {
        Model* candidate = world->getMyModel(position);
        // Empty positions are skipped, and the lowest position with the job wins.
        if (candidate && candidate->getJob() == job_) member = candidate;
    }
    if (!member) return;
    Camera& camera = Camera::instance();
    if (!contains(camera.getViewRect(), member->getPosition()))
        camera.focusAtMapPointWithVelocity(member->getPosition(), {pointsLeft_ ? -kCameraSpeed : kCameraSpeed, 0});
    world->setLastTouchedModel(member, true);
}
