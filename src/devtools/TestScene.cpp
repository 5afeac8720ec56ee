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
#include "devtools/character/BagTest.h"
#include "devtools/character/EquipTest.h"
#include "devtools/character/FragmentTest.h"
#include "devtools/character/LuckyTestTest.h"
#include "devtools/character/PVPTest.h"
#include "devtools/character/SkillTest.h"
#include "devtools/character/StatTest.h"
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
#include "devtools/town/ChatTest.h"
#include "devtools/town/FriendTest.h"
#include "devtools/town/MissionTest.h"
#include "devtools/town/PubViewTest.h"
#include "devtools/town/RunningsTest.h"
#include "devtools/town/ShopTest.h"
#include "devtools/town/UnionUITest.h"
#include "devtools/town/VillageTest.h"
#include "devtools/ui/SimpleUITest.h"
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
    add<EquipTest>();
    tests.addTest("GameSprite", [] {
        pending("GameSpriteTest::create");
        return none();
    });
    add<CampaignTest>();
    add<BattleTest>();
    add<FragmentTest>();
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
    add<RunningsTest>();
    add<FriendTest>();
    add<VillageTest>();
    tests.addTest("Story", [] {
        pending("StoryTest::create");
        return none();
    });
    tests.addTest("Sprite", [] {
        pending("SpriteTest::create");
        return none();
    });
    add<SkillTest>();
    add<UnionUITest>();
    add<RegisterUserTest>();
    add<GameUnitTest>();
    add<TextureTest>();
    add<FileReaderTest>();
    tests.addTest("OpenGL", [] {
        pending("OpenGLTest::create");
        return none();
    });
    add<SimpleUITest>();
    add<NetworkTest>();
    add<ProtoTest>();
    tests.addTest("DrawImage", [] {
        pending("DrawImageTest::create");
        return none();
    });
    add<CameraTest>();
    add<MapCameraTest>();
    add<MapTest>();
    add<BagTest>();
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
    add<StatTest>();
    add<LuckyTestTest>();
    add<PubViewTest>();
    add<PVPTest>();
    add<ChatTest>();
    add<ShopTest>();
    add<MissionTest>();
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
