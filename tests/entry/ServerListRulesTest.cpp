/*
 * Checks fixed rules of the entry screens against tables of expected values: server grid rows,
 * status looks, tag marks, the bulletin page rectangle and the encoding of account requests. The
 * tests call static functions directly, so they set up no scene and no server. The loops use
 * EXPECT and print the case's input, so one failing case does not hide the ones after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "ccb/login/CCBAccountPopup.h"
#include "ccb/title/CCBPopupGameBulletinView.h"
#include "ccb/title/CCBServerBtn.h"
#include "ccb/title/CCBServerList.h"

namespace {

TEST(EntryServerGrid, ServersFillRowsOfThreeAndAPartialRowCountsAsOne) {
    // The count rounds up to whole rows of three: 6 servers fill 2 rows and a seventh opens row 3.
    // No servers need no row.
    const struct {
        std::size_t servers;
        unsigned rows;
    } cases[] = {{0, 0}, {1, 1}, {3, 1}, {4, 2}, {6, 2}, {7, 3}, {9, 3}, {10, 4}};
    for (const auto& c : cases) EXPECT_EQ(CCBServerList::rowsFor(c.servers), c.rows) << c.servers << " servers";
}

TEST(EntryServerGrid, EachStatusShowsItsTextColoursAndIconAndUnknownOnesShowMaintenance) {
    const struct {
        int status;
        std::string key, text, icon;
        engine::Color3B color, stroke;
    } cases[] = {
        {0, "SERVER_LIST_VIEW_08", "測試", "server_fettle1.png", {0, 255, 0}, {0, 0, 0}},
        {1, "SERVER_LIST_VIEW_04", "維護", "server_fettle4.png", {155, 155, 155}, {0, 0, 0}},
        {2, "SERVER_LIST_VIEW_05", "良好", "server_fettle1.png", {0, 255, 0}, {56, 0, 0}},
        {3, "SERVER_LIST_VIEW_06", "火爆", "server_fettle2.png", {255, 255, 0}, {56, 30, 0}},
        {4, "SERVER_LIST_VIEW_06", "爆滿", "server_fettle3.png", {255, 0, 0}, {56, 0, 0}},
        {9, "SERVER_LIST_VIEW_04", "維護", "server_fettle4.png", {155, 155, 155}, {0, 0, 0}},
        {-1, "SERVER_LIST_VIEW_04", "維護", "server_fettle4.png", {155, 155, 155}, {0, 0, 0}},
    };
    // Statuses 3 and 4 share a key, so the key alone cannot tell them apart; the default text,
    // icon and colours do.
    for (const auto& c : cases) {
        const CCBServerBtn::StatusLook& look = CCBServerBtn::lookOf(c.status);
        EXPECT_EQ(look.key, c.key) << c.status;
        EXPECT_EQ(look.defaultText, c.text) << c.status;
        EXPECT_EQ(std::string(look.icon), "ccb/ccbResources/serverlist/" + c.icon) << c.status;
        EXPECT_TRUE(look.color == c.color) << c.status;
        EXPECT_TRUE(look.stroke == c.stroke) << c.status;
    }
}

TEST(EntryServerGrid, OnlyTagsOneAndTwoShowAMark) {
    EXPECT_STREQ(CCBServerBtn::markOf(1), "ccb/ccbResources/serverlist/server_mark2.png");
    EXPECT_STREQ(CCBServerBtn::markOf(2), "ccb/ccbResources/serverlist/server_mark1.png");
    for (int tag : {0, 3, -1}) EXPECT_EQ(CCBServerBtn::markOf(tag), nullptr) << tag;
}

TEST(EntryBulletinPage, ThePageCoversTheMarkedAreaCountedFromTheTopLeft) {
    const struct {
        float x, y, width, height;
        int left, top;
    } cases[] = {
        {533, 320, 800, 400, 133, 120},    // the centred marker
        {533, 340, 800, 400, 133, 100},    // the sample's marker, 20 points higher
        {100.7f, 50.3f, 11, 21, 95, 579},  // fractions are cut, not rounded
    };
    // The marker is a centre point with y counted from the bottom. For 533, 320 and 800 by 400,
    // left is 533 - 400 = 133 and top is 640 - (320 + 200) = 120, on a height of 640.
    for (const auto& c : cases) {
        const auto rect = CCBPopupGameBulletinView::pageRectFor(c.x, c.y, c.width, c.height);
        EXPECT_EQ(rect.x, c.left) << c.x << "," << c.y;
        EXPECT_EQ(rect.y, c.top) << c.x << "," << c.y;
    }
}

TEST(EntryAccountForm, EveryValueIsPercentEncodedSoSignsReachTheServiceAsTyped) {
    EXPECT_EQ(CCBAccountPopup::base64("secret12"), "c2VjcmV0MTI=");
    EXPECT_EQ(CCBAccountPopup::formBody({{"account", "a+b@x.y"}, {"pwd", "c2VjcmV0MTI="}, {"logintype", "1"}}),
              "account=a%2Bb%40x.y&pwd=c2VjcmV0MTI%3D&logintype=1");
    // The "&" inside the account has to become %26, or the text after it would be read as a
    // separate pwd parameter.
    EXPECT_EQ(CCBAccountPopup::query("http://h/reg.do", {{"account", "x&pwd=y"}, {"npwd", "a/b+c"}}),
              "http://h/reg.do?account=x%26pwd%3Dy&npwd=a%2Fb%2Bc");
    EXPECT_EQ(CCBAccountPopup::formBody({}), "");
}

}  // namespace
