/*
 * Exercises the panel that shows a web page as text over a running scene, and the function that
 * turns HTML into a title and lines. An HTTP server on the loopback interface serves one fixed
 * page, so a load, a failed load and a hide during a load go through real sockets while the
 * journey driver steps the engine's frames. Results are read back from the scene by node name, and
 * because a load ends in its own time the test waits on a label's text instead of a fixed number
 * of frames. The tap test needs no page at all, only the panel's rectangle.
 */
#include <Poco/Net/HTTPRequestHandler.h>
#include <Poco/Net/HTTPRequestHandlerFactory.h>
#include <Poco/Net/HTTPServer.h>
#include <Poco/Net/HTTPServerRequest.h>
#include <Poco/Net/HTTPServerResponse.h>
#include <Poco/Net/ServerSocket.h>
#include <gtest/gtest.h>

#include "PageText.h"
#include "WebPagePanel.h"
#include "core/Ref.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "support/journey/EmptyStage.h"
#include "support/journey/JourneyDriver.h"
#include "text/Label.h"
#include "widget/Button.h"

using veltrane::linux_launcher::PageText;
using veltrane::linux_launcher::pageText;
using veltrane::linux_launcher::WebPagePanel;

namespace {

using PlainStage = journey::EmptyStage;

// The style rule, the run of spaces with a line break and the entity are there to be dropped,
// collapsed and decoded. The heading repeats the title, and the body expected below leaves it out.
constexpr const char* kPage =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>The winter festival</title>"
    "<style>p { color: red; }</style></head><body><h1>The winter festival</h1>"
    "<p>Fires   in\n every town.</p><p>Log in &amp; take your gifts.</p></body></html>";

// Answers one page at /page and 404 elsewhere, on a free loopback port.
class OnePage : public Poco::Net::HTTPRequestHandlerFactory {
    class Handler : public Poco::Net::HTTPRequestHandler {
    public:
        void handleRequest(Poco::Net::HTTPServerRequest& request, Poco::Net::HTTPServerResponse& response) override {
            if (request.getURI() != "/page") {
                response.setStatus(Poco::Net::HTTPResponse::HTTP_NOT_FOUND);
                response.setContentLength(0);
                response.send();
                return;
            }
            response.setContentType("text/html");
            response.sendBuffer(kPage, std::char_traits<char>::length(kPage));
        }
    };

public:
    Poco::Net::HTTPRequestHandler* createRequestHandler(const Poco::Net::HTTPServerRequest&) override {
        // The server takes ownership of the handler and deletes it after the request.
        return new Handler;
    }
};

struct PageServer {
    // Port 0 lets the system pick a free port, which url() reads back from the bound socket. The
    // server owns the factory and shares the counted params, so neither `new` has a matching
    // delete here.
    PageServer()
        : socket(Poco::Net::SocketAddress("127.0.0.1", 0)),
          server(new OnePage, socket, new Poco::Net::HTTPServerParams) {
        server.start();
    }
    // Passing true aborts connections that are still open, so the end of a test does not wait for
    // a client.
    ~PageServer() { server.stopAll(true); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(socket.address().port()) + path;
    }
    // Declared before the server because members are built in this order and the server's
    // constructor takes the bound socket.
    Poco::Net::ServerSocket socket;
    Poco::Net::HTTPServer server;
};

// A missing node, or one that is not a label, yields a text with the name in it, so a comparison
// fails readably instead of dereferencing null.
std::string labelText(journey::Driver& driver, const char* name) {
    auto* label = dynamic_cast<engine::Label*>(driver.find(name));
    return label ? label->getString() : "(no label " + std::string(name) + ")";
}

TEST(EngineLauncher, AWebPageShowsItsWordsOverTheAskedRectangle) {
    // Locals are destroyed in reverse order: the panel goes before the driver and the stage, and
    // the server outlives them all.
    PageServer pages;
    PlainStage stage;
    journey::Driver driver(stage);
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    WebPagePanel panel;
    // A window of the design size: 133 from the left and 100 from the top is (133, 140) from the bottom-left.
    panel.show({133, 100, 800, 400}, pages.url("/page"));
    driver.step(1);
    engine::Node* shown = driver.find(WebPagePanel::kName);
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->getPositionX(), 133);
    EXPECT_FLOAT_EQ(shown->getPositionY(), 140);
    EXPECT_FLOAT_EQ(shown->getContentSize().width, 800);
    EXPECT_FLOAT_EQ(shown->getContentSize().height, 400);
    // The address is expected after a single frame, without waiting for the page.
    EXPECT_TRUE(driver.hasText(pages.url("/page")));
    // The title is empty until the page has been read, so the first non-empty text marks the end
    // of the load.
    ASSERT_TRUE(driver.await([&] { return labelText(driver, WebPagePanel::kTitleName) != ""; }, 900));
    EXPECT_EQ(labelText(driver, WebPagePanel::kTitleName), "The winter festival");
    EXPECT_EQ(labelText(driver, WebPagePanel::kTextName), "Fires in every town.\nLog in & take your gifts.");

