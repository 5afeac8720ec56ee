#pragma once

#include <string>
#include <vector>

#include "core/Ref.h"
#include "devtools/BaseTest.h"

class ModelSprite;
class Sprite;

// A developer check of sprite-file playback: entries add treasure boxes in rows of ten and change the play state,
// animation, scale, flips and the shared debug boxes of every box added. The scene draws the added boxes itself,
// over a white ground, and shows one more box with its picture swapped as a child. The debug switches are shared by
// every sprite of the process and keep their values after the scene.
class SpriteTest : public BaseTest {
public:
    static constexpr const char* kSpriteFile = "treasurebox.spr";
    static constexpr int kBoxFragment = 14101;
    static constexpr int kSwappedBoxFragment = 14102;
    static constexpr engine::Point kModelPosition{515, 202};
    static constexpr engine::Point kFirstPosition{100, 100};
    static constexpr float kSpacing = 50;
    static constexpr int kPerRow = 10;
    static constexpr float kScale = 3;
    static constexpr engine::Point kMarker{400, 240};
    static constexpr int kGroundZ = -2;

    static const char* getName() { return "Sprite"; }
    static engine::Ref<SpriteTest> create() { return createTestScene<SpriteTest>(); }
    SpriteTest();
    ~SpriteTest() override;

    bool init() override;
    void setupTestArray(std::vector<std::string>& names) override;
    void subTestSelected(const char* name) override;
    void draw() override;

    void testSpriteInit();
    void testSpritePlay();
    void testSpriteStop();
    void testSpritePause();
    void testSpriteNextAniIndex();
    void testSpriteScale();
    void testSpriteFlipX();
    void testSpriteFlipY();
    void testSpriteBoundingBox();
    void testSpriteCollisionBox();
    void testSpriteDirPoint();

    // Where the sprite added after n others stands.
    static engine::Point placeOf(int n);
    const std::vector<engine::Ref<Sprite>>& getSprites() const { return sprites_; }
    ModelSprite* getModelSprite() const { return modelSprite_.get(); }

private:
    std::vector<engine::Ref<Sprite>> sprites_;
    engine::Ref<ModelSprite> modelSprite_;
};
