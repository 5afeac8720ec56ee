/*
 * Runs a battle from a menu: a picked name is looked up in a table of member pointers and the
 * matching step is called on the scene. init() loads the data tables and adds the touch layer,
 * testInitData starts a recorded fight and puts the HUD up once, and the other steps act on the
 * World singleton or the camera. Each frame update() passes the time to the touch layer, the world
 * and then the HUD, and draw() paints the world after the base scene. The two counters live
 * outside the scene, so a new scene carries on where the last one stopped.
 */
#include "devtools/battle/WorldTest.h"

#include <array>
#include <optional>

#include "battle/unit/Model.h"
#include "battle/unit/ModelTypes.h"
#include "battle/world/World.h"
#include "ccb/game/CCBGameView.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "devtools/battle/BattleFile.h"
#include "devtools/battle/CameraSteps.h"
#include "fight/GameTouchLayer.h"
#include "modes/chapter/ChapterMgr.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr std::array<TestEntry<WorldTest>, 10> kMenu{{
    {"testInitData", &WorldTest::testInitData},
    {"testAddReward", &WorldTest::testAddReward},
    {"testPlayer1Move", &WorldTest::testPlayer1Move},
    {"testPlayer2Move", &WorldTest::testPlayer2Move},
    {"testPlayer3Move", &WorldTest::testPlayer3Move},
    {"testPlayer1Skill", &WorldTest::testPlayer1Skill},
    {"testPlayer2Skill", &WorldTest::testPlayer2Skill},
    {"testPlayer3Skill", &WorldTest::testPlayer3Skill},
    {"zoomInByCamera", &WorldTest::zoomInByCamera},
    {"zoomOutByCamera", &WorldTest::zoomOutByCamera},
}};

// Accepted by name but not listed in the menu.
constexpr std::array<TestEntry<WorldTest>, 7> kUnlisted{{
    {"testAddModel", &WorldTest::testAddModel},
    {"testRemoveModel", &WorldTest::testRemoveModel},
    {"testAddMonster", &WorldTest::testAddMonster},
    {"moveByCameraX", &WorldTest::moveByCameraX},
    {"negativeMoveByCameraX", &WorldTest::negativeMoveByCameraX},
    {"moveByCameraY", &WorldTest::moveByCameraY},
    {"negativeMoveByCameraY", &WorldTest::negativeMoveByCameraY},
}};

// The value that the managers' find calls are compared with to tell that nothing was found.
constexpr int kNoId = -1;

int battleFileCounter = battlefile::kFirstFile;
int attackTypeCounter = 1;

// The first monster whose item carries an attack of the type; none when no item or monster has one.
std::optional<int> monsterOfAttackType(int type) {
    // Items are gathered first and monsters looked up after, so an item that no monster carries
    // does not end the search. With items {5, 9} and a monster only for 9, the second loop skips 5
    // and returns the monster of 9.
    std::vector<int> items;
    for (const int attack : AttDataMgr::instance().findAttIDByAttType(type)) {
        int item = ItemDataMgr::instance().findItemByAttID1(attack);
        // The second attack slot is asked only when no item has the attack in its first, so one
        // attack adds one item at most.
        if (item == kNoId) item = ItemDataMgr::instance().findItemByAttID2(attack);
        if (item != kNoId) items.push_back(item);
    }
    for (const int item : items) {
        const int monster = MonsterDataMgr::instance().findMonsterIDByItem(item);
        if (monster == kNoId) continue;
        engine::log("attType = %d, itemID=%d, monsterID=%d", type, item, monster);
        return monster;
    }
    return std::nullopt;
}

}  // namespace

int WorldTest::nextBattleFile() {
    // The current number is handed out and the counter stepped for the next call. With 12 files,
    // the call that returns 11 leaves 12, and the call that returns 12 leaves the first file
    // again.
    const int number = battleFileCounter;
    battleFileCounter = number >= battlefile::kFileCount ? battlefile::kFirstFile : number + 1;
    return number;
}

// Counts up without wrapping: the first call returns 1 and leaves 2. A type that no monster has
// uses up its number too.
int WorldTest::nextAttackType() { return attackTypeCounter++; }

void WorldTest::resetCounters() {
    battleFileCounter = battlefile::kFirstFile;
    attackTypeCounter = 1;
}

