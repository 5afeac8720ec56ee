// The spawning of a released team skill: the attack objects of each skill id, where and when they enter, and the
// delayed side effects of skills 8 and 10.

#include <cfloat>
#include <map>

#include "app/common/CommonUtil.h"
#include "battle/attack/team/TeamAttObj1.h"
#include "battle/attack/team/TeamAttObj11.h"
#include "battle/attack/team/TeamAttObj12.h"
#include "battle/attack/team/TeamAttObj2.h"
#include "battle/attack/team/TeamAttObj3.h"
#include "battle/attack/team/TeamAttObj4.h"
#include "battle/attack/team/TeamAttObj5.h"
#include "battle/attack/team/TeamAttObj7.h"
#include "battle/attack/team/TeamAttObj8.h"
#include "battle/attack/team/TeamAttObj9.h"
#include "battle/skill/TeamSkillMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"

namespace {

// Skill ids whose objects or side effects the rules single out.
enum TeamSkillId : int { kSlowDownSkill = 8, kAttackUpSkill = 10 };
// The effect types that trigger the side effects of skills 8 and 10.
enum TeamSideEffect : int { kSlowDownEffect = 2, kAttackUpEffect = 4 };
// The camps the side effects act on.
constexpr float kMonsterSide = 2, kPlayerSide = 1;
constexpr float kSideEffectDelay = 1.0f;

// Where the screen is while one release spawns.
struct Screen {
    int left = 0;
    int right = 0;
    float mid = 0;
};

using Params = engine::Ref<CustomObj>;

template <class Kind>
engine::Ref<Kind> makeObj(int id, const AttProp& prop, engine::Point at, CustomObj* params) {
    engine::Ref<Kind> obj = Kind::create();
    obj->initWithTeamId(id, prop, at, params);
    return obj;
}

void addNow(TeamSuperObj* obj) { TeamSkillMgr::addAttObj(obj); }

void addAfter(const engine::Ref<TeamSuperObj>& obj, float seconds) {
    CommonUtil::delayAction(seconds, [obj] { TeamSkillMgr::addAttObj(obj.get()); });
}

engine::Point at(float x, float y) { return {x, y}; }
float fx(int x) { return static_cast<float>(x); }

// Skill 1: five lines of shards from the screen's left edge, at 15 to 55 degrees.
void shardFans(int id, const AttProp& prop, const Screen& s) {
    constexpr int kLines = 5;
    Params params = CustomObj::create();
    params->count = 5;
    params->minX = 200;
    params->value2 = 0.2f;
    for (int k = 0; k < kLines; ++k) {
        params->value1 = 15.0f + 10.0f * static_cast<float>(k);
        addNow(makeObj<TeamAttObj5>(id, prop, at(fx(s.left), 50), params.get()).get());
    }
}

// Skill 2: six ground strikes stepping 100 points right.
void steppingStrikes(int id, const AttProp& prop, const Screen& s) {
    Params params = CustomObj::create();
    params->count = 6;
    params->minX = 100;
    addNow(makeObj<TeamAttObj1>(id, prop, at(fx(s.left + 200), 250), params.get()).get());
}

// Skill 3: falling stones across the screen, 150 to 200 points apart, 0.15 s apart.
void fallingStones(int id, const AttProp& prop, const Screen& s) {
    constexpr float kInterval = 0.15f;
    Params params = CustomObj::create();
    params->count = 4;
    int k = 1;
    for (int x = s.left; x < s.right; x += TeamSuperObj::randomIntBetween(150, 200), ++k)
        addAfter(makeObj<TeamAttObj4>(id, prop, at(fx(x), 10), params.get()), kInterval * static_cast<float>(k));
}

// Skill 4: three chains of eight strikes at random places, 0.3 s apart.
void randomStrikes(int id, const AttProp& prop, const Screen& s) {
    constexpr int kChains = 3;
    constexpr float kInterval = 0.3f;
    Params params = CustomObj::create();
    params->count = 8;
    params->minX = s.left + 100;
    params->maxX = s.right - 100;
    for (int k = 0; k < kChains; ++k) {
        const int x = TeamSuperObj::randomIntBetween(params->minX, params->maxX);
        addAfter(makeObj<TeamAttObj2>(id, prop, at(fx(x), 100), params.get()), kInterval * static_cast<float>(k));
    }
}

// Skill 5: three flights across at three heights.
void flights(int id, const AttProp& prop, const Screen& s) {
    constexpr float kHeights[] = {550, 600, 500};
    constexpr float kDelays[] = {0.5f, 0.7f, 0.7f};
    for (int k = 0; k < 3; ++k) {
        Params params = CustomObj::create();
        params->count = 700;
        addAfter(makeObj<TeamAttObj3>(id, prop, at(fx(s.left), kHeights[k]), params.get()), kDelays[k]);
    }
}

// Skill 7: one ground strike.
void singleStrike(int id, const AttProp& prop, const Screen& s) {
    addNow(makeObj<TeamAttObj7>(id, prop, at(fx(s.left + 200), 250), nullptr).get());
}

// Skills 8 and 10: four strikes at random places of a rectangle round the screen's middle.
void rectangleStrikes(int id, const AttProp& prop, const Screen& s) {
    Params params = CustomObj::create();
    params->count = 4;
    params->minX = static_cast<int>(s.mid - 200);
    params->maxX = static_cast<int>(s.mid + 200);
    params->minY = 460;
    params->maxY = 540;
    addNow(makeObj<TeamAttObj8>(id, prop, at(s.mid, 500), params.get()).get());
}

// Skill 9: one charge.
void charge(int id, const AttProp& prop, const Screen& s) {
    Params params = CustomObj::create();
    params->count = 4;
    addNow(makeObj<TeamAttObj9>(id, prop, at(fx(s.left + 300), 500), params.get()).get());
}

// Skill 11: ten chains of rain drops over the screen, 0.2 s apart, each of a random size.
void rain(int id, const AttProp& prop, const Screen& s) {
    constexpr int kChains = 10;
    constexpr float kInterval = 0.2f;
    Params params = CustomObj::create();
    params->count = 11;
    params->minX = s.left;
    params->maxX = s.right;
    params->minY = 0;
    params->maxY = 20;
    params->value1 = 0.2f;
    params->value2 = 0.5f;
    for (int k = 0; k < kChains; ++k) {
        const engine::Point place = TeamSuperObj::randomPointIn(params->minX, params->maxX, params->minY, params->maxY);
        auto drop = makeObj<TeamAttObj11>(id, prop, place, params.get());
        const float scale = 0.5f + 0.5f * UnitRandom::unit();
        drop->setScale({scale, scale});
        addAfter(drop, kInterval * static_cast<float>(k));
    }
}

// Skill 12: a bind on every living monster on the ground.
void binds(int id, const AttProp& prop, const Screen& /*s*/) {
    for (const auto& [key, unit] : World::instance()->allModels()) {
        if (unit->canFly() || unit->isDie() || unit->getCamp() != MODEL_CAMP_MONSTER) continue;
        Params params = CustomObj::create();
        params->count = 4;
        params->target = unit;
        addNow(makeObj<TeamAttObj12>(id, prop, at(0, 0), params.get()).get());
    }
}

using Spawner = void (*)(int, const AttProp&, const Screen&);

const std::map<int, Spawner>& spawners() {
    static const std::map<int, Spawner> table = {
        {1, shardFans},         {2, steppingStrikes}, {3, fallingStones},    {4, randomStrikes},
        {5, flights},           {7, singleStrike},    {8, rectangleStrikes}, {9, charge},
        {10, rectangleStrikes}, {11, rain},           {12, binds},
    };
    return table;
}

bool hasEffect(const TeamSkillMgr::Status& status) {
    return status.efftype_size() > 0 && status.effrate_size() > 0 && status.effstay_size() > 0 &&
           status.effvalue_size() > 0;
}

}  // namespace

