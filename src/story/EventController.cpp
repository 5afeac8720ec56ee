/*
 * Carries out the requests of a running story, such as camera moves, faces, walks, flashes and
 * speech, and reports back to the GameEvent that asked. A request first puts its event in the
 * queue, which refuses one that is already there, then acts on the World, the Camera or the
 * StoryStage. Requests that need no waiting complete the event in the same call and close the
 * speech box; walks, notices and speeches hand over a callback that completes it later. update
 * drives the root event, and clean drops the queue, the root event, the speech box and the black
 * bars.
 */
#include "story/EventController.h"

#include <algorithm>
#include <cmath>

#include "battle/unit/CallBackData.h"
#include "battle/unit/Model.h"
#include "battle/world/Camera.h"
#include "battle/world/ChapterObjMgr.h"
#include "battle/world/World.h"
#include "core/Log.h"
#include "player/UserData.h"
#include "scene/Node.h"
#include "story/GameEvent.h"
#include "story/StoryStage.h"

namespace {

// The call a view or a walking unit makes when it is done; the event may have gone with its story by then.
engine::Ref<CallBackData> completionOf(GameEvent* event) {
    // Holds the event weakly: if it is gone when the call comes, complete gets null, logs it and
    // changes nothing.
    return CallBackData::create(
        [weak = engine::Weak<GameEvent>(event)] { EventController::instance().complete(weak.get()); });
}

}  // namespace

EventController& EventController::instance() {
    static EventController controller;
    return controller;
}

void EventController::setMainView(StoryStage* view) { mainView_ = view; }

void EventController::setRootEvent(GameEvent* event) { root_ = event; }

void EventController::update(float dt) {
    if (GameEvent* root = root_.get()) root->updateEvent(dt);
}

// Also false with no root event, so the result alone does not tell a missing story from one still
// running.
bool EventController::isRootEventFinish() const {
    GameEvent* root = root_.get();
    return root && root->isFinish();
}

// Compares by identity: another event with the same contents is queued. Null is not filtered here,
// so callers check it first, as accept does.
bool EventController::addEventToQueue(GameEvent* event) {
    const bool queued =
        std::any_of(queue_.begin(), queue_.end(), [event](const engine::Ref<GameEvent>& e) { return e == event; });
    if (queued) return false;
    queue_.emplace_back(event);
    return true;
}

bool EventController::accept(GameEvent* event) { return event && addEventToQueue(event); }

void EventController::complete(engine::Object* obj) {
    if (!obj) return engine::log("complete fail obj is nil");
    auto* event = dynamic_cast<GameEvent*>(obj);
    if (!event) return engine::log("complete fail obj is not game event");
    // The queue may hold the last reference, and erasing it would destroy the event while it is
    // still in use here; held keeps it alive to the end.
    engine::Ref<GameEvent> held = event;
    event->finsish();
    std::erase_if(queue_, [event](const engine::Ref<GameEvent>& e) { return e == event; });
    if (StoryStage* view = mainView_.get()) view->disableBlackScreen();
}

void EventController::completeAndClose(GameEvent* event) {
    complete(event);
    closeDialogView();
}

void EventController::closeDialogView() {
    if (engine::Node* box = dialogView_.get()) box->removeFromParent();
    dialogView_.reset();
}

void EventController::clean() {
    queue_.clear();
    closeDialogView();
    if (engine::Node* bars = blackClothView_.get()) {
        if (StoryStage* view = mainView_.get()) view->stopBlackBars(bars);
        bars->removeFromParent();
    }
    blackClothView_.reset();
    root_.reset();
}

// --- requests ---------------------------------------------------------------------------------------------------

void EventController::addRequestUnlockCamera(GameEvent* event) {
    if (!accept(event)) return;
    engine::logDebug("addRequestUnlockCamera");
    World::instance()->cancelLockCamera();
    completeAndClose(event);
}

void EventController::addRequestLockCameraTo(int npcId, GameEvent* event) {
    if (!accept(event)) return;
    engine::logDebug("addRequestLockCameraTo npc=%d", npcId);
    Model* unit = World::instance()->getModelByNpcID(npcId);
    // Leaves without complete: the event stays queued and unfinished, and asking again with it is
    // refused by accept.
    if (!unit) return engine::log("addRequestLockCameraTo find npc %d fail", npcId);
    World::instance()->lockCameraTo(unit);
    completeAndClose(event);
}

void EventController::addRequestCameraZoom(float scale, GameEvent* event) {
    if (!accept(event)) return;
    engine::logDebug("addRequestCameraZoom scale=%f", static_cast<double>(scale));
    if (scale > 0) {
        // The camera takes the inverse: a scale of 2 becomes 0.5. Zero or a negative scale leaves
        // the camera alone, but the event still completes, so the story is not held up.
        Camera::instance().zoomWith(1.0f / scale, kZoomSeconds);
    } else {
        engine::logError("[ERROR]EventController: zoom %f skipped, a zoom is above 0", static_cast<double>(scale));
    }
    completeAndClose(event);
}