bool WorldTest::init() {
    if (!BaseTest::init()) return false;
    CharacterInfoDataMgr::instance().loadDataFromFile();
    MonsterDataMgr::instance().loadMonsterDataFromFile();
    ItemDataMgr::instance().loadFromFile();
    // A monster is made only with its weapon's attack, which this table gives.
    MonsterItemDataMgr::instance().loadFromFile();
    AttDataMgr::instance().loadFromFile();
    SkillDataMgr::instance().loadSkillDataFromFile();
    SkillDataMgr::instance().loadSkillUpgradeDataFromFile();
    ChapterMgr::instance().loadChapterDataFromFile();
    ChapterMgr::instance().loadRoundDataFromFile();
    engine::Ref<GameTouchLayer> touches = GameTouchLayer::create();
    // update() calls the touch layer without a null check, so a scene without one must not get
    // through init().
    if (!touches) return false;
    touchLayer_ = touches.get();
    addChild(touchLayer_);
    return true;
}

void WorldTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<WorldTest>(kMenu, names); }

void WorldTest::subTestSelected(const char* name) {
    // The second table is searched only when runEntry reports that the menu has no such name.
    if (!runEntry<WorldTest>(*this, kMenu, name)) runEntry<WorldTest>(*this, kUnlisted, name);
}

void WorldTest::update(float dt) {
    touchLayer_->update(dt);
    World::instance()->update(dt);
    // Refreshed last, so that the HUD reads the world as this frame left it. There is no HUD until
    // testInitData has placed one.
    if (gameView_) gameView_->refreshView(dt);
}

void WorldTest::draw() {
    BaseTest::draw();
    World::instance()->draw();
}

void WorldTest::testInitData() {
    // The counter moves on even when the file cannot be read, so the next pick tries the following
    // file instead of this one again.
    const std::optional<pb::FightInfo> fight = battlefile::read(battlefile::nameOf(nextBattleFile()));
    if (!fight) return;
    battlefile::start(*fight);
    if (gameView_) return;
    engine::Ref<CCBGameView> view = CCBGameView::createView();
    if (!view) return;
    addChildToDisplay(view.get());
    // The raw pointer is kept only if the view really got a parent. Without one, nothing but the
    // local Ref need hold the view, and update() would later call a destroyed object.
    if (view->getParent()) gameView_ = view.get();
}

void WorldTest::addMonster(int monsterId) {
    World* world = World::instance();
    engine::Ref<Model> unit = world->createModel(monsterId, {kNewUnitX, kNewUnitY}, MODEL_TYPE_MONSTER, 0);
    if (!unit) return;
    // Camp and HP are set before addModel, so the world does not receive a half-prepared unit.
    unit->setCamp(MODEL_CAMP_MONSTER);
    unit->setHP(kNewUnitHp);
    world->addModel(unit.get());
}

void WorldTest::testAddModel() { addMonster(kSampleMonster); }

void WorldTest::testAddMonster() {
    const int type = nextAttackType();
    if (const std::optional<int> monster = monsterOfAttackType(type)) {
        addMonster(*monster);
        return;
    }
    ViewHelper::showToastText("找不到这种攻击类型的怪物 attType = " + std::to_string(type));
}

void WorldTest::testAddReward() {
    for (const auto& [id, unit] : World::instance()->getAllModel())
        if (!unit->isMyPlayer()) unit->monsterRewardNew();
}

void WorldTest::flipAdvance(int slot) {
    // A toggle: picking the same entry twice restores the first state. An empty slot gives null
    // and is passed over.
    if (Model* member = World::instance()->getMyModel(slot)) member->motion().movable = !member->motion().movable;
}

void WorldTest::powerUp(int slot) {
    if (Model* member = World::instance()->getMyModel(slot)) member->setPowerAttack(true);
}

void WorldTest::moveByCameraX() { camerasteps::moveByX(); }

void WorldTest::negativeMoveByCameraX() { camerasteps::negativeMoveByX(); }

void WorldTest::moveByCameraY() { camerasteps::moveByY(); }

void WorldTest::negativeMoveByCameraY() { camerasteps::negativeMoveByY(); }

void WorldTest::zoomInByCamera() { camerasteps::zoomIn(); }

void WorldTest::zoomOutByCamera() { camerasteps::zoomOut(); }
