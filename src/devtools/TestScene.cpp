#include "devtools/TestScene.h"

#include <vector>

#include "app/Pending.h"
#include "ccb/test/CCBMainTest.h"
#include "core/Log.h"
#include "devtools/BaseTest.h"
#include "devtools/TestMgr.h"
#include "devtools/data/FileReaderTest.h"
#include "devtools/data/ResUpdateTest.h"
#include "devtools/data/ResUpdateUITest.h"
#include "devtools/draw/DrawImageTest.h"
#include "devtools/draw/ModelSpriteTest.h"
#include "devtools/draw/NumTest.h"
#include "devtools/draw/OpenGLTest.h"
#include "devtools/draw/SpriteTest.h"
#include "devtools/hud/GameTouchLayerTest.h"
#include "devtools/hud/GameViewTest.h"
#include "devtools/hud/GestureTest.h"
#include "devtools/hud/StoryTest.h"
#include "devtools/hud/WorldMapTest.h"
#include "devtools/net/NetworkTest.h"
#include "devtools/net/ProtoTest.h"
#include "devtools/net/UrlTest.h"
#include "devtools/net/pthreadTest.h"
#include "devtools/unit/GameUnitTest.h"
#include "devtools/viewer/ArtResTest.h"
#include "devtools/viewer/GameSpriteTest.h"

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
    add<ArtResTest>();
    tests.addTest("Equip", [] {
        pending("EquipTest::create");
        return none();
    });
    add<GameSpriteTest>();
    tests.addTest("Campaign", [] {
        pending("CampaignTest::create");
        return none();
    });
    tests.addTest("Battle", [] {
        pending("BattleTest::create");
        return none();
    });
    tests.addTest("Fragment", [] {
        pending("FragmentTest::create");
        return none();
    });
    add<UrlTest>();
    add<GestureTest>();
    tests.addTest("MemTest", [] {
        pending("MemTestTest::create");
        return none();
    });
    add<WorldMapTest>();
    add<StoryTest>();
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
    add<StoryTest>();
    add<SpriteTest>();
    tests.addTest("Skill", [] {
        pending("SkillTest::create");
        return none();
    });
    tests.addTest("UnionUI", [] {
        pending("UnionUITest::create");
        return none();
    });
    tests.addTest("RegisterUser", [] {
        pending("RegisterUserTest::create");
        return none();
    });
    add<GameUnitTest>();
    tests.addTest("Texture", [] {
        pending("TextureTest::create");
        return none();
    });
    add<FileReaderTest>();
    add<OpenGLTest>();
    tests.addTest("SimpleUI", [] {
        pending("SimpleUITest::create");
        return none();
    });
    add<NetworkTest>();
    add<ProtoTest>();
    add<DrawImageTest>();
    tests.addTest("Camera", [] {
        pending("CameraTest::create");
        return none();
    });
    tests.addTest("MapCamera", [] {
        pending("MapCameraTest::create");
        return none();
    });
    tests.addTest("MapTest", [] {
        pending("MapTest::create");
        return none();
    });
    tests.addTest("Bag", [] {
        pending("BagTest::create");
        return none();
    });
    add<ModelSpriteTest>();
    add<ResUpdateTest>();
    add<ResUpdateUITest>();
    tests.addTest("TitleView", [] {
        pending("TitleViewTest::create");
        return none();
    });
    tests.addTest("World", [] {
        pending("WorldTest::create");
        return none();
    });
    tests.addTest("Title", [] {
        pending("TitleTest::create");
        return none();
    });
    add<GameTouchLayerTest>();
    add<NumTest>();
    add<GameViewTest>();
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
