/*
 * Checks what happens to a server reply before a screen may use it: refusals are toasted,
 * unreadable payloads are logged and dropped, and the loading state is ended or kept. Each test
 * runs on an empty stage kept by a driver, and reads toasts back as text views placed directly
 * under the scene. pb::Result plays two parts here, as the reply itself and, serialized into its
 * obj field, as the payload.
 */
#include <gtest/gtest.h>

#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "support/journey/BareResources.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "ui/UiTestSupport.h"
#include "ui/net/Reply.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"

namespace {

pb::Result resultOf(int code, const std::string& msg, const std::string& obj) {
    pb::Result result;
    result.set_cmd(pb::CmdTypeOpenCity);
    result.set_code(code);
    result.set_msg(msg);
    result.set_obj(obj);
    return result;
}

// A payload that parses: any message will do, and the reply's own type is at hand.
std::string payload(const std::string& msg) {
    pb::Result inner = resultOf(pb::CODE_SUCCESS, msg, "");
    // The partial form does not insist on required fields being set.
    return inner.SerializePartialAsString();
}

// A field key with its value cut off.
const std::string kGarbled =
    "\x1a\x05"
    "ab";

class UiReply : public ::testing::Test {
protected:
    // The driver is built on the stage, so the stage must stay declared before it.
    UiReply() : driver(stage, journey::bareResources()) {
        driver.step(1);
        // Written before any test calls startLoading, so that the loading view's layout can be
        // found.
        files.write("ccb/loading/UILoadingView.ccbi", "<layout><Layer/></layout>");
    }
    ~UiReply() override {
        // The loading state is reached through static calls and could outlast the test, so it is
        // ended while the driver can still run a step.
        ViewHelper::stopLoading();
        driver.step(1);
    }
    std::vector<std::string> toasts() const {
        std::vector<std::string> texts;
        for (const auto& child : stage.scene->getChildren()) {
            if (auto* view = dynamic_cast<ZNTextView*>(child.get())) texts.push_back(view->getText());
        }
        return texts;
    }
    journey::EmptyStage stage;
    journey::Driver driver;
    ui_testing::ScreenFiles files;
};

TEST_F(UiReply, ARefusalIsToastedWithTheServersMessageAndAnAcceptanceIsNot) {
    struct Case {
        int code;
        reply::Busy busy;
        bool accepted, busyAfter;
    };
    const Case cases[] = {
        {pb::CODE_SUCCESS, reply::Busy::kKeep, true, true},
        {pb::CODE_SUCCESS, reply::Busy::kHide, true, false},
        {pb::CODE_AUTH_FAILED, reply::Busy::kKeep, false, true},
        {pb::CODE_AUTH_FAILED, reply::Busy::kHide, false, false},
    };
    for (const Case& c : cases) {
        ViewHelper::startLoading();
        // No step runs between cases, so an earlier toast may still be there; the third case goes
        // from 0 to 1 and the fourth from 1 to 2.
        const size_t before = toasts().size();
        EXPECT_EQ(reply::accepted(resultOf(c.code, "Not today", ""), c.busy), c.accepted) << c.code;
        EXPECT_EQ(ViewHelper::isLoading(), c.busyAfter) << c.code;
        const std::vector<std::string> after = toasts();
        // An ASSERT, because back() below needs at least one entry.
        ASSERT_EQ(after.size(), before + (c.accepted ? 0 : 1)) << c.code;
        if (!c.accepted) {
            EXPECT_NE(after.back().find("Not today"), std::string::npos) << after.back();
        }
        ViewHelper::stopLoading();
    }
}

TEST_F(UiReply, APayloadThatDoesNotParseIsDroppedWithTheReceiverAndCommandLogged) {
    ui_testing::LogCapture log;
    ViewHelper::startLoading();
    pb::Result message;
    EXPECT_FALSE(reply::parse(resultOf(pb::CODE_SUCCESS, "", kGarbled), message, "TownLoading"));
    // A failed parse ends the loading state without being asked to.
    EXPECT_FALSE(ViewHelper::isLoading());
    EXPECT_TRUE(log.has("TownLoading: the payload of command " + std::to_string(pb::CmdTypeOpenCity) +
                        " does not parse, dropped"));

    EXPECT_TRUE(reply::parse(resultOf(pb::CODE_SUCCESS, "", payload("inside")), message, "TownLoading"));
    EXPECT_EQ(message.msg(), "inside");
}

TEST_F(UiReply, TakeHandsOnOnlyAnAcceptedReadableReply) {
    pb::Result message;
    EXPECT_FALSE(reply::take(resultOf(pb::CODE_AUTH_FAILED, "No", payload("refused")), message, "Town"));
    // The payload was readable, so an empty message shows that a refusal stops before parsing.
    EXPECT_FALSE(message.has_msg());
    EXPECT_EQ(toasts().size(), 1u);
    EXPECT_FALSE(reply::take(resultOf(pb::CODE_SUCCESS, "", kGarbled), message, "Town"));
    EXPECT_TRUE(reply::take(resultOf(pb::CODE_SUCCESS, "", payload("taken")), message, "Town"));
    EXPECT_EQ(message.msg(), "taken");
    // Still the one toast of the refusal: the garbled reply added none.
    EXPECT_EQ(toasts().size(), 1u);
}

}  // namespace
