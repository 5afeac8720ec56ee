/*
 * Checks the shared game helpers against exact values: number and time texts, markup, grey images,
 * digit sprites, delayed calls, the object cache and the flag store. The early tests mostly call
 * static helpers and compare what comes back, while the later ones drive objects that keep state
 * between calls. The Director, the Clock and GameFlag are shared by the whole process, so the
 * delay and flag tests put them back at the end. CountingCache replaces the resource loader, which
 * makes a cache hit visible as a load that did not happen.
 */
#include <gtest/gtest.h>

#include "app/common/CommonUtil.h"
#include "app/common/GameCommon.h"
#include "app/common/ObjectManager.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "core/Clock.h"
#include "render/Image.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "support/core/TempDir.h"

namespace {

TEST(CoreGameCommon, NumberAndTimeTexts) {
    // The short forms below take their wording from this table, so it has to be loaded before the
    // first expectation.
    Language::instance()->loadFromText(
        "\"TEN_THOUSANDS\" = \"%d万\";\n\"COMMON_HOUR\" = \"h\";\n\"COMMON_MINUTE\" = \"min\";\n");
    EXPECT_EQ(GameCommon::getNumText(99999), "99999");
    // 100000 is the first value shortened: 100000 / 10000 = 10, put into the loaded format.
    // Negative numbers stay plain however large they are.
    EXPECT_EQ(GameCommon::getNumText(100000), "10万");
    EXPECT_EQ(GameCommon::getNumText(-500000), "-500000");
    EXPECT_EQ(GameCommon::getTimeText(59), "00m : 59s");
    EXPECT_EQ(GameCommon::getTimeText(3600), "1h : 00m : 00s");
    // 3725 = 1 * 3600 + 2 * 60 + 5. Minutes and seconds are padded to two digits, and the hour
    // part appears once it is above zero.
    EXPECT_EQ(GameCommon::getTimeText(3725), "1h : 02m : 05s");
    EXPECT_EQ(GameCommon::getTimeTextWithoutSuffix(125), "02:05");
    EXPECT_EQ(GameCommon::getTimeTextWithoutSuffix(36005), "10:00:05");
    EXPECT_EQ(GameCommon::getTimeTextHour(0), "00:00:00");
    EXPECT_EQ(GameCommon::getTimeByMin(59), "59min");
    EXPECT_EQ(GameCommon::getTimeByMin(60), "1h0min");
}

TEST(CoreGameCommon, DigitsAndMarkup) {
    // The sign does not count as a digit, and 0 still has one.
    const std::vector<std::pair<int, int>> counts = {{0, 1}, {9, 1}, {-9, 1}, {10, 2}, {-10, 2}, {2147483647, 10}};
    for (const auto& [n, count] : counts) EXPECT_EQ(GameCommon::getDigitalNum(n), count) << n;
    // Digits come lowest first. For a negative number each digit keeps the sign, as C++ remainders
    // do: -45 % 10 = -5, then -45 / 10 = -4.
    EXPECT_EQ(GameCommon::getDigitalArray(120), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(GameCommon::getDigitalArray(-45), (std::vector<int>{-5, -4}));
    EXPECT_EQ(GameCommon::createColorString("Hi", "0x00ff00"), "{s|Hi|0x00ff00}");
    EXPECT_EQ(GameCommon::createImageString("gem.png", true), "{i_r|gem.png}");
    EXPECT_EQ(GameCommon::createImageString("gem.png", false), "{i|gem.png}");
    EXPECT_EQ(GameCommon::getCcbResroucePath("town", "a.png"), "ccb/ccbResources/town/a.png");
    EXPECT_EQ(GameCommon::getCenter().x, 533);
    EXPECT_EQ(GameCommon::getCenter().y, 320);
    // Only the difference of two readings counts, taken unsigned.
    const int32_t a = GameCommon::msNow();
    const int32_t b = GameCommon::msNow();
    EXPECT_LT(static_cast<uint32_t>(b) - static_cast<uint32_t>(a), 1000u);
}

TEST(CoreGameCommon, GreyCopyUsesWeightsThatSumToEightTenths) {
    auto image = engine::Image::create(4, 1);
    image->setPixel(0, 0, {255, 255, 255, 255});
    image->setPixel(1, 0, {128, 128, 128, 255});
    image->setPixel(2, 0, {254, 254, 254, 7});
    // Equal weights would turn this pixel into 110 * 0.8 / 3 = 29, so 22 shows that the channels
    // count differently. Its alpha of 0 does not stop the conversion, and alpha itself is left
    // unchanged.
    image->setPixel(3, 0, {10, 0, 100, 0});
    GameCommon::makeGray(*image);
    const std::vector<std::array<int, 4>> expected = {
        {204, 204, 204, 255}, {102, 102, 102, 255}, {203, 203, 203, 7}, {22, 22, 22, 0}};
    for (int x = 0; x < 4; ++x) {
        const auto p = image->pixel(x, 0);
        EXPECT_EQ((std::array<int, 4>{p.r, p.g, p.b, p.a}), expected[x]) << x;
    }
}

TEST(CoreGameCommon, NumbersAreDrawnFromADigitStrip) {
    TempDir folder;
    auto strip = engine::Image::create(100, 10);
    ASSERT_TRUE(strip->savePng(folder.path() + "digits.png"));
    const std::string path = folder.path() + "digits.png";
    EXPECT_EQ(GameCommon::getImageSize(path.c_str()).width, 100);
    EXPECT_EQ(GameCommon::getImageHeight(path.c_str()), 10);
    EXPECT_EQ(GameCommon::getImageWidth((folder.path() + "none.png").c_str()), 0);

    // The strip is ten digits wide, so a digit takes 100 / 10 = 10 pixels. Digit d is cut at d *
    // 10, giving 30, 0, 50 for 305, and with a gap of 2 the digits stand 12 apart.
    auto number = GameCommon::getDigitalUIImageView(305, path.c_str(), 2);
    ASSERT_TRUE(number);
    ASSERT_EQ(number->getChildrenCount(), 3u);
    const float expectedX[] = {0, 12, 24};
    const float expectedCut[] = {30, 0, 50};
    for (std::size_t i = 0; i < 3; ++i) {
        auto* digit = dynamic_cast<engine::Sprite*>(number->getChildren()[i].get());
        ASSERT_NE(digit, nullptr);
        EXPECT_EQ(digit->getPosition().x, expectedX[i]) << i;
        EXPECT_EQ(digit->getTextureRect().origin.x, expectedCut[i]) << i;
        EXPECT_EQ(digit->getTextureRect().size.width, 10) << i;
    }
    // A strip that cannot be loaded yields no node at all, so callers have to check for null.
    EXPECT_EQ(GameCommon::getDigitalUIImageView(1, (folder.path() + "none.png").c_str(), 0), nullptr);
}

TEST(CoreCommonUtil, ADelayedCallBelongsToItsScene) {
    auto& director = engine::Director::instance();
    director.reset();
    // With the manual clock, time passes only through advance(), which makes the delays below
    // exact.
    engine::Clock::instance().useManual(0);
    auto frame = [&](double dt) {
        engine::Clock::instance().advance(dt);
        director.mainLoop();
    };
    // No scene runs yet, so there is nothing to own the call and it is refused.
    EXPECT_FALSE(CommonUtil::delayAction(1.0f, [] {}));
    director.runWithScene(engine::Scene::create().get());
    frame(0.1);
    int calls = 0;
    ASSERT_TRUE(CommonUtil::delayAction(1.0f, [&] { ++calls; }));
    frame(0.5);
    EXPECT_EQ(calls, 0);
    // Together with the first half second this makes 2.5 s, well past the delay, yet the call runs
    // once and does not repeat.
    for (int i = 0; i < 4; ++i) frame(0.5);
    EXPECT_EQ(calls, 1);

    ASSERT_TRUE(CommonUtil::delayAction(1.0f, [&] { ++calls; }));
    director.replaceScene(engine::Scene::create().get());
    for (int i = 0; i < 5; ++i) frame(0.5);
    EXPECT_EQ(calls, 1) << "the scene was replaced before the delay ended";
    director.reset();
    engine::Clock::instance().useReal();
}

// Counts every load, failed ones included, and fails for the name "missing".
class CountingCache : public ObjectManager {
public:
    engine::Ref<engine::Object> loadResource(const char* name) override {
        ++loads;
        return std::string(name) == "missing" ? nullptr : engine::make<engine::Object>();
    }
    int loads = 0;
};

TEST(CoreObjectManager, FailedLoadsAreRetriedAndUnusedObjectsDropped) {
    CountingCache cache;
    EXPECT_EQ(cache.getObject("missing"), nullptr);
    EXPECT_EQ(cache.getObject("missing"), nullptr);
    EXPECT_EQ(cache.loads, 2);
    EXPECT_EQ(cache.getObjectCount(), 0u);

    engine::Ref<engine::Object> held = cache.getObject("a");
    EXPECT_EQ(cache.getObject("a"), held.get());
    EXPECT_NE(cache.getObject("b"), nullptr);
    // Two failed tries for "missing" plus one load each for "a" and "b"; the second request for
    // "a" came from the cache.
    EXPECT_EQ(cache.loads, 4);
    cache.releaseUnusedObject();
    EXPECT_EQ(cache.getObjectCount(), 1u);  // "a" is still held by a screen
    held = nullptr;
    cache.releaseUnusedObject();
    EXPECT_EQ(cache.getObjectCount(), 0u);

    cache.setIntObject(1, engine::make<engine::Object>());
    auto other = engine::make<engine::Object>();
    // The first object stored under a number stays; a second one for the same number is ignored.
    cache.setIntObject(1, other);
    EXPECT_NE(cache.getIntObject(1), other.get());
    EXPECT_EQ(cache.getIntObjectCount(), 1u);
    cache.releaseAllObject();
    EXPECT_EQ(cache.getIntObjectCount(), 0u);
}

TEST(CoreGameFlag, FlagsStartClearAndKeepTheirValues) {
    GameFlag* flags = GameFlag::instance();
    EXPECT_FALSE(flags->skipAlchemyConfirm());
    flags->set(GameFlag::SKIP_ALCHEMY, true);
    EXPECT_TRUE(GameFlag::instance()->skipAlchemyConfirm());
    EXPECT_FALSE(flags->skipAlchemyOneKeyConfirm());
    // A value outside the known flags reads as false.
    EXPECT_FALSE(flags->get(static_cast<GameFlag::Flag>(99)));
    // The flag store is a singleton, so a flag left set would reach other tests.
    flags->set(GameFlag::SKIP_ALCHEMY, false);
}

}  // namespace
