/*
 * Checks the battle-file reader and two drawing scenes of the developer menu. The reader is given
 * files in a temporary folder, and each refusal is recognised by its log line. The drawing scenes
 * run inside a sample screen context and are judged by the quads they queue, the texture they hold
 * and the children of their display layer. Search paths, log sink and quad queue are shared by the
 * whole process, so they are restored or emptied afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ccb/test/CCBBaseTest.h"
#include "core/Log.h"
#include "devtools/battle/BattleFile.h"
#include "devtools/render/MemTestTest.h"
#include "devtools/render/TextureTest.h"
#include "io/FileUtils.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "render/Texture.h"
#include "scene/LayerColor.h"
#include "support/core/TempDir.h"
#include "support/ui/SampleScreenContext.h"
#include "ui/batch/BatchRenderer.h"

namespace {

// withPayload separates a reply whose payload field is absent from one whose payload is present
// but empty; the reader logs a different line for each.
std::string replyOf(const std::string& payload, bool withPayload) {
    pb::Result reply;
    reply.set_cmd(pb::CmdTypeStartBattle);
    reply.set_code(pb::CODE_SUCCESS);
    if (withPayload) reply.set_obj(payload);
    return protocol::serializePartial(reply);
}

std::string completeFight() {
    pb::FightInfo fight;
    fight.set_logid("fight-1");
    fight.set_fightrandom(7);
    // Touching the sub-message marks it as present, although nothing is set in it.
    fight.mutable_characterstatus();
    fight.set_itemrandom(8);
    fight.set_canskipstartstory(true);
    fight.set_sectionid(101);
    fight.set_sectionhppercent(100);
    return protocol::serializePartial(fight);
}

// A missing or broken file starts nothing: empty data would run on whatever the last battle left.
TEST(DevtoolsBattleFile, OnlyACompleteFightStartIsTakenAndEveryOtherFileIsLogged) {
    TempDir folder;
    // Each 0xff byte announces that another follows, so the data ends in the middle of its first
    // number and cannot be parsed.
    folder.write("test/broken.data", "\xff\xff\xff");
    folder.write("test/no_payload.data", replyOf("", false));
    folder.write("test/empty_fight.data", replyOf("", true));
    folder.write("test/good.data", replyOf(completeFight(), true));
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::vector<std::string> paths = files.getSearchPaths();
    files.addSearchPath(folder.path(), true);
    std::vector<std::string> lines;
    engine::setLogSink([&](engine::LogLevel, const std::string& line) { lines.push_back(line); });

    struct Case {
        const char* file;
        const char* logged;
    };
    for (const Case& c :
         {Case{"test/missing.data", "[Dev]battle file test/missing.data is missing"},
          Case{"test/broken.data", "[Dev]battle file test/broken.data is no fight-start reply"},
          Case{"test/no_payload.data", "[Dev]battle file test/no_payload.data is no fight-start reply"},
          Case{"test/empty_fight.data", "[Dev]battle file test/empty_fight.data holds no complete fight"}}) {
        // Cleared for each file, so a line logged for an earlier one cannot satisfy the check.
        lines.clear();
        EXPECT_FALSE(battlefile::read(c.file)) << c.file;
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.logged), lines.end()) << c.file;
    }
    const std::optional<pb::FightInfo> good = battlefile::read("test/good.data");
    engine::setLogSink({});
    // Sink and paths are restored before the ASSERT, which would leave the test at once and skip
    // anything after it.
    files.setSearchPaths(paths);
    ASSERT_TRUE(good);
    EXPECT_EQ(good->sectionid(), 101);
}

class DevtoolsDrawScenes : public SampleScreenContext {
protected:
    void TearDown() override {
        // Empties the shared queue while the screen context still exists. The batching test relies
        // on it, since it leaves its flipped quads undrawn.
        BatchRenderer::instance().drawQuads();
        SampleScreenContext::TearDown();
    }
};

TEST_F(DevtoolsDrawScenes, EveryCopyOfTheBatchingCheckLandsOnOneSpotInItsMode) {
    engine::Ref<TextureTest> test = TextureTest::create();
    ASSERT_TRUE(test);
    ASSERT_NE(test->getTexture(), nullptr);
    ASSERT_EQ(test->getTexture()->pixelsWide(), 220);
    BatchRenderer& batch = BatchRenderer::instance();
    for (int i = 0; i < 3; ++i) test->subTestSelected("TEXTUREUPDATEDRAWCOUNT");
    test->queueCopies();
    // Three selections leave four quads, one more than the number of selections.
    ASSERT_EQ(batch.queuedQuads().size(), 4u);
    for (const engine::Quad& quad : batch.queuedQuads()) {
        // The midpoint of two opposite corners is the quad's centre, so this holds for any size of
        // copy.
        EXPECT_FLOAT_EQ((quad.tl.x + quad.br.x) / 2, 100);
        EXPECT_FLOAT_EQ((quad.tl.y + quad.br.y) / 2, 320);
    }
    // Empties the queue, so that index 0 below is a quad of the next mode.
    batch.drawQuads();

    // The clip takes the part 110 by 27 from the texture point (110, 27); the flip mirrors both axes.
    test->subTestSelected("textureClip");
    test->queueCopies();
    engine::Quad clip = batch.queuedQuads()[0];
    // The texture is 220 wide: the clip runs from 110 / 220 = 0.5 to (110 + 110) / 220 = 1.
    EXPECT_FLOAT_EQ(clip.tl.u, 0.5f);
    EXPECT_FLOAT_EQ(clip.br.u, 1.0f);
    EXPECT_FLOAT_EQ(clip.tr.x - clip.tl.x, 110);
    EXPECT_FLOAT_EQ(clip.tl.y - clip.bl.y, 27);
    batch.drawQuads();
    test->subTestSelected("textureFlip");
    test->queueCopies();
    const engine::Quad flip = batch.queuedQuads()[0];
    // Mirrored, the top left corner lies right of the top right one and below the bottom left one.
    EXPECT_GT(flip.tl.x, flip.tr.x);
    EXPECT_LT(flip.tl.y, flip.bl.y);
}

TEST_F(DevtoolsDrawScenes, TheMemoryCheckKeepsOneTextureAndOneLabelAtATime) {
    engine::Ref<MemTestTest> test = MemTestTest::create();
    ASSERT_TRUE(test);
    // Called by hand because no director runs this scene; onExit at the end is its counterpart.
    test->onEnter();
    ASSERT_NE(test->getView(), nullptr);
    // Removing before this test has added anything must be harmless.
    test->deleteTexture();
    test->removeCCB();
    test->newTexture();
    engine::Texture* first = test->getTexture();
    ASSERT_NE(first, nullptr);
    test->newTexture();
    EXPECT_EQ(test->getTexture(), first);
    test->deleteTexture();
    EXPECT_EQ(test->getTexture(), nullptr);

    engine::LayerColor* display = test->getView()->getDisplayLayer();
    // Counted relative to what the display layer already holds; of the two additions that follow
    // only one may show.
    const std::size_t before = display->getChildrenCount();
    test->addCCB();
    test->addCCB();
    EXPECT_EQ(display->getChildrenCount(), before + 1);
    test->removeCCB();
    EXPECT_EQ(display->getChildrenCount(), before);
    test->onExit();
}

}  // namespace
