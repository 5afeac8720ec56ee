#pragma once

#include <memory>
#include <vector>

#include "core/Object.h"
#include "core/Value.h"
#include "protocol/FightProto.pb.h"

class TeamSuperObj;
struct TeamSkillData;

// The answers of the release check that the battle HUD maps to its icon states.
enum TEAM_SKILL_CHECK : int {
    TEAM_SKILL_READY = 0,
    TEAM_SKILL_DISABLED = 1000,
    TEAM_SKILL_MEMBER_MISSING = 1001,
    TEAM_SKILL_NOT_ENOUGH_MP = 1002,
};

// The team skills the player owns in this fight and their release: the joint attack of the three fighting members.
// A press that passes the check freezes every unit on a darkened background, plays the members' pose and, one second
// later, takes the MP cost and spawns the skill's attack objects. Units are freed 1.5 s after the press, the
// background 3.0 s after it; a second press in that time starts both timers again. Cool-downs are the HUD's.
class TeamSkillMgr : public engine::Object {
public:
    using Status = com::zelno::veltrane::kr5::protocol::PbTeamSkillStatus;
    using FightInfo = com::zelno::veltrane::kr5::protocol::FightInfo;

    static constexpr float kReleaseDelay = 1.0f;
    static constexpr float kUnpauseSeconds = 1.5f;
    static constexpr float kBlackBackgroundSeconds = 3.0f;
    static constexpr int kMemberCount = 3;
    // The map point of the screen's right edge is taken at this screen x.
    static constexpr float kScreenWidth = 1066;

    static TeamSkillMgr* instance();

    // The statuses of a normal fight, or of a boss fight, replacing those held.
    void setTeamSkillData(const FightInfo* info);
    void setTeamSkillData(const google::protobuf::RepeatedPtrField<Status>& statuses);
    // The held statuses, in the server's order; the manager keeps them.
    std::vector<const Status*> getAllTeamSkillData() const;
    // The first status of that skill id; none for an id of 0 or less.
    const Status* getTeamSkillDataById(int id) const;

    int canReleaseTeamSkill(const Status* status) const;
    int canReleaseTeamSkillBySkillId(int id) const;
    // 1 when the skill was released, else 0 with nothing changed.
    int attemptToReleaseTeamSkill(int id);
    // The delayed halves of a release: (id, level) spawns when both are given; the MP cost takes its value.
    void callBackReleaseTeamSkill(const engine::Array* values);
    void callBackDecreaseMPBy(const engine::Integer* mpUse);
    // Spawns the skill's attack objects.
    void releaseTeamSkill(int id, int level);
    // Takes mpUse / 3 MP from each present, living member.
    void decreaseMPBy(int mpUse);
    // Runs the freeze and darkening timers; not while the battle is paused.
    void update(float dt);
    void clean();

    // The map x of the screen's left and right edges.
    int getLeftX() const;
    int getRightX() const;
    // Files the object with the attack manager.
    static void addAttObj(TeamSuperObj* obj);

    float getUnpauseTimer() const { return unpauseTimer_; }
    float getBlackBackgroundTimer() const { return blackBackgroundTimer_; }

private:
    // A level above the row's highest, or below 0, takes the level-1 attack.
    static int attackIdFor(const TeamSkillData& row, int level);
    void spawn(int id, const Status& status, int attackId);
    void scheduleSideEffects(int id, const Status& status);
    void unpause();

    std::vector<std::unique_ptr<Status>> statuses_;
    float unpauseTimer_ = 0;
    float blackBackgroundTimer_ = 0;
};
