/*
 * Plays whole game starts frame by frame and checks what the player sees, what is logged, how
 * often the game asks to quit and what is left on disk. A test first arranges the served packages
 * or a fault, then starts a driver and waits for a log line, a text or a scene. The waits are
 * bounded by a number of frames, so a start that hangs fails the test instead of blocking it.
 * Drivers created one after another in a test share the same storage, so a second start finds what
 * the first one installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/resUpdate/CCBResUpdate.h"
#include "entry/ResCheckScene.h"
#include "entry/ResUpdateScene.h"
#include "loading/GotoVillageScene.h"
#include "net/update/ResFolderUpdate.h"
#include "net/update/ResUpdateHelper.h"
#include "net/update/ServerMgr.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"
#include "support/journey/JourneyDriver.h"
#include "support/paths/SamplePaths.h"
#include "update/GameStartFixture.h"
#include "update/UpdateTestSupport.h"
#include "writers/ZipWriter.h"

namespace {

namespace fs = std::filesystem;
using Kind = standin::HttpFault::Kind;

// Version files are compared byte for byte as strings, not as decoded numbers, so a file of the
// wrong length fails as well.
std::string text(const updatetest::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The real game from its first scene, against the stand-in server serving the sample's packages: the shipped
// packages unpack to version 1, and the server lists a default delta to version 2.
class UpdateStartupJourney : public updatetest::GameStartFixture {
protected:
    void SetUp() override {
        // Has to run first, as the host used on the next line comes from the base fixture.
        GameStartFixture::SetUp();
        // A request to quit is only counted, so a test can check it and carry on in the same
        // process.
        desktop->setExitRequest([this] { ++exits; });
    }
    std::string defaultVersion() const { return text(updatetest::readFile(art() / "d.ver")); }
    // A failed ASSERT in here leaves only this helper; the calling test goes on. It still has to
    // stop the helper, because file_size() throws when the picture was not written.
    void photograph(journey::Driver& driver, const std::string& name) {
        fs::create_directories(VELTRANE_SCREENSHOTS);
        const fs::path shot = fs::path(VELTRANE_SCREENSHOTS) / name;
        ASSERT_TRUE(driver.screenshot(shot));
        EXPECT_GT(fs::file_size(shot), 1000u);
    }
    static bool dialogShows(journey::Driver& driver, const std::string& message) { return driver.hasText(message); }
    // Replaces only the version list; the packages on the server stay as they are. Each listed
    // version gets the same size, and so does the full default package.
    void serveArt(const std::vector<int>& defaults, std::int64_t size) {
        pb::PbArtVer versions;
        // The comma keeps both calls in the loop body, so versions and sizes stay equally long and
        // match by index.
        for (int v : defaults) versions.add_defaultver(v), versions.add_defaultsize(size);
        versions.set_lastdefaultsize(size);
        versions.set_lastothersize(0);
        updatetest::writeFile(packages.art() / "art.ver", protocol::serializePartial(versions));
    }

    int exits = 0;
};

TEST_F(UpdateStartupJourney, AFirstStartUnpacksAndUpdatesAndASecondStartDoesNothing) {
    {
        // The block ends the first driver before the files are checked and a second driver starts
        // on the same storage.
        journey::Driver driver(app, options);
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(driver.await([&] { return logged(driver, "unzipDefault ANDROID!!"); }, kFrames));
        ASSERT_TRUE(driver.awaitScene<ResUpdateScene>(kFrames));
        photograph(driver, "update-progress.png");
        ASSERT_TRUE(handedOver(driver));
        // What the view showed last, as the scene hands over to the title at once.
        EXPECT_EQ(ResUpdateHelper::instance().getTotalLocalVersion(), 3);
        // The totals differ by the other part, which a first start does not install: locally
        // default 2 + table 1 = 3, on the server default 2 + other 1 + table 1 = 4. Unequal totals
        // therefore do not mean that the update is incomplete.
        EXPECT_EQ(ResUpdateHelper::instance().getTotalRemoteVersion(), 4);
    }
    EXPECT_EQ(defaultVersion(), text(updatetest::versionFile(2)));
    EXPECT_EQ(text(updatetest::readFile(root.path() / "game/table_1/t.ver")), text(updatetest::versionFile(1)));
    // Both work folders of the swap have to be gone: the new set was moved into place and the old
    // one deleted. The download folder may remain, but empty.
    EXPECT_FALSE(fs::exists(root.path() / "game/patchTemp"));
    EXPECT_FALSE(fs::exists(root.path() / "game/patchDel"));
    EXPECT_TRUE(updatetest::snapshot(root.path() / "game/download").empty());
    EXPECT_TRUE(fs::exists(root.path() / "game/sound"));

    // Only packages are counted, so requests for version lists do not disturb the number.
    const auto packagesFetched = [this] {
        const auto fetches = packages.server.control().packageFetches();
        return std::count_if(fetches.begin(), fetches.end(),
                             [](const standin::PackageFetch& fetch) { return fetch.uri.ends_with(".zip"); });
    };
    // The only package fetched is the default delta from 1 to 2. Version 1 was unpacked from the
    // shipped packages.
    EXPECT_EQ(packagesFetched(), 1);
    journey::Driver second(app, options);
    ASSERT_TRUE(second.started()) << second.error();
    ASSERT_TRUE(second.await([&] { return logged(second, "NO NeedUpdate!!!"); }, kFrames));
    // Checked after the line awaited above, when this start has already decided that there is
    // nothing to do. An earlier check could pass simply because unpacking had not begun.
    EXPECT_FALSE(logged(second, "unzipInAssets"));
    EXPECT_EQ(packagesFetched(), 1);
    EXPECT_EQ(defaultVersion(), text(updatetest::versionFile(2)));
}

TEST_F(UpdateStartupJourney, ALargeUpdateAsksFirstAndCancelQuits) {
    // 5 * 1024 * 1024 / 2 is 2621440 bytes, or 2.5 MB, which is above the one megabyte from which
    // the view asks. Version 1 is already unpacked by then, so only version 2 counts and the
    // prompt says 2.5 MB, not 5.
    serveArt({1, 2}, 5 * 1024 * 1024 / 2);
    journey::Driver driver(app, options);
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(driver.awaitScene<ResUpdateScene>(kFrames));
    ASSERT_TRUE(driver.awaitText("New resources are ready: 2.5 MB to download.\nDownload them now?", 100));
    photograph(driver, "update-confirm.png");
    // Some frames pass without an answer, to show that patching waits for the player and is not
    // merely late.
    driver.step(10);
    EXPECT_FALSE(logged(driver, "patch="));
    ASSERT_TRUE(driver.tap("cancelButton"));
    EXPECT_EQ(exits, 1);
}

TEST_F(UpdateStartupJourney, AForcedUpdateGivesItsPromptAndGoesNoFurther) {
    // The update address is deliberately not a web address, so that the answer to the prompt also
    // covers the refusal to open it.
    packages.server.control().setClientUpdate({true, "2.0.0", "file:///etc/passwd"});
    {
        journey::Driver driver(app, options);
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(driver.await(
            [&] {
                return driver.hasText(
                    "Version 2.0.0 is out. This update is required: please install it now, the game cannot run without "
                    "it.");
            },
            kFrames));
        photograph(driver, "update-forced.png");
        // The check has to stay where it is while the prompt is open. After 30 more frames nothing
        // is unpacked, the same kind of scene is running and its step is idle.
        driver.step(30);
        EXPECT_FALSE(logged(driver, "unzipDefault"));
        auto* check = dynamic_cast<ResCheckScene*>(driver.runningScene());
        ASSERT_NE(check, nullptr);
        EXPECT_EQ(check->getStep(), ResCheckScene::CHECK_STEP_IDLE);
        ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
        // The update page is not a web address: it is not handed to the browser.
        EXPECT_TRUE(logged(driver, "does not open the update page"));
        // Confirming a forced update does not quit the game, unlike the error prompt of the next
        // test.
        EXPECT_EQ(exits, 0);
    }
}

TEST_F(UpdateStartupJourney, A404OnTheTableVersionsGivesTheErrorPromptThatQuits) {
    // With its file gone the server answers 404 for the table list. The art list is still served,
    // which the check of the remote version below relies on.
    fs::remove(packages.table() / "table.ver");
    journey::Driver driver(app, options);
    ASSERT_TRUE(driver.started()) << driver.error();
    const std::string error = "The account service did not answer. Please try again.";
    ASSERT_TRUE(driver.await([&] { return driver.hasText(error); }, kFrames));
    photograph(driver, "update-error.png");
    EXPECT_EQ(ServerMgr::instance().getDefaultRemoteVersion(), 2);  // the art versions were kept
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    EXPECT_EQ(exits, 1);
}

// A failed download shows the retry dialog once, however many frames pass; the retry then finishes the update.
TEST_F(UpdateStartupJourney, AFailedDownloadOffersARetryThatFinishes) {
    // The fault hits the delta by its file name. It is used up by the first request: the retry
    // below succeeds without the test removing it.
    packages.server.control().addHttpFault("delta_default_1_2.zip", {Kind::ErrorPage, 503, 0});
    journey::Driver driver(app, options);
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(driver.awaitText("The download failed. Error:503", kFrames));
    // More frames pass with the dialog open, so that a scene reporting the same error on every
    // frame would be caught by the count below.
    driver.step(20);
    // A plain pointer to the running scene. It may be used only until the hand-over further down
    // replaces that scene.
    auto* scene = dynamic_cast<ResUpdateScene*>(driver.runningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getCode(), 503);
    EXPECT_EQ(countLogged(driver, "code=503"), 1);
    photograph(driver, "update-retry.png");
    // A failed download leaves the installed set alone: it is still the version 1 that was
    // unpacked.
    EXPECT_EQ(defaultVersion(), text(updatetest::versionFile(1)));
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    // The answer clears the code and the dialog at once, within the tap. The retry therefore
    // starts without the old error.
    EXPECT_EQ(scene->getCode(), 0);
    EXPECT_EQ(scene->getErrorDialog(), nullptr);
    ASSERT_TRUE(handedOver(driver));
    EXPECT_EQ(defaultVersion(), text(updatetest::versionFile(2)));
}

// The process ended between the two renames of the last swap: this start finishes it before reading anything.
TEST_F(UpdateStartupJourney, AStartAfterAnEndBetweenTheRenamesHasAWholeSet) {
    {
        journey::Driver driver(app, options);
        ASSERT_TRUE(driver.started()) << driver.error();
        ASSERT_TRUE(handedOver(driver));
    }
    // The complete set after the update, default version 2 included; the recovered folder has to
    // match it file by file.
    const auto whole = updatetest::snapshot(art());
    // Rebuilds the moment between the renames: the old set is already in patchDel, the new one
    // still in patchTemp, and no art folder exists. The journal holds the path of the folder being
    // replaced, which tells the next start where the new set belongs.
    fs::rename(art(), root.path() / "game/patchTemp");
    fs::create_directories(root.path() / "game/patchDel");
    updatetest::writeFile(root.path() / "game/patchDel/d.ver", updatetest::versionFile(1));
    updatetest::writeFile(root.path() / "game" / ResFolderUpdate::kJournal, art().string());
    journey::Driver driver(app, options);
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_TRUE(driver.await([&] { return logged(driver, "NO NeedUpdate!!!"); }, kFrames));
    // If the versions were read before the swap was finished, the missing art folder would count
    // as version 0 and the shipped packages would be unpacked again.
    EXPECT_FALSE(logged(driver, "unzipInAssets"));
    EXPECT_EQ(updatetest::snapshot(art()), whole);
    EXPECT_FALSE(fs::exists(root.path() / "game/patchDel"));
}

// The second mode fetches the "other" part that a first start leaves out: a failed fetch ends in the dialog that
// closes the game and changes nothing; a good one installs the part.
TEST_F(UpdateStartupJourney, TheOtherPartFetchEndsTheGameOnFailureAndInstallsOnSuccess) {
    journey::Driver driver(app, options);
    ASSERT_TRUE(driver.started()) << driver.error();
    // The update at the start has to be over first, so that the scene opened below works on a
    // finished set and the snapshot does not change by itself.
    ASSERT_TRUE(handedOver(driver));
    ASSERT_FALSE(fs::exists(art() / "o.ver"));
    const auto served = packages.art() / "other_1.zip";
    // Moved out of the served folder, not deleted, so that the fetch fails now and the same
    // package can be put back for the second attempt.
    fs::rename(served, root.path() / "other_1.zip");
    const auto before = updatetest::snapshot(art());
    // As the login opens it: set to its mode before it replaces the running scene, whose actions it must not lose.
    const auto open = [] {
        engine::Ref<ResUpdateScene> scene = ResUpdateScene::create();
        scene->initMode(ResUpdateScene::MODE_NEW_OTHER);
        engine::Director::instance().replaceScene(scene.get());
    };
    open();
    const std::string closing = "The download failed. The game will close now; please try again later.";
    ASSERT_TRUE(driver.awaitText(closing, kFrames));
    photograph(driver, "update-other-failed.png");
    EXPECT_EQ(updatetest::snapshot(art()), before);
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    EXPECT_EQ(exits, 1);
    // The flag has to be cleared when the game is asked to close. As the exit is only counted
    // here, the same driver opens the scene a second time below.
    EXPECT_FALSE(ResUpdateScene::isRunning);

    fs::rename(root.path() / "other_1.zip", served);
    open();
    ASSERT_TRUE(driver.await([&] { return logged(driver, "onUpdateNewOtherDone!"); }, kFrames));
    // With the part in place the game goes on into the town.
    ASSERT_TRUE(driver.awaitScene<GotoVillageScene>(kFrames));
    EXPECT_EQ(text(updatetest::readFile(art() / "o.ver")), text(updatetest::versionFile(1)));
    // Installing the other part must leave the default part in the same folder at version 2.
    EXPECT_EQ(defaultVersion(), text(updatetest::versionFile(2)));
    EXPECT_TRUE(updatetest::snapshot(root.path() / "game/download").empty());
}

}  // namespace
