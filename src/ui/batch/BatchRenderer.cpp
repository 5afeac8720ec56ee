/*
 * Gathers textured rectangles in one atlas and puts off the draw call until the queue has to go
 * out. The shorter renderImage overloads and renderImageTopLeft all end in the longest
 * renderImage, which binds the texture through setImage, builds the corners in the scratch member
 * quad_ and queues them with insertQuad. One atlas holds one texture and is drawn with one blend,
 * so setImage, setBlendFunc and insertQuad call drawQuads when the next quad cannot join the
 * waiting ones.
 */
#include "ui/batch/BatchRenderer.h"

#include "render/Program.h"
#include "render/Texture.h"
#include "render/TextureAtlas.h"
#include "ui/batch/QuadHelpers.h"

using quadhelpers::rotateQuad;
using quadhelpers::setQuadTexCoords;

BatchRenderer& BatchRenderer::instance() {
    static BatchRenderer renderer;
    return renderer;
}

BatchRenderer::BatchRenderer() : atlas_(engine::make<engine::TextureAtlas>()) {}

void BatchRenderer::renderImage(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle,
                                int srcX, int srcY, int srcW, int srcH, float alpha, engine::Color3B colour) {
    if (!setImage(texture)) return;
    const float w = static_cast<float>(texture->pixelsWide()), h = static_cast<float>(texture->pixelsHigh());
    // Pixels become fractions of the texture: a 32 by 32 piece at (32, 0) of a 128 by 64 texture
    // gives u 0.25 to 0.5 and v 0 to 0.5.
    const float uL = static_cast<float>(srcX) / w, vT = static_cast<float>(srcY) / h;
    const float uR = uL + static_cast<float>(srcW) / w, vB = vT + static_cast<float>(srcH) / h;
    // Integer halves keep the unrotated corners on whole pixels: a width of 5 gives left -2 and
    // right 3, still 5 apart.
    const int left = -(srcW / 2), bottom = -(srcH / 2);
    const int right = srcW + left, top = srcH + bottom;
    rotateQuad(quad_, angle, static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right),
               static_cast<float>(top));
    setQuadTexCoords(quad_.tl, uL, vT);
    setQuadTexCoords(quad_.tr, uR, vT);
    setQuadTexCoords(quad_.bl, uL, vB);
    setQuadTexCoords(quad_.br, uR, vB);
    for (engine::QuadVertex* corner : {&quad_.tl, &quad_.bl, &quad_.tr, &quad_.br})
        quadhelpers::setQuadColors(corner->color, colour, alpha);
    // Scaling has to come before the offset, while the quad still lies around the origin;
    // afterwards it would move the picture's centre too.
    if (scaleX != 1.0f || scaleY != 1.0f) quadhelpers::scaleQuad(quad_, scaleX, scaleY);
    quadhelpers::offsetQuad(quad_, x, y);
    insertQuad();
}

void BatchRenderer::renderImage(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle,
                                int srcX, int srcY, int srcW, int srcH, float alpha) {
    renderImage(texture, x, y, scaleX, scaleY, angle, srcX, srcY, srcW, srcH, alpha, engine::colors::white);
}

void BatchRenderer::renderImage(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle,
                                float alpha, engine::Color3B colour) {
    // A null texture gets size 0 and is still passed on, so that setImage can flush the queue
    // before turning it down.
    const int w = texture ? texture->pixelsWide() : 0, h = texture ? texture->pixelsHigh() : 0;
    renderImage(texture, x, y, scaleX, scaleY, angle, 0, 0, w, h, alpha, colour);
}

void BatchRenderer::renderImage(engine::Texture* texture, float x, float y, float scaleX, float scaleY, float angle,
                                float alpha) {
    renderImage(texture, x, y, scaleX, scaleY, angle, alpha, engine::colors::white);
}

void BatchRenderer::renderImage(engine::Texture* texture, float x, float y) {
    renderImage(texture, x, y, 1, 1, 0, 1.0f);
}

void BatchRenderer::renderImageTopLeft(engine::Texture* texture, float x, float y, float scaleX, float scaleY,
                                       float angle, float alpha) {
    if (!texture) return;
    const float halfW = static_cast<float>(texture->pixelsWide()) / 2;
    const float halfH = static_cast<float>(texture->pixelsHigh()) / 2;
    // The y axis points up, so the centre lies below the top edge: a 40 by 20 texture at (100,
    // 100) is centred on (120, 90).
    renderImage(texture, x + halfW, y - halfH, scaleX, scaleY, angle, alpha);
}

void BatchRenderer::renderImageTopLeft(engine::Texture* texture, float x, float y, float scaleX, float scaleY,
                                       float angle) {
    renderImageTopLeft(texture, x, y, scaleX, scaleY, angle, 1.0f);
}

void BatchRenderer::renderImageTopLeft(engine::Texture* texture, float x, float y, float angle) {
    renderImageTopLeft(texture, x, y, 1, 1, angle);
}

void BatchRenderer::renderImageTopLeft(engine::Texture* texture, float x, float y) {
    renderImageTopLeft(texture, x, y, 0);
}

void BatchRenderer::drawQuads() {
    if (!atlas_->getTexture() || atlas_->getTotalQuads() == 0) return;
    auto* program = engine::ProgramCache::instance().programForKey(engine::ProgramCache::kPositionTextureColor);
    atlas_->drawQuads(blend_, program);
    atlas_->removeAllQuads();
}

void BatchRenderer::setBlendFunc(engine::BlendFunc blend, bool flush) {
    // The blend is applied only at draw time. Without flush, quads already waiting are drawn with
    // the new blend.
    if (flush && blend != blend_) drawQuads();
    blend_ = blend;
}

std::span<const engine::Quad> BatchRenderer::queuedQuads() const { return atlas_->getQuads(); }

bool BatchRenderer::setImage(engine::Texture* texture) {
    // The flush must precede setTexture, or the waiting quads would be drawn with the new picture.
    if (texture != atlas_->getTexture()) drawQuads();
    if (!texture) return false;
    if (!atlasReady_) {
        atlas_->initWithTexture(texture, kCapacity);
        atlasReady_ = true;
    } else {
        atlas_->setTexture(texture);
    }
    return true;
}

void BatchRenderer::insertQuad() {
    // Making room first means that a quad arriving at a full atlas starts the next batch instead
    // of being lost.
    if (atlas_->getTotalQuads() >= atlas_->getCapacity()) drawQuads();
    atlas_->insertQuad(quad_);
}
