/*
 * Builds a fight or a story map in the World over eleven frames, then has the Director replace
 * this scene. update() picks one of two step lists by the World's story type; both count with
 * step_ and must reach past kLastStep. No step waits for a server, as worldStep() raises and
 * clears the waiting mark around its work. The order matters: the old sub-chapter is cleaned
 * first, then come the map, its tiles and textures, and the figures.
 */
#include "loading/GotoChapterScene.h"

#include "app/text/Language.h"
#include "battle/skill/SupportSkillMgr.h"
#include "battle/world/BattleTown.h"
#include "battle/world/HurtStatisticsMgr.h"
#include "battle/world/World.h"
#include "ccb/loading/CCBLoading.h"
#include "core/Log.h"
#include "fight/GameScene.h"
#include "modes/chapter/ChapterMgr.h"
#include "scene/Director.h"
#include "story/StoryScene.h"
#include "town/Village.h"

engine::Ref<GotoChapterScene> GotoChapterScene::create() {
    auto scene = engine::make<GotoChapterScene>();
    return scene->init() ? scene : nullptr;
}

// A story chapter sets the flag again in its second step; a sub-chapter's steps here do not write
// it.
GotoChapterScene::GotoChapterScene() {
    // A chapter loaded from the first town clears the world's story flag.
    if (Village::instance()->getVillageId() == Village::kFirstVillageId) World::instance()->flags().storyMapSetup = 0;
}

GotoChapterScene::~GotoChapterScene() = default;

bool GotoChapterScene::init() {
    if (!BaseScene::init()) return false;
    loadingView_ = CCBLoading::createView();
    if (loadingView_) {
        loadingView_->setBarText(Language::instance()->getText("LOADING_TEXT", ""));
        addChild(loadingView_);
    }
    return true;
}

void GotoChapterScene::setNextStep() {
    waiting_ = false;
    ++step_;
    engine::logDebug("GotoChapterScene::setNextStep STEP=%d", step_);
}

void GotoChapterScene::update(float /*dt*/) {
    if (waiting_) return;
    // Read anew each frame, so the type must hold still while loading. A change at step 3 would go
    // on with step 3 of the other list, on a map set up by the first.
    const bool story = World::instance()->getStoryType() != 0;
    const int percent = story ? doLoadingLogic1() : doLoadingLogic();
    if (loadingView_) loadingView_->setBarProgress(percent);
    // The step that raises step_ from 10 to 11 also opens the next scene, in the same frame.
    if (step_ <= kLastStep) return;
    if (story) {
        // If no scene can be created, nothing is replaced and step_ stays at 11, so the next frame
        // falls to the default case and tries again. The battle scene below is handled the same
        // way.
        if (engine::Ref<StoryScene> scene = StoryScene::create()) engine::Director::instance().replaceScene(scene);
        return;
    }
    if (engine::Ref<GameScene> battle = GameScene::create()) engine::Director::instance().replaceScene(battle);
}

int GotoChapterScene::doLoadingLogic() {
    World* world = World::instance();
    switch (step_) {
        case 0:
            // Does no world work, so the bar stands at 40 for a frame before the building starts.
            setNextStep();
            return 40;
        case 1:
            worldStep([world] {
                // Clears what the last fight left before the next step sets up the new map.
                world->cleanStatData();
                world->cleanSubChapter();
            });
            return 45;
        case 2:
            worldStep([world] { world->initSubChapterMapNew(); });
            return 50;
        case 3:
            worldStep([world] { world->loadSubChapterMapTile(); });
            return 55;
        case 4:
            worldStep([world] { world->loadSubChapterMapMiddelTexture(); });
            return 60;
        case 5:
            worldStep([world] { world->initSubChapterMapBg(); });
            return 65;
        case 6:
            worldStep([world] { world->initSubChapterMapTexture(); });
            return 70;
        case 7:
            worldStep([world] { world->initSubChapterPlayer(); });
            return 75;
        case 8:
            worldStep([world] {
                world->initSubChapterMonster();
                world->initSubChapterSound();
            });
            return 80;
        case 9:
            worldStep([world] { world->resetGameFlag(); });
            return 90;
        case 10:
            // The damage figures and support skills start fresh once the map, player and monsters
            // are set up.
            HurtStatisticsMgr::instance()->cleanAtkData();
            SupportSkillMgr::instance()->startFight(ChapterMgr::instance().getCurChapter(), 0);
            setNextStep();
            // Only logs: the step is already counted, and the battle scene opens even without a
            // map.
            if (isBossTown() && world->getMap() == nullptr) engine::log("initSnowParticle error: mMap is nil");
            return 100;
        default:
            return 100;
    }
}

int GotoChapterScene::doLoadingLogic1() {
    World* world = World::instance();
    switch (step_) {
        case 0:
            // Unlike the sub-chapter list, this one cleans in its first step and leaves the
            // statistics data alone.
            world->cleanSubChapter();
            setNextStep();
            return 40;
        case 1:
            worldStep([world] {
                // Set before initStoryMap() so that the flag already reads 1 while the map is set
                // up.
                world->flags().storyMapSetup = 1;
                world->initStoryMap();
            });
            return 50;
        case 2:
            // From here to the map textures the work is that of a sub-chapter, one step earlier:
            // the tiles are step 2 here and step 3 there.
            worldStep([world] { world->loadSubChapterMapTile(); });
            return 60;
        case 3:
            worldStep([world] { world->loadSubChapterMapMiddelTexture(); });
            return 70;
        case 4:
            worldStep([world] { world->initSubChapterMapBg(); });
            return 80;
        case 5:
            worldStep([world] { world->initSubChapterMapTexture(); });
            return 90;
        case 6:
            worldStep([world] { world->initStoryMonster(); });
            return 95;
        // The story is complete after step 6. These four steps only carry the counter past
        // kLastStep, which both lists share, with the bar at 100.
        case 7:
        case 8:
        case 9:
        case 10:
            setNextStep();
            return 100;
        default:
            return 100;
    }
}
