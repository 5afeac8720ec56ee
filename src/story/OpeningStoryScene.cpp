/*
 * Starts the cut-scene view, pauses the music and waits for the done action. That action reports
 * the analytics step and then changes scene, through the installed changer if there is one and
 * otherwise through the scene manager.
 */
#include "story/OpeningStoryScene.h"

#include "app/action/Action.h"
#include "app/action/ActionType.h"
#include "app/scene/SceneMgr.h"
#include "app/sound/GameMusic.h"
#include "battle/world/World.h"
#include "ccb/game/CCBOpeningStoryView.h"
#include "loading/GotoVillageScene.h"
#include "story/GuideMgr.h"

namespace {

std::function<void()>& townChanger() {
    static std::function<void()> changer;
    return changer;
}

}  // namespace

void OpeningStoryScene::setTownChanger(std::function<void()> changer) { townChanger() = std::move(changer); }

engine::Ref<OpeningStoryScene> OpeningStoryScene::create() {
    auto scene = engine::make<OpeningStoryScene>();
    return scene->init() ? scene : nullptr;
}

bool OpeningStoryScene::init() {
    if (!BaseScene::init()) return false;
    view_ = CCBOpeningStoryView::createView();
    if (view_) {
        addChild(view_);
        view_->start();
    }
    GameMusic::instance()->pause();
    return true;
}

void OpeningStoryScene::actionDidExecute(Action* action) {
    if (!action || action->type != ACTION_OPENING_STORY_DONE) return;
    World* world = World::instance();
    if (!world->getReturnToTown()) return;
    // Cleared before anything else happens, so a second done action stops at the check above and
    // neither reports nor changes scene again.
    world->setReturnToTown(false);
    GuideMgr::instance().sendAnalyticsGuideEventAfterRegister(kAnalyticsName, kAnalyticsStep);
    // An installed changer replaces the default change of scene entirely.
    if (townChanger()) return townChanger()();
    SceneMgr::instance()->gotoScene(GotoVillageScene::create().get());
}
