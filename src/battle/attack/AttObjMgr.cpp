/*
 * Owns the attack objects of the fight and runs them frame by frame. Live objects sit in
 * attObjList_; new ones that must wait go to pendingList_ and join at the end of update, so they
 * get their first update in the next pass. The short addObj forms fill in defaults and end in the
 * full one, which makes the object and calls file to pick the list.
 */
#include "battle/attack/AttObjMgr.h"

#include <algorithm>

#include "app/sound/GameSound.h"
#include "battle/unit/Model.h"
#include "ui/sprite/Sprite.h"

AttObjMgr& AttObjMgr::instance() {
    static AttObjMgr mgr;
    return mgr;
}

AttObj* AttObjMgr::addObj(Model* owner, const DirectedPosition* mountPoint, bool extra, bool useOwnProp,
                          engine::Point point) {
    // Checked here as well, because the next line already reads the owner's attack.
    if (!owner) return nullptr;
    return addObj(owner, mountPoint, extra, useOwnProp, point, owner->attack().current);
}

AttObj* AttObjMgr::addObj(Model* owner, const DirectedPosition* mountPoint, bool extra, engine::Point point) {
    return addObj(owner, mountPoint, extra, false, point);
}

AttObj* AttObjMgr::addObj(Model* owner, const DirectedPosition* mountPoint, bool extra) {
    return addObj(owner, mountPoint, extra, engine::Point());
}

void AttObjMgr::addAttObj(AttObj* obj) {
    // Goes to the pending list even outside an update, so it may be called at any time.
    if (obj) pendingList_.emplace_back(obj);
}

void AttObjMgr::file(const engine::Ref<AttObj>& obj, bool extra, int attackType) {
    obj->setExtraAttack(extra);
    const bool explodes = attackType == ATT_TYPE_EXPLODE_1 || attackType == ATT_TYPE_EXPLODE_2 ||
                          attackType == ATT_TYPE_EXPLODE_3 || attackType == ATT_TYPE_SUMMON_PROJECTILE ||
                          attackType == ATT_TYPE_PARALLEL;
    // Bursts and the dragon's attack wait even outside an update; until the merge they are neither
    // updated nor drawn.
    if ((extra && explodes) || attackType == EAT_BOSS_DRAGON || isUpdating_)
        pendingList_.push_back(obj);
    else
        attObjList_.push_back(obj);
}

void AttObjMgr::playAttackSound(const AttProp& prop, bool extra) {
    GameSound* sound = GameSound::instance();
    const int soundId = sound->getSoundIDByAniID(extra ? prop.mAttAniID2 : prop.mAttAniID);
    // A negative id means the animation has no sound.
    if (soundId >= 0) sound->playSound(static_cast<SOUND_ID>(soundId));
}

void AttObjMgr::update(float dt) {
    isUpdating_ = true;
    for (std::size_t i = 0; i < attObjList_.size();) {
        // Held locally, so the object survives even if its update or its owner drops it from the
        // list.
        engine::Ref<AttObj> obj = attObjList_[i];
        obj->update(dt);
        if (obj->isActive()) {
            ++i;
            continue;
        }
        if (Model* owner = obj->getOwner()) owner->attObjDidInActive(obj.get());
        // The owner's answer may have changed the list; find the object again.
        const auto at = std::find(attObjList_.begin(), attObjList_.end(), obj);
        if (at != attObjList_.end()) {
            // The index moves to wherever the object now stands and its successor slides into that
            // place: if the owner's answer removed an earlier entry, 2 becomes 1 and nothing is
            // skipped.
            i = static_cast<std::size_t>(at - attObjList_.begin());
            attObjList_.erase(at);
        }
    }
    isUpdating_ = false;
    for (auto& obj : pendingList_) attObjList_.push_back(std::move(obj));
    pendingList_.clear();
}

void AttObjMgr::draw() {
    // A copy: drawing never changes the list, but an object's draw must not be able to pull it away either.
    const List live = attObjList_;
    for (const auto& obj : live) obj->draw();
}

void AttObjMgr::clean() {
    // Drops the objects without telling their owners.
    attObjList_.clear();
    pendingList_.clear();
}

void AttObjMgr::stopAllNormalAttObj(Model* owner) {
    // Only marks the objects; the next update removes them and tells the owner, so the list is not
    // changed under this loop.
    for (const auto& obj : attObjList_)
        if (obj->getOwner() == owner && obj->getAttProp().mAttackType == ATT_TYPE_NORMAL) obj->inactive();
}

std::size_t AttObjMgr::getAttObjIndex(const AttObj* obj) const {
    const auto at = std::find_if(attObjList_.begin(), attObjList_.end(),
                                 [obj](const engine::Ref<AttObj>& held) { return held.get() == obj; });
    // An object not in the live list gives the list's size, so 3 means "not found" among three.
    return static_cast<std::size_t>(at - attObjList_.begin());
}
