#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

namespace engine {
class Texture;
}

// A developer measure of the quad batcher: one test picture drawn a chosen number of times a frame, all copies on
// one spot, in one of eight ways. Each touch of "textureUpdateDrawCount" adds a copy, so that the frame rate can be
// watched as the load rises.
class TextureTest : public BaseTest {
public:
    static constexpr const char* kPicture = "ccb/ccbResources/test/button2_1.png";

    enum Mode {
        MODE_PLAIN = 0,
        MODE_SCALE = 1,
        MODE_ROTATE = 2,
        MODE_CLIP = 3,
        MODE_FLIP = 4,
        MODE_BLEND = 5,
        MODE_COLOR = 6,
        MODE_STRETCH = 7,
    };

    // How a mode draws its copies: scale on both axes, rotation in radians, the source rectangle in texture pixels
    // from the top-left, and the alpha.
    struct CopyStyle {
        float scale;
        float rotation;
        int srcX, srcY, srcW, srcH;
        float alpha;
    };

    static const char* getName() { return "Texture"; }
    static engine::Ref<TextureTest> create() { return createTestScene<TextureTest>(); }

    TextureTest();
    ~TextureTest() override;

    bool init() override;
    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void draw() override;

    void texture() { mode_ = MODE_PLAIN; }
    void textureScale() { mode_ = MODE_SCALE; }
    void textureRotate() { mode_ = MODE_ROTATE; }
    void textureClip() { mode_ = MODE_CLIP; }
    void textureFlip() { mode_ = MODE_FLIP; }
    void textureBlend() { mode_ = MODE_BLEND; }
    void textureColor() { mode_ = MODE_COLOR; }
    void textureStretch() { mode_ = MODE_STRETCH; }
    // Listed in the menu with nothing to do: the batcher's own drawing is what every frame already shows.
    void textureDraw() {}
    void textureUpdateDrawCount() { ++drawCount_; }

    static CopyStyle styleOf(int mode);
    // Hands the batcher this frame's copies, unflushed.
    void queueCopies();

    int getMode() const { return mode_; }
    int getDrawCount() const { return drawCount_; }
    engine::Texture* getTexture() const { return texture_.get(); }

private:
    int mode_ = MODE_PLAIN;
    // Held as well as cached: the cache lets go of what no one holds when scenes change.
    engine::Ref<engine::Texture> texture_;
    int drawCount_ = 1;
};
