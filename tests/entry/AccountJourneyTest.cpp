#include <gtest/gtest.h>

#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/login/CCBLoginView.h"
#include "ccb/login/CCBPopupPasswordChangeView.h"
#include "ccb/login/CCBPopupRegisterView.h"
#include "entry/ScreensStage.h"
#include "net/update/ServerMgr.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/EditBox.h"

namespace {

using entryscreens::fill;
using entryscreens::hasToastStartingWith;
using entryscreens::ScreensStage;

// Frame limit given to awaitNode for a popup to appear.
constexpr int kFrames = 600;
// Frames stepped after a popup opens, before a test taps or fills anything in it.
constexpr int kEnterFrames = 40;

// Opens the login popup on the running scene with the stand-in's URL set, as the title screen does.
CCBLoginView* openLogin(ScreensStage& stage, journey::Driver& driver) {
    driver.step(2);
    engine::Ref<CCBLoginView> login = CCBLoginView::createView();
    // Null tells the caller that nothing was opened; the tests assert on it before they touch any
    // node.
    if (!login || !driver.runningScene()) return nullptr;
    // The URLs go in before the popup joins the scene, so no tap can come ahead of them.
    login->setAccountUrls(stage.accountUrls());
    login->doEnterAction(nullptr);
    driver.runningScene()->addChild(login);
    driver.step(kEnterFrames);
    // The local Ref ends here, so the returned pointer relies on the scene holding its child. Use
    // it only while the popup is open.
    return login.get();
}

// The account is remembered on disk, but nothing the player typed as a password, nor its Base64 form, is in the
// log or in any stored file.
void expectNoSecret(const ScreensStage& stage, const journey::Driver& driver, const std::string& account,
                    const std::vector<std::string>& secrets) {
    // One file that holds the account is enough. This also keeps the search below from passing
    // merely because nothing was written to disk.
    bool remembered = false;
    for (const std::string& file : stage.storedFiles()) remembered = remembered || file.find(account) != file.npos;
    EXPECT_TRUE(remembered) << account << " is not in any stored file";
    // Secrets are compared as plain substrings, so a caller lists each form it wants ruled out,
    // the readable one and the Base64 one.
    for (const std::string& secret : secrets) {
        for (const std::string& line : driver.logLines()) EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const std::string& file : stage.storedFiles()) EXPECT_EQ(file.find(secret), std::string::npos);
    }
}

TEST(EntryAccountJourney, ARefusedRegistrationStaysUsableAndThenTheAddressReachesTheServiceAsTyped) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    // Entered straight into the server's book, so that the popup's first request meets an address
    // already in use.
    ASSERT_EQ(stage.server.accounts().registerAccount("taken@x.y", "secret12"),
              standin::world::AccountBook::Outcome::Done);
    ASSERT_NE(openLogin(stage, driver), nullptr);
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-login.png"));

    ASSERT_TRUE(driver.tap("registerBtn"));
    // The node tips1 marks the registration popup throughout this test: present while it is open,
    // gone once it has closed.
    ASSERT_TRUE(driver.awaitNode("tips1", kFrames));
    driver.step(kEnterFrames);
    ASSERT_EQ(driver.find("loginBtn"), nullptr);  // the login popup made way

    // inputBox10 takes the address, inputBox20 the password and inputBox40 its repetition. The two
    // passwords differ in the last digit only, so the popup has to compare them whole.
    fill(driver, "inputBox10", "taken@x.y");
    fill(driver, "inputBox20", "secret12");
    fill(driver, "inputBox40", "secret13");
    ASSERT_TRUE(driver.tap("registerBtn"));
    EXPECT_TRUE(hasToastStartingWith(driver, "The passwords differ"));
    EXPECT_FALSE(ViewHelper::isLoading());  // nothing was sent

    // Only the repetition is corrected. The address and the first password must have survived the
    // failed try, or the request would not be refused as taken.
    fill(driver, "inputBox40", "secret12");
    ASSERT_TRUE(driver.tap("registerBtn"));
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return hasToastStartingWith(driver, "That e-mail is taken"); }));
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-register-refused.png"));
    EXPECT_FALSE(ViewHelper::isLoading());
    ASSERT_NE(driver.find("tips1"), nullptr);

    fill(driver, "inputBox10", "a+b@x.y");
    ASSERT_TRUE(driver.tap("registerBtn"));
    // Success closes the popup, while the refusal above left it open, so the missing tips1 tells
    // the two replies apart.
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return driver.find("tips1") == nullptr; }));
    EXPECT_TRUE(hasToastStartingWith(driver, "Registration complete"));
    EXPECT_TRUE(stage.server.accounts().hasAccount("a+b@x.y"));
    EXPECT_TRUE(stage.server.accounts().passwordIs("a+b@x.y", "secret12"));
    EXPECT_EQ(ServerMgr::instance().getUserName(), "a+b@x.y");
    EXPECT_FALSE(ServerMgr::instance().getCanAnonymous());
    // The Base64 form is given without its padding: eight characters encode to eleven letters and
    // one '='. It is thus found whether or not the padding follows it.
    expectNoSecret(stage, driver, "a+b@x.y", {"secret12", "c2VjcmV0MTI"});
}