void EventController::addRequestMoveCameraTo(int npcId, int speed, GameEvent* event) {
    if (!accept(event)) return;
    engine::logDebug("addRequestMoveCameraTo npc=%d v=%d", npcId, speed);
    Model* unit = World::instance()->getModelByNpcID(npcId);
    if (!unit) return engine::log("addRequestMoveCameraTo find npc %d fail", npcId);
    World::instance()->cancelLockCamera();
    Camera::instance().moveTo(unit->getPosition(), {kCameraVelocityX, 0});
    // Completes as soon as the move is started, not when the camera arrives.
    completeAndClose(event);
}

void EventController::addRequestShowFace(int npcId, int face, int times, GameEvent* event) {
    if (!event) return;
    if (!addEventToQueue(event)) return engine::log("addRequestShowFace fail event has exist.");
    engine::logDebug("addRequestShowFace npc=%d,ani=%d,times=%d", npcId, face, times);
    Model* unit = World::instance()->getModelByNpcID(npcId);
    if (!unit) return engine::log("addRequestShowFace find npc %d fail", npcId);
    unit->showFace(face, 0, times);
    completeAndClose(event);
}

void EventController::addRequestMoveToChar(int npcId, int targetKey, GameEvent* event) {
    if (!event) return engine::log("event is nil");
    if (!addEventToQueue(event)) return;
    engine::logDebug("addRequesetMoveToChar npc=%d , targetNPc=%d", npcId, targetKey);
    Model* unit = World::instance()->getModelByNpcID(npcId);
    if (!unit) return engine::log("addRequesetMoveToChar find npc %d fail", npcId);
    const engine::Point point = ChapterObjMgr::instance().getLocation(targetKey);
    // The point (0, 0) is read as a key without a location, so a unit cannot be sent to the
    // origin.
    if (point.x == 0 && point.y == 0) return engine::log("addRequestMoveToChar: can not find npc %d", targetKey);
    // Keeps the unit's own y, so the walk runs along x: for a location of (500, 120) and a unit at
    // y 90 the target is (500, 90).
    const engine::Point target(point.x, unit->getPosition().y);
    engine::Ref<CallBackData> call = completionOf(event);
    engine::logDebug("addRequestMoveToChar %d-->%d", npcId, targetKey);
    unit->setMovingTarget(target, call);
    closeDialogView();
    // A unit that cannot move, or stands at the target already, starts no walk and would never arrive.
    if (!unit->walk().movingToTarget) {
        // Dropped before completing, so that a later walk of this unit does not call back for an
        // event already done.
        unit->walk().callback = nullptr;
        complete(event);
    }
}

void EventController::addRequestShowBlackCloth(GameEvent* event) {
    if (!accept(event)) return;
    engine::logDebug("addRequestShowBlackCloth");
    // Bars already up are kept, so a second request adds no second pair and just completes.
    if (!blackClothView_) {
        if (StoryStage* view = mainView_.get()) blackClothView_ = view->showBlackBars().get();
    }
    completeAndClose(event);
}

void EventController::addRequestLightScreen(GameEvent* event, int times, int interval) {
    if (!accept(event)) return;
    engine::logDebug("addRequestLightScreen times=%d,timeInterval=%d ", times, interval);
    if (StoryStage* view = mainView_.get()) view->flashScreen(times, event->param(1));
    completeAndClose(event);
}

void EventController::addRequestSystemInfo(const std::string& text, GameEvent* event) {
    if (!accept(event)) return;
    const bool noLeaving = event->isLastSubEventOf(root_.get());
    engine::logDebug("addRequestSystemInfo info=%s noMissAni=%d", text.c_str(), noLeaving ? 1 : 0);
    StoryStage* view = mainView_.get();
    if (!view) return;
    const engine::Ref<engine::Node> box = view->showSystemInfo(text, noLeaving, completionOf(event));
    systemInfoView_ = box.get();
}

void EventController::addRequestTextInfo(const std::string& text, int actorNpcId, GameEvent* event) {
    if (!accept(event)) return;
    engine::logDebug("addRequestTextInfo %s %d", text.c_str(), actorNpcId);
    Model* unit = World::instance()->getModelByNpcID(actorNpcId);
    if (!unit) return engine::log("addRequestTextInfo find npc %d fail", actorNpcId);
    const std::string portrait = portraitFile(event->param(1), unit->getJob(), unit->getSex());
    // The player's name is used for their own hero with job 0 that has not changed sides; other
    // speakers take the name from the event's text.
    const bool ownHero = unit->isMyPlayer() && !unit->isBetrayPlayer() && unit->getJob() == 0;
    const std::string speaker = ownHero ? UserData::instance()->getName() : event->getText1();
    StoryStage* view = mainView_.get();
    if (!view) return;
    // Gets the box of the speech before, or null if there is none. That box can still be open
    // because the callback runs complete, which leaves it, and not completeAndClose.
    const engine::Ref<engine::Node> box =
        view->showSpeech(dialogView_.get(), text, portrait, event->isLeft(), speaker, completionOf(event));
    dialogView_ = box.get();
}

std::string EventController::portraitFile(int headId, int job, int sex) {
    const int variant = job != 0 ? 1 : sex + 1;
    return "head_" + std::to_string(headId) + "_" + std::to_string(variant) + "@2x.png";
}
