/*
 * Loads the sounds a battle's monsters need. initSubChapterSound collects monster ids from the
 * dodge data and loads their voices, then follows the monsters to their skill and weapon attacks,
 * the attacks to their animations and the animations to sounds. Missing rows are skipped along the
 * way, so a gap costs only the sounds behind it.
 */
#include <set>

#include "app/sound/GameSound.h"
#include "battle/unit/DodgeMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "data/battle/AttDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "data/skill/SkillDataMgr.h"

void World::collectSoundMonsterIds(std::vector<int>& ids) const {
    // A monster may occur in several pairs; the set keeps each id once, in ascending order, and
    // assign replaces whatever ids held.
    std::set<int> unique;
    for (const auto& [key, pair] : DodgeMgr::instance().getDodgeAllData()) {
        unique.insert(static_cast<int>(pair.MonsterId1));
        unique.insert(static_cast<int>(pair.MonsterId2));
    }
    ids.assign(unique.begin(), unique.end());
}

// Appends to attackIds and may leave duplicates, which the set in initSubChapterSound absorbs
// later. The result is true even if rows were missing.
bool World::collectAttackIds(const std::vector<int>& monsterIds, std::vector<int>& attackIds) const {
    auto add = [&attackIds](int id) {
        if (id > 0) attackIds.push_back(id);
    };
    for (int monsterId : monsterIds) {
        const MonsterData* row = MonsterDataMgr::instance().getMonster(monsterId);
        if (!row) continue;
        if (const SkillData* skill = SkillDataMgr::instance().getSkillData(row->mSkill)) {
            add(skill->mAttAniID1);
            add(skill->mAttAniID2);
        }
        for (const auto& [itemId, item] : ItemDataMgr::instance().getItemDatasByParentId(row->mWeapon)) {
            const MonsterItemSection* weapon = MonsterItemDataMgr::instance().getMonsterItemBy(itemId, monsterId);
            if (!weapon) {
                // One missing row costs only its own attacks.
                engine::log("77777 data is nil %d %d", itemId, monsterId);
                continue;
            }
            add(weapon->getAttAniID1());
            add(weapon->getAttAniID2());
            add(weapon->getPowerAttAniID());
        }
    }
    return true;
}

void World::initSubChapterSound() {
    std::vector<int> monsterIds;
    collectSoundMonsterIds(monsterIds);
    GameSound* sound = GameSound::instance();
    for (int id : monsterIds) sound->loadVoicesByMonsterId(id);
    std::vector<int> attackIds;
    collectAttackIds(monsterIds, attackIds);
    // Different attacks can lead to the same sound, and the set makes sure it is requested once.
    std::set<int> soundIds;
    for (int attackId : attackIds) {
        const AttProp* attack = AttDataMgr::instance().getAttProp(attackId);
        if (!attack) continue;
        for (int aniId : {attack->mAttAniID, attack->mAttAniID2, attack->mCollAniID, attack->mCollAniID2}) {
            const int soundId = sound->getSoundIDByAniID(aniId);
            // An id of 0 or less is taken as no sound.
            if (soundId > 0) soundIds.insert(soundId);
        }
    }
    for (int soundId : soundIds) sound->loadSoundByKey(soundId);
}
