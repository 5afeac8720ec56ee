#pragma once

#include <string>

#include "render/Quad.h"
#include "scene/Node.h"

namespace engine {

class Program;
class SpriteFrame;
class Texture;

// A node that shows a rectangle of a texture. The rectangle is in texture pixels with y counted from the top of the
// picture, and becomes the content size; a rectangle of width or height 0 draws nothing. Colour tints and opacity
// fades the quad (premultiplied, as the textures are). Consecutive sprites of one texture, blend and program are
// drawn in one call through the quad batch.
class Sprite : public Node {
public:
    static Ref<Sprite> create();
    // Through the texture cache; null, logged, when the picture cannot be loaded.
    static Ref<Sprite> create(const std::string& path);
    static Ref<Sprite> create(const std::string& path, const Rect& rect);
    static Ref<Sprite> createWithTexture(Texture* texture);
    static Ref<Sprite> createWithTexture(Texture* texture, const Rect& rect);
    static Ref<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    // From the sprite frame cache; null, logged, for an unknown name.
    static Ref<Sprite> createWithSpriteFrameName(const std::string& name);

    Sprite();
    ~Sprite() override;
    bool init() override;
    virtual bool initWithTexture(Texture* texture, const Rect& rect);

    // A new texture keeps the rectangle; a sprite that had none takes the whole texture.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    virtual void setTextureRect(const Rect& rect);
    // The rectangle, the size the content takes when the frame was trimmed, and the offset of the trimmed
    // rectangle's centre from the untrimmed one's.
    void setTextureRect(const Rect& rect, const Size& untrimmedSize, const Point& offset);
    const Rect& getTextureRect() const { return rect_; }
    virtual void setDisplayFrame(SpriteFrame* frame);
    bool isFrameDisplayed(SpriteFrame* frame) const;
    Ref<SpriteFrame> displayFrame() const;

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    // Null draws with the position-texture-colour program.
    void setShaderProgram(Program* program);
    Program* getShaderProgram() const { return program_.get(); }
    // Draws through the grey program.
    void setGray(bool gray);

    void draw() override;
    // The quad as drawn, in the node's space.
    const Quad& getQuad();

private:
    void updateQuadGeometry();

    Ref<Texture> texture_;
    Ref<Program> program_;
    Rect rect_;
    Size untrimmedSize_;
    Point offset_;
    bool flipX_ = false, flipY_ = false;
    BlendFunc blend_ = blend::premultiplied;
    Quad quad_;
    bool geometryDirty_ = true;
};

}  // namespace engine
