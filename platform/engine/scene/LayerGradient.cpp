/*
 * Gives each corner of the layer's quad its own colour and leaves the blend between them to the
 * drawing inherited from the base. The corners are computed anew at each draw, so the setters only
 * store values.
 */
#include "scene/LayerGradient.h"

#include <cmath>

#include "scene/Director.h"

namespace engine {

Ref<LayerGradient> LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Point(0, -1));
}

Ref<LayerGradient> LayerGradient::create(const Color4B& start, const Color4B& end, const Point& direction) {
    auto layer = make<LayerGradient>();
    return layer->initWithColor(start, end, direction) ? layer : nullptr;
}

bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Point& direction) {
    const Size win = Director::instance().getWinSize();
    // The base opacity starts at 255 because the start and end alphas are applied per corner;
    // passing start.a here would count it twice.
    if (!LayerColor::initWithColor({start.r, start.g, start.b, 255}, win.width, win.height)) return false;
    start_ = {start.r, start.g, start.b};
    end_ = {end.r, end.g, end.b};
    startOpacity_ = start.a;
    endOpacity_ = end.a;
    direction_ = direction;
    return true;
}

// The corner's place along the direction decides its mix: 0 where the direction starts, 1 where it points to.
Color4B LayerGradient::cornerColor(float cornerX, float cornerY) const {
    const float length = direction_.length();
    // A zero vector has no direction to divide by, so the whole layer takes the start colour.
    if (length <= 0)
        return premultipliedColor(start_, static_cast<uint8_t>(startOpacity_ * getDisplayedOpacity() / 255));
    const Point unit = direction_ / length;
    const float reach = compressed_ ? std::fabs(unit.x) + std::fabs(unit.y) : std::sqrt(2.0f);
    // Maps the projection from -reach..reach to 0..1. For direction (0,-1) a bottom corner
    // projects to 1: compressed, reach is 1 and t is 1; otherwise reach is about 1.41 and t about
    // 0.85.
    const float t = (cornerX * unit.x + cornerY * unit.y + reach) / (2 * reach);
    const auto mix = [t](float from, float to) { return static_cast<uint8_t>(std::lround(from + (to - from) * t)); };
    const uint8_t opacity = mix(startOpacity_, endOpacity_) * getDisplayedOpacity() / 255;
    return premultipliedColor({mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)}, opacity);
}

void LayerGradient::updateColors(Quad& quad) const {
    quad.bl.color = cornerColor(-1, -1);
    quad.br.color = cornerColor(1, -1);
    quad.tl.color = cornerColor(-1, 1);
    quad.tr.color = cornerColor(1, 1);
}

}  // namespace engine
