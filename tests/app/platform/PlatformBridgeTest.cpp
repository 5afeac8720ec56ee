#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/platform/AndroidUtil.h"
#include "app/platform/GamePlatform.h"
#include "app/platform/ProtocolCipher.h"
#include "app/platform/ZNWebView.h"
#include "app/util/DESUtil.h"
#include "core/Log.h"
#include "desktop/DesktopHost.h"
#include "scene/Director.h"
#include "support/core/TempDir.h"

namespace {

class CorePlatformBridge : public ::testing::Test {
protected:
    void SetUp() override {
        host::setCurrent(nullptr);
        // The sink writes into this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink({});
        host::setCurrent(nullptr);
        // The director is shared too; the reset drops the frame and design sizes that a test has
        // set.
        engine::Director::instance().reset();
    }
    // The whole line must be equal; a part of it does not count.
    bool logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> lines;
};

// With no host the getters return fixed fallbacks and the commands return without effect. That the
// test goes on after exitApp is itself part of the check.
TEST_F(CorePlatformBridge, WithoutAHostEveryCallTakesItsFallback) {
    EXPECT_EQ(GamePlatform::instance()->getVersion(), "unknow");
    EXPECT_EQ(GamePlatform::instance()->getMacAddress(), "unknow");
    EXPECT_EQ(GamePlatform::instance()->getDeviceLevel(), 1);
    GamePlatform::instance()->copyStringToPasteboard("x");
    EXPECT_EQ(AndroidUtil::getSDRootPath(), "/KR5/");
    AndroidUtil::init();
    EXPECT_EQ(AndroidUtil::getExpFilePath(), "");
    EXPECT_FALSE(AndroidUtil::expansionFilesDelivered());
    AndroidUtil::startExpansionFilesDownload();
    AndroidUtil::exitApp();
    EXPECT_EQ(AndroidUtil::availableMemory(), 0);
    ZNWebView::instance()->removeWebView();
    ZNWebView::instance()->openUrl("https://example.org");
    EXPECT_EQ(DESUtil::encrypt(std::string("cmd")), nullptr);
    EXPECT_TRUE(logged("AndroidUtil::expansionFilesDelivered method not found....."));
    EXPECT_TRUE(logged("AndroidUtil::startExpansionFilesDownload method not found....."));
    EXPECT_TRUE(logged("ZNWebView::removeWebView cant find method removeWebView"));
    EXPECT_TRUE(logged("ZNWebView::openUrl https://example.org"));
    EXPECT_TRUE(logged("ZNWebView::openUrl cant find method openUrl"));
}

// Records what the host passes to its web panel, so that the final pixel rectangle can be compared
// without a real browser view.
class PanelProbe : public host::WebPanel {
public:
    void show(const host::PixelRect& r, const std::string& url) override {
        rect = r;
        address = url;
    }
    void hide() override { hidden = true; }
    host::PixelRect rect;
    std::string address;
    bool hidden = false;
};

TEST_F(CorePlatformBridge, AnswersComeFromTheHostAndTheWebRectangleIsScaledNotFlipped) {
    TempDir dir;
    auto desktop = host::makeDesktopHost({dir.path() + "root", "2.4.1", 2, "xdg-open"});
    host::setCurrent(desktop.get());
    PanelProbe panel;
    desktop->setWebPanel(&panel);
    std::string copied;
    desktop->setClipboardWriter([&](const std::string& text) { copied = text; });

    EXPECT_EQ(GamePlatform::instance()->getVersion(), "2.4.1");
    EXPECT_EQ(GamePlatform::instance()->getDeviceLevel(), 2);
    // Six pairs of hex digits and five separators make 17 characters. The address differs between
    // machines, so just the length is compared.
    EXPECT_EQ(GamePlatform::instance()->getMacAddress().size(), 17u);
    GamePlatform::instance()->copyStringToPasteboard("invite-42");
    EXPECT_EQ(copied, "invite-42");
    EXPECT_EQ(AndroidUtil::getSDRootPath(), dir.path() + "root/KR5/");

    // A 2132 x 1360 frame shows the 1066 x 640 design area at scale 2 with bars of 40 pixels above and below.
    engine::Director::instance().setFrameSize({2132, 1360});
    engine::Director::instance().setDesignResolutionSize(1066, 640, engine::ResolutionPolicy::ShowAll);
    ZNWebView::instance()->addWebView(100, 50, 300, 200, "https://example.org/bulletin");
    // x is 100 * 2 = 200 and y is 50 * 2 + 40 = 140. Had y been flipped, it would be (640 - 50 -
    // 200) * 2 + 40 = 820.
    EXPECT_EQ(panel.rect.x, 200);
    EXPECT_EQ(panel.rect.y, 140);
    EXPECT_EQ(panel.rect.width, 600);
    EXPECT_EQ(panel.rect.height, 400);
    EXPECT_EQ(panel.address, "https://example.org/bulletin");
    EXPECT_TRUE(logged(
        "ZNWebView::addWebView by Rect(200.000000, 140.000000, 600.000000, 400.000000) and open:https://example.org/"
        "bulletin"));
    ZNWebView::instance()->removeWebView();
    EXPECT_TRUE(panel.hidden);
    // The host holds a plain pointer and is destroyed after the panel, so the link is cut here.
    desktop->setWebPanel(nullptr);
}

TEST_F(CorePlatformBridge, ProtocolCipherRunsOnTheDesktopHostWithTheKeySetting) {
    TempDir dir;
    auto desktop = host::makeDesktopHost({dir.path() + "root", "1", 3, "xdg-open"});
    host::setCurrent(desktop.get());
    EXPECT_EQ(DESUtil::encrypt(std::string("serialised command")), nullptr) << "no key, no cipher";
    ASSERT_TRUE(desktop->setProtocolKey("k5Secret"));
    // Empty input gives no block even though a key is now set.
    EXPECT_EQ(DESUtil::encrypt(std::string()), nullptr);
    const auto sealed = DESUtil::encrypt(std::string("serialised command"));
    // Stops the test on null, because the next lines dereference the result.
    ASSERT_NE(sealed, nullptr);
    // The text has 18 bytes and DES works on blocks of 8, so the padded result takes 24.
    EXPECT_EQ(sealed->size(), 24u);
    const auto opened = DESUtil::decrypt(sealed.get());
    ASSERT_NE(opened, nullptr);
    // The length comes from the block, so the comparison also shows that the padding was taken
    // off.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(opened->bytes()), opened->size()), "serialised command");
}

// The same cipher through the interface that returns optional values: empty input gives no value
// in either direction, and 18 bytes again become 24.
TEST_F(CorePlatformBridge, ProtocolCipherOnSpansSkipsEmptyInputAndRoundTrips) {
    TempDir dir;
    auto desktop = host::makeDesktopHost({dir.path() + "root", "1", 3, "xdg-open"});
    host::setCurrent(desktop.get());
    ASSERT_TRUE(desktop->setProtocolKey("k5Secret"));
    EXPECT_FALSE(ProtocolCipher::encrypt(std::string()));
    const auto sealed = ProtocolCipher::encrypt(std::string("serialised command"));
    ASSERT_TRUE(sealed);
    EXPECT_EQ(sealed->size(), 24u);
    const auto opened = ProtocolCipher::decrypt(*sealed);
    ASSERT_TRUE(opened);
    EXPECT_EQ(std::string(opened->begin(), opened->end()), "serialised command");
    EXPECT_FALSE(ProtocolCipher::decrypt({}));
}

}  // namespace
