#include <gtest/gtest.h>

#include "ccb/title/CCBRegisterUser.h"
#include "entry/RegisterUserScene.h"
#include "entry/ScreensStage.h"
#include "entry/UserNameDataMgr.h"
#include "net/Network.h"
#include "net/SocketManager.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "scene/LayerColor.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/EditBox.h"

namespace {

using entryscreens::hasToastStartingWith;
using entryscreens::ScreensStage;

std::size_t registrationsReceived(ScreensStage& stage) {
    std::size_t count = 0;
    for (const auto& command : stage.server.control().received()) count += command.cmd == pb::CmdTypeRegisterUser;
    return count;
}

bool endsWithOneOf(const std::string& name, const std::vector<std::string>& givenNames) {
    for (const std::string& given : givenNames) {
        if (name.size() > given.size() && name.compare(name.size() - given.size(), given.size(), given) == 0) {
            return true;
        }
    }
    return false;
}

TEST(EntryRoleJourney, ARefusedNameLeavesTheScreenUsableAndTheNextNameIsRegistered) {
    ScreensStage stage(standin::world::GameState::NewAccounts::MustRegister);
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    ASSERT_TRUE(entryscreens::openRoleRegistration(driver, stage));
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-role-tip.png"));
    CCBRegisterUser* view = static_cast<RegisterUserScene*>(driver.runningScene())->getView();
    ASSERT_NE(view, nullptr);
    engine::EditBox* name = view->getNameEditBox();
    ASSERT_NE(name, nullptr);
    const UserNameDataMgr& names = UserNameDataMgr::instance();
    EXPECT_TRUE(endsWithOneOf(name->getText(), names.getMaleGivenNames())) << name->getText();

    // The first tap anywhere takes the tip away; a submit before a gender is chosen is refused on the device.
    ASSERT_TRUE(driver.tap("bt_full_screen"));
    EXPECT_EQ(driver.find("popup_text"), nullptr);
    ASSERT_TRUE(driver.tap("bt_reg_begin"));
    EXPECT_TRUE(hasToastStartingWith(driver, "請選擇角色"));
    driver.step(10);
    EXPECT_EQ(registrationsReceived(stage), 0u);

    // Choosing a gender draws a name for it, once; the same button again keeps the name.
    ASSERT_TRUE(driver.tap("bt_woman"));
    EXPECT_EQ(view->getGender(), CCBRegisterUser::GENDER_FEMALE);
    const std::string drawn = name->getText();
    EXPECT_TRUE(endsWithOneOf(drawn, names.getFemaleGivenNames())) << drawn;
    ASSERT_TRUE(driver.tap("bt_woman"));
    EXPECT_EQ(name->getText(), drawn);
    driver.step(30);
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-role-chosen.png"));
    // A tap on the name box takes typing, and its caret stands after the drawn name, where typing goes on.
    ASSERT_TRUE(driver.tap("nameEditBox"));
    ASSERT_TRUE(name->isEditing());
    EXPECT_TRUE(name->getCaret()->isVisible());
    EXPECT_FLOAT_EQ(name->getCaret()->getPositionX(),
                    engine::EditBox::kTextPadding + name->getLabel()->getContentSize().width);
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-role-typing.png"));

    // An empty name goes to the server as typed; its refusal is shown and the screen stays as it was.
    entryscreens::fill(driver, "nameEditBox", "");
    ASSERT_TRUE(driver.tap("bt_reg_begin"));
    ASSERT_TRUE(
        entryscreens::awaitReply(driver, [&] { return hasToastStartingWith(driver, "this name cannot be used"); }));
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_EQ(view->getGender(), CCBRegisterUser::GENDER_FEMALE);
    EXPECT_EQ(registrationsReceived(stage), 1u);

    ASSERT_TRUE(driver.tap("bt_random_name"));
    const std::string chosen = name->getText();
    EXPECT_TRUE(endsWithOneOf(chosen, names.getFemaleGivenNames())) << chosen;
    ASSERT_TRUE(driver.tap("bt_reg_begin"));
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return UserData::instance()->getName() == chosen; }));
    EXPECT_EQ(registrationsReceived(stage), 2u);
    EXPECT_FALSE(Network::instance()->getSid().empty());
    SocketManager::instance()->disConnect();
}

}  // namespace
