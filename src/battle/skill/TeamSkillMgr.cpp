/*
 * Holds copies of the fight's team skill statuses and takes one release from the player's press to
 * the return to normal play. An attempt looks up the status and its table row, checks the members,
 * then queues two delayed callbacks and freezes the scene at once. The callbacks come back through
 * the single instance to spawn the attack and charge the MP, while update() counts down the two
 * timers that undo the freeze and the darkening. Statuses must be set before an attempt, since an
 * id without one is refused.
 */
#include "battle/skill/TeamSkillMgr.h"

#include "app/common/CommonUtil.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/team/TeamSuperObj.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "core/NotificationCenter.h"
#include "core/Value.h"
#include "data/skill/TeamSkillDataMgr.h"

namespace {

Model* presentMember(int slot) { return World::instance()->getMyModel(slot); }

// Null for an empty slot as well as for a dead member, so callers need just one test.
Model* livingMember(int slot) {
    Model* member = presentMember(slot);
    return member && !member->isDie() ? member : nullptr;
}

}  // namespace

TeamSkillMgr* TeamSkillMgr::instance() {
    static TeamSkillMgr mgr;
    return &mgr;
}

// A null info leaves the statuses already held in place.
void TeamSkillMgr::setTeamSkillData(const FightInfo* info) {
    if (info) setTeamSkillData(info->teamskillstatus());
}

void TeamSkillMgr::setTeamSkillData(const google::protobuf::RepeatedPtrField<Status>& statuses) {
    clean();
    // Each status is copied to its own heap object, so its address stays the same while the vector
    // grows.
    for (const Status& status : statuses) statuses_.push_back(std::make_unique<Status>(status));
}

std::vector<const TeamSkillMgr::Status*> TeamSkillMgr::getAllTeamSkillData() const {
    std::vector<const Status*> all;
    all.reserve(statuses_.size());
    for (const auto& status : statuses_) all.push_back(status.get());
    return all;
}

const TeamSkillMgr::Status* TeamSkillMgr::getTeamSkillDataById(int id) const {
    if (id <= 0) return nullptr;
    for (const auto& status : statuses_)
        if (status->skillid() == id) return status.get();
    return nullptr;
}

int TeamSkillMgr::canReleaseTeamSkill(const Status* status) const {
    if (!status) return TEAM_SKILL_DISABLED;
    // This pass must come first: it proves that all three slots are filled, which lets the MP pass
    // use presentMember() without a null test. A dead member is therefore reported ahead of a lack
    // of MP.
    for (int slot = 1; slot <= kMemberCount; ++slot)
        if (!livingMember(slot)) return TEAM_SKILL_MEMBER_MISSING;
    // Integer division drops the remainder: a cost of 100 asks 33 of each member, and
    // decreaseMPBy() later takes the same 33, 99 in all.
    const int share = status->mpuse() / kMemberCount;
    for (int slot = 1; slot <= kMemberCount; ++slot)
        if (presentMember(slot)->getMP() < share) return TEAM_SKILL_NOT_ENOUGH_MP;
    return TEAM_SKILL_READY;
}

int TeamSkillMgr::canReleaseTeamSkillBySkillId(int id) const {
    const Status* status = getTeamSkillDataById(id);
    if (!status) {
        engine::log("canReleaseTeamSkillBySkillId PbTeamSkillStatus is nil ");
        return TEAM_SKILL_DISABLED;
    }
    return canReleaseTeamSkill(status);
}

