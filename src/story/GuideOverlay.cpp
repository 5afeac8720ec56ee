/*
 * Holds one process-wide maker, which builds the overlays that make returns.
 */
#include "story/GuideOverlay.h"

namespace {

GuideOverlay::Maker& theMaker() {
    static GuideOverlay::Maker maker;
    return maker;
}

}  // namespace

void GuideOverlay::setMaker(Maker maker) { theMaker() = std::move(maker); }

engine::Ref<GuideOverlay> GuideOverlay::make() {
    const Maker& maker = theMaker();
    // Calling an empty std::function would throw, hence the test.
    return maker ? maker() : nullptr;
}
