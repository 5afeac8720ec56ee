/*
 * Keeps the installed maker in a function-local static, ready at first use, and calls it for each
 * new HUD.
 */
#include "story/StoryStage.h"

namespace {

StoryStage::Maker& theMaker() {
    static StoryStage::Maker maker;
    return maker;
}

}  // namespace

void StoryStage::setMaker(Maker maker) { theMaker() = std::move(maker); }

engine::Ref<StoryStage> StoryStage::make() {
    const Maker& maker = theMaker();
    return maker ? maker() : nullptr;
}
