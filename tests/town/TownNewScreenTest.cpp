#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ApplicationDelegate.h"
#include "app/action/Action.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/TownPopups.h"
#include "ccb/village/VillageScene.h"
#include "net/NetworkAction.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "scene/Director.h"
#include "support/journey/BareResources.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "town/TownSceneStage.h"
#include "ui/UiTestSupport.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace {

// A screen the town has never heard of, made the way every town popup is: its class, its layout, its tag and its
// one receiver of replies. It joins the town below by rows alone.
class CCBPopupTownProbe : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"probe", "townProbe"};
    static constexpr int kTownTag = 190001;
    static engine::Ref<CCBPopupTownProbe> createView() { return ::createView<CCBPopupTownProbe>(); }

    void handleNetworkData(pb::Result* result) { title->setString(result->msg()); }
    static constexpr auto kTownReceiver = &CCBPopupTownProbe::handleNetworkData;

    engine::Label* title = nullptr;

protected:
    void bind(engine::ScreenBindings& b) override { b.member("titleLabel", title); }
};

constexpr const char* kProbeLayout = R"(<layout>
  <Layer size="100%,100%">
    <Label name="titleLabel" text="waiting" pos="533,320"/>
  </Layer>
</layout>)";

constexpr int kOpenProbe = 9001;
constexpr int kCloseProbe = 9002;
constexpr int kProbeStatus = 99001;

using TownStage = towntest::TownSceneStage;

struct ProbeFiles {
    ProbeFiles() {
        files.write("ccb/village/villageView.ccbi", "<layout><Layer/></layout>");
        files.write("ccb/probe/townProbe.ccbi", kProbeLayout);
    }
    ui_testing::ScreenFiles files;
};

// Opened by its action, fed by its reply, closed by its action: one row each, and the popup's own declarations.
TEST(TownNewScreen, AScreenJoinsTheTownByItsRowsAlone) {
    ProbeFiles files;
    TownStage stage;
    journey::Driver driver(stage, journey::bareResources());
    driver.step(1);
    ASSERT_TRUE(stage.scene);
    const VillageScene::AddedRoutes rows(
        {{kOpenProbe, town::opens<CCBPopupTownProbe>()}, {kCloseProbe, town::closes<CCBPopupTownProbe>()}},
        {{{kProbeStatus}, VillageScene::ReplyGate::kHideBusyToast, town::toPopup<CCBPopupTownProbe>()}});

    Action open(kOpenProbe);
    stage.scene->actionDidExecute(&open);
    CCBPopupTownProbe* probe = town::popupOf<CCBPopupTownProbe>(*stage.scene);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(stage.scene->getVillageView()->getIsHidingAll());

    auto status = std::make_unique<pb::Result>();
    status->set_cmd(kProbeStatus);
    status->set_code(pb::CODE_SUCCESS);
    status->set_msg("seven left");
    NetworkAction reply(nullptr);
    reply.setResult(std::move(status));
    stage.scene->actionDidExecute(&reply);
    EXPECT_EQ(probe->title->getString(), "seven left");

    Action close(kCloseProbe);
    stage.scene->actionDidExecute(&close);
    driver.step(30);
    EXPECT_EQ(town::popupOf<CCBPopupTownProbe>(*stage.scene), nullptr);
    EXPECT_FALSE(stage.scene->getVillageView()->getIsHidingAll());
}

// Once the rows go, the town no longer knows the screen's action or command.
TEST(TownNewScreen, AddedRowsLeaveWithTheirOwner) {
    {
        const VillageScene::AddedRoutes rows({{kOpenProbe, town::opens<CCBPopupTownProbe>()}},
                                             {town::passOn({kProbeStatus}, town::toPopup<CCBPopupTownProbe>())});
        EXPECT_NE(VillageScene::findActionHandler(kOpenProbe), nullptr);
        EXPECT_NE(VillageScene::findReplyRoute(kProbeStatus), nullptr);
    }
    EXPECT_EQ(VillageScene::findActionHandler(kOpenProbe), nullptr);
    EXPECT_EQ(VillageScene::findReplyRoute(kProbeStatus), nullptr);
}

}  // namespace
