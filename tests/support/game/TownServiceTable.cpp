/*
 * Holds the town's services as one constant table and looks rows up in it by name. The table is
 * built inside services() on the first call, and find() searches that same table, so both give out
 * the same rows. Nothing here taps a control or opens a service: a caller reads a row's way first,
 * which tells it which of the other fields matter.
 */
#include "support/game/TownServiceTable.h"

#include <algorithm>

#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"

namespace townservices {

namespace {

using Site = CCBVillageButtonView::VILLAGE_UI_SITE;
using Hud = CCBVillage;

// The townsmen of the sample's first town who hand out the mail and open the arena.
constexpr int kPostman = 506;
constexpr int kWarden = 507;

}  // namespace

const std::vector<Service>& services() {
    // Values are matched to Service's fields by position: name, way, site, control, npc, tag,
    // tabs. Fields left off at the end keep their defaults, so "alchemy" stops at its control and
    // has tag 0 and no tabs, while "chat" must write out its zeros to reach its tabs. A new field
    // put in the middle of Service would shift these values.
    static const std::vector<Service> all = {
        {"character", Way::Bars, Site::SITE_PLAYER, nullptr, 0, Hud::TAG_PLAYER},
        {"bag", Way::Bars, Site::SITE_BAG, nullptr, 0, Hud::TAG_BAG, {"tabBtn2", "tabBtn1"}},
        {"team", Way::Bars, Site::SITE_TEAM, nullptr, 0, Hud::TAG_TEAM},
        {"equipment", Way::Bars, Site::SITE_EQUIPMENT, nullptr, 0, Hud::TAG_EQUIPMENT, {"tab2", "tab1"}},
        {"pub", Way::Bars, Site::SITE_PUB, nullptr, 0, Hud::TAG_PUB},
        {"skills", Way::Bars, Site::SITE_SKILLS, nullptr, 0, Hud::TAG_SKILLS},
        {"friends", Way::Bars, Site::SITE_FRIENDS, nullptr, 0, Hud::TAG_FRIENDS, {"tab2", "tab1"}},
        {"union", Way::Bars, Site::SITE_UNION, nullptr, 0, Hud::TAG_UNION},
        {"world map", Way::Bars, Site::SITE_WORLD_MAP, nullptr, 0, Hud::TAG_WORLD_MAP},
        {"pets", Way::PetMenu, Site::SITE_PETS, "petBagBtn", 0, Hud::TAG_PET_EQUIP},
        {"pet merge", Way::PetMenu, Site::SITE_PETS, "petMergeBtn", 0, Hud::TAG_PET_MERGE},
        {"pet sacrifice", Way::PetMenu, Site::SITE_PETS, "petSacriBtn", 0, Hud::TAG_PET_SACRIFICE},
        {"draws", Way::Hud, 0, "openChestBtn", 0, Hud::TAG_DRAW},
        {"shop", Way::Hud, 0, "openMallBtn", 0, Hud::TAG_SHOP},
        {"vip", Way::Hud, 0, "openVipBtn", 0, Hud::TAG_VIP},
        {"alchemy", Way::Hud, 0, "openAlchemyBtn"},
        {"energy", Way::Hud, 0, "openPowerChargeBtn"},
        {"daily tips", Way::Hud, 0, "dailyBtn", 0, Hud::TAG_TIPS},
        {"daily rewards", Way::Hud, 0, "activityBtn", 0, Hud::TAG_DAILY_REWARDS},
        {"online reward", Way::Hud, 0, "onlineRewardBtn", 0, Hud::TAG_ONLINE_REWARD},
        {"level pack", Way::Hud, 0, "levelPackBtn", 0, Hud::TAG_LEVEL_PACK},
        {"missions", Way::Hud, 0, "missionLayer", 0, Hud::TAG_MISSION},
        {"chat", Way::Hud, 0, "chatButton", 0, 0, {"tab2", "tab1"}},
        {"user info", Way::LeaderHead, 0, nullptr, 0, Hud::TAG_USER_INFO},
        {"settings", Way::Dispatcher, 0, nullptr, 0, Hud::TAG_SETTINGS},
        {"check-in", Way::Dispatcher, 0, nullptr, 0, Hud::TAG_CHECK_IN},
        {"union check-in", Way::Dispatcher, 0, nullptr, 0, Hud::TAG_UNION_CHECK_IN},
        {"arena", Way::Npc, 0, nullptr, kWarden, Hud::TAG_ARENA},
        {"mail", Way::Npc, 0, nullptr, kPostman},
        {"world boss", Way::Dispatcher, 0, nullptr, 0, Hud::TAG_WORLD_BOSS},
        {"single boss", Way::Dispatcher, 0, nullptr, 0, Hud::TAG_SINGLE_BOSS},
        {"board game", Way::Reminder},
        {"developer menu", Way::Title},
    };
    return all;
}

// The rows live in a static that is never changed, so the pointer stays valid until the process
// ends.
const Service* find(std::string_view name) {
    const std::vector<Service>& all = services();
    // A string_view compares by characters, not by address, and case counts: "mail" gives the
    // kPostman row, "Mail" gives null.
    const auto found = std::find_if(all.begin(), all.end(), [&](const Service& row) { return row.name == name; });
    return found == all.end() ? nullptr : &*found;
}

}  // namespace townservices
