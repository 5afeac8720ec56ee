#pragma once

#include "render/Quad.h"
#include "scene/Layer.h"

namespace engine {

// A layer filled with one colour. The colour's alpha is the layer's opacity. It draws through the sprite batch
// with a white texture, so colour layers between sprites cost no extra program switch.
class LayerColor : public Layer {
public:
    // The size of the design area.
    static Ref<LayerColor> create(const Color4B& color);
    static Ref<LayerColor> create(const Color4B& color, float width, float height);
    static Ref<LayerColor> create();
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw() override;

protected:
    // Fills the corner colours of the quad; a gradient overrides it.
    virtual void updateColors(Quad& quad) const;

private:
    BlendFunc blend_ = blend::premultiplied;
};

}  // namespace engine
