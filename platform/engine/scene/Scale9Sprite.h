#pragma once

#include <string>

#include "render/Quad.h"
#include "scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

// A nine-slice picture: the corners keep their size, the edges stretch along one axis and the centre along both, to
// fill the preferred size. The cap insets are the centre rectangle inside the picture's rectangle (y from the
// top); a zero rectangle takes the middle third each way. A preferred size smaller than the two corners together
// shrinks the corners in proportion and leaves no middle.
class Scale9Sprite : public Node {
public:
    static Ref<Scale9Sprite> create();
    // Through the texture cache; null, logged, when the picture cannot be loaded.
    static Ref<Scale9Sprite> create(const std::string& path);
    static Ref<Scale9Sprite> create(const std::string& path, const Rect& rect, const Rect& capInsets);
    static Ref<Scale9Sprite> createWithTexture(Texture* texture, const Rect& rect, const Rect& capInsets);
    static Ref<Scale9Sprite> createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    static Ref<Scale9Sprite> createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    Scale9Sprite();
    ~Scale9Sprite() override;
    virtual bool initWithTexture(Texture* texture, const Rect& rect, const Rect& capInsets);

    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }
    float getInsetLeft() const;
    float getInsetTop() const;
    float getInsetRight() const;
    float getInsetBottom() const;
    void setInsetLeft(float inset);
    void setInsetTop(float inset);
    void setInsetRight(float inset);
    void setInsetBottom(float inset);
    // The preferred size is the content size.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    const Size& getOriginalSize() const { return rect_.size; }
    Texture* getTexture() const { return texture_.get(); }
    void setSpriteFrame(SpriteFrame* frame);
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    void draw() override;

private:
    struct Insets {
        float left, top, right, bottom;
    };
    Insets insets() const;
    void setInsets(const Insets& insets);

    Ref<Texture> texture_;
    Rect rect_;
    Rect capInsets_;
    BlendFunc blend_ = blend::premultiplied;
};

}  // namespace engine
