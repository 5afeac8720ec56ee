#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "app/util/DataBlock.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "data/monster/MonsterDataMgr.h"
#include "ui/sprite/Sprite.h"
#include "ui/sprite/SpriteData.h"
#include "writers/SpriteWriter.h"

namespace unitfixture {

// A body whose animations 0 to `lastAni` each have `frames` frames of one sixteenth; the frames of animation
// `pointsAni` carry the given mount points on its frame `pointsFrame`.
inline engine::Ref<Sprite> body(int frames = 3, int pointsAni = -1, int pointsFrame = 0,
                                std::vector<builder::SprPoint> points = {}, int lastAni = 12) {
    builder::SpriteFileDesc desc;
    for (int ani = 0; ani <= lastAni; ++ani) {
        builder::SprAnimationDesc animation{ani, 0, {}};
        for (int f = 0; f < frames; ++f) {
            builder::SprFrame frame{{}, {{0, -20, -80, 40, 80}}, {}};
            if (ani == pointsAni && f == pointsFrame) frame.points = points;
            animation.steps.push_back({static_cast<int>(desc.frames.size()), 1});
            desc.frames.push_back(frame);
        }
        desc.animations.push_back(animation);
    }
    const auto bytes = builder::writeSpriteFile(desc);
    auto data = engine::make<SpriteData>();
    DataBlock block(bytes.data(), static_cast<unsigned>(bytes.size()));
    data->initWithBytes(block);
    return Sprite::createWithSpriteData(data);
}

// A clean world whose camera shows the first screen, 0 to 1066 across, and may show no more (its visual area limits
// are that screen too); units are made, placed and added by the tests.
class UnitWorld : public ::testing::Test {
protected:
    void SetUp() override {
        World::instance()->removeAllModel();
        World::instance()->resetGameFlag();
        World::instance()->cleanStatData();
        World::instance()->setRandomSeed(1);
        Camera& camera = Camera::instance();
        camera.setScreenSize({1066, 640});
        camera.reset();
        camera.updateViewRect();
        camera.setLeft(0);
        camera.setRight(1066);
        camera.setTop(0);
        camera.setBottom(640);
    }
    void TearDown() override { World::instance()->removeAllModel(); }

    // A living unit of that camp and kind at (x, y), in the world under that id.
    engine::Ref<Model> unit(int id, int camp, int type, float x, float y = 300, bool inWorld = true) {
        engine::Ref<Model> m = Model::create();
        m->initWithID(id, OBJ_TYPE_NONE);
        m->setCamp(camp);
        m->setType(type);
        m->property().maxHp = 1000;
        m->setHP(1000);
        m->setPosition(x, y);
        m->setOnGround(true);
        if (inWorld) World::instance()->addModel(m, false);
        return m;
    }
    engine::Ref<Model> member(int id, int job, float x, float y = 300) {
        engine::Ref<Model> m = unit(id, MODEL_CAMP_PLAYER, MODEL_TYPE_PLAYER, x, y);
        m->setJob(job);
        return m;
    }
    engine::Ref<Model> monster(int id, float x, float y = 300) {
        return unit(id, MODEL_CAMP_MONSTER, MODEL_TYPE_MONSTER, x, y);
    }
};

}  // namespace unitfixture
