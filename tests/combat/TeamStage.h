#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "battle/attack/AttObjMgr.h"
#include "battle/attack/CollObjMgr.h"
#include "battle/skill/SupportSkillMgr.h"
#include "battle/skill/TeamSkillMgr.h"
#include "battle/unit/Model.h"
#include "battle/unit/UnitFixture.h"
#include "battle/unit/UnitRandom.h"
#include "battle/world/Camera.h"
#include "battle/world/World.h"
#include "core/Clock.h"
#include "data/skill/AssistantSkillDataMgr.h"
#include "data/skill/TeamSkillDataMgr.h"
#include "protocol/FightProto.pb.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/engine/GlTestContext.h"

namespace teamstage {

namespace pb = com::zelno::veltrane::kr5::protocol;

constexpr double kFrame = 1.0 / 30;
constexpr float kFrameF = 1.0f / 30;

// A team skill status as the server sends it, with the given effect lists.
inline pb::PbTeamSkillStatus status(int id, int level, int mpUse, std::vector<int> types = {},
                                    std::vector<float> rates = {}, std::vector<float> stays = {},
                                    std::vector<int> values = {}) {
    pb::PbTeamSkillStatus s;
    s.set_skillid(id);
    s.set_skilllevel(level);
    s.set_mpuse(mpUse);
    s.set_attacknum(0);
    for (int t : types) s.add_efftype(t);
    for (float r : rates) s.add_effrate(r);
    for (float st : stays) s.add_effstay(st);
    for (int v : values) s.add_effvalue(v);
    return s;
}

// The sample battle tables and map, the camera over the map's left edge, and a bare running scene whose actions
// (the delayed calls of the team and support skills) run on a manual clock, one thirtieth of a second a frame.
class Stage : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        engine::Director& director = engine::Director::instance();
        director.reset();
        director.setDesignResolutionSize(Camera::kDesignWidth, Camera::kDesignHeight,
                                         engine::ResolutionPolicy::ShowAll);
        director.setRenderingEnabled(true);
        director.setRasterizing(false);
        engine::Clock::instance().useManual(0);
        director.runWithScene(engine::Scene::create());
        frame();
        world = battletest::worldOnMap("field_1.m2");
        ASSERT_TRUE(TeamSkillDataMgr::instance().loadDataFromFile());
        ASSERT_TRUE(AssistantSkillDataMgr::instance().loadDataFromFile());
        Camera::instance().setScreenSize({Camera::kDesignWidth, Camera::kDesignHeight});
        Camera::instance().reset();
        Camera::instance().updateViewRect();
        UnitRandom::seed48(3);
        UnitRandom::seed32(5489);
    }
    void TearDown() override {
        TeamSkillMgr::instance()->update(10);
        TeamSkillMgr::instance()->clean();
        world->cleanChapter();
        engine::Director::instance().reset();
        engine::Director::instance().setRenderingEnabled(false);
        engine::Director::instance().setRasterizing(true);
        engine::Clock::instance().useReal();
        GlTestContext::TearDown();
    }

    // One frame of the battle's managers: the scene's actions, the team skill's timers, the attack objects.
    void frame() {
        engine::Clock::instance().advance(kFrame);
        engine::Director::instance().mainLoop();
        TeamSkillMgr::instance()->update(kFrameF);
        AttObjMgr::instance().update(kFrameF);
        CollObjMgr::instance().update(kFrameF);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }

    // A unit standing on the ground of the map at x, with a body that can be hit, in the world under that id.
    engine::Ref<Model> unit(int id, int camp, float x, int64_t hp = 1000) {
        engine::Ref<Model> m = Model::create();
        m->initWithID(id, OBJ_TYPE_NONE);
        m->setCamp(camp);
        m->setType(camp == MODEL_CAMP_PLAYER ? MODEL_TYPE_PLAYER : MODEL_TYPE_MONSTER);
        m->property().maxHp = hp;
        m->setHP(hp);
        m->setSprite(unitfixture::body());
        m->setPosition(x, 0);
        m->setPosition(x, m->getModelHeightFromGround());
        m->setOnGround(true);
        world->addModel(m, false);
        return m;
    }
    // Team member `slot` (1 to 3) with that MP.
    engine::Ref<Model> member(int slot, int mp, float x = 100) {
        engine::Ref<Model> m = unit(slot, MODEL_CAMP_PLAYER, x);
        m->setJob(slot);
        m->property().attack = 200;
        m->setMP(mp);
        world->units().members[static_cast<std::size_t>(slot - 1)] = m;
        return m;
    }
    void team(int mp) {
        for (int slot = 1; slot <= 3; ++slot) member(slot, mp);
    }
    void own(std::vector<pb::PbTeamSkillStatus> statuses) {
        pb::FightInfo info;
        for (auto& s : statuses) *info.add_teamskillstatus() = s;
        TeamSkillMgr::instance()->setTeamSkillData(&info);
    }
    // The live and waiting attack objects.
    static std::vector<AttObj*> objects() {
        std::vector<AttObj*> all;
        for (const auto& obj : AttObjMgr::instance().getAttObjList()) all.push_back(obj.get());
        for (const auto& obj : AttObjMgr::instance().getPendingList()) all.push_back(obj.get());
        return all;
    }

    World* world = nullptr;
};

}  // namespace teamstage
