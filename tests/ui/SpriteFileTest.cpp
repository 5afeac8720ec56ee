#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "app/util/DataBlock.h"
#include "support/ui/ArtArchive.h"
#include "support/ui/SpriteFixtures.h"
#include "ui/sprite/FragmentFile.h"
#include "ui/sprite/SpriteData.h"
#include "ui/sprite/SpriteRect.h"

namespace {

using builder::SprPiece;
using engine::Rect;
using spritefixtures::LogCapture;

DataBlock blockOf(const std::vector<uint8_t>& bytes) {
    return bytes.empty() ? DataBlock() : DataBlock(bytes.data(), static_cast<unsigned>(bytes.size()));
}

engine::Ref<SpriteData> load(const std::vector<uint8_t>& bytes) {
    auto data = engine::make<SpriteData>();
    DataBlock block = blockOf(bytes);
    EXPECT_TRUE(data->initWithBytes(block));
    return data;
}

TEST(UiSpriteFile, PieceRecordFieldsConvertAsStored) {
    ArtArchive archive;
    // No slots, one frame of two pieces, no boxes or points, no animations; written byte by byte.
    const std::vector<uint8_t> bytes = {
        0x00,                                            // slot count
        0x01,                                            // frame count
        0x02,                                            // piece count
        0x03, 0x07, 0x00, 0x7B, 0xFF, 0x38,              // slot 3, fragment 7, x 123, y -200
        0xFF, 0x6A, 0xFF, 0x6A, 0x00, 0x5A, 0x0A, 0x01,  // x scale -150, y scale -150, 90 degrees, opacity 10, mirror
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00,              // slot 0, fragment 0, x 0, y 0
        0x00, 0x32, 0x00, 0x64, 0xFF, 0xD3, 0x05, 0x02,  // x scale 50, y scale 100, -45 degrees, opacity 5, flag 2
        0x00, 0x00,                                      // no boxes, no points
        0x00,                                            // no animations
    };
    auto data = load(bytes);
    ASSERT_EQ(data->getFrameCount(), 1);
    const Frame* frame = data->getFrame(0);
    ASSERT_EQ(frame->getFragmentCount(), 2);
    const FrameFragment& a = *frame->getFragment(0);
    EXPECT_EQ(a.slotIndex, 3);
    EXPECT_EQ(a.fragmentNumber, 7);
    EXPECT_FLOAT_EQ(a.x, 12.3f);
    EXPECT_FLOAT_EQ(a.y, -20.0f);
    EXPECT_FLOAT_EQ(a.scaleX, 1.5f);   // the sign of the x scale is lost
    EXPECT_FLOAT_EQ(a.scaleY, -1.5f);  // the y scale keeps it
    EXPECT_FLOAT_EQ(a.rotation, std::numbers::pi_v<float> / 2);
    EXPECT_FLOAT_EQ(a.opacity, 1.0f);
    EXPECT_TRUE(a.mirror);
    const FrameFragment& b = *frame->getFragment(1);
    EXPECT_FLOAT_EQ(b.scaleX, 0.5f);
    EXPECT_FLOAT_EQ(b.rotation, -std::numbers::pi_v<float> / 4);
    EXPECT_FLOAT_EQ(b.opacity, 0.5f);
    EXPECT_FALSE(b.mirror);  // only 1 mirrors
    EXPECT_EQ(frame->getFragment(2), nullptr);
    EXPECT_EQ(frame->getFrameFragment(7), &a);
    EXPECT_EQ(frame->getFrameFragment(0), nullptr);  // the piece of fragment 0 sits in slot 0
    EXPECT_FALSE(frame->hasCollisionBoxes);

    // The content scale multiplies positions and scales.
    ConfigManager::instance()->setInverseContentScale(2.0f);
    auto doubledData = load(bytes);
    const FrameFragment& doubled = *doubledData->getFrame(0)->getFragment(0);
    EXPECT_FLOAT_EQ(doubled.x, 24.6f);
    EXPECT_FLOAT_EQ(doubled.y, -40.0f);
    EXPECT_FLOAT_EQ(doubled.scaleX, 3.0f);
    EXPECT_FLOAT_EQ(doubled.scaleY, -3.0f);
    ConfigManager::instance()->setInverseContentScale(1.0f);
}

TEST(UiSpriteFile, BoxesMountPointsAndAnimationsReadInFileOrder) {
    ArtArchive archive;
    const std::vector<uint8_t> bytes = {
        0x00, 0x01,                                                  // no slots; one frame
        0x00,                                                        // no pieces
        0x01, 0x04, 0xFF, 0xF6, 0xFF, 0xD8, 0x00, 0x14, 0x00, 0x1E,  // kind 4, left -10, top -40, 20 x 30
        0x02, 0x06, 0x00, 0x03, 0x00, 0x05, 0xFF, 0xFB, 0x00, 0x5A,  // earthquake, value 3, (5, -5), 90 degrees
        0x01, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00,        // time pause, value 1, (2, 0), 0 degrees
        0x02,                                                        // two animations
        0x02, 0x09, 0x77, 0x00, 0x03, 0x05, 0x04,  // 2 steps, id 9, reserved 0x77: frame 0 for 3, frame 5 for 4
        0x00, 0x0C, 0x00,                          // no steps, id 12
    };
    auto data = load(bytes);
    const Frame& frame = *data->getFrame(0);
    ASSERT_EQ(frame.getCollisionRectCount(), 1);
    const CollisionRect& box = *frame.getCollisionRect(0);
    EXPECT_EQ(box.kind, 4);
    EXPECT_EQ((std::vector<int>{box.left, box.top, box.width, box.height, box.right, box.bottom}),
              (std::vector<int>{-10, -40, 20, 30, 10, -10}));
    EXPECT_EQ(box.getRect(), Rect(-10, -40, 20, 30));
    EXPECT_TRUE(frame.hasCollisionBoxes);
    ASSERT_EQ(frame.getDirPointCount(), 2);
    const DirectedPosition& quake = *frame.getDirPoint(0);
    EXPECT_EQ((std::vector<int>{quake.type, quake.value, quake.x, quake.y, quake.angle}),
              (std::vector<int>{6, 3, 5, -5, 90}));
    const DirectedPosition& pause = *frame.getDirPoint(1);
    EXPECT_EQ((std::vector<int>{pause.type, pause.value, pause.x, pause.y, pause.angle}),
              (std::vector<int>{1, 1, 2, 0, 0}));
    EXPECT_EQ(frame.getDirectedPosition(1), &pause);
    EXPECT_EQ(frame.getDirectedPosition(2), nullptr);

    ASSERT_EQ(data->getAnimationCount(), 2);
    const SprAnimation& walk = *data->getAnimationByID(9);
    EXPECT_EQ(walk.frameCount, 2);
    EXPECT_EQ(walk.reserved, 0x77);
    EXPECT_EQ(walk.totalDuration, 7);
    EXPECT_EQ(walk.getFrameInfo(1)->frameNumber, 5);
    EXPECT_EQ(walk.getFrameInfo(1)->duration, 4);
    LogCapture log;
    EXPECT_EQ(walk.getFrameInfo(2), nullptr);
    EXPECT_EQ(walk.getFrameInfo(-1), nullptr);
    EXPECT_TRUE(log.contains("[Error]SprAnimation::getFrameInfo: Invalid Index:-1"));
    const SprAnimation& empty = *data->getAnimationByIndex(1);
    EXPECT_EQ(empty.id, 12);
    EXPECT_TRUE(empty.steps.empty());
    EXPECT_EQ(empty.totalDuration, 0);
    EXPECT_EQ(data->getAnimationByIndex(2), nullptr);
    EXPECT_EQ(data->getAnimationByID(3), nullptr);
    // Frame 5 does not exist, and frame 0 has no pieces: its box is the origin alone.
    EXPECT_EQ(data->getBoundingBoxByAnimationID(9), Rect(0, 0, 0, 0));
    EXPECT_EQ(data->getBoundingBoxByAnimationID(3), Rect());
}

TEST(UiSpriteFile, SlotTableKeepsZerosAndDropsEntriesOutOfBounds) {
    ArtArchive archive;
    LogCapture log;
    // Three slots; the entries name slot 5 (dropped), slot 2 and slot 0.
    auto data = load(builder::writeSpriteFile({{{5, 3001}, {2, 3002}, {0, 9999}}, {}, {}}));
    EXPECT_EQ(log.count("readFragmentPart: index out of bound"), 1);
    EXPECT_EQ(data->getSlotCount(), 3);
    EXPECT_EQ((std::vector<int>{data->getFragmentID(0), data->getFragmentID(1), data->getFragmentID(2)}),
              (std::vector<int>{9999, 0, 3002}));
    EXPECT_EQ(data->getFragmentID(3), -1);
    EXPECT_EQ(data->getFragmentID(-1), -1);
    EXPECT_EQ(data->getFragmentIndexByFragmentFileID(3002), 2);
    EXPECT_EQ(data->getFragmentIndexByFragmentFileID(3001), -1);
    EXPECT_FALSE(data->setFragmentFile(3, 1));
    EXPECT_TRUE(log.contains("[Error]SpriteData::setFragmentFile, Invalid Index:3"));
    EXPECT_TRUE(data->setFragmentFile(1, 4100));
    EXPECT_EQ(data->getFragmentID(1), 4100);

    // A clone is deep: its slots change alone.
    auto copy = data->clone();
    EXPECT_TRUE(copy->setFragmentFile(1, 5));
    EXPECT_EQ(data->getFragmentID(1), 4100);
    EXPECT_EQ(copy->getSlotCount(), 3);

    EXPECT_EQ(SpriteData::getFragmentFullPathByID(3001), "3001.fr");
    EXPECT_EQ(SpriteData::getFragmentFileIDByPath("art/sprite/3002.fr"), 3002);
    EXPECT_EQ(data->getIcon(), 0);
}

TEST(UiSpriteFile, FrameBoxesHoldThePiecesAndTheOrigin) {
    ArtArchive archive;
    archive.pack({{"10.fr", builder::writeFragmentFile({{{1, 0, 0, 10, 10}, {2, 0, 0, 40, 10}}, false})},
                  {"10.png", spritefixtures::solidPng(40, 10, {255, 0, 0, 255})}});
    struct Case {
        const char* what;
        SprPiece piece;
        Rect box;
    };
    const Case cases[] = {
        {"10 x 10 at (20, 30)", {1, 1, 200, 300}, {0, 0, 25, 35}},
        {"40 x 10 turned 90 degrees at the origin", {1, 2, 0, 0, 100, 100, 90}, {-5, -20, 10, 40}},
        {"10 x 10 at (-20, -30), scale 2", {1, 1, -200, -300, 200, 200}, {-30, -40, 30, 40}},
        {"a fragment the file lacks", {1, 3, 500, 500}, {0, 0, 0, 0}},
        {"a slot outside the table", {4, 1, 500, 500}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = load(builder::writeSpriteFile({{{0, 9999}, {1, 10}}, {{{c.piece}, {}, {}}}, {}}));
        const Rect box = data->getFrame(0)->boundingBox;
        EXPECT_NEAR(box.minX(), c.box.minX(), 1e-4);
        EXPECT_NEAR(box.minY(), c.box.minY(), 1e-4);
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-4);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-4);
        EXPECT_NEAR(data->getMaxWidth(), c.box.size.width, 1e-4);
    }
    // The maxima run over all frames: 25 wide from the first, 40 high from the second.
    auto data = load(builder::writeSpriteFile(
        {{{0, 10}}, {{{{0, 1, 200, 300}}, {}, {}}, {{{0, 2, 0, 0, 100, 100, 90}}, {}, {}}}, {}}));
    EXPECT_NEAR(data->getMaxWidth(), 25, 1e-4);
    EXPECT_NEAR(data->getMaxHeight(), 40, 1e-4);
}

