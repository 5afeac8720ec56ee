/*
 * Fills a meter with HP passed to addRunOffHp(), derives a support level from it and spends it on
 * units that join the battle for a limited time. setSkillStatus() has to come before startFight(),
 * which computes the level thresholds from the percentage it stores. callAssistance() then calls
 * up to one unit per level and pays through addRunOffHp(), so meter and level fall together.
 * update() counts down each stay and sends the unit away. All of this state sits in one shared
 * instance until clean() resets it for another battle.
 */
#include "battle/skill/SupportSkillMgr.h"

#include <algorithm>
#include <cstddef>

#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/FightRules.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "data/table/Truncate.h"

namespace {

// Where a called unit enters.
enum SUPPORT_LOCATION : int {
    SUPPORT_AT_WEAKEST_ENEMY = 1,
    SUPPORT_AT_STRONGEST_ENEMY = 2,
    SUPPORT_AT_SCREEN_MIDDLE = 3,
    SUPPORT_BEHIND_MEMBER = 4,
    SUPPORT_AHEAD_OF_MEMBER = 5,
};

constexpr int kMemberCount = 3;
// The job whose support unit stays longer and takes the player's abilities.
constexpr int kLongStayJob = 1;
// The active skill such a unit is logged with.
constexpr int kLongStaySkillLog = 2002101;
// The screen's middle, where location 3 enters.
constexpr float kScreenMiddleX = 533;
// The lowest-HP search starts above every HP.
constexpr int64_t kNoLowHp = 999999999;

bool alive(const Model* unit) { return unit && !unit->isDie(); }

// The point on the ground below the unit.
engine::Point groundBelow(Model* unit) {
    const engine::Point at = unit->getPosition();
    // Y grows downward, so adding the height lowers the point: a unit at y 300 that is 40 above
    // the ground gives 340.
    return {at.x, at.y + unit->getModelHeightFromGround()};
}

bool levelInRange(const AssistantSkillData& row, int level) {
    const auto at = static_cast<std::size_t>(level);
    // Levels index the columns from 0, so a count of 5 admits 0 to 4. Both columns are checked
    // too, since either may be shorter than the declared count.
    return level >= 0 && level < row.mLevelCount && at < row.mAttPower.size() && at < row.mLocationType.size();
}

}  // namespace

SupportSkillMgr* SupportSkillMgr::instance() {
    static SupportSkillMgr mgr;
    return &mgr;
}

// One template serves both fight messages, as they offer the same accessors. The skill list is
// replaced, not extended, and the meter is left as it is.
template <class Message>
void SupportSkillMgr::takeSkillStatus(const Message& message) {
    sectionHpPercent_ = message.sectionhppercent();
    skills_.clear();
    for (const auto& entry : message.supportskillstatus()) {
        skills_.push_back({entry.id(), entry.num()});
        engine::logDebug("==============setSkillStatus");
        engine::logDebug("skillId %d", entry.id());
        engine::logDebug("level %d", entry.num());
    }
}

void SupportSkillMgr::setSkillStatus(const FightInfo* info) {
    if (info) takeSkillStatus(*info);
}

void SupportSkillMgr::setSkillStatus(const BossFightInfo* info) {
    if (info) takeSkillStatus(*info);
}

// Jobs follow the order of skills_, duplicates included. Skills without a row are left out, so
// positions in the two lists need not match.
std::vector<int> SupportSkillMgr::getJobList() const {
    std::vector<int> jobs;
    for (const SKILL_DATA& skill : skills_) {
        const AssistantSkillData* row = AssistantSkillDataMgr::instance().getAssistantSkillDataWithID(skill.skillId);
        if (!row) {
            engine::log("support skill %d has no row", skill.skillId);
            continue;
        }
        jobs.push_back(row->mJob);
    }
    return jobs;
}

// Adds up the table HP of the section's monsters and the current HP of members and reserves. Ten
// monsters of 500 HP and three members of 1000 make 8000. Monsters without a row and empty slots
// add nothing.
void SupportSkillMgr::startFight(int chapterId, int subChapterIndex) {
    levelThresholds_.clear();
    int64_t total = 0;
    World* world = World::instance();
    for (const auto& [monsterId, count] : world->rules().sectionMonsters(chapterId, subChapterIndex)) {
        const MonsterData* row = MonsterDataMgr::instance().getMonster(monsterId);
        if (!row) continue;
        for (int i = 0; i < count; ++i) total += row->mHp;
    }
    engine::logDebug("怪物總血量%lld", static_cast<long long>(total));
    for (int slot = 0; slot < kMemberCount; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        if (Model* member = world->units().members[at]) {
            total += member->getHP();
            engine::logDebug("+ player%d hp %lld", slot + 1, static_cast<long long>(member->getHP()));
        }
    }
    for (int slot = 0; slot < kMemberCount; ++slot) {
        const auto at = static_cast<std::size_t>(slot);
        if (Model* reserve = world->units().reserves[at]) {
            total += reserve->getHP();
            engine::logDebug("+ reserve%d hp %lld", slot + 1, static_cast<long long>(reserve->getHP()));
        }
    }
    engine::logDebug("最總總血量 %lld", static_cast<long long>(total));
    // Stored before the calls below, because sharesOfTotal() reads it.
    totalHp_ = total;
    maxRunOffHp_ = sharesOfTotal(kMaxSupportLevel);
    // Thresholds run from the highest level down to 1; addRunOffHp() relies on that order.
    for (int times = kMaxSupportLevel; times >= 1; --times) levelThresholds_.push_back(sharesOfTotal(times));
}

