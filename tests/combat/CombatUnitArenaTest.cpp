/*
 * Puts one boss, special monster, NPC or rider at a time into the arena and runs the world until
 * an effect typical of that class is seen. Each row has a function that builds the unit and a
 * predicate that is asked after every frame; play() drives both, then takes the fight away and
 * checks that objects and units are gone. Units get a generated body and attacks whose ids start
 * at 9100, so a predicate can tell from the id which attack is in use. The object counters, the
 * random source, the camera and the world are shared by the rows, so play() resets or cleans what
 * a row could pass on to the next.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/util/DataBlock.h"
#include "battle/attack/falling/DropObj.h"
#include "battle/boss/DarkMagician.h"
#include "battle/boss/Dragon.h"
#include "battle/boss/FallenKnight.h"
#include "battle/boss/IceTitan.h"
#include "battle/boss/LvBu.h"
#include "battle/boss/MayaGod.h"
#include "battle/boss/Mummy.h"
#include "battle/boss/RVKing.h"
#include "battle/boss/Sakra.h"
#include "battle/boss/Samurai.h"
#include "battle/boss/Titanoboa.h"
#include "battle/boss/Valkyrja.h"
#include "battle/boss/Vampire.h"
#include "battle/boss/Wolf.h"
#include "battle/boss/Zombie.h"
#include "battle/monster/Flower.h"
#include "battle/monster/SawMonster.h"
#include "battle/monster/SecondStateMonster.h"
#include "battle/monster/SprintMonster.h"
#include "battle/monster/SuicideMonster.h"
#include "battle/npc/Npc1.h"
#include "battle/npc/Npc4.h"
#include "battle/npc/Npc7.h"
#include "battle/unit/Eagle.h"
#include "battle/unit/Lulu.h"
#include "battle/world/Camera.h"
#include "combat/CombatArena.h"
#include "data/monster/MonsterDataMgr.h"
#include "ui/sprite/SpriteData.h"
#include "writers/SpriteWriter.h"

namespace {

using arena::Arena;

// A body whose animations 0 to 12 each have three frames of one sixteenth, the middle one with a mount point 50
// ahead at half height.
engine::Ref<Sprite> armedBody() {
    // Builds the body in code, so the tests need no art file for it.
    builder::SpriteFileDesc desc;
    for (int ani = 0; ani <= 12; ++ani) {
        builder::SprAnimationDesc animation{ani, 0, {}};
        for (int f = 0; f < 3; ++f) {
            // The box is 40 wide and centred on the unit's x, and it reaches 80 up from the feet
            // at the origin.
            builder::SprFrame frame{{}, {{0, -20, -80, 40, 80}}, {}};
            // The die animation gets no mount point, unlike the others. The point's height of -40
            // is half of the box's 80.
            if (f == 1 && ani != MODEL_ANI_DIE) frame.points = {{0, 0, 50, -40, 0}};
            // The step refers to its frame by index, so the size must be read before the frame is
            // pushed. Animation 2, frame 1 gets index 2 * 3 + 1 = 7.
            animation.steps.push_back({static_cast<int>(desc.frames.size()), 1});
            desc.frames.push_back(frame);
        }
        desc.animations.push_back(animation);
    }
    // The description is written out and read back through SpriteData's own reader, so the body
    // takes the same way in as a sprite file.
    const auto bytes = builder::writeSpriteFile(desc);
    auto data = engine::make<SpriteData>();
    DataBlock block(bytes.data(), static_cast<unsigned>(bytes.size()));
    data->initWithBytes(block);
    return Sprite::createWithSpriteData(data);
}

// A unit class of the arena: how it is made and set up, and the effect only that class has, watched on every frame.
struct UnitRow {
    std::string what;
    // Must also add the unit to the world, since play() only updates the world and never the unit
    // itself. placed() does this; the rider's row does it by hand.
    std::function<engine::Ref<Model>(Arena&)> make;
    // May cast the unit to the row's class without a check, because the same row's make built it.
    std::function<bool(Arena&, Model&)> effect;
    // The longest wait for the effect, not a fixed running time; rows whose effect comes late
    // raise it to 600 or 900.
    int frames = 300;
    // A trap that fires until the chapter is cleaned.
    bool endsWithChapter = false;
};

// The attack objects seen alive during a row, and the falling rocks among them.
int objectsSeen = 0, rocksSeen = 0;

// An object is counted again on each frame it lives, so the counters only tell whether something
// was seen, not how many. The pending list is included because a new object can wait there before
// it becomes active.
void watchObjects() {
    for (const auto* list : {&AttObjMgr::instance().getAttObjList(), &AttObjMgr::instance().getPendingList()}) {
        for (const auto& obj : *list) {
            ++objectsSeen;
            if (dynamic_cast<DropObj*>(obj.get())) ++rocksSeen;
        }
    }
}

// One id is enough for all rows, because a row has a single such unit and the world is cleaned
// before the next.
constexpr int kUnitId = 500;

// A unit of the class at x on the arena's ground, with the arena's attacks (plain strikes of ids 9100 + n that reach
// 400 points), on the given side.
template <class T>
engine::Ref<T> placed(engine::Ref<T> unit, float x, int camp = MODEL_CAMP_MONSTER) {
    unit->initWithID(kUnitId, OBJ_TYPE_NONE);
    unit->setCamp(camp);
    // The type follows the camp: a unit outside the monsters' camp is set up as an NPC.
    unit->setType(camp == MODEL_CAMP_MONSTER ? MODEL_TYPE_MONSTER : MODEL_TYPE_NPC);
    unit->property().maxHp = Arena::kFullHp;
    unit->setHP(Arena::kFullHp);
    unit->setPosition(x, Arena::kGround);
    unit->setOnGround(true);
    unit->setSprite(armedBody());
    // Wider than the field's 1344 points, so distance alone does not keep an enemy out of sight.
    unit->motion().sightRange = 2000;
    unit->motion().movable = true;
    unit->attack().current = arena::attack(9100, 0, 400, 0.3f);
    unit->attack().normal = unit->attack().current;
    // Added last, so the world first meets the unit with its body, HP and attacks in place.
    World::instance()->addModel(unit, false);
    return unit;
}

template <class T>
engine::Ref<T> boss(float x = 800) {
    engine::Ref<T> b = placed(T::create(), x);
    // Runs from 0 to the special count inclusive: number 0 is the plain strike 9100 and special n
    // gets 9100 + n.
    for (int n = 0; n <= b->getSpecialAttackCount(); ++n) b->setAttackPropOf(n, arena::attack(9100 + n, 0, 400, 0.3f));
    b->storeWeaponAttack(3, arena::attack(9103, 0, 400, 0.3f));
    b->changeState(MODEL_STATE_STAND);
    return b;
}

bool usesSpecial(Model& unit) {
    const int id = unit.attack().current.mId;
    // 9100 is the plain strike and does not count; 9101 to 9106 do. The unit must also be
    // attacking, since the record may stay current between attacks.
    return unit.isAttacking() && id > 9100 && id <= 9106;
}

bool ownerHurt(Arena& a) { return a.owner().getHP() < Arena::kFullHp; }

// The functions in the rows run only inside play(), once its arena exists; building the list
// touches no world.
std::vector<UnitRow> rows() {
    return {
        {"the warlord strikes with its special attacks", [](Arena&) { return boss<LvBu>(); },
         [](Arena& a, Model& u) { return usesSpecial(u) && ownerHurt(a); }},
        {"the king holds back its second attack for that attack's duration",
         [](Arena&) {
             auto k = boss<RVKing>();
             AttProp second = arena::attack(9102, 0, 400, 0.3f);
             // This is the time the king holds its second attack back, and it must be above 0 for
             // getSpecial2Left() to show anything.
             second.mExtraDuration2 = 3;
             // Comes after boss(), whose loop hands out attacks without this extra duration.
             k->storeWeaponAttack(2, second);
             return k;
         },
         [](Arena&, Model& u) { return static_cast<RVKing&>(u).getSpecial2Left() > 0 && u.isAttacking(); }},
        {"the sakra waits on its second attack's object", [](Arena&) { return boss<Sakra>(); },
         [](Arena&, Model& u) { return static_cast<Sakra&>(u).isWaiting(); }, 600},
        {"the snake hides after its second attack", [](Arena&) { return boss<Titanoboa>(); },
         [](Arena&, Model& u) { return static_cast<Titanoboa&>(u).isHiding(); }, 600},
        {"the mummy strikes with animations a monster has not", [](Arena&) { return boss<Mummy>(); },
         [](Arena&, Model& u) { return u.getCurAni() == 4 || u.getCurAni() == 5; }},
        {"the god drops rocks across the map", [](Arena&) { return boss<MayaGod>(); },
         [](Arena&, Model&) { return rocksSeen > 0; }, 600},
        {"the magician appears beside its target", [](Arena&) { return boss<DarkMagician>(); },
         [](Arena& a, Model& u) {
             // The inner fabs lets the magician stand on either side of the target, 150 points
             // away with less than 1 point of error.
             return std::fabs(std::fabs(u.getPosition().x - a.owner().getPosition().x) - 150) < 1;
         }},
        {"the dragon pulls the team towards its mouth",
         [](Arena& a) {
             // The pull works on the team's members, so the owner has to be one of them.
             World::instance()->units().members[0] = &a.owner();
             auto d = boss<Dragon>(600);
             // Facing left from x 600, the mouth lies 150 points ahead at x 450. The owner
             // therefore has to end up left of where it started.
             d->setDir(OBJ_DIR_LEFT);
             return d;
         },
         [](Arena& a, Model& u) { return u.getCurAni() == 4 && a.owner().getPosition().x < Arena::kOwnerX; }, 600},
        {"the zombie charges its job-0 target across the view", [](Arena&) { return boss<Zombie>(1000); },
         [](Arena&, Model& u) {
             // The animation alone would not prove a charge; the zombie must also have left its
             // start at x 1000 by more than 10 points.
             return u.getCurAni() == Zombie::kChargeAni && std::fabs(u.getPosition().x - 1000) > 10;
         },
         900},
        {"the samurai leaps after three attacks", [](Arena&) { return boss<Samurai>(1000); },
         [](Arena&, Model& u) { return u.getCurAni() == Samurai::kLandAni; }, 900},
        {"the vampire calls its first wave below 70 %",
         [](Arena&) {
             // The vampire finds its wave through its monster id, so a row is added under an id of
             // its own and given to the unit below.
             MonsterData row;
             row.mId = 990045;
             // The monster the wave brings in; the predicate looks for this same id.
             row.mMonsterValue = 1001;
             MonsterDataMgr::instance().addMonsterData(row);
             auto v = boss<Vampire>(1000);
             v->setMonsterID(row.mId);
             // Has to stay below 70 % of kFullHp, or the first wave is not due.
             v->setHP(600);
             return v;
         },
         [](Arena&, Model& u) {
             // Both are needed: the flag shows that the wave was called, the lookup that its
             // monster really reached the world.
             return static_cast<Vampire&>(u).isWaveCalled(0) && World::instance()->getMonster(1001);
         }},
        {"the wolf rushes", [](Arena&) { return boss<Wolf>(1000); },
         [](Arena&, Model& u) { return static_cast<Wolf&>(u).isRushing(); }, 900},
        {"the fallen knight charges", [](Arena&) { return boss<FallenKnight>(1000); },
         [](Arena&, Model& u) {
             // As with the zombie, the distance from x 1000 shows that the knight moves and does
             // not just play the animation.
             return u.getCurAni() == FallenKnight::kChargeAni && std::fabs(u.getPosition().x - 1000) > 10;
         },
         900},
        {"the valkyrja charges", [](Arena&) { return boss<Valkyrja>(1000); },
         [](Arena&, Model& u) { return u.getCurAni() == Valkyrja::kChargeAni; }, 900},
        {"the ice titan vanishes and lands on a team member",
         [](Arena& a) {
             // The titan picks its landing place from the team, so the owner is made a member
             // before the boss is built.
             World::instance()->units().members[0] = &a.owner();
             return boss<IceTitan>(1000);
         },
         [](Arena& a, Model& u) {
             // The x values are compared exactly: the titan has to be set on the member's own x,
             // not merely near it, and be invulnerable at that moment.
             return u.getCurAni() == IceTitan::kJumpAni && u.hurt().invulnerable &&
                    u.getPosition().x == a.owner().getPosition().x;
         },
         900},
        {"the rider's eagle makes her skill attack in her place",
         [](Arena&) {
             // The rider is a player and comes from World::allocPlayer, so placed() is not used
             // and its steps are repeated here as far as they apply.
             engine::Ref<Model> unit = World::allocPlayer(PLAYER_JOB_6);
             engine::Ref<Lulu> lulu(engine::cast<Lulu>(unit.get()));
             lulu->initNewPlayer(kUnitId, PLAYER_JOB_6);
             lulu->setMonsterID(kPlayerModelBase + PLAYER_JOB_6);
             lulu->setModelMaxHp(Arena::kFullHp);
             lulu->setPosition(900, Arena::kGround);
             lulu->setOnGround(true);
             lulu->setSprite(armedBody());
             lulu->motion().sightRange = 2000;
             lulu->attack().normal = arena::attack(9100, 0, 400, 0.3f);
             lulu->attack().current = lulu->attack().normal;
             lulu->attack().skill = arena::attack(9110, 0, 400, 0.3f);
             // The eagle takes attack ids, not records: 9111 is its own attack, and 9110 below is
             // the rider's skill, which it makes in her place.
             lulu->getEagle()->setEagleAttProp1(arena::attack(9111, 0, 400, 0.3f).mId);
             lulu->getEagle()->setEagleAttProp2(lulu->attack().skill.mId);
             // Makes the skill the rider's next kind of attack, so the row does not have to wait
             // for it to come up.
             lulu->attack().nextKind = CHARACTER_ATTACK_SKILL;
             World::instance()->addModel(lulu, false);
             return engine::Ref<Model>(lulu);
         },
         [](Arena&, Model& u) { return static_cast<Lulu&>(u).getEagle()->getEagleState() == EAGLE_STATE_SKILL; }, 600},
        {"a bud wakes when an enemy comes near",
         [](Arena&) {
             auto f = placed(Flower::create(), 800);
             f->setDir(OBJ_DIR_LEFT);
             f->changeState(MODEL_STATE_STAND);
             return f;
         },
         [](Arena&, Model& u) { return static_cast<Flower&>(u).isAwake(); }},
        {"a saw patrols and fires on its timer without ever attacking",
         [](Arena&) {
             auto s = placed(SawMonster::create(), 950);
             s->setMoveRange(200);
             // At 100 points a second the 50 points asked for below take half a second, well
             // within the range of 200.
             s->setMoveVelocity(100);
             s->attack().normal.mAttackFreq = 0.2f;
             return s;
         },
         [](Arena&, Model& u) {
             // Objects seen while the saw is not in the attack state show that it fires from its
             // timer and not through an attack.
             return std::fabs(u.getPosition().x - 950) > 50 && u.getState() != MODEL_STATE_ATTACK && objectsSeen > 0;
         },
         300, true},
        {"a bomb dies with its blast",
         [](Arena& a) {
             auto b = placed(SuicideMonster::create(SuicideMonster::BLAST_VANISHES), 780);
             // The bomb is given its target at once and need not find it first.
             b->setNearEnemy(&a.owner());
             return b;
         },
         [](Arena&, Model& u) { return u.isDie(); }},
        {"an egg brings in its successor when it dies",
         [](Arena&) {
             auto e = placed(SecondStateMonster::create(), 950);
             e->setMonsterID(1105);
             e->setHP(0);
             // Runs the death here, before the first frame, so the successor can already be in the
             // world when the predicate is first asked.
             e->checkDie();
             return e;
         },
         [](Arena&, Model&) { return World::instance()->getMonster(1001) != nullptr; }},
        {"a boar dashes faster than it walks",
         [](Arena&) {
             auto s = placed(SprintMonster::create(), 950);
             // The dash is the skill attack; its reach of 600 is longer than the 400 of the plain
             // strike.
             s->attack().skill = arena::attack(9109, 0, 600, 0.3f);
             s->attack().skill.mMp = 1;
             s->attack().cycleCount = 1;
             return s;
         },
         [](Arena&, Model& u) { return u.getCurAni() == MODEL_ANI_POWER && std::fabs(u.getPosition().x - 950) > 20; }},
        {"an NPC fighter keeps to its target and strikes it",
         [](Arena& a) {
             // In the player's camp, so that the arena's foe is an enemy to it.
             auto n = placed(Npc1::create(), 1000, MODEL_CAMP_PLAYER);
             n->setNearEnemy(&a.foe());
             return n;
         },
         [](Arena& a, Model& u) { return u.getNearEnemy() == &a.foe() && u.isAttacking() && objectsSeen > 0; }},
        {"an NPC marcher walks right",
         [](Arena&) {
             // As it lands: walking.
             auto n = placed(Npc4::create(), 300, MODEL_CAMP_PLAYER);
             n->changeAni(MODEL_ANI_MOVE);
             return n;
         },
         [](Arena&, Model& u) { return u.getPosition().x > 320; }},
        {"an NPC companion follows member 1",
         [](Arena& a) {
             // Member 1 is the first slot, index 0; the companion needs somebody there to follow.
             World::instance()->units().members[0] = &a.owner();
             auto n = placed(Npc8::create(), 300, MODEL_CAMP_PLAYER);
             return n;
         },
         [](Arena&, Model& u) { return u.getPosition().x > 320 && u.getState() != MODEL_STATE_ATTACK; }},
    };
}

void play(const UnitRow& row) {
    SCOPED_TRACE(row.what);
    // The bosses' draws run through a fixed cycle, so the rows repeat.
    long next = 0;
    // The counters are global to the tests here, so objects from the row before would otherwise
    // satisfy this one.
    objectsSeen = rocksSeen = 0;
    // The draws run 7, 14, up to 91, then 98 % 97 = 1, 8 and so on. The lambda refers to the local
    // next, so the source must be taken out again before play() returns.
    BossRandom::setSource([&next] { return (next += 7) % 97; });
    {
        // The inner block ends the arena while the random source is still set.
        Arena a;
        // The whole field in view and within the camera's limits, so that the units' reach is not cut at an edge.
        Camera::instance().setScreenSize({1344, 640});
        Camera::instance().reset();
        Camera::instance().updateViewRect();
        Camera::instance().setLeft(0);
        Camera::instance().setRight(1344);
        // Holding a Ref keeps the unit readable for the predicate even after it has died and the
        // world has let go of it.
        engine::Ref<Model> unit = row.make(a);
        bool effect = false;
        for (int frame = 0; frame < row.frames && !effect; ++frame) {
            // The order matters: update first, then the count, then the predicate, which reads the
            // counters of this very frame.
            World::instance()->update(arena::kFrame);
            watchObjects();
            effect = row.effect(a, *unit);
        }
        EXPECT_TRUE(effect) << row.what << ": its own effect was never seen";
        // Whatever the unit started ends within five seconds once its fight is taken away.
        for (const auto& [id, u] : World::instance()->allModels())
            if (u != unit) u->setHP(0);
        // The unit also forgets its target, so it does not go on aiming at somebody who is already
        // dead.
        unit->setNearEnemy(nullptr);
        for (int frame = 0; frame < 150; ++frame) World::instance()->update(arena::kFrame);
        // A trap goes on firing, so its objects are only required to be gone after the chapter is
        // cleaned.
        if (!row.endsWithChapter) {
            EXPECT_TRUE(AttObjMgr::instance().getAttObjList().empty()) << row.what << ": objects still alive";
        }
        arena::expectNothingHeld(row.what);
        // The team slots hold units too and are emptied before the chapter is cleaned.
        World::instance()->units().members = {};
        World::instance()->cleanSubChapter();
        World::instance()->cleanChapter();
        EXPECT_TRUE(AttObjMgr::instance().getAttObjList().empty()) << row.what;
        EXPECT_TRUE(AttObjMgr::instance().getPendingList().empty()) << row.what;
        // This checks the world's own table; the local Ref still keeps the unit itself alive here.
        EXPECT_TRUE(World::instance()->allModels().empty()) << row.what << ": units outlive the chapter";
    }
    // Drops the lambda before the counter it refers to goes out of scope.
    BossRandom::setSource({});
}

TEST(CombatUnitArena, EveryBossSpecialMonsterAndNpcDoesItsOwnThingAndLeavesNothingBehind) {
    // One test plays all rows; the trace set in play() names the row in a failure.
    for (const UnitRow& row : rows()) play(row);
}

}  // namespace