int TeamSkillMgr::attackIdFor(const TeamSkillData& row, int level) {
    const int highest = row.mLevelCount - 1;
    const int chosen = level > highest || level < 0 ? 1 : level;
    const auto index = static_cast<std::size_t>(chosen);
    return index < row.mAttackIds.size() ? row.mAttackIds[index] : 0;
}

void TeamSkillMgr::releaseTeamSkill(int id, int level) {
    const Status* status = getTeamSkillDataById(id);
    if (!status) {
        engine::log("releaseTeamSkill PbTeamSkillStatus is nil");
        return;
    }
    const TeamSkillData* row = TeamSkillDataMgr::instance().getTeamSkillDataWithID(id);
    if (!row) {
        engine::log("releaseTeamSkill TeamSkillData is nil ");
        return;
    }
    spawn(id, *status, attackIdFor(*row, level));
    scheduleSideEffects(id, *status);
}

void TeamSkillMgr::spawn(int id, const Status& /*status*/, int attackId) {
    const AttProp* prop = AttDataMgr::instance().getAttProp(attackId);
    const auto spawner = spawners().find(id);
    if (!prop || spawner == spawners().end()) return;
    Screen screen;
    screen.left = getLeftX();
    screen.right = getRightX();
    screen.mid = static_cast<float>(screen.left + screen.right) / 2;
    spawner->second(id, *prop, screen);
}

void TeamSkillMgr::scheduleSideEffects(int id, const Status& status) {
    if (!hasEffect(status)) return;
    const int type = status.efftype(0);
    const float rate = status.effrate(0), stay = status.effstay(0);
    const auto value = static_cast<float>(status.effvalue(0));
    if (id == kSlowDownSkill && type == kSlowDownEffect)
        CommonUtil::delayAction(kSideEffectDelay, [=] {
            World::instance()->slowDownPeople({kMonsterSide, rate, stay, value});
        });
    if (id == kAttackUpSkill && type == kAttackUpEffect)
        CommonUtil::delayAction(kSideEffectDelay, [=] {
            World::instance()->attackUpPeople({kPlayerSide, rate, FLT_MAX, value});
        });
}
