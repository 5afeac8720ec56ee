/*
 * Loads the sample attack and spark sprites from disk and checks that each parses, and that the
 * attacks have enough frames and a collision rectangle in every one. It covers twelve ids from
 * each listed start, such as 500 to 511.
 */
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "app/util/DataBlock.h"
#include "support/paths/SamplePaths.h"
#include "ui/sprite/SpriteData.h"

namespace {

engine::Ref<SpriteData> sampleSprite(const std::string& name) {
    std::ifstream in(std::string(VELTRANE_SAMPLE_ASSETS) + "/sprite/" + name, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    // A file that cannot be opened also yields no bytes, so a missing, empty or unparsable sprite
    // comes back as null.
    if (bytes.empty()) return nullptr;
    auto data = engine::make<SpriteData>();
    DataBlock block(bytes.data(), static_cast<unsigned>(bytes.size()));
    return data->initWithBytes(block) ? data : nullptr;
}

TEST(BattleSampleAttackSprites, EveryAttackPlaysTwoFramesOrMoreThatHitAndEverySparkExists) {
    for (int first : {500, 550, 700}) {
        for (int id = first; id < first + 12; ++id) {
            auto attack = sampleSprite("att_" + std::to_string(id) + ".spr");
            ASSERT_TRUE(attack) << id;
            const SprAnimation* animation = attack->getAnimationByIndex(0);
            ASSERT_NE(animation, nullptr) << id;
            EXPECT_GE(animation->frameCount, 2) << id;
            // This walks all frames of the sprite, not just those animation 0 plays.
            for (int f = 0; f < attack->getFrameCount(); ++f)
                EXPECT_GE(attack->getFrame(f)->getCollisionRectCount(), 1) << id << " frame " << f;
        }
    }
    for (int first : {600, 650, 800})
        for (int id = first; id < first + 12; ++id)
            EXPECT_TRUE(sampleSprite("col_" + std::to_string(id) + ".spr")) << id;
}

}  // namespace
