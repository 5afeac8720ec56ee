/*
 * Builds the fight set-up message of the sample chapter and loads it into the battle singletons,
 * so that a test can enter the chapter loading with known units, maps and seeds. fightOf returns
 * the message by value, and a caller may add to it, team skills for instance, before handing it to
 * startFight. What startFight sets is process-wide: it outlives the call and stays until something
 * resets it.
 */
#pragma once

#include "battle/BattleFixture.h"
#include "battle/unit/DodgeMgr.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/FightProto.pb.h"

namespace chaptertest {

// The sample chapter of two sub-chapters, fought on the two sample fields.
constexpr int kTwoFieldChapter = 102;

// The server's fight set-up for the sample chapter: members of jobs 1 to 3, reserves 4, 5 and 7 when asked for.
inline pb::FightInfo fightOf(int seed, int64_t memberHp, int attack, bool reserves) {
    pb::FightInfo info;
    info.set_logid("log-1");
    info.set_fightrandom(seed);
    info.set_itemrandom(seed + 1);
    info.set_canskipstartstory(true);
    info.set_sectionid(kTwoFieldChapter);
    for (int job : {1, 2, 3}) info.mutable_characterstatus()->add_fights(job);
    // Without reserves the three places are still sent, each as -1, so the list keeps its length.
    for (int job : {4, 5, 7}) info.mutable_characterstatus()->add_reserve(reserves ? job : -1);
    for (int job : {1, 2, 3, 4, 5, 7}) {
        pb::PbCharacterBuffer* buffer = info.add_characterbuffer();
        buffer->set_id(job);
        buffer->set_level(10);
        buffer->set_hp(memberHp);
        buffer->set_attackbasic(attack);
        buffer->set_attackskill(attack);
        buffer->set_attackskill2(attack);
        buffer->set_defensebasic(10);
        buffer->set_defenseskill(10);
        buffer->set_mpmax(300);
        buffer->set_eququality(1);
        buffer->mutable_activeskillability()->set_skillid(0);
    }
    for (const char* field : {"field_1.m2", "field_2.m2"}) {
        pb::FightMap* map = info.add_fightmap();
        map->set_stage(0);
        map->set_mapdata(field);
        map->set_mapdata2(field);
    }
    return info;
}

// What the town does with the server's fight set-up before the chapter loading starts.
inline void startFight(const pb::FightInfo& info) {
    battletest::useSampleBattleData();
    // Only jobs that isLegal turns down are added, so a second start in one process does not add
    // them again.
    for (int job : {1, 2, 3, 4, 5, 7})
        if (!UserData::instance()->isLegal(job)) UserData::instance()->addJob(job);
    World* world = World::instance();
    world->cleanChapter();
    world->initWorld();
    world->seedRandom(99);
    world->setRandomSeed(info.fightrandom());
    world->setLogId(info.logid());
    // The getter of an unset message field yields an empty default instance, so presence is tested
    // first and a missing drop goes in as null.
    world->setBoxDrop(info.has_boxdrop() ? &info.boxdrop() : nullptr);
    world->setStoryType(0);
    DodgeMgr::instance().parseFromArray(&info);
    PlayerInfoMgr::instance()->setBattlePlayerBuffer(&info);
    // The chapter comes from the constant; changing sectionid in the message does not change it.
    ChapterMgr::instance().setCurChapter(kTwoFieldChapter);
    ChapterMgr::instance().parseFightMapFrom(&info);
    ChapterObjMgr& spawner = ChapterObjMgr::instance();
    spawner.cleanExchangeData();
    spawner.parseReserve(&info.characterstatus());
    spawner.seedSystemRandom(7);
    // The message must hold at least three fights entries; fightOf gives jobs 1, 2 and 3 in that
    // order.
    for (int i = 0; i < 3; ++i) world->units().teamJobs[static_cast<std::size_t>(i)] = info.characterstatus().fights(i);
}

}  // namespace chaptertest