    // Another page replaces the first; one that is not there says why.
    panel.show({0, 0, 400, 300}, pages.url("/gone"));
    // No frame is stepped after show(): the call itself must clear the old title and put up the
    // loading text.
    EXPECT_FALSE(driver.hasText("The winter festival"));
    EXPECT_EQ(labelText(driver, WebPagePanel::kTextName), WebPagePanel::kLoadingText);
    ASSERT_TRUE(
        driver.await([&] { return labelText(driver, WebPagePanel::kTextName) != WebPagePanel::kLoadingText; }, 900));
    EXPECT_EQ(labelText(driver, WebPagePanel::kTextName), "This page cannot be shown: the server answered 404.");

    // A page that arrives after the panel is hidden is dropped.
    panel.show({0, 0, 400, 300}, pages.url("/page"));
    panel.hide();
    EXPECT_EQ(driver.find(WebPagePanel::kName), nullptr);
    // Sixty frames give a late answer the chance to arrive; the node being gone right after hide()
    // would not prove that the answer is dropped.
    driver.step(60);
    EXPECT_FALSE(driver.hasText("The winter festival"));
}

TEST(EngineLauncher, APageReadsAsItsTitleAndLinesOfText) {
    // The later rows pin the edge cases: a br, a paragraph and a list item each begin a line; a
    // script vanishes even with a tag inside its string; an unknown entity stays as written while
    // nbsp collapses like a space; a tag cut off by the end of the input is dropped along with the
    // space before it.
    const struct {
        const char* html;
        const char* title;
        const char* body;
    } cases[] = {
        {kPage, "The winter festival", "Fires in every town.\nLog in & take your gifts."},
        {"<p>one<br>two</p><ul><li>a &lt;b&gt;</li><li>&quot;c&quot;&#39;</li></ul>", "", "one\ntwo\na <b>\n\"c\"'"},
        {"<body><script>alert('x<p>y')</script>kept &unknown; &nbsp;text</body>", "", "kept &unknown; text"},
        {"<title>Cut</title><p>half <b", "Cut", "half"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const PageText page = pageText(c.html);
        EXPECT_EQ(page.title, c.title) << c.html;
        EXPECT_EQ(page.body, c.body) << c.html;
    }
}

// A page lies over the game as a view of its own: a tap on it reaches nothing of the game beneath, however early
// that asks for touches; beside it, and once it is gone, the game has its taps again.
TEST(EngineLauncher, AWebPageTakesTheTapsOnItAndNothingBeneathGetsThem) {
    PlainStage stage;
    journey::Driver driver(stage);
    ASSERT_TRUE(driver.started()) << driver.error();
    driver.step(2);
    int presses = 0;
    auto button = engine::Button::create();
    button->setPreferredSize({200, 100});
    button->setPosition(533, 320);
    button->setTouchPriority(-1000);
    button->addHandler(engine::ControlEvent::TouchUpInside, [&](engine::Object*, unsigned) { ++presses; });
    engine::Director::instance().getRunningScene()->addChild(button);
    driver.step(1);
    WebPagePanel panel;
    // Nothing has to answer at this address. The panel's bottom edge is 640 - 300 - 60 = 280.
    panel.show({483, 300, 100, 60}, "http://127.0.0.1:1/guide");  // over the button's middle: 483..583 and 280..340
    driver.step(1);

    driver.tapAt({533, 310});
    driver.step(2);
    EXPECT_EQ(presses, 0) << "a tap on the page reached the button under it";
    // The button reaches from 433 to 633, so 600 is on it but past the panel's right edge at 583.
    driver.tapAt({600, 300});  // the button's part beside the page
    driver.step(2);
    EXPECT_EQ(presses, 1);
    panel.hide();
    // No frame runs between hide() and this tap, so the panel must give up its touches at once.
    driver.tapAt({533, 310});
    driver.step(2);
    EXPECT_EQ(presses, 2);
    // The handler refers to the local counter, so the button leaves the scene while the counter
    // still exists.
    button->removeFromParent();
}

}  // namespace
