#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ccb/ScreenCatalog.h"
#include "io/FileUtils.h"
#include "scene/Node.h"
#include "screenfile/LayoutDecoder.h"
#include "ui/UiTestSupport.h"
#include "ui/screen/TouchPriorityMgr.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VELTRANE_SAMPLE_ASSETS;
// The engine's own fixtures, which no game screen opens.
const std::string kEngineFixtures = "ccb/test/";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Asset names of the sample's screen layouts: every file under ccb/ that is not a style sheet.
std::vector<std::string> sampleLayouts() {
    engine::LayoutDecoder decoder(
        [](const std::string& name) -> std::optional<std::string> { return readAll(kAssets / name); });
    std::vector<std::string> layouts;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets / "ccb")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".ccbi") continue;
        const std::string name = fs::relative(entry.path(), kAssets).generic_string();
        if (!decoder.decodeStyleSheet(name, readAll(entry.path()))) layouts.push_back(name);
    }
    return layouts;
}

class UiScreenCatalog : public ::testing::Test {
protected:
    UiScreenCatalog() { engine::FileUtils::instance().addSearchPath(kAssets.string() + "/", true); }
    ~UiScreenCatalog() override { TouchPriorityMgr::instance().setPriority(TouchPriorityMgr::kFirstPopupPriority); }
    ui_testing::ScreenFiles files;
};

TEST_F(UiScreenCatalog, EveryRegisteredScreenOpensWithAllItsMembersAndHandlersBound) {
    ASSERT_FALSE(ScreenCatalog::all().empty());
    for (const ScreenEntry& entry : ScreenCatalog::all()) {
        ui_testing::LogCapture log;
        engine::Ref<CCBBase> screen = entry.open();
        EXPECT_NE(screen, nullptr) << entry.path;
        for (const std::string& line : log.lines) {
            // The archives are not installed here: what screens read out of them is the journeys' to check.
            const bool archived =
                line.find("art archive:") != line.npos || line.find("ObjectManager::getObject") != line.npos;
            const bool problem = line.find("[Unbound]") != line.npos ||
                                 (line.find("[Missing]") != line.npos && !archived) ||
                                 line.find("not loaded") != line.npos;
            EXPECT_FALSE(problem) << entry.path << ": " << line;
        }
    }
}

// A screen that keeps something alive after it closes (a cycle of holders, a node parked outside its tree) shows as
// a count of live objects that grows with each open. The first open fills the picture and text caches.
TEST_F(UiScreenCatalog, AHundredOpensOfEachScreenLeaveNothingBehind) {
    constexpr int kOpens = 100;
    engine::Ref<engine::Node> stage = engine::Node::create();
    const auto openAndClose = [&](const ScreenEntry& entry) {
        engine::Ref<CCBBase> screen = entry.open();
        if (!screen) return false;
        stage->addChild(screen);
        ui_testing::runFrames(1);
        stage->removeChild(screen, true);
        screen = nullptr;
        engine::AutoreleasePool::instance().drain();
        return true;
    };
    ui_testing::LogCapture quiet;
    for (const ScreenEntry& entry : ScreenCatalog::all()) {
        ASSERT_TRUE(openAndClose(entry)) << entry.path;
        const int before = engine::Object::liveCount();
        for (int i = 0; i < kOpens; ++i) openAndClose(entry);
        EXPECT_EQ(engine::Object::liveCount(), before) << entry.path << " after " << kOpens << " opens";
    }
    engine::TouchDispatcher::instance().removeAllDelegates();
}

TEST_F(UiScreenCatalog, EverySampleScreenLayoutIsRegistered) {
    const std::vector<std::string> layouts = sampleLayouts();
    ASSERT_FALSE(layouts.empty());
    for (const std::string& layout : layouts) {
        if (layout.rfind(kEngineFixtures, 0) == 0) continue;
        EXPECT_NE(ScreenCatalog::find(layout), nullptr)
            << layout << " has no screen: add its class to the table in src/ccb/ScreenCatalog.cpp";
    }
}

}  // namespace
