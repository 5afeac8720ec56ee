#include "devtools/TestScene.h"

#include <vector>

#include "app/Pending.h"
#include "ccb/test/CCBMainTest.h"
#include "core/Log.h"
#include "devtools/BaseTest.h"
#include "devtools/TestMgr.h"
#include "devtools/battle/BattleTest.h"
#include "devtools/battle/CameraTest.h"
#include "devtools/battle/CampaignTest.h"
#include "devtools/battle/MapCameraTest.h"
#include "devtools/battle/MapTest.h"
#include "devtools/battle/WorldTest.h"
#include "devtools/data/FileReaderTest.h"
#include "devtools/data/ResUpdateTest.h"
#include "devtools/data/ResUpdateUITest.h"
#include "devtools/entry/RegisterUserTest.h"
#include "devtools/entry/TitleTest.h"
#include "devtools/entry/TitleViewTest.h"
#include "devtools/net/NetworkTest.h"
#include "devtools/net/ProtoTest.h"
#include "devtools/net/UrlTest.h"
#include "devtools/net/pthreadTest.h"
#include "devtools/render/MemTestTest.h"
#include "devtools/render/TextureTest.h"
#include "devtools/unit/GameUnitTest.h"

namespace {

template <class Test>
void add() {
    TestMgr::instance().addTest(Test::getName(), [] { return engine::Ref<engine::Scene>(Test::create()); });
}

// The scene of a test that is not written yet: choosing it leaves the menu as it is.
engine::Ref<engine::Scene> none() { return {}; }

}  // namespace

engine::Ref<TestScene> TestScene::create() {
    auto scene = engine::make<TestScene>();
    return scene->init() ? scene : nullptr;
}

TestScene::TestScene() {
    setupTests();
    engine::logDebug("TestScene ;; TestScene");
}

void TestScene::setupTests() {
    TestMgr& tests = TestMgr::instance();
    tests.addTest("ArtRes", [] {
        pending("ArtResTest::create");
        return none();
    });
    tests.addTest("Equip", [] {
        pending("EquipTest::create");
        return none();
    });
    tests.addTest("GameSprite", [] {
        pending("GameSpriteTest::create");
        return none();
    });
    add<CampaignTest>();
    add<BattleTest>();
    tests.addTest("Fragment", [] {
        pending("FragmentTest::create");
        return none();
    });
    add<UrlTest>();
    tests.addTest("Gesture", [] {
        pending("GestureTest::create");
        return none();
    });
    add<MemTestTest>();
    tests.addTest("WorldMap", [] {
        pending("WorldMapTest::create");
        return none();
    });
    tests.addTest("Story", [] {
        pending("StoryTest::create");
        return none();
    });
    tests.addTest("Runnings", [] {
        pending("RunningsTest::create");
        return none();
    });
    tests.addTest("Friend", [] {
        pending("FriendTest::create");
        return none();
    });
    tests.addTest("Village", [] {
        pending("VillageTest::create");
        return none();
    });
    tests.addTest("Story", [] {
        pending("StoryTest::create");
        return none();
    });
    tests.addTest("Sprite", [] {
        pending("SpriteTest::create");
        return none();
    });
    tests.addTest("Skill", [] {
        pending("SkillTest::create");
        return none();
    });
    tests.addTest("UnionUI", [] {
        pending("UnionUITest::create");
        return none();
    });
    add<RegisterUserTest>();
    add<GameUnitTest>();
    add<TextureTest>();
    add<FileReaderTest>();
    tests.addTest("OpenGL", [] {
        pending("OpenGLTest::create");
        return none();
    });
    tests.addTest("SimpleUI", [] {
        pending("SimpleUITest::create");
        return none();
    });
    add<NetworkTest>();
    add<ProtoTest>();
    tests.addTest("DrawImage", [] {
        pending("DrawImageTest::create");
        return none();
    });
    add<CameraTest>();
    add<MapCameraTest>();
    add<MapTest>();
    tests.addTest("Bag", [] {
        pending("BagTest::create");
        return none();
    });
    tests.addTest("ModelSprite", [] {
        pending("ModelSpriteTest::create");
        return none();
    });
    add<ResUpdateTest>();
    add<ResUpdateUITest>();
    add<TitleViewTest>();
    add<WorldTest>();
    add<TitleTest>();
    tests.addTest("GameTouchLayer", [] {
        pending("GameTouchLayerTest::create");
        return none();
    });
    tests.addTest("Num", [] {
        pending("NumTest::create");
        return none();
    });
    tests.addTest("GameView", [] {
        pending("GameViewTest::create");
        return none();
    });
    tests.addTest("Stat", [] {
        pending("StatTest::create");
        return none();
    });
    tests.addTest("LuckyTest", [] {
        pending("LuckyTestTest::create");
        return none();
    });
    tests.addTest("PubView", [] {
        pending("PubViewTest::create");
        return none();
    });
    tests.addTest("PVP", [] {
        pending("PVPTest::create");
        return none();
    });
    tests.addTest("Chat", [] {
        pending("ChatTest::create");
        return none();
    });
    tests.addTest("Shop", [] {
        pending("ShopTest::create");
        return none();
    });
    tests.addTest("Mission", [] {
        pending("MissionTest::create");
        return none();
    });
    add<pthreadTest>();
}

void TestScene::onEnter() {
    BaseScene::onEnter();
    engine::Ref<CCBMainTest> view = CCBMainTest::createView();
    if (!view) return;
    addChild(view.get());
    std::vector<std::string> names;
    TestMgr::instance().getTestMenuList(names);
    view->refreshMenu(names);
}