int64_t SupportSkillMgr::sharesOfTotal(int times) const {
    // One share is sectionHpPercent_ percent of the total: at 25 percent of 10000, two shares are
    // 5000. The float arithmetic can round very large totals.
    return truncateToward0<int64_t>(static_cast<float>(times * sectionHpPercent_) / 100.0f *
                                    static_cast<float>(totalHp_));
}

void SupportSkillMgr::addRunOffHp(int64_t hp) {
    // A negative amount spends from the meter. HP beyond the top level's threshold is lost, and
    // the meter does not fall below 0.
    runOffHp_ = std::max<int64_t>(std::min(runOffHp_ + hp, maxRunOffHp_), 0);
    supportLevel_ = 0;
    for (std::size_t i = 0; i < levelThresholds_.size(); ++i) {
        if (runOffHp_ < levelThresholds_[i]) continue;
        // The first threshold reached is the highest: index 0 stands for kMaxSupportLevel, index 1
        // for one level less. If none is reached the level stays 0.
        supportLevel_ = kMaxSupportLevel - static_cast<int>(i);
        break;
    }
}

void SupportSkillMgr::callAssistance() {
    if (supportLevel_ <= 0 || skills_.empty()) return;
    // Skills are taken from the front of the list: level 3 with two skills calls two, level 1
    // calls just the first.
    const std::size_t calls = std::min(static_cast<std::size_t>(supportLevel_), skills_.size());
    int64_t cost = 0;
    for (std::size_t i = 0; i < calls; ++i) {
        const SKILL_DATA& skill = skills_[i];
        engine::logDebug("出戰======== skill_Id=%d", skill.skillId);
        const AssistantSkillData* row = AssistantSkillDataMgr::instance().getAssistantSkillDataWithID(skill.skillId);
        // Only a call that brought in a unit costs a share; at 25 percent of 10000, two successes
        // cost 5000. The sum is paid after the loop, so the level stays put during the calls.
        if (callAssistanceBy(row, skill.level) == 1)
            cost = truncateToward0<int64_t>(static_cast<float>(cost) + static_cast<float>(sectionHpPercent_) / 100.0f *
                                                                           static_cast<float>(totalHp_));
    }
    addRunOffHp(-cost);
}

// Returns 1 when a unit has joined and 0 otherwise, which callAssistance() uses to decide on the
// charge.
int SupportSkillMgr::callAssistanceBy(const AssistantSkillData* row, int level) {
    if (!row) return 0;
    if (!levelInRange(*row, level)) {
        engine::log("support skill %d has no level %d", row->mJob, level);
        return 0;
    }
    const auto at = static_cast<std::size_t>(level);
    engine::logDebug("===callAssistanceBy job=%d mid=%d att_power=%d", row->mJob, row->mMonsterId, row->mAttPower[at]);
    MonsterData* record = MonsterDataMgr::instance().getMutableMonster(row->mMonsterId);
    if (!record) return 0;
    // The attack power for this level has to be in the record before addAssistanceNew() receives
    // it below.
    record->mAttackPower = row->mAttPower[at];
    const int type = row->mLocationType[at];
    engine::logDebug("=== location type=%d", type);
    engine::Point point;
    if (!placeFor(type, point)) return 0;
    World* world = World::instance();
    // A living world boss overrides whatever place was chosen, but placeFor() must have succeeded
    // first.
    if (Model* boss = world->getWorldBoss(); alive(boss)) point = groundBelow(boss);
    const Camera& camera = Camera::instance();
    // Keeps the entry point inside the visible area less a margin, even if the chosen target is
    // off screen.
    const float left = camera.getVisualAreaLeft() + kVisualAreaMargin;
    const float right = camera.getVisualAreaRight() - kVisualAreaMargin;
    if (point.x < left)
        point.x = left;
    else if (point.x > right)
        point.x = right;
    Model* unit = world->addAssistanceNew(row->mMonsterId, row->mJob, record, point);
    if (!unit) return 0;
    unit->setAssistantSkillLevel(level);
    engine::logDebug("==setAssistantSkillLevel=%d", level);
    if (row->mJob == kLongStayJob) {
        unit->initializeSkillAbilityPlayer();
        engine::logDebug("======= skillId=%d", kLongStaySkillLog);
    }
    // Without this record update() would not know when to send the unit away.
    recordAddAssistance(unit->getObjId(), row->mJob);
    return 1;
}

