#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "ccb/resUpdate/CCBResUpdate.h"
#include "core/Value.h"
#include "entry/ResCheckScene.h"
#include "entry/ResUpdateScene.h"
#include "ui/UiTestSupport.h"

namespace {

std::vector<std::unique_ptr<Action>> drainActions() {
    std::vector<std::unique_ptr<Action>> actions;
    while (auto action = ActionManager::instance()->getFirstAction()) actions.push_back(std::move(action));
    return actions;
}

std::vector<int> typesOf(const std::vector<std::unique_ptr<Action>>& actions) {
    std::vector<int> types;
    for (const auto& action : actions) types.push_back(action->type);
    return types;
}

TEST(UpdateRules, UnpackingMovesTheBarBetweenTheStepsBaseAndEnd) {
    struct Case {
        int base, end, percent, expected;
    };
    const Case cases[] = {
        {10, 40, 0, 10}, {10, 40, 50, 25}, {15, 40, 99, 39}, {40, 75, 10, 43}, {75, 80, 33, 76}, {77, 80, 100, 80},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResCheckScene::unzipBarPosition(c.base, c.end, c.percent), c.expected)
            << c.base << " " << c.end << " " << c.percent;
}

TEST(UpdateRules, OnlyWebAddressesGoToTheBrowser) {
    EXPECT_TRUE(ResCheckScene::isOpenableUrl("http://example.invalid/update"));
    EXPECT_TRUE(ResCheckScene::isOpenableUrl("https://example.invalid/update?v=2"));
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", " http://x", "market://details", "ftp://x"})
        EXPECT_FALSE(ResCheckScene::isOpenableUrl(url)) << url;
}

// Below one megabyte the view confirms by itself with the action of its mode, but only on a running scene: made
// for the next scene, it waits until it enters, as the scene running until then would take the action and drop it.
// From one megabyte on it asks. Its file need give no more than the confirmation panel: the labels and the progress
// panel may be absent.
TEST(UpdateRules, TheViewAsksOnlyFromOneMegabyte) {
    ui_testing::ScreenFiles files;
    files.write(CCBResUpdate::kScreenFile.path(),
                R"(<layout><Layer size="100%,100%"><Layer name="confirmLayer"/></Layer></layout>)");
    drainActions();
    engine::Ref<CCBResUpdate> view = CCBResUpdate::createView();
    ASSERT_TRUE(view);
    struct Case {
        int mode;
        std::uint64_t bytes;
        std::vector<int> posted;
    };
    const Case cases[] = {
        {CCBResUpdate::UPDATE_MODE_PENDING, 0, {ACTION_RES_UPDATE_PENDING}},
        {CCBResUpdate::UPDATE_MODE_PENDING, 512 * 1024, {ACTION_RES_UPDATE_PENDING}},
        {CCBResUpdate::UPDATE_MODE_OTHER_PACK, 1048575, {ACTION_RES_UPDATE_OTHER_PACK}},
        {CCBResUpdate::UPDATE_MODE_OTHER_PACK, 1048576, {}},
        {CCBResUpdate::UPDATE_MODE_PENDING, 5 * 1048576 / 2, {}},
    };
    for (const Case& c : cases) {
        view->setUpdateMode(c.mode);
        view->toConfirmMode(c.bytes);
        EXPECT_TRUE(drainActions().empty()) << c.bytes;
        view->onEnter();
        EXPECT_EQ(typesOf(drainActions()), c.posted) << c.bytes;
        view->toConfirmMode(c.bytes);
        EXPECT_EQ(typesOf(drainActions()), c.posted) << c.bytes;
        view->onExit();
        view->onEnter();
        EXPECT_TRUE(drainActions().empty()) << c.bytes;
        view->onExit();
    }
    view->toUpdateMode();
    view->setUpdateInfo("50%");
    view->setVersion(3, 4);
    ASSERT_EQ(view->getChildren().size(), 1u);
    EXPECT_FALSE(view->getChildren().front()->isVisible());

    files.write(CCBResUpdate::kScreenFile.path(), R"(<layout><Layer size="100%,100%"/></layout>)");
    EXPECT_EQ(CCBResUpdate::createView(), nullptr);
}

TEST(UpdateRules, AVersionLineKeepsALongCaptionWhole) {
    const std::string caption(150, 'v');
    EXPECT_EQ(CCBResUpdate::versionLine(caption, 12), caption + "：12");
    EXPECT_EQ(CCBResUpdate::versionLine("Current version", 3), "Current version：3");
}

// The downloader's and the patcher's texts share one limit of about 30 a second; the worker's error code is kept
// for the main thread only when it comes boxed.
TEST(UpdateRules, ProgressTextsAreThrottledTogetherAndTheErrorCodeIsKept) {
    drainActions();
    engine::Ref<ResUpdateScene> scene = engine::make<ResUpdateScene>();
    scene->onDownload(2048, 4096);
    scene->onPatching(40);
    scene->onDownload(3072, 4096);
    std::vector<std::unique_ptr<Action>> actions = drainActions();
    ASSERT_EQ(typesOf(actions), (std::vector<int>{ACTION_RES_UPDATE_TEXT}));
    EXPECT_TRUE(actions[0]->sParam1.ends_with("：2k/4k")) << actions[0]->sParam1;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    scene->onPatching(40);
    actions = drainActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_TRUE(actions[0]->sParam1.ends_with("：40%")) << actions[0]->sParam1;
    scene->onUncompressSound(0);
    scene->onUncompressSound(0);
    EXPECT_EQ(drainActions().size(), 2u);

    scene->handleHttpError(engine::String::create("503").get());
    EXPECT_EQ(scene->getCode(), 0);
    scene->handleHttpError(engine::Integer::create(28).get());
    EXPECT_EQ(scene->getCode(), 28);
    scene->setCode(0);
}

}  // namespace