int TeamSkillMgr::attemptToReleaseTeamSkill(int id) {
    engine::logDebug("attemptToReleaseTeamSkill %d", id);
    const Status* status = getTeamSkillDataById(id);
    if (!status) {
        engine::log("attemptToReleaseTeamSkill PbTeamSkillStatus is nil");
        return 0;
    }
    if (!TeamSkillDataMgr::instance().getTeamSkillDataWithID(id)) {
        engine::log("attemptToReleaseTeamSkill TeamSkillData is nil ");
        return 0;
    }
    // Last of the refusals; nothing has been changed up to here, and everything below takes
    // effect.
    if (canReleaseTeamSkill(status) != TEAM_SKILL_READY) return 0;
    // The callback gets the id and level as values, not the status pointer, which would dangle if
    // the statuses were replaced during the delay. The order, id then level, is the one
    // callBackReleaseTeamSkill() reads.
    engine::Ref<engine::Array> release = engine::Array::create();
    release->add(engine::Integer::create(id).get());
    release->add(engine::Integer::create(status->skilllevel()).get());
    CommonUtil::delayAction(kReleaseDelay,
                            [release] { TeamSkillMgr::instance()->callBackReleaseTeamSkill(release.get()); });
    engine::Ref<engine::Integer> cost = engine::Integer::create(status->mpuse());
    CommonUtil::delayAction(kReleaseDelay, [cost] { TeamSkillMgr::instance()->callBackDecreaseMPBy(cost.get()); });
    engine::NotificationCenter::instance().post("NOTI_TEAM_SKILL_START", engine::Integer::create(id).get());
    World* world = World::instance();
    world->pauseAllModel(true);
    world->setBlackBackground(true);
    unpauseTimer_ = kUnpauseSeconds;
    blackBackgroundTimer_ = kBlackBackgroundSeconds;
    for (int slot = 1; slot <= kMemberCount; ++slot)
        if (Model* member = livingMember(slot)) member->playTeamSkillEffect();
    for (int slot = 1; slot <= kMemberCount; ++slot)
        if (Model* member = presentMember(slot)) member->attack().uninterruptible = true;
    return 1;
}

void TeamSkillMgr::callBackReleaseTeamSkill(const engine::Array* values) {
    if (!values || values->count() < 2) return;
    // The cast gives null for an entry of another type, and then nothing is spawned.
    const auto* id = dynamic_cast<const engine::Integer*>(values->at(0));
    const auto* level = dynamic_cast<const engine::Integer*>(values->at(1));
    if (id && level) releaseTeamSkill(static_cast<int>(id->value()), static_cast<int>(level->value()));
}

void TeamSkillMgr::callBackDecreaseMPBy(const engine::Integer* mpUse) {
    if (mpUse) decreaseMPBy(static_cast<int>(mpUse->value()));
}

void TeamSkillMgr::decreaseMPBy(int mpUse) {
    const int share = mpUse / kMemberCount;
    // Life is tested again because a member can die between the press and this call; the others
    // still pay just their own share.
    for (int slot = 1; slot <= kMemberCount; ++slot)
        if (Model* member = livingMember(slot)) member->decreaseMp(share);
}

void TeamSkillMgr::update(float dt) {
    // The outer test makes the expiry run once: 0.25 left less a dt of 0.5 gives -0.25, which
    // unpauses now and is skipped on the next update.
    if (unpauseTimer_ > 0) {
        unpauseTimer_ -= dt;
        if (unpauseTimer_ <= 0) unpause();
    }
    if (blackBackgroundTimer_ > 0) {
        blackBackgroundTimer_ -= dt;
        if (blackBackgroundTimer_ <= 0) World::instance()->setBlackBackground(false);
    }
}

void TeamSkillMgr::unpause() {
    World::instance()->pauseAllModel(false);
    // Goes by presence, not life, so the flag is also cleared on a member who died since the
    // press.
    for (int slot = 1; slot <= kMemberCount; ++slot)
        if (Model* member = presentMember(slot)) member->attack().uninterruptible = false;
}

// Destroys the statuses, so pointers handed out by the getters must not be kept past this call or
// past setTeamSkillData(), which starts with it.
void TeamSkillMgr::clean() { statuses_.clear(); }

int TeamSkillMgr::getLeftX() const { return static_cast<int>(Camera::instance().getX()); }

int TeamSkillMgr::getRightX() const { return static_cast<int>(Camera::instance().screenToMap({kScreenWidth, 0}).x); }

void TeamSkillMgr::addAttObj(TeamSuperObj* obj) { AttObjMgr::instance().addAttObj(obj); }
