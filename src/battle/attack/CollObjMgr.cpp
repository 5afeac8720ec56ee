/*
 * Keeps the running hit sparks and drops each one once its update leaves it inactive. Adding a
 * spark also starts its sound, looked up by the same animation id.
 */
#include "battle/attack/CollObjMgr.h"

#include <algorithm>

#include "app/sound/GameSound.h"
#include "core/Log.h"

CollObjMgr& CollObjMgr::instance() {
    static CollObjMgr mgr;
    return mgr;
}

CollObj* CollObjMgr::addObj(Model* attacker, Model* defender, int dir, engine::Point point, int collSpriteId) {
    auto spark = CollObj::create(attacker, defender, dir, point, collSpriteId);
    sparks_.push_back(spark);
    GameSound* sound = GameSound::instance();
    const int soundId = sound->getSoundIDByAniID(collSpriteId);
    if (soundId >= 0) sound->playSound(static_cast<SOUND_ID>(soundId));
    // The list keeps the reference; the caller only borrows the pointer.
    return spark.get();
}

void CollObjMgr::update(float dt) {
    for (std::size_t i = 0; i < sparks_.size();) {
        // The local reference keeps the spark alive through its update and removal. Erasing index
        // 1 of three moves the third spark to index 1, so i stays put.
        engine::Ref<CollObj> spark = sparks_[i];
        spark->update(dt);
        if (spark->isActive())
            ++i;
        else
            sparks_.erase(sparks_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void CollObjMgr::draw() {
    for (const auto& spark : sparks_) spark->draw();
}

void CollObjMgr::printAllCollObj() const {
    if (sparks_.empty()) {
        engine::logDebug("mCollObjList is nil");
        return;
    }
    for (const auto& spark : sparks_) engine::logDebug("CollObjMgr printAllCollObj collid = %d", spark->getObjId());
}
