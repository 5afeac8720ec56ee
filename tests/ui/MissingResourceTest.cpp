/*
 * Asks a range of resource readers for names that do not exist and checks the tagged lines they
 * write to the log. One table pairs each reader with a call that must fail and the exact line
 * expected, and two tests run through it: one for the wording, one for repeats. The rest check
 * that rebuilding the archive and emptying the texture cache let a name be reported afresh, and
 * that a picture which is found leaves no tagged line. LogCapture objects collect the lines, so
 * where one is created decides what is counted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/archive/RandomReaderMgr.h"
#include "audio/AudioEngine.h"
#include "battle/map/Map.h"
#include "battle/map/MapData.h"
#include "core/Missing.h"
#include "protocol/MissionProto.pb.h"
#include "render/TextureCache.h"
#include "screenfile/LoaderLibrary.h"
#include "screenfile/ScreenFileReader.h"
#include "support/engine/GlTestContext.h"
#include "support/ui/ArtArchive.h"
#include "support/ui/SpriteFixtures.h"
#include "text/TextRasterizer.h"
#include "town/CityFile.h"
#include "ui/sprite/Sprite.h"

namespace {

using spritefixtures::LogCapture;

// An empty art archive and table folder under a fresh writable root: nothing a reader looks for is there.
class UiMissingResources : public GlTestContext {
protected:
    void SetUp() override {
        // The base fixture goes first here and last in TearDown, so the graphics context outlives
        // the reader and audio work done in between.
        GlTestContext::SetUp();
        RandomReaderMgr::instance().initTableReader();
        engine::AudioEngine::instance().start(false);
    }
    void TearDown() override {
        engine::AudioEngine::instance().end();
        GlTestContext::TearDown();
    }

    ArtArchive archive;
};

struct Look {
    const char* reader;
    std::function<void()> look;
    std::string line;       // the reader's whole line
    bool everyAsk = false;  // written on every ask: a reader asked once per fight, screen or tap, not once a frame
};

// Each call throws its result away, since the log line is what is tested. The lines are compared
// whole, so any change to a reader's wording must be made here too.
std::vector<Look> looks() {
    return {
        {"picture file", [] { engine::TextureCache::instance().addImage("lost/none.png"); }, "[Missing] lost/none.png"},
        {"art picture", [] { RandomReaderMgr::instance().readArtTexture("lost_icon.png"); },
         "[Missing] art archive: lost_icon.png"},
        {"fight background", [] { engine::make<Map>()->loadBGTextue(); },
         "[Missing] loadBGTextue error file = 0_bg1.png", true},
        {"sprite", [] { Sprite::createWithFile("lost.spr"); },
         "[Missing] ObjectManager::getObject, failed to load: lost.spr"},
        {"battle map", [] { MapData::loadMapDataFromFile("lost.m2", false); },
         "[Missing] readData error file = lost.m2, size = 0", true},
        {"town map", [] { readCityFile("lost.city"); }, "[Missing] fetal error. read m2 file fail. lost.city", true},
        {"sound file", [] { engine::AudioEngine::instance().playEffect("lost.m4a"); },
         "[Missing] AudioEngine: no sound file lost.m4a"},
        {"font file", [] { engine::TextRasterizer::fontFileFor("lost.ttf"); },
         "[Missing] Label: no font file lost.ttf; the first installed font stands in"},
        {"screen file",
         [] {
             const engine::LoaderLibrary library;
             engine::ScreenFileReader(library).readNodeGraph("ccb/lost.ccbi");
         },
         "[Missing] screen file ccb/lost.ccbi not loaded: ccb/lost.ccbi: missing, unreadable or too large", true},
    };
}

TEST_F(UiMissingResources, EachReaderTagsWhatItCannotFindInItsOwnWords) {
    for (const Look& look : looks()) {
        // A new capture for each reader keeps the lines of one out of the count of the next.
        LogCapture log;
        look.look();
        // Exactly one: silence fails, and so does a reader that reports the same failure twice.
        EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), look.line), 1) << look.reader;
    }
}

TEST_F(UiMissingResources, AReaderAskedAgainReportsANameOnce) {
    // The first round runs before the capture exists and uses up the single report of each name.
    // The second skips the readers marked everyAsk, which would rightly write again.
    for (const Look& look : looks()) look.look();
    LogCapture again;
    for (const Look& look : looks())
        if (!look.everyAsk) look.look();
    // Looks for the tag in whatever was logged, so a tagged line with other wording fails as well.
    for (const std::string& line : again.lines) EXPECT_EQ(line.find(engine::kMissingTag), std::string::npos) << line;
}

TEST_F(UiMissingResources, AReaderReportsANameAgainOnceItsFilesAreRebuilt) {
    LogCapture log;
    engine::TextureCache::instance().addImage("missing/again.png");
    RandomReaderMgr::instance().readArtTexture("again.png");
    // The cache is emptied and the archive packed again between the two rounds. Without this the
    // second round would stay silent, and the counts below would be 1 instead of 2.
    engine::TextureCache::instance().removeAllTextures();
    archive.pack({});
    engine::TextureCache::instance().addImage("missing/again.png");
    RandomReaderMgr::instance().readArtTexture("again.png");
    EXPECT_EQ(log.count("[Missing] missing/again.png"), 2);
    EXPECT_EQ(log.count("[Missing] art archive: again.png"), 2);
}

TEST_F(UiMissingResources, APictureThatIsThereIsNotReported) {
    archive.pack({{"1_bg1.png", spritefixtures::solidPng(4, 4, {0, 0, 255, 255})}});
    // Starts after the packing, so only lines written by the read itself are examined.
    LogCapture log;
    EXPECT_TRUE(RandomReaderMgr::instance().readArtTexture("1_bg1.png"));
    EXPECT_FALSE(log.contains(engine::kMissingTag));
}

}  // namespace
