/*
 * Runs two kinds of sprite side by side: a list of plain sprites that the scene holds, updates and
 * draws by hand, and one model sprite that is a child, drawn with the scene's children and only
 * stepped here. The menu entries work from the list, so they do nothing until testSpriteInit has
 * added a box. Animation is stepped from draw(), so its updates come once per drawn frame.
 */
#include "devtools/draw/SpriteTest.h"

#include <array>

#include "app/archive/RandomReaderMgr.h"
#include "battle/unit/ModelSprite.h"
#include "battle/world/Camera.h"
#include "render/DrawPrimitives.h"
#include "scene/LayerColor.h"

namespace {

// The camera mode in which the sprites' points are drawn as they are.
constexpr int kPointsAsTheyAre = 2;
constexpr engine::Color4B kGround{255, 255, 255, 255};
constexpr engine::Color4B kMarkerColour{0, 0, 255, 128};
constexpr float kMarkerSize = 4;

constexpr std::array<TestEntry<SpriteTest>, 11> kEntries{{
    {"testSpriteInit", &SpriteTest::testSpriteInit},
    {"testSpritePlay", &SpriteTest::testSpritePlay},
    {"testSpriteStop", &SpriteTest::testSpriteStop},
    {"testSpritePause", &SpriteTest::testSpritePause},
    {"testSpriteNextAniIndex", &SpriteTest::testSpriteNextAniIndex},
    {"testSpriteScale", &SpriteTest::testSpriteScale},
    {"testSpriteFlipX", &SpriteTest::testSpriteFlipX},
    {"testSpriteFlipY", &SpriteTest::testSpriteFlipY},
    {"testSpriteBoundingBox", &SpriteTest::testSpriteBoundingBox},
    {"testSpriteCollisionBox", &SpriteTest::testSpriteCollisionBox},
    {"testSpriteDirPoint", &SpriteTest::testSpriteDirPoint},
}};

}  // namespace

SpriteTest::SpriteTest() = default;
SpriteTest::~SpriteTest() = default;

bool SpriteTest::init() {
    if (!BaseTest::init()) return false;
    // Children with a negative order are drawn before the scene's own draw(), so the ground lies
    // under the boxes drawn there; at 0 or above it would cover them.
    addChild(engine::LayerColor::create(kGround, Camera::kDesignWidth, Camera::kDesignHeight).get(), kGroundZ);
    RandomReaderMgr::instance().init();
    // The box's data is its own, so that the swapped picture does not reach the other treasure boxes of the game.
    modelSprite_ = ModelSprite::createWithFile(kSpriteFile, true);
    // Without the model sprite the scene still starts, and draw() checks the pointer for that
    // case.
    if (modelSprite_) {
        // On from the start, so unless something else changes the switch, the first
        // testSpriteBoundingBox with a box in the list turns the boxes off.
        Sprite::setDrawBoundingBox(true);
        modelSprite_->updateFragmentPart(kBoxFragment, kSwappedBoxFragment);
        modelSprite_->setPosition(kModelPosition);
        modelSprite_->setCurrentAnimationID(0);
        addChild(modelSprite_.get());
    }
    return true;
}

void SpriteTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<SpriteTest>(kEntries, names); }

void SpriteTest::subTestSelected(const char* name) { runEntry<SpriteTest>(*this, kEntries, name); }

// Fills rows of ten along x and starts each new row 50 further in y: n = 0 stands at (100, 100), n
// = 9 at (550, 100), n = 10 at (100, 150) and n = 23 at (250, 200).
engine::Point SpriteTest::placeOf(int n) {
    return {kFirstPosition.x + kSpacing * static_cast<float>(n % kPerRow),
            kFirstPosition.y + kSpacing * static_cast<float>(n / kPerRow)};
}

void SpriteTest::testSpriteInit() {
    engine::Ref<Sprite> sprite = Sprite::createWithFile(kSpriteFile);
    if (!sprite) return;
    // The size before the push is the number of boxes already standing, so the new one takes the
    // next place; a failed load returns earlier and leaves no gap.
    sprite->setPosition(placeOf(static_cast<int>(sprites_.size())));
    sprites_.push_back(sprite);
}

void SpriteTest::testSpritePlay() {
    for (const auto& sprite : sprites_) sprite->setState(Sprite::State::kPlaying);
}

void SpriteTest::testSpriteStop() {
    for (const auto& sprite : sprites_) sprite->setState(Sprite::State::kStopped);
}

void SpriteTest::testSpritePause() {
    for (const auto& sprite : sprites_) sprite->setState(Sprite::State::kHolding);
}

void SpriteTest::testSpriteNextAniIndex() {
    for (const auto& sprite : sprites_) sprite->setNextAnimation();
}

void SpriteTest::testSpriteScale() {
    // Sets the scale and does not multiply it, so a second press keeps it at 3; a box added later
    // has its own scale until the next press.
    for (const auto& sprite : sprites_) sprite->setScale(kScale, kScale);
}

void SpriteTest::testSpriteFlipX() {
    // Each box turns over its own flag, so a box added between two presses ends up flipped the
    // opposite way to the older ones.
    for (const auto& sprite : sprites_) sprite->setFlipX(!sprite->getFlipX());
}

void SpriteTest::testSpriteFlipY() {
    for (const auto& sprite : sprites_) sprite->setFlipY(!sprite->getFlipY());
}

// The three switches belong to every sprite, so each turns over once, not once for each listed sprite.
void SpriteTest::testSpriteBoundingBox() {
    if (!sprites_.empty()) Sprite::setDrawBoundingBox(!Sprite::getDrawBoundingBox());
}

void SpriteTest::testSpriteCollisionBox() {
    if (!sprites_.empty()) Sprite::setDrawCollisionBox(!Sprite::getDrawCollisionBox());
}

void SpriteTest::testSpriteDirPoint() {
    if (!sprites_.empty()) Sprite::setDrawDirPoint(!Sprite::getDrawDirPoint());
}

void SpriteTest::draw() {
    Camera& camera = Camera::instance();
    camera.setCameraMode(kPointsAsTheyAre);
    for (const auto& sprite : sprites_) {
        sprite->update();
        sprite->drawSprite();
    }
    if (modelSprite_) modelSprite_->update();
    engine::draw::setPointSize(kMarkerSize);
    engine::draw::setDrawColor(kMarkerColour);
    engine::draw::point(kMarker);
    // The camera is shared, so the mode must not stay as set above; it goes to screen mode, not to
    // whatever mode was found on entry.
    camera.setCameraMode(Camera::CAMERA_MODE_SCREEN);
}
