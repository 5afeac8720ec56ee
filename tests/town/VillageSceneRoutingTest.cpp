/*
 * Pins down the lookup tables that VillageScene works from: which reply commands have a route and
 * with which gate, and which action types have a handler. The expected routes stand in a table of
 * their own here, so a changed gate fails against it, while a separate walk over the scene's rows
 * catches a command listed twice. Both lookups are static and answer null for a number they do not
 * handle. The last test checks the arithmetic of the other-player cap used when the town loads.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/action/ActionType.h"
#include "ccb/village/VillageScene.h"
#include "loading/GotoVillageScene.h"

namespace {

using Gate = VillageScene::ReplyGate;

struct RouteCase {
    int cmd;
    Gate gate;
};

// How each reply is gated before its success handling, as the town acts on it.
const RouteCase kRouteCases[] = {
    {999, Gate::kToast},
    {1006, Gate::kHideBusyToast},
    {1008, Gate::kFailHideBusyToast},
    {1552, Gate::kFailHideBusyToast},
    {1014, Gate::kHideBusyToast},
    {1035, Gate::kNone},  // hides busy and toasts a refusal in its handler, which brings back the HUD then
    {1036, Gate::kHideBusyToast},
    {1037, Gate::kHideBusyToast},
    {1038, Gate::kToast},
    {1045, Gate::kNone},
    {1049, Gate::kToast},
    {1050, Gate::kHideBusyToast},
    {1053, Gate::kHideBusyToast},
    {1054, Gate::kNone},
    {1060, Gate::kFailHideBusyToast},
    {1061, Gate::kHideBusyToast},
    {1062, Gate::kHideBusyToast},
    {1063, Gate::kHideBusyToast},
    {1097, Gate::kHideBusyToast},
    {1983, Gate::kHideBusyToast},
    {1098, Gate::kToast},
    {1099, Gate::kHideBusyToast},
    {1985, Gate::kHideBusyToast},
    {1101, Gate::kToast},
    {1104, Gate::kHideBusyToast},
    {1111, Gate::kFailHideBusyToast},
    {1112, Gate::kHideBusyToast},
    {1142, Gate::kHideBusyToast},
    {1143, Gate::kToast},
    {1144, Gate::kToast},
    {1528, Gate::kFailHideBusyToast},
    {1534, Gate::kFailHideBusyToast},
    {1535, Gate::kFailHideBusyToast},
    {1570, Gate::kHideBusyToast},
    {1577, Gate::kHideBusyToast},
    // Passed on: the receiving view tests the code (a gift's and a system page's refusal reach the views).
    {1057, Gate::kNone},
    {1064, Gate::kNone},
    {1051, Gate::kNone},
    {1012, Gate::kNone},
    {1543, Gate::kNone},
    {1013, Gate::kNone},
    {1574, Gate::kNone},
    {1015, Gate::kNone},
    {1016, Gate::kNone},
    {1020, Gate::kNone},
    {1024, Gate::kNone},
    {1075, Gate::kNone},
    {1085, Gate::kNone},
    {1109, Gate::kNone},
    {1145, Gate::kNone},
    {1155, Gate::kNone},
    {1166, Gate::kNone},
    {1169, Gate::kNone},
    {1504, Gate::kNone},
    {1564, Gate::kNone},
    {1581, Gate::kNone},
};

// Goes from the expected table to the scene, so it finds a listed command that has lost its row or
// changed its gate. A row added to the scene alone is not noticed here.
TEST(TownSceneRouting, EachTownCommandHasOneRowWithItsGate) {
    for (const RouteCase& c : kRouteCases) {
        const VillageScene::ReplyRoute* row = VillageScene::findReplyRoute(c.cmd);
        // Has to be an ASSERT, as the next line reads through the pointer.
        ASSERT_NE(row, nullptr) << c.cmd;
        EXPECT_EQ(row->gate, c.gate) << c.cmd;
    }
}

TEST(TownSceneRouting, NoCommandIsInTwoRowsAndOthersGetNothing) {
    std::set<int> seen;
    // The set is shared by the whole walk, so a repeat is caught within one row as well as between
    // two: insert reports false in second for a number it already holds.
    for (const auto& row : VillageScene::replyRoutes())
        for (int cmd : row.commands) EXPECT_TRUE(seen.insert(cmd).second) << cmd << " is routed twice";
    for (int cmd : {1146, 1153, 1001, 1002, 1044, 1157, 1537, 1571})
        EXPECT_EQ(VillageScene::findReplyRoute(cmd), nullptr) << cmd;
}

TEST(TownSceneActions, OnlyTheTownsActionTypesAreHandled) {
    for (int type : {1, 11, 14, 18, 23, 25, 29, 33, 40, 47, 48, 50, 51, 53, 62, 63})
        EXPECT_NE(VillageScene::findActionHandler(type), nullptr) << type;
    for (int type : {2, 3, 5, 9, 10, 12, 13, 49, 52, 54, 55, 58, 61, 64, 10001})
        EXPECT_EQ(VillageScene::findActionHandler(type), nullptr) << type;
}

TEST(TownLoading, OtherPlayerCapFollowsTheCrowdSetting) {
    struct Case {
        int setting, defaultCap, currentCap, expected;
    };
    // Setting 0 gives 0, setting 1 half the default cut to a whole number (15 gives 7, 1 gives 0),
    // and setting 2 the full default. Values outside that range, here 3 and -1, leave the current
    // cap as it was.
    const Case cases[] = {
        {0, 15, 9, 0}, {1, 15, 9, 7}, {2, 15, 9, 15}, {1, 1, 9, 0}, {3, 15, 9, 9}, {-1, 15, 4, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GotoVillageScene::otherPlayerCap(c.setting, c.defaultCap, c.currentCap), c.expected)
            << c.setting << " " << c.defaultCap;
}

}  // namespace
