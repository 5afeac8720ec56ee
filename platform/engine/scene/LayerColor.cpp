/*
 * Draws a one-colour rectangle by adding a quad to the shared batch. Both the factories and init()
 * end in initWithColor(), and the colour and opacity are read again at each draw, so later changes
 * show without rebuilding anything.
 */
#include "scene/LayerColor.h"

#include "render/QuadBatch.h"
#include "render/Texture.h"
#include "scene/Director.h"

namespace engine {

Ref<LayerColor> LayerColor::create(const Color4B& color) {
    const Size win = Director::instance().getWinSize();
    return create(color, win.width, win.height);
}

Ref<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto layer = make<LayerColor>();
    return layer->initWithColor(color, width, height) ? layer : nullptr;
}

Ref<LayerColor> LayerColor::create() {
    auto layer = make<LayerColor>();
    return layer->init() ? layer : nullptr;
}

bool LayerColor::init() {
    const Size win = Director::instance().getWinSize();
    // Virtual call: a subclass that overrides initWithColor() is set up by its own version.
    return initWithColor({0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Must come first, because it sets the content size to the design area, which the size below
    // replaces. The colour is split: {255, 0, 0, 128} gives a red colour and opacity 128.
    if (!Layer::init()) return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize({width, getContentSize().height}); }

void LayerColor::changeHeight(float height) { setContentSize({getContentSize().width, height}); }

void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize({width, height}); }

void LayerColor::updateColors(Quad& quad) const {
    // Uses the displayed values, so whatever the parents cascade is included.
    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    quad.tl.color = quad.bl.color = quad.tr.color = quad.br.color = color;
}

void LayerColor::draw() {
    const Size size = getContentSize();
    if (size.width <= 0 || size.height <= 0) return;
    Quad quad;
    quad.tl.y = quad.tr.y = size.height;
    quad.tr.x = quad.br.x = size.width;
    // All corners sample the middle of the one white texel.
    quad.tl.u = quad.bl.u = quad.tr.u = quad.br.u = 0.5f;
    quad.tl.v = quad.bl.v = quad.tr.v = quad.br.v = 0.5f;
    updateColors(quad);
    QuadBatch::instance().add(Texture::white(), blend_, nullptr, quad);
}

}  // namespace engine