TEST(UiSpriteFile, RectangleHelpers) {
    struct Case {
        Rect a, b, united, overlap;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {0, 0, 15, 15}, {5, 5, 5, 5}},
        {{5, 5, 10, 10}, {0, 0, 10, 10}, {0, 0, 15, 15}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {20, 0, 5, 5}, {0, 0, 25, 10}, {0, 0, 0, 0}},
        // A box starting from the zero rectangle takes in the origin.
        {{-10, -40, 20, 30}, {0, 0, 0, 0}, {-10, -40, 20, 40}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        Rect b = c.b;
        spriterect::reunionRect(c.a, b);
        EXPECT_EQ(b, c.united);
        EXPECT_EQ(CollisionRect::getCollidedBox(c.a, c.b), c.overlap);
    }
    Rect r(1, 2, 3, 4);
    spriterect::resetRect(r);
    EXPECT_EQ(r, Rect());
}

TEST(UiSpriteFile, FragmentFilesCutTheirPictureAndNameTheirBlend) {
    ArtArchive archive;
    archive.pack({{"7.png", spritefixtures::solidPng(16, 8, {0, 0, 255, 255})}});
    const std::vector<uint8_t> bytes = {
        0x02,                                                  // two pieces
        0x03, 0x00, 0x04, 0x00, 0x02, 0x00, 0x08, 0x00, 0x06,  // number 3 at (4, 2), 8 x 6
        0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x04,  // number 1 at (0, 0), 4 x 4
        0x01,                                                  // additive
    };
    auto file = engine::make<FragmentFile>(7);
    DataBlock block = blockOf(bytes);
    EXPECT_TRUE(file->initWithBytes(block));
    ASSERT_NE(file->getTexture(), nullptr);
    EXPECT_EQ(file->getTexture()->pixelsWide(), 16);
    const Fragment* three = file->getFragment(3);
    ASSERT_NE(three, nullptr);
    EXPECT_EQ((std::vector<int>{three->x, three->y, three->width, three->height}), (std::vector<int>{4, 2, 8, 6}));
    EXPECT_EQ(file->getFragment(2), nullptr);
    EXPECT_TRUE(file->isAdditive());

    struct Case {
        bool additive, translucent;
        engine::BlendFunc blend;
    };
    const Case cases[] = {
        {false, false, {1, 771}}, {false, true, {770, 771}}, {true, false, {775, 1}}, {true, true, {771, 1}}};
    for (const Case& c : cases) {
        auto f = engine::make<FragmentFile>(8);
        f->setFragmentFileData({}, c.additive);
        engine::BlendFunc blend;
        EXPECT_EQ(f->getBlend(blend, c.translucent), c.additive);
        EXPECT_EQ(blend, c.blend) << c.additive << c.translucent;
    }

    // A second load of the picture is reported and done again; a file without its picture keeps no texture.
    LogCapture log;
    file->loadImage();
    EXPECT_TRUE(log.contains("BUG: FragmentFile::loadImage(), image already loaded!"));
    EXPECT_NE(file->getTexture(), nullptr);
    auto orphan = engine::make<FragmentFile>(99);
    DataBlock again = blockOf(bytes);
    orphan->initWithBytes(again);
    EXPECT_EQ(orphan->getTexture(), nullptr);
    EXPECT_EQ(orphan->getFragments().size(), 2u);
}