TEST(EntryAccountJourney, APasswordChangeChecksItsFieldsAndIsRememberedProtected) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    ASSERT_EQ(stage.server.accounts().registerAccount("pw@x.y", "oldpass1"),
              standin::world::AccountBook::Outcome::Done);
    ASSERT_NE(openLogin(stage, driver), nullptr);
    ASSERT_TRUE(driver.tap("changeBtn"));
    ASSERT_TRUE(driver.awaitNode("confirmLabel", kFrames));
    driver.step(kEnterFrames);

    fill(driver, "inputBox10", "pw@x.y");
    fill(driver, "inputBox20", "oldpass1");
    // Five characters are cleared when editing ends and the caption comes back; six stay.
    fill(driver, "inputBox30", "short");
    // Tapping the next box ends the editing of inputBox30, which is the moment its length is
    // checked.
    driver.tap("inputBox40");
    // The pointer is used again after the second try, so the popup must stay open between the two
    // checks.
    auto* fresh = dynamic_cast<engine::EditBox*>(driver.find("inputBox30"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->getText(), "");
    EXPECT_NE(driver.find("newPswLabel"), nullptr);
    fill(driver, "inputBox30", "newpas");
    driver.tap("inputBox40");
    EXPECT_EQ(fresh->getText(), "newpas");

    // Both values are nine characters long and pass the length check, so only the comparison can
    // stop this first tap on okBtn.
    fill(driver, "inputBox30", "newpass22");
    fill(driver, "inputBox40", "newpass21");
    ASSERT_TRUE(driver.tap("okBtn"));
    EXPECT_TRUE(hasToastStartingWith(driver, "The passwords differ"));
    fill(driver, "inputBox40", "newpass22");
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-password-change.png"));
    ASSERT_TRUE(driver.tap("okBtn"));
    // The popup closes itself on success, so the wait ends when its okBtn is gone.
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return driver.find("okBtn") == nullptr; }));
    EXPECT_TRUE(hasToastStartingWith(driver, "修改密碼成功"));
    EXPECT_TRUE(stage.server.accounts().passwordIs("pw@x.y", "newpass22"));
    EXPECT_EQ(ServerMgr::instance().getPassword(), "newpass22");
    // Both passwords are searched for, since the old one was typed and sent as well.
    expectNoSecret(stage, driver, "pw@x.y", {"newpass22", "bmV3cGFzczIy", "oldpass1", "b2xkcGFzczE"});
}

}  // namespace

