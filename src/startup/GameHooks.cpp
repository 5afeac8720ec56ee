/*
 * Registers callbacks through which lower layers get names, the player id, the zone report, table
 * blocks and sounds without knowing the game's managers. The lambdas look their manager up when
 * they are called, not when they are registered, so registering them before main does not reach
 * for a manager too early. The order of the calls in install() puts the scene services first and
 * the layer hooks last.
 */
#include "startup/GameHooks.h"

#include "app/archive/RandomReaderMgr.h"
#include "app/sound/GameSound.h"
#include "app/sound/SoundManager.h"
#include "app/text/StringParser.h"
#include "ccb/LayerHooks.h"
#include "data/battle/AttDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "entry/ChannelLoginMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/Network.h"
#include "net/http/HttpConnector.h"
#include "net/update/ServerMgr.h"
#include "player/UserData.h"
#include "startup/GameSceneServices.h"
#include "town/NpcMgr.h"

namespace {

void installNames() {
    using Kind = StringParser::NameKind;
    StringParser::setNameLookup(Kind::Npc, [](int id) { return NpcMgr::instance()->getNpcNameWithNpcData(id); });
    StringParser::setNameLookup(Kind::Monster, [](int id) { return MonsterDataMgr::instance().getMonsterName(id); });
    // An id without item data gives an empty name, so the null entry is never read.
    StringParser::setNameLookup(Kind::Item, [](int id) {
        const ItemData* item = ItemDataMgr::instance().getItemData(id);
        return item != nullptr ? item->itemName : std::string();
    });
    StringParser::setNameLookup(Kind::City, [](int id) { return ChapterMgr::instance().getCityName(id); });
    StringParser::setNameLookup(Kind::Chapter, [](int id) { return ChapterMgr::instance().getChapterName(id); });
    StringParser::setPlayerNameLookup([] { return UserData::instance()->getName(); });
}

// Built anew at each call, so a zone report carries the name and level the player has at that
// moment. It is registered as a function because no player is loaded at install time.
ServerMgr::Role currentRole() {
    const UserData* player = UserData::instance();
    return {player->getPlayerId(), player->getName(), player->getLevel()};
}

void installConnection() {
    Network::setPlayerIdStore({[] { return UserData::instance()->getPlayerId(); },
                               [](std::int32_t id) { UserData::instance()->setPlayerId(id); }});
    ServerMgr::setZoneReport({currentRole, ChannelLoginMgr::notifyZone});
    RandomReaderMgr::setBlockFetch([](const std::string& url, std::size_t maxBytes) {
        return HttpConnector::instance().sendBlockUpTo(url, maxBytes);
    });
}

void installSounds() {
    SoundManager::setSoundUnpacker([] { ServerMgr::instance().uncompressSoundRes(true); });
    // An attack id without a table entry gives an empty list; a known one gives four animation ids
    // in the order of the braces, passed on without filtering.
    GameSound::setAttackAnimations([](int attId) {
        const AttProp* attack = AttDataMgr::instance().getAttProp(attId);
        if (attack == nullptr) return std::vector<int>();
        return std::vector<int>{attack->mAttAniID, attack->mAttAniID2, attack->mCollAniID, attack->mCollAniID2};
    });
}

}  // namespace

// The static pointer is filled on the first call only, so a repeated install hands over the same
// services object.
void GameHooks::install() {
    // Never destroyed: scenes may outlive every static of the game at exit.
    static SceneServices* const services = new GameSceneServices();
    SceneServices::install(services);
    installNames();
    installConnection();
    installSounds();
    LayerHooks::install();
}

// The anchor the game library's link interface names: it keeps this file in every program that links the game, and
// installs the hooks before main.
extern "C" const bool veltrane_game_hooks = (GameHooks::install(), true);
