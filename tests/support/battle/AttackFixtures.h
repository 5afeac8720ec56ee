#pragma once

#include <string>
#include <vector>

#include "battle/attack/AttObj.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/unit/Model.h"
#include "battle/world/World.h"
#include "support/ui/ArtArchive.h"
#include "support/ui/SpriteFixtures.h"
#include "writers/SpriteWriter.h"

namespace attackfixtures {

// A unit whose damage rules only record what reached them, so the hit test can be watched from outside.
class TestUnit : public Model {
public:
    static engine::Ref<TestUnit> make(int id, int camp, engine::Point at, int bodySprite = 900) {
        engine::Ref<TestUnit> unit(new TestUnit());
        unit->initWithID(id, OBJ_TYPE_NONE);
        unit->setCamp(camp);
        unit->setType(camp == MODEL_CAMP_PLAYER ? MODEL_TYPE_PLAYER : MODEL_TYPE_MONSTER);
        unit->setPosition(at);
        unit->setModelMaxHp(100);
        unit->setSprite(Sprite::createWithFile("body_" + std::to_string(bodySprite) + ".spr"));
        return unit;
    }

    using Model::underAttack;
    void underAttack(AttObj* obj) override { hits.push_back(obj ? obj->getAttPropId() : -1); }
    void setFreezingTime(float time) override { frozenFor = time; }
    bool canAttackBack() const override { return pushable; }
    bool isBossDragon() const override { return dragon; }
    void setStartBacking(int dir) override { backing.push_back(dir); }
    void attObjDidInActive(AttObj* obj) override { ended.push_back(obj); }

    std::vector<int> hits;
    std::vector<int> backing;
    std::vector<AttObj*> ended;
    float frozenFor = 0;
    bool pushable = true;
    bool dragon = false;
};

// A body of one box per given rectangle (left, top, width, height relative to the feet, y down), held on one frame.
inline builder::SpriteFileDesc body(const std::vector<builder::SprBox>& boxes) {
    return {{}, {{{}, boxes, {}}}, {{0, 0, {{0, 100}}}}};
}

// An attack animation: each frame has the given boxes and lasts the given sixteenths of a second.
inline builder::SpriteFileDesc attack(const std::vector<std::vector<builder::SprBox>>& frames, int duration = 1) {
    builder::SpriteFileDesc desc;
    builder::SprAnimationDesc animation{0, 0, {}};
    for (std::size_t i = 0; i < frames.size(); ++i) {
        desc.frames.push_back({{}, frames[i], {}});
        animation.steps.push_back({static_cast<int>(i), duration});
    }
    desc.animations.push_back(animation);
    return desc;
}

// An attack property of the attack type with the animation ids of the sprites above.
inline AttProp prop(int id, int type, int aniId, int aniId2 = 0) {
    AttProp p;
    p.mId = id;
    p.mAttackType = type;
    p.mAttAniID = aniId;
    p.mAttAniID2 = aniId2;
    p.mCollAniID = 77;
    return p;
}

// The world, managers and sprite caches emptied around a test.
class Battlefield {
public:
    Battlefield() { reset(); }
    ~Battlefield() { reset(); }

    void add(Model* unit) { World::instance()->units().units[unit->getObjId()] = unit; }
    void reset() {
        AttObjMgr::instance().clean();
        CollObjMgr::instance().clean();
        World::instance()->units().units.clear();
    }
};

}  // namespace attackfixtures