namespace {

// The registration popup as the login popup or the town opens it.
CCBPopupRegisterView* openRegistration(ScreensStage& stage, journey::Driver& driver, bool needBind, bool inGame) {
    driver.step(2);
    engine::Ref<CCBPopupRegisterView> popup = CCBPopupRegisterView::createView();
    if (!popup || !driver.runningScene()) return nullptr;
    popup->setRegisterUrl(stage.accountUrls().registerurl());
    popup->setBindingUrl(stage.accountUrls().anonymousbindurl());
    // As the tests below show, needBind makes the popup ask whether to bind the guest, while
    // inGame makes it bind at once without a question.
    popup->setNeedBind(needBind);
    popup->setRegistInGame(inGame);
    popup->doEnterAction(nullptr);
    driver.runningScene()->addChild(popup);
    driver.step(kEnterFrames);
    return popup.get();
}

// Fills the form so that it passes the popup's own checks, with the same password in both boxes.
// Tests that log in afterwards rely on that password being "secret12".
void fillRegistration(journey::Driver& driver, const std::string& account) {
    fill(driver, "inputBox10", account);
    fill(driver, "inputBox20", "secret12");
    fill(driver, "inputBox40", "secret12");
}

TEST(EntryAccountJourney, AGuestWhoMayBeBoundIsAskedAndCancelStillRegistersANewAccount) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    const std::string guest = stage.server.accounts().newGuest();
    // The server knows the guest and the game holds its token, so the popup has a real guest to
    // offer for binding.
    ServerMgr::instance().setAnonymousToken(guest);
    ASSERT_NE(openRegistration(stage, driver, true, false), nullptr);
    fillRegistration(driver, "new@x.y");
    ASSERT_TRUE(driver.tap("registerBtn"));
    // Ten frames are enough because the question comes from the popup itself, before any request
    // is sent.
    ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kOtherName, 10));
    EXPECT_TRUE(driver.hasText("Bind your guest progress to this account?"));
    ASSERT_TRUE(entryscreens::shoot(driver, "entry-register-bind.png"));
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kOtherName));  // cancel: register without binding
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return stage.server.accounts().hasAccount("new@x.y"); }));
    // login answers the account's token. One that differs from the guest's proves that the new
    // account was not bound.
    EXPECT_NE(stage.server.accounts().login("new@x.y", "secret12"), guest);

    // Asked again for another address, OK binds the guest: the new account logs in with the guest's token.
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return driver.find("tips1") == nullptr; }));
    // Both popups use the same node names, so the first had to be gone before this one opens;
    // otherwise a search by name could find the old boxes.
    ASSERT_NE(openRegistration(stage, driver, true, false), nullptr);
    fillRegistration(driver, "bound@x.y");
    ASSERT_TRUE(driver.tap("registerBtn"));
    ASSERT_TRUE(driver.awaitNode(CCBPopupConfirmView::kYesName, 10));
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    ASSERT_TRUE(entryscreens::awaitReply(driver, [&] { return stage.server.accounts().hasAccount("bound@x.y"); }));
    // This also shows that the cancelled question left the guest free to be bound later.
    EXPECT_EQ(stage.server.accounts().login("bound@x.y", "secret12"), guest);
}

TEST(EntryAccountJourney, BindingInPlaySwitchesAutoLoginOnAndAsksThePlayerToLogInAgain) {
    ScreensStage stage;
    journey::Driver driver(stage, entryscreens::sampleAssets());
    ASSERT_TRUE(driver.started()) << driver.error();
    const std::string guest = stage.server.accounts().newGuest();
    ServerMgr::instance().setAnonymousToken(guest);
    // The popup's pointer is kept here because the test reads a flag from it after the reply.
    CCBPopupRegisterView* popup = openRegistration(stage, driver, false, true);
    ASSERT_NE(popup, nullptr);
    fillRegistration(driver, "play@x.y");
    ASSERT_TRUE(driver.tap("registerBtn"));  // in play it binds at once, without asking
    ASSERT_TRUE(entryscreens::awaitReply(
        driver, [&] { return driver.hasText("Your account is registered. Please log in again."); }));
    EXPECT_EQ(stage.server.accounts().login("play@x.y", "secret12"), guest);
    EXPECT_TRUE(ServerMgr::instance().getAutoLogin());
    EXPECT_TRUE(ServerMgr::instance().getHasRegist());
    // Read before OK is tapped, while the message is still up. The in-game flag was set by
    // openRegistration and must have been cleared by the finished binding.
    EXPECT_FALSE(popup->getRegistInGame());
    ASSERT_TRUE(driver.tap(CCBPopupConfirmView::kYesName));
    driver.step(2);
    EXPECT_FALSE(driver.hasText("Your account is registered. Please log in again."));
}

}  // namespace
