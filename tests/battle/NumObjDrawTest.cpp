#include <gtest/gtest.h>

#include "app/common/GameCommon.h"
#include "battle/effect/BossHurtHpNumObj.h"
#include "battle/effect/NumHelper.h"
#include "battle/effect/NumObjMgr.h"
#include "battle/world/Camera.h"
#include "render/GLState.h"
#include "render/Image.h"
#include "render/TextureCache.h"
#include "support/engine/GlTestContext.h"
#include "ui/batch/BatchRenderer.h"

namespace {

using engine::Color4B;
using engine::Point;

constexpr Color4B kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255};

// Plain numbers of a unitless fight use strip 1 (red here); the boss's hurt numbers use strip 3 (blue). Screen
// camera on a 64-point screen: a point (x, y) is drawn at (x, 64 - y).
class BattleNumObjDraw : public GlTestContext {
protected:
    void SetUp() override {
        GlTestContext::SetUp();
        strip(1, kRed);
        strip(NumHelper::kMinusStyle, kBlue);
        Camera& camera = Camera::instance();
        mode_ = camera.getCameraMode();
        screen_ = camera.getScreenSize();
        camera.setCameraMode(Camera::CAMERA_MODE_SCREEN);
        camera.setScreenSize({kWidth, kHeight});
        numbers.clean();
    }
    void TearDown() override {
        numbers.clean();
        Camera::instance().setCameraMode(mode_);
        Camera::instance().setScreenSize(screen_);
        for (int style : {1, NumHelper::kMinusStyle}) engine::TextureCache::instance().removeTextureForKey(path(style));
        GlTestContext::TearDown();
    }
    static std::string path(int style) {
        const std::string file = "hurtnum" + std::to_string(style) + ".png";
        return GameCommon::getCcbResroucePath("other", file.c_str());
    }
    // Ten solid cells of 12 x 20 points, wide enough for the minus sign's cell too.
    static void strip(int style, Color4B colour) {
        engine::TextureCache::instance().removeTextureForKey(path(style));
        auto image = engine::Image::create(215, 26);
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 215; ++x) image->setPixel(x, y, colour);
        engine::TextureCache::instance().addImage(image.get(), path(style));
    }
    void addPlain(int value, Point at) { numbers.addObj(value, nullptr, at, NUM_DIR_RIGHT, 0); }
    void addBoss(int value, Point at) { numbers.addBossHurtEffObj(value, nullptr, at, {1, 1}); }

    NumObjMgr& numbers = NumObjMgr::instance();
    int mode_ = 0;
    engine::Size screen_;
};

TEST_F(BattleNumObjDraw, PlainNumbersShareDrawCallsAndOtherKindsKeepTheirPlace) {
    // Three plain numbers of one strip go out together, and the batch is empty afterwards.
    addPlain(7, {12, 32});
    addPlain(8, {32, 32});
    addPlain(9, {52, 32});
    clear();
    numbers.draw();
    EXPECT_EQ(engine::gl::drawCalls(), 1u);
    EXPECT_TRUE(BatchRenderer::instance().queuedQuads().empty());
    for (int x : {12, 32, 52}) EXPECT_EQ(pixel(x, 32), kRed) << x;

    // A boss number is drawn in its turn among plain ones: over the plain number before it, under the one after.
    numbers.clean();
    addPlain(1, {20, 20});
    addBoss(2, {20, 20});
    addBoss(3, {44, 44});
    addPlain(4, {44, 44});
    clear();
    numbers.draw();
    EXPECT_EQ(engine::gl::drawCalls(), 4u);
    EXPECT_EQ(pixel(20, 44), kBlue);
    EXPECT_EQ(pixel(44, 20), kRed);
}

}  // namespace
