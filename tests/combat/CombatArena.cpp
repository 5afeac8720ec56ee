/*
 * Plays one attack at a time among four units and checks both its effect and what it leaves
 * behind. play() builds an Arena, gives the row's attack to the owner, launches it and steps the
 * attack and collision objects until none is live or the row's frames run out. Stepping doesn't
 * update the world itself, so the units don't act on their own. The managers and the world are
 * shared singletons, which is why the Arena clears them both before and after.
 */
#include "combat/CombatArena.h"

#include "app/startup/ConfigManager.h"
#include "ui/sprite/ResourceManager.h"

namespace arena {

Arena::Arena() {
    // The content scale is 1, as start-up sets it, and no sprite read at another scale stays cached.
    ConfigManager::instance()->setInverseContentScale(1.0f);
    ResourceManager::instance().releaseUnusedResource();
    World* world = battletest::worldOnMap("field_1.m2");
    world->removeAllModel();
    world->resetGameFlag();
    // Both seeds are set anew for each Arena, so a row's draws don't depend on the rows played
    // before it.
    world->setRandomSeed(1);
    world->seedRandom(7);
    AttObjMgr::instance().clean();
    CollObjMgr::instance().clean();
    owner_.unit = fighter(kOwnerId, MODEL_CAMP_PLAYER, MODEL_TYPE_PLAYER, {kOwnerX, kGround});
    ally_.unit = fighter(kAllyId, MODEL_CAMP_PLAYER, MODEL_TYPE_PLAYER, {kAllyX, kGround});
    ally_.unit->setHP(kHurtHp);
    foe_.unit = fighter(kFoeId, MODEL_CAMP_MONSTER, MODEL_TYPE_MONSTER, {kFoeX, kGround});
    secondFoe_.unit = fighter(kSecondFoeId, MODEL_CAMP_MONSTER, MODEL_TYPE_MONSTER, {kSecondFoeX, kGround});
    owner_.unit->setNearEnemy(foe_.unit.get());
    mount.x = 50;
    mount.y = -40;
    mount.angle = -180;
}

Arena::~Arena() {
    AttObjMgr::instance().clean();
    CollObjMgr::instance().clean();
    World::instance()->removeAllModel();
    World::instance()->cleanChapter();
    ResourceManager::instance().releaseUnusedResource();
}

engine::Ref<Model> Arena::fighter(int id, int camp, int type, engine::Point at) {
    engine::Ref<Model> m = Model::create();
    m->initWithID(id, OBJ_TYPE_NONE);
    m->setCamp(camp);
    m->setType(type);
    m->property().maxHp = kFullHp;
    m->setHP(kFullHp);
    m->setPosition(at);
    m->setOnGround(true);
    m->setSprite(unitfixture::body());
    m->changeAni(MODEL_ANI_STAND);
    World::instance()->addModel(m, false);
    return m;
}

// Camp and target have to change together: in the monsters' camp the owner is on the foe's side,
// so it aims at the ally, who stays with the players.
void Arena::ownerIsAMonster() {
    owner_.unit->setCamp(MODEL_CAMP_MONSTER);
    owner_.unit->setType(MODEL_TYPE_MONSTER);
    owner_.unit->setDir(OBJ_DIR_LEFT);
    owner_.unit->setNearEnemy(ally_.unit.get());
}

// Counts only summoned units still in the world at the time of the call.
int Arena::summonedCount() const {
    int n = 0;
    for (const auto& [id, unit] : World::instance()->allModels())
        if (unit->identity().summonerId == kOwnerId) ++n;
    return n;
}

bool Arena::step() {
    AttObjMgr::instance().update(kFrame);
    CollObjMgr::instance().update(kFrame);
    for (const auto& obj : live()) seen_.emplace(obj.get(), &typeid(*obj));
    return !live().empty();
}

AttProp attack(int id, int type, float speed, float duration, int penetration, int times,
               const std::function<void(AttProp&)>& tweak) {
    // Loading the sample tables replaces the attack table, so they are loaded before any row is registered.
    battletest::useSampleBattleData();
    AttProp p;
    p.mId = id;
    p.mName = "arena";
    p.mAttackType = type;
    p.mAttackRange = 400;
    p.mAttackFreq = 1;
    p.mVelocityX = speed;
    p.mDuration = duration;
    p.mPenetration = penetration;
    p.mTimes = times;
    p.mCount = 1;
    p.mAttAniID = 500;
    p.mCollAniID = 600;
    // The tweak runs before the row is registered, so the table and the returned copy agree: a
    // tweak that sets mCount to 3 registers 3, not the 1 above.
    if (tweak) tweak(p);
    AttDataMgr::instance().addAttProp(p);
    return p;
}

// Looks at the units still in the world, so it must run before the chapter is cleaned; afterwards
// the loop would have nothing to check.
void expectNothingHeld(const std::string& what) {
    for (const auto& [id, unit] : World::instance()->allModels()) {
        EXPECT_FALSE(unit->hurt().twine) << what << ": unit " << id << " is still twined";
        EXPECT_FALSE(unit->isPauseAni()) << what << ": unit " << id << " is still paused";
        EXPECT_FALSE(unit->hurt().invulnerable) << what << ": unit " << id << " is invulnerable";
        EXPECT_LE(unit->hurt().freezingTime, 0.0f) << what << ": unit " << id << " is frozen";
        EXPECT_FALSE(unit->motion().sprinting) << what << ": unit " << id << " is still sprinting";
    }
}

void play(const Row& row) {
    SCOPED_TRACE(row.what);
    Arena a;
    a.owner().attack().current = row.prop;
    // Arranging comes after the row's attack is set, so it can still alter that attack, and before
    // the launch, so the launch meets the units as arranged.
    if (row.arrange) row.arrange(a);
    if (row.launch)
        row.launch(a);
    else
        AttObjMgr::instance().addObj(&a.owner(), &a.mount, false);
    bool effect = false;
    int frame = 0;
    for (; frame < row.frames; ++frame) {
        const bool alive = a.step();
        // Tested before the loop can stop, so an effect that shows in the step ending the last
        // object still counts. One sighting is enough, and a row without an effect function fails
        // below.
        if (row.effect && row.effect(a)) effect = true;
        if (!alive) break;
    }
    EXPECT_TRUE(effect) << row.what << ": its own effect was never seen";
    EXPECT_FALSE(a.seen().empty()) << row.what << ": no attack object was made";
    // Such a row may leave objects running, and the cleaning below has to remove them; for other
    // rows nothing may be live by now.
    if (row.endsWithChapter) {
        for (const auto& obj : a.live()) EXPECT_TRUE(obj->isActive()) << row.what;
    } else {
        EXPECT_TRUE(a.live().empty()) << row.what << ": objects still alive after " << row.frames << " frames";
    }
    expectNothingHeld(row.what);
    // The cleaning is checked while the Arena still stands, because its destructor clears the same
    // managers and would hide leftovers.
    World::instance()->cleanSubChapter();
    World::instance()->cleanChapter();
    EXPECT_TRUE(AttObjMgr::instance().getAttObjList().empty()) << row.what;
    EXPECT_TRUE(AttObjMgr::instance().getPendingList().empty()) << row.what;
    EXPECT_TRUE(World::instance()->allModels().empty()) << row.what << ": units outlive the chapter";
}

}  // namespace arena