// Returns false only for the two enemy locations when no living member has a target, and the call
// then fails without cost. Where no suitable unit is found it still returns true, with the
// coordinates not filled in left at their defaults.
bool SupportSkillMgr::placeFor(int locationType, engine::Point& at) const {
    at = {};
    switch (locationType) {
        case SUPPORT_AT_WEAKEST_ENEMY:
        case SUPPORT_AT_STRONGEST_ENEMY: {
            if (isNoEnemy()) return false;
            const bool lowest = locationType == SUPPORT_AT_WEAKEST_ENEMY;
            // The check above looks at the members' targets, whereas this searches the world's
            // units, so it can still find nothing.
            if (Model* target = monsterByHp(lowest))
                at = groundBelow(target);
            else
                engine::logDebug(lowest ? "can not find hp low" : "can not find hp high");
            return true;
        }
        case SUPPORT_AT_SCREEN_MIDDLE: {
            // Only x comes from the screen; the height is that of the first living member.
            at.x = Camera::instance().screenToMap({kScreenMiddleX, 0}).x;
            if (Model* member = firstLivingMember()) at.y = member->getPosition().y;
            return true;
        }
        case SUPPORT_BEHIND_MEMBER:
        case SUPPORT_AHEAD_OF_MEMBER:
            if (Model* member = firstLivingMember()) {
                // Behind means toward smaller x, whichever way the member faces.
                const float dx = locationType == SUPPORT_BEHIND_MEMBER ? -kBesideMemberDistance : kBesideMemberDistance;
                at = {member->getPosition().x + dx, member->getPosition().y};
            }
            return true;
        default:
            return true;
    }
}

Model* SupportSkillMgr::firstLivingMember() const {
    // getMyModel() is asked for slots 1 to 3, unlike the arrays in startFight(), which are indexed
    // from 0.
    for (int slot = 1; slot <= kMemberCount; ++slot)
        if (Model* member = World::instance()->getMyModel(slot); alive(member)) return member;
    return nullptr;
}

Model* SupportSkillMgr::monsterByHp(bool lowest) const {
    Model* found = nullptr;
    int64_t bound = lowest ? kNoLowHp : 0;
    for (const auto& [id, unit] : World::instance()->allModels()) {
        if (unit->getCamp() != MODEL_CAMP_MONSTER || unit->isDie()) continue;
        const int64_t hp = unit->getHP();
        // The comparisons are strict, so among units with equal HP the first one met is kept.
        if (lowest ? hp < bound : hp > bound) {
            bound = hp;
            found = unit.get();
        }
    }
    return found;
}

bool SupportSkillMgr::isNoEnemy() const {
    for (int slot = 1; slot <= kMemberCount; ++slot) {
        Model* member = World::instance()->getMyModel(slot);
        // An enemy counts only once a living member has it as its target; monsters nobody has
        // targeted do not.
        if (alive(member) && member->getNearEnemy()) return false;
    }
    return true;
}

void SupportSkillMgr::recordAddAssistance(int unitId, int job) {
    auto record = engine::make<AssistantData>();
    // The record holds the unit's id and no reference, so it does not keep the unit alive.
    record->setId(unitId);
    record->setTimeDeltaToRemove(job == kLongStayJob ? kJob1Stay : kOtherStay);
    engine::logDebug("setTimeDeltaToRemove=%f", static_cast<double>(record->getTimeDeltaToRemove()));
    assistances_.push_back(record);
}

void SupportSkillMgr::update(float dt) {
    World* world = World::instance();
    // Erasing moves the next record to index i, so i advances only when a record stays.
    for (std::size_t i = 0; i < assistances_.size();) {
        AssistantData& record = *assistances_[i];
        const float left = record.getTimeDeltaToRemove() - dt;
        if (left > 0) {
            record.setTimeDeltaToRemove(left);
            ++i;
            continue;
        }
        const int id = record.getId();
        engine::logDebug("remove ============ %d", id);
        // The unit may have left the world already; its record is dropped either way.
        if (Model* unit = world->getModel(id)) world->removeAssistance(unit);
        assistances_.erase(assistances_.begin() + static_cast<std::ptrdiff_t>(i));
        world->setBlackBackground(false);
    }
}

// totalHp_ and maxRunOffHp_ keep their values until startFight() computes them again. Dropping the
// records ends the countdowns but does not itself take units out of the world.
void SupportSkillMgr::clean() {
    sectionHpPercent_ = 0;
    runOffHp_ = 0;
    supportLevel_ = 0;
    assistances_.clear();
    skills_.clear();
    levelThresholds_.clear();
}
