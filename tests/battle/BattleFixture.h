#pragma once

#include <string>

#include "app/archive/RandomReaderMgr.h"
#include "app/file/ZipUtil.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "data/DataTestSupport.h"
#include "data/battle/AttDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "modes/chapter/ChapterFightRules.h"
#include "modes/chapter/ChapterMgr.h"
#include "protocol/FightProto.pb.h"
#include "support/core/TempDir.h"
#include "support/paths/SamplePaths.h"

namespace battletest {

// The sample world's art package, unpacked once per process, as the art archive.
inline void useSampleArt() {
    static TempDir unpacked;
    static const std::string package = std::string(VELTRANE_SAMPLE_ASSETS).append("/resource/default.zip");
    static const bool ready = ZipUtil::unzipToFolder(package, unpacked.path()) == ZipUtil::kOk;
    if (ready) RandomReaderMgr::instance().artReader().initWithPath(unpacked.path(), {"d.idx"});
}

// The sample tables and pictures with the battle's tables read: once, and again whenever the table archive stood on
// another folder in between (a fixture's rows were read into the same managers). Rows a test gave the managers
// itself stay.
inline void useSampleBattleData() {
    datatest::useSampleTables();
    useSampleArt();
    static int readAt = -1;
    if (readAt == datatest::tableFolderChanges()) return;
    readAt = datatest::tableFolderChanges();
    AttDataMgr::instance().loadFromFile();
    MonsterDataMgr::instance().loadMonsterDataFromFile();
    MonsterItemDataMgr::instance().loadFromFile();
    ItemDataMgr::instance().loadFromFile();
    SkillDataMgr::instance().loadSkillDataFromFile();
    CharacterInfoDataMgr::instance().loadDataFromFile();
    ChapterMgr::instance().loadChapterDataFromFile();
    ChapterMgr::instance().loadRoundDataFromFile();
}

// The camera's visual area limits that the battle scene gives the current map: it never shows the 192 points at
// either side nor the top 96.
inline void limitCameraAsInBattle() { Camera::instance().limitToBattleArea(World::instance()->getMapSize()); }

// The world emptied and set up again around one battle map of the sample, with the rules of a chapter fight and
// the battle's camera limits.
inline World* worldOnMap(const std::string& map) {
    useSampleBattleData();
    World* world = World::instance();
    world->setRules(ChapterFightRules::make());
    world->cleanChapter();
    world->initWorld();
    world->initMap(1, map, map, false);
    limitCameraAsInBattle();
    return world;
}

// A level-10 hero of job 3 that outlasts any sample monster (100000 hit points, attack 400), at the point, falling
// onto the ground.
inline engine::Ref<Model> sturdyHero(engine::Point at) {
    engine::Ref<Model> hero = Model::create();
    hero->setMonsterID(kPlayerModelBase + PLAYER_JOB_3);
    hero->initNewPlayer(1, PLAYER_JOB_3, 0);
    pb::PbCharacterBuffer values;
    values.set_level(10);
    values.set_hp(100000);
    values.set_attackbasic(400);
    values.set_mpmax(100);
    values.set_eququality(1);
    hero->updateMyPlayer(&values);
    hero->setPosition(at.x, at.y);
    hero->changeState(MODEL_STATE_FALL);
    return hero;
}

}  // namespace battletest
