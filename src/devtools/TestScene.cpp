/*
 * Fills the test registry and shows its names as a menu. Constructing the scene runs setupTests,
 * so the registry is complete before onEnter asks it for the list. A registration stores a factory
 * and builds no scene; a test scene comes into being when its factory is called. The menu screen
 * is handed names, not factories.
 */
#include "devtools/TestScene.h"

#include <vector>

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
#include "devtools/draw/DrawImageTest.h"
#include "devtools/draw/ModelSpriteTest.h"
#include "devtools/draw/NumTest.h"
#include "devtools/draw/OpenGLTest.h"
#include "devtools/draw/SpriteTest.h"
#include "devtools/entry/RegisterUserTest.h"
#include "devtools/entry/TitleTest.h"
#include "devtools/entry/TitleViewTest.h"
#include "devtools/hud/GameTouchLayerTest.h"
#include "devtools/hud/GameViewTest.h"
#include "devtools/hud/GestureTest.h"
#include "devtools/hud/StoryTest.h"
#include "devtools/hud/WorldMapTest.h"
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
#include "devtools/viewer/ArtResTest.h"
#include "devtools/viewer/GameSpriteTest.h"

namespace {

// Test must offer a static getName and a static create whose result converts to a scene reference.
// The lambda captures nothing, because the template argument already fixes which scene it makes,
// so the stored function depends on no object's lifetime. The explicit conversion gives every
// lambda the registry's return type, whatever class create returns.
template <class Test>
void add() {
    TestMgr::instance().addTest(Test::getName(), [] { return engine::Ref<engine::Scene>(Test::create()); });
}

}  // namespace

// A failed init gives null, but the registrations made by the constructor stay in the registry.
engine::Ref<TestScene> TestScene::create() {
    auto scene = engine::make<TestScene>();
    return scene->init() ? scene : nullptr;
}

TestScene::TestScene() {
    setupTests();
    engine::logDebug("TestScene ;; TestScene");
}

// The order of these calls does not shape the menu, because the registry sorts by name. Two
// classes with the same getName would share one entry, and the later call would win.
void TestScene::setupTests() {
    add<ArtResTest>();
    add<EquipTest>();
    add<GameSpriteTest>();
    add<CampaignTest>();
    add<BattleTest>();
    add<FragmentTest>();
    add<UrlTest>();
    add<GestureTest>();
    add<MemTestTest>();
    add<WorldMapTest>();
    add<StoryTest>();
    add<RunningsTest>();
    add<FriendTest>();
    add<VillageTest>();
    add<StoryTest>();
    add<SpriteTest>();
    add<SkillTest>();
    add<UnionUITest>();
    add<RegisterUserTest>();
    add<GameUnitTest>();
    add<TextureTest>();
    add<FileReaderTest>();
    add<OpenGLTest>();
    add<SimpleUITest>();
    add<NetworkTest>();
    add<ProtoTest>();
    add<DrawImageTest>();
    add<CameraTest>();
    add<MapCameraTest>();
    add<MapTest>();
    add<BagTest>();
    add<ModelSpriteTest>();
    add<ResUpdateTest>();
    add<ResUpdateUITest>();
    add<TitleViewTest>();
    add<WorldTest>();
    add<TitleTest>();
    add<GameTouchLayerTest>();
    add<NumTest>();
    add<GameViewTest>();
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
    // Without a menu view the scene still enters the stage, just with no list on it.
    if (!view) return;
    addChild(view.get());
    // The list must start empty, since getTestMenuList appends to what it is given and does not
    // clear it.
    std::vector<std::string> names;
    TestMgr::instance().getTestMenuList(names);
    view->refreshMenu(names);
}
