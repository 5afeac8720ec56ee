/*
 * Passes its frame update and drawing to the PVPMgr singleton. The update is scheduled in onEnter
 * and unscheduled in onExit, so leaving the stage also stops this layer from advancing the replay.
 */
#include "modes/pvp/PVPDrawLayer.h"

#include "modes/pvp/PVPMgr.h"

engine::Ref<PVPDrawLayer> PVPDrawLayer::create() {
    engine::Ref<PVPDrawLayer> layer = engine::make<PVPDrawLayer>();
    return layer->init() ? layer : nullptr;
}

void PVPDrawLayer::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void PVPDrawLayer::onExit() {
    unscheduleUpdate();
    engine::Layer::onExit();
}

void PVPDrawLayer::update(float dt) { PVPMgr::instance()->update(dt); }

void PVPDrawLayer::draw() { PVPMgr::instance()->draw(); }
