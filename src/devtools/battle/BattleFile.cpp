/*
 * Turns a recorded battle file into a running battle in two steps. The read step unwraps the reply
 * and parses the fight inside it, giving a whole fight or nothing. The start step takes a fight by
 * reference, so a caller must test the result of read first.
 */
#include "devtools/battle/BattleFile.h"

#include "battle/world/World.h"
#include "core/Log.h"
#include "io/FileUtils.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "town/Village.h"

namespace battlefile {

std::string nameOf(int number) { return "test/battle_" + std::to_string(number) + ".data"; }

std::optional<pb::FightInfo> read(const std::string& name) {
    const std::optional<std::vector<std::uint8_t>> bytes = engine::FileUtils::instance().getFileData(name);
    if (!bytes) {
        engine::log("[Dev]battle file %s is missing", name.c_str());
        return std::nullopt;
    }
    // This is a view, not a copy, so bytes has to outlive the parsing of the reply.
    const std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    pb::Result reply;
    if (protocol::parseChecked(reply, data) != protocol::ParseStatus::Ok || !reply.has_obj()) {
        engine::log("[Dev]battle file %s is no fight-start reply", name.c_str());
        return std::nullopt;
    }
    pb::FightInfo fight;
    if (protocol::parseChecked(fight, reply.obj()) != protocol::ParseStatus::Ok) {
        engine::log("[Dev]battle file %s holds no complete fight", name.c_str());
        return std::nullopt;
    }
    return fight;
}

void start(const pb::FightInfo& fight) {
    // The town takes the fight first: the world calls below receive no argument, so the battle's
    // data must already be in place.
    Village::instance()->handelFightInfo(&fight);
    World* world = World::instance();
    world->cleanStatData();
    world->cleanSubChapter();
    world->initSubChapterMapNew();
    world->loadSubChapterMapTile();
    world->loadSubChapterMapMiddelTexture();
    world->initSubChapterMapBg();
    world->initSubChapterMapTexture();
    world->initSubChapterPlayer();
    world->initSubChapterMonster();
    world->initSubChapterSound();
    world->resetGameFlag();
}

}  // namespace battlefile