// Every cut of a real sprite file and of random bytes loads without a crash or a hang, as zero-filled records.
TEST(UiSpriteFile, TruncatedAndGarbledFilesLoadAsZeros) {
    ArtArchive archive;
    archive.pack({{"10.fr", builder::writeFragmentFile({{{1, 0, 0, 10, 10}}, false})}});
    const auto whole =
        builder::writeSpriteFile({{{0, 10}, {1, 9999}},
                                  {{{{0, 1, 200, 300, 100, 100, 30, 5, 1}}, {{1, -5, -5, 10, 10}}, {{0, 1, 2, 3, 4}}},
                                   {{{0, 1, 0, 0}, {1, 1, 0, 0}}, {}, {}}},
                                  {{0, 0, {{0, 2}, {1, 3}}}, {1, 0, {{1, 1}}}}});
    for (size_t length = 0; length <= whole.size(); ++length) {
        const std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(length));
        // A short read moves nothing, so a later narrower one may read bytes of another field: counts stay bytes.
        auto data = load(cut);
        EXPECT_LE(data->getFrameCount(), 255);
        EXPECT_LE(data->getAnimationCount(), 255);
        auto file = engine::make<FragmentFile>(1);
        DataBlock block = blockOf(cut);
        file->initWithBytes(block);
    }
    // Cut inside the first piece's y: the frames exist, the piece reads 0 from the cut on.
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + 13);
    auto data = load(cut);
    ASSERT_EQ(data->getFrameCount(), 2);
    EXPECT_FLOAT_EQ(data->getFrame(0)->getFragment(0)->x, 20.0f);
    EXPECT_FLOAT_EQ(data->getFrame(0)->getFragment(0)->y, 0.0f);
    EXPECT_EQ(data->getAnimationCount(), 0);

    uint32_t seed = 12345;
    for (int round = 0; round < 200; ++round) {
        std::vector<uint8_t> noise(static_cast<size_t>(round * 7 % 600));
        for (uint8_t& b : noise) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
        auto garbled = load(noise);
        EXPECT_LE(garbled->getFrameCount(), 255);
    }
}

}  // namespace
