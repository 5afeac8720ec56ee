/*
 * Draws test pictures in two ways for comparison. One view draws its two pictures itself, shifted
 * and scaled by the shared TestCamera, while the other adds its picture as an ordinary child at a
 * fixed place and never reads the camera.
 */
#include "devtools/TestCamera.h"

#include "core/Log.h"
#include "render/MatrixStack.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"

namespace {

constexpr engine::Point kFirstAt{-110, 200};
constexpr engine::Point kSecondAt{775, 200};
constexpr engine::Point kNormalAt{400, 240};

// A picture of the texture cache placed by its lower-left corner; null when it cannot be loaded.
engine::Ref<engine::Sprite> pictureAt(const char* path, engine::Point at) {
    engine::Texture* texture = engine::TextureCache::instance().addImage(path);
    if (!texture) return nullptr;
    engine::Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(texture);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint({0, 0});
    sprite->setPosition(at);
    return sprite;
}

template <class View>
engine::Ref<View> createView() {
    auto view = engine::make<View>();
    return view->init() ? view : nullptr;
}

}  // namespace

TestCamera& TestCamera::instance() {
    static TestCamera camera;
    return camera;
}

engine::Ref<TestCameraDrawView> TestCameraDrawView::create() { return createView<TestCameraDrawView>(); }

bool TestCameraDrawView::init() {
    if (!Node::init()) return false;
    // The pictures are kept as members and not added as children, because draw visits them itself
    // inside the camera's transform. One that cannot be loaded stays null, and init still
    // succeeds.
    first_ = pictureAt(kFirstPicture, kFirstAt);
    second_ = pictureAt(kSecondPicture, kSecondAt);
    return true;
}

void TestCameraDrawView::draw() {
    // The camera is read anew on each draw, so a change to it shows the next time the view is
    // drawn.
    const TestCamera& camera = TestCamera::instance();
    engine::logDebug("cameraZ = %f", camera.z);
    engine::MatrixStack& stack = engine::MatrixStack::instance();
    stack.push();
    stack.translate(camera.x, camera.y, 0);
    // The camera's z serves as the zoom for both width and height: 2 doubles the pictures, 1
    // leaves their size alone.
    stack.scale(camera.z, camera.z, 1.0f);
    if (first_) first_->visit();
    if (second_) second_->visit();
    // Restores the matrix saved by push; without it the shift and zoom would carry over to
    // whatever is drawn next.
    stack.pop();
}

engine::Ref<TestNormalDrawView> TestNormalDrawView::create() { return createView<TestNormalDrawView>(); }

bool TestNormalDrawView::init() {
    if (!Node::init()) return false;
    if (engine::Ref<engine::Sprite> picture = pictureAt(kPicture, kNormalAt)) addChild(picture.get());
    return true;
}
