/*
 * Makes and destroys one texture and one text label when a menu entry asks for it. A touched name
 * arrives in subTestSelected and is resolved through kEntries to a method. The texture is owned
 * through texture_, while the label belongs to the display area and label_ only points at it.
 * Making twice or removing twice does nothing, so at most one of each is tracked, and draw shows
 * the texture while it is held.
 */
#include "devtools/render/MemTestTest.h"

#include <array>

#include "io/FileUtils.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "text/Label.h"
#include "ui/batch/BatchRenderer.h"
#include "ui/view/ViewHelper.h"

namespace {

// The one table behind both the menu names and the calls, so a new entry needs a line here and a
// higher array count.
constexpr std::array<TestEntry<MemTestTest>, 4> kEntries{{
    {"newTexture", &MemTestTest::newTexture},
    {"deleteTexture", &MemTestTest::deleteTexture},
    {"addCCB", &MemTestTest::addCCB},
    {"removeCCB", &MemTestTest::removeCCB},
}};

constexpr int kLabelSizeClass = 2;
constexpr engine::Size kLabelSize{500, 30};

}  // namespace

MemTestTest::MemTestTest() = default;

MemTestTest::~MemTestTest() = default;

void MemTestTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<MemTestTest>(kEntries, names); }

void MemTestTest::subTestSelected(const char* name) { runEntry<MemTestTest>(*this, kEntries, name); }

void MemTestTest::newTexture() {
    if (texture_) return;
    const std::optional<std::vector<std::uint8_t>> bytes = engine::FileUtils::instance().getFileData(kPicture);
    if (!bytes) return;
    // The picture goes when the texture is made, or when it cannot be.
    if (engine::Ref<engine::Image> image = engine::Image::createWithBytes(*bytes, kPicture))
        texture_ = engine::Texture::create(image.get());
}

// Gives up this scene's reference; the texture itself goes once no other holder is left.
void MemTestTest::deleteTexture() { texture_ = nullptr; }

void MemTestTest::addCCB() {
    if (label_) return;
    engine::Ref<engine::Label> label = ViewHelper::createLabelTTF(kLabelText, kLabelSizeClass, kLabelSize);
    if (!label) return;
    addChildToDisplay(label.get());
    // The local reference ends with this method, so the plain pointer is kept only if the display
    // area took the label. Otherwise it would point at a destroyed object.
    if (label->getParent()) label_ = label.get();
}

void MemTestTest::removeCCB() {
    if (!label_) return;
    // Removal may destroy the label, so the pointer is cleared straight after and not used again.
    label_->removeFromParent();
    label_ = nullptr;
}

void MemTestTest::draw() {
    BaseTest::draw();
    if (!texture_) return;
    const engine::Size size = texture_->getContentSize();
    // The position is the picture's middle: a texture of 200 by 60 is placed at 100, 30, which
    // puts its corner at the origin.
    BatchRenderer::instance().renderImage(texture_.get(), size.width / 2, size.height / 2);
    BatchRenderer::instance().drawQuads();
}
