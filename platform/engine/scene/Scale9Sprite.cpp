/*
 * Draws one picture as a grid of up to nine quads whose outer rows and columns keep their size
 * while the middle takes up the rest. The factories all end in a texture, a rectangle inside it
 * and cap insets, except the plain create(), which leaves the sprite without a texture until
 * setSpriteFrame() gives it one. Insets are stored as a centre rectangle and turned into four
 * margins by insets(). draw() works out the whole grid afresh on each call, so a changed size,
 * inset or frame needs no invalidation.
 */
#include "scene/Scale9Sprite.h"

#include "render/QuadBatch.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"

namespace engine {

namespace {

// One axis cut in three: the picture's spans and the spans they fill.
struct Spans {
    // Both run first, middle, last: left to right for columns, top to bottom for rows.
    float source[3];
    float target[3];
};

// With a 30 wide picture, margins of 10 and 100 wanted, source is {10, 10, 10} and target {10, 80,
// 10}. With only 10 wanted, shrink is 10 / 20, so target is {5, 0, 5}; the source stays whole and
// the corners are squeezed, not cropped.
Spans cut(float first, float total, float last, float wanted) {
    const float middle = std::max(0.0f, total - first - last);
    Spans s{{first, middle, last}, {first, wanted - first - last, last}};
    if (wanted < first + last) {
        const float shrink = first + last > 0 ? wanted / (first + last) : 0;
        s.target[0] = first * shrink;
        s.target[1] = 0;
        s.target[2] = last * shrink;
    }
    return s;
}

}  // namespace

Ref<Scale9Sprite> Scale9Sprite::create() {
    auto sprite = make<Scale9Sprite>();
    return sprite->init() ? sprite : nullptr;
}

Ref<Scale9Sprite> Scale9Sprite::create(const std::string& path) {
    Texture* texture = TextureCache::instance().addImage(path);
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()), Rect());
}

Ref<Scale9Sprite> Scale9Sprite::create(const std::string& path, const Rect& rect, const Rect& capInsets) {
    Texture* texture = TextureCache::instance().addImage(path);
    return texture ? createWithTexture(texture, rect, capInsets) : nullptr;
}

Ref<Scale9Sprite> Scale9Sprite::createWithTexture(Texture* texture, const Rect& rect, const Rect& capInsets) {
    if (!texture) return nullptr;
    auto sprite = make<Scale9Sprite>();
    return sprite->initWithTexture(texture, rect, capInsets) ? sprite : nullptr;
}

Ref<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return frame ? createWithTexture(frame->getTexture(), frame->getRect(), capInsets) : nullptr;
}

// An unknown name needs no check here if the cache answers null, as createWithSpriteFrame() turns
// a null frame into a null sprite.
Ref<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::instance().spriteFrameByName(name), capInsets);
}

Scale9Sprite::Scale9Sprite() = default;
Scale9Sprite::~Scale9Sprite() = default;

bool Scale9Sprite::initWithTexture(Texture* texture, const Rect& rect, const Rect& capInsets) {
    setAnchorPoint({0.5f, 0.5f});
    texture_ = texture;
    rect_ = rect;
    capInsets_ = capInsets;
    setContentSize(rect.size);
    return true;
}

// Content size and cap insets stay as they were, so the new picture fills the old size and
// explicit insets are measured against the new rectangle.
void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    texture_ = frame->getTexture();
    rect_ = frame->getRect();
}

// For a 30 by 30 picture and cap insets at (8, 10) sized 12 by 5, the margins are left 8, top 10,
// right 30 - 20 = 10 and bottom 30 - 15 = 15.
Scale9Sprite::Insets Scale9Sprite::insets() const {
    const Size size = rect_.size;
    if (capInsets_ == Rect()) return {size.width / 3, size.height / 3, size.width / 3, size.height / 3};
    return {capInsets_.minX(), capInsets_.minY(), size.width - capInsets_.maxX(), size.height - capInsets_.maxY()};
}

// Writing one margin fixes all four: default thirds become an explicit rectangle that no longer
// follows the picture's size. Margins that overlap are clamped to an empty centre, so left 25 and
// right 10 in a width of 30 read back as 25 and 5.
void Scale9Sprite::setInsets(const Insets& in) {
    const Size size = rect_.size;
    capInsets_ = Rect(in.left, in.top, std::max(0.0f, size.width - in.left - in.right),
                      std::max(0.0f, size.height - in.top - in.bottom));
}

float Scale9Sprite::getInsetLeft() const { return insets().left; }
float Scale9Sprite::getInsetTop() const { return insets().top; }
float Scale9Sprite::getInsetRight() const { return insets().right; }
float Scale9Sprite::getInsetBottom() const { return insets().bottom; }

void Scale9Sprite::setInsetLeft(float inset) {
    Insets in = insets();
    in.left = inset;
    setInsets(in);
}

void Scale9Sprite::setInsetTop(float inset) {
    Insets in = insets();
    in.top = inset;
    setInsets(in);
}

void Scale9Sprite::setInsetRight(float inset) {
    Insets in = insets();
    in.right = inset;
    setInsets(in);
}

void Scale9Sprite::setInsetBottom(float inset) {
    Insets in = insets();
    in.bottom = inset;
    setInsets(in);
}

void Scale9Sprite::draw() {
    const Size size = getContentSize();
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0 || size.width <= 0 || size.height <= 0) return;
    const Insets in = insets();
    const Spans columns = cut(in.left, rect_.size.width, in.right, size.width);
    // Rows are cut from the top of the picture but placed from the bottom of the node.
    const Spans rows = cut(in.top, rect_.size.height, in.bottom, size.height);
    // Texture coordinates are fractions of the whole texture, hence the division by its size and
    // not by that of rect_.
    const float w = static_cast<float>(texture_->pixelsWide()), h = static_cast<float>(texture_->pixelsHigh());
    const Color4B color = premultipliedColor(getDisplayedColor(), getDisplayedOpacity());
    QuadBatch& batch = QuadBatch::instance();
    // The source walks down while the target walks from the node's top edge towards 0, because y
    // runs upwards in the node.
    float sourceY = rect_.minY(), targetTop = size.height;
    for (int row = 0; row < 3; ++row) {
        const float targetBottom = targetTop - rows.target[row];
        float sourceX = rect_.minX(), targetLeft = 0;
        for (int column = 0; column < 3; ++column) {
            const float targetRight = targetLeft + columns.target[column];
            // An empty cell adds no quad, but the offsets below still advance past it so that the
            // next cell samples its own part.
            if (columns.target[column] > 0 && rows.target[row] > 0) {
                const float u0 = sourceX / w, u1 = (sourceX + columns.source[column]) / w;
                const float v0 = sourceY / h, v1 = (sourceY + rows.source[row]) / h;
                Quad q;
                q.tl = {targetLeft, targetTop, 0, color, u0, v0};
                q.bl = {targetLeft, targetBottom, 0, color, u0, v1};
                q.tr = {targetRight, targetTop, 0, color, u1, v0};
                q.br = {targetRight, targetBottom, 0, color, u1, v1};
                batch.add(texture_.get(), blend_, nullptr, q);
            }
            sourceX += columns.source[column];
            targetLeft = targetRight;
        }
        sourceY += rows.source[row];
        targetTop = targetBottom;
    }
}

}  // namespace engine
