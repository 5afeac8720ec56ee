#pragma once

#include <vector>

#include "battle/attack/AttObj.h"
#include "core/Ref.h"

// Makes every attack object of a battle from an attack property, choosing the kind by its attack type, and owns,
// updates, draws and removes them. An object made while the live list is being updated (a follow-up explosion from a
// hit, say) waits in the pending list and is first updated and drawn in the next frame; the extra objects of the
// exploding kinds and the dragon's objects always take that way.
class AttObjMgr {
public:
    using List = std::vector<engine::Ref<AttObj>>;
    // Attack types above this make nothing.
    static constexpr int kLastAttackType = 46;

    static AttObjMgr& instance();

    // Null when nothing is made: no owner or mount point, an attack type without a kind, a failed kind.
    AttObj* addObj(Model* owner, const DirectedPosition* mountPoint, bool extra, bool useOwnProp, engine::Point point,
                   const AttProp& prop);
    // With a copy of the owner's current attack property.
    AttObj* addObj(Model* owner, const DirectedPosition* mountPoint, bool extra, bool useOwnProp, engine::Point point);
    AttObj* addObj(Model* owner, const DirectedPosition* mountPoint, bool extra, engine::Point point);
    AttObj* addObj(Model* owner, const DirectedPosition* mountPoint, bool extra);
    // Files an object made elsewhere (bosses, team skills, sub-objects) in the pending list; null is ignored.
    void addAttObj(AttObj* obj);

    void update(float dt);
    // Live objects only, in list order.
    void draw();
    void clean();
    // Ends the live plain attacks (attack type 0) of that owner.
    void stopAllNormalAttObj(Model* owner);
    // The position in the live list, or the list's size when absent.
    std::size_t getAttObjIndex(const AttObj* obj) const;

    const List& getAttObjList() const { return attObjList_; }
    const List& getPendingList() const { return pendingList_; }
    bool isUpdating() const { return isUpdating_; }

private:
    AttObjMgr() = default;

    // The object of the attack type, set up; null for the kinds that make none.
    engine::Ref<AttObj> makeKind(Model* owner, const DirectedPosition* mountPoint, bool extra, engine::Point point,
                                 const AttProp& prop);
    // The summoning projectile's extra object: the plain object and the summoned monster.
    engine::Ref<AttObj> makeSummon(Model* owner, const DirectedPosition* mountPoint, engine::Point point,
                                   const AttProp& prop);
    // Projectiles at the target and at monsters drawn at random; returns the one projectile of a PVP battle.
    AttObj* addMultiShot(Model* owner, const DirectedPosition* mountPoint, bool extra, const AttProp& prop);
    // One lobbed projectile at the target, filed and sounded; null when none could be made.
    AttObj* addShotAt(Model* owner, const DirectedPosition* mountPoint, bool extra, const AttProp& prop, Model* target);
    void transfigure(Model* owner, const AttProp& prop);
    void file(const engine::Ref<AttObj>& obj, bool extra, int attackType);
    static void playAttackSound(const AttProp& prop, bool extra);

    List attObjList_;
    List pendingList_;
    bool isUpdating_ = false;
};
