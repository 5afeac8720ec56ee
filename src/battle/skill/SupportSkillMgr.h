#pragma once

#include <cstdint>
#include <vector>

#include "core/Geometry.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "protocol/FightProto.pb.h"

class Model;
struct AssistantSkillData;

// One support skill of a fight: the job of the character it calls (the key of its support row) and its level.
struct SKILL_DATA {
    int skillId = 0;
    int level = 0;
};

// A called support unit still on the field: its unit id and the seconds it has left.
class AssistantData : public engine::Object {
public:
    virtual float getTimeDeltaToRemove() const { return timeDeltaToRemove_; }
    virtual void setTimeDeltaToRemove(float seconds) { timeDeltaToRemove_ = seconds; }
    virtual int getId() const { return id_; }
    virtual void setId(int id) { id_ = id; }

private:
    float timeDeltaToRemove_ = 0;
    int id_ = 0;
};

// The support skills of a campaign fight: characters outside the fighting team whom the player calls in for a while.
// A gauge fills with the HP units lose; its fill sets a support level of 0 to 3, and one press calls as many support
// skills as the level says. Every unit that arrives costs p per cent of the battle's total HP from the gauge, where p
// comes with the fight and the total is that of the sub-chapter's monsters and the team, taken when the chapter loads.
class SupportSkillMgr : public engine::Object {
public:
    using FightInfo = com::zelno::veltrane::kr5::protocol::FightInfo;
    using BossFightInfo = com::zelno::veltrane::kr5::protocol::PbBossFightInfo;

    // Seconds a called unit stays: a job-1 unit longer.
    static constexpr float kJob1Stay = 12.0f;
    static constexpr float kOtherStay = 8.0f;
    static constexpr int kMaxSupportLevel = 3;
    // Support units are kept this far inside the camera's visual area.
    static constexpr float kVisualAreaMargin = 100;
    // Locations 4 and 5 place the unit this far behind or ahead of the first living member.
    static constexpr float kBesideMemberDistance = 300;

    static SupportSkillMgr* instance();

    void setSkillStatus(const FightInfo* info);
    void setSkillStatus(const BossFightInfo* info);
    // The job of each support skill's row, in order; a skill without a row is left out.
    std::vector<int> getJobList() const;
    // Takes the battle's total HP and sets the gauge's ceiling and thresholds.
    void startFight(int chapterId, int subChapterIndex);
    // Adds to the gauge (negative takes off), keeps it within 0 and the ceiling, and sets the level.
    void addRunOffHp(int64_t hp);
    // The player's call: as many support skills as the level allows.
    void callAssistance();
    // Calls one support unit; 1 when a unit was placed, else 0.
    int callAssistanceBy(const AssistantSkillData* row, int level);
    // True when no living member has an enemy in sight.
    bool isNoEnemy() const;
    // Starts the stay of a called unit.
    void recordAddAssistance(int unitId, int job);
    // Counts the stays down and takes away the units whose time is up.
    void update(float dt);
    // Ends a fight: p, gauge and level 0, no skills, thresholds or called units. The total and ceiling stay.
    void clean();

    int getSectionHpPercent() const { return sectionHpPercent_; }
    const std::vector<SKILL_DATA>& getSkills() const { return skills_; }
    const std::vector<int64_t>& getLevelThresholds() const { return levelThresholds_; }
    int64_t getRunOffHp() const { return runOffHp_; }
    int64_t getTotalHp() const { return totalHp_; }
    int64_t getMaxRunOffHp() const { return maxRunOffHp_; }
    int getSupportLevel() const { return supportLevel_; }
    const std::vector<engine::Ref<AssistantData>>& getAssistances() const { return assistances_; }

private:
    template <class Message>
    void takeSkillStatus(const Message& message);
    // int(float(times × p) / 100 × float(T)): `times` shares of p per cent of the total.
    int64_t sharesOfTotal(int times) const;
    // Where a support unit of that location type enters; false when it cannot be placed.
    bool placeFor(int locationType, engine::Point& at) const;
    Model* firstLivingMember() const;
    // The living monster-side unit with the lowest or the highest HP, first of equals in unit id order.
    Model* monsterByHp(bool lowest) const;

    int sectionHpPercent_ = 0;
    std::vector<SKILL_DATA> skills_;
    // The gauge values of levels 3, 2 and 1, in that order.
    std::vector<int64_t> levelThresholds_;
    int64_t runOffHp_ = 0;
    // Summed in 64 bits: a sub-chapter's monsters and team can pass the 32-bit range.
    int64_t totalHp_ = 0;
    int64_t maxRunOffHp_ = 0;
    int supportLevel_ = 0;
    // Oldest first.
    std::vector<engine::Ref<AssistantData>> assistances_;
};
