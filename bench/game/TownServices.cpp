#include "game/TownServices.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <optional>
#include <typeinfo>

#include "battle/world/Camera.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/pvp/CCBPopupPVPMain.h"
#include "ccb/union/CCBPopupInput.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBTeamIcon.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/LeftViewCell.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "ccb/village/WorldMapPoint.h"
#include "ccb/village/WorldMapScene.h"
#include "ccb/village/WorldMapView.h"
#include "entry/ScreensStage.h"
#include "scene/Scene.h"
#include "story/GuideMgr.h"
#include "support/game/TownServiceTable.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/Control.h"
#include "widget/EditBox.h"
#include "widget/MenuItem.h"
#include "widget/TableView.h"

namespace townservices {

namespace {

using entryscreens::awaitReply;
using Site = CCBVillageButtonView::VILLAGE_UI_SITE;

constexpr int kShowFrames = 20;
constexpr int kCloseTaps = 12;
constexpr int kCloseFrames = 45;
constexpr int kPetMenuSlideFrames = 15;
// A tap of the leader head where its picture stands, inside the head's frame.
constexpr engine::Point kLeaderHeadTap{62, 68};
// A role's body stands this far above its feet on the town map, up to its head.
constexpr float kBodyAboveFeet = 30;
constexpr float kHeadAboveFeet = 90;
constexpr float kBodyStep = 10;
// The NPCs of the union's town who keep its buildings: the hall, the warehouse, the training house, the check-in
// and the worship tower.
constexpr int kHallSteward = 701;
constexpr int kQuartermaster = 702;
constexpr int kDrillMaster = 704;
constexpr int kBellKeeper = 705;
constexpr int kTowerWarden = 706;
// An NPC dialog's row that opens the NPC's own service rather than a mission.
constexpr int kServiceRowTag = -1;
constexpr int kReminderSlideFrames = 30;
constexpr const char* kBenchUnionName = "Bench Hall";
// Where the full-screen services have their back button, which has no name: the top-right corner.
constexpr engine::Point kCornerBack{1010, 598};

VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

CCBVillageButtonView* bars(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    CCBVillage* hud = scene ? scene->getVillageView() : nullptr;
    return hud ? hud->getButtonView() : nullptr;
}

// A town that takes touches: no busy indicator or touch cover, no HUD slide or new button's introduction under way.
bool quiet(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    CCBVillageButtonView* view = bars(driver);
    return scene && view && !ViewHelper::isLoading() && scene->getChildByTag(ViewHelper::kCoverTag) == nullptr &&
           !view->getIsLock() && view->getNewSiteQueue().empty() && !view->getEffIsPlaying();
}

// What "the town as it was" compares: which town it is, the layers over the town scene (toasts aside, which go by
// themselves) and over its HUD, and whether the HUD shows.
struct TownLook {
    int villageId = 0, villageType = 0;
    std::size_t sceneLayers = 0, hudLayers = 0;
    bool hudHidden = false;
    bool operator==(const TownLook&) const = default;
};

std::optional<TownLook> look(const journey::Driver& driver) {
    if (!quiet(driver)) return std::nullopt;
    VillageScene* scene = town(driver);
    TownLook seen;
    seen.villageId = Village::instance()->getVillageId();
    seen.villageType = Village::instance()->getVillageType();
    for (const auto& child : scene->getChildren())
        seen.sceneLayers += dynamic_cast<ZNTextView*>(child.get()) == nullptr;
    seen.hudLayers = scene->getVillageView()->getChildren().size();
    seen.hudHidden = scene->getVillageView()->getIsHidingAll();
    return seen;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A button that closes what it stands on, as its name says ("closeButton", "bagBackButton", "bt_close",
// "leaveButton").
bool isCloseButton(const engine::Node& node) {
    if (!dynamic_cast<const engine::Control*>(&node) && !dynamic_cast<const engine::MenuItem*>(&node)) return false;
    const std::string name = lower(node.getName());
    return name.find("close") != name.npos || name.find("back") != name.npos || name.find("leave") != name.npos;
}

// The last visible close button in drawing order, which is the one on top.
engine::Node* topmostCloseButton(engine::Node* node) {
    if (!node || !node->isVisible()) return nullptr;
    engine::Node* found = isCloseButton(*node) ? node : nullptr;
    for (const auto& child : node->getChildren())
        if (engine::Node* above = topmostCloseButton(child.get())) found = above;
    return found;
}

void tapNode(journey::Driver& driver, const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    driver.tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

engine::Point middleOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Where the control of a service is tapped, found in the town at rest; nothing when the town shows none.
using Control = std::function<std::optional<engine::Point>(journey::Driver&)>;

Control named(const char* name) {
    return [name](journey::Driver& driver) -> std::optional<engine::Point> {
        engine::Node* node = driver.find(name);
        return node ? std::optional(middleOf(node)) : std::nullopt;
    };
}

// A button of the bottom row or right column, which the menu button slides out first.
engine::Button* barButtonOf(journey::Driver& driver, int site) {
    CCBVillageButtonView* view = bars(driver);
    if (!view) return nullptr;
    if (!view->getIsShowingMenu()) {
        driver.tap("menuBtn");
        awaitReply(driver, [&] { return quiet(driver) && view->getIsShowingMenu(); });
    }
    return view->getBarButton(site);
}

Control barButton(int site) {
    return [site](journey::Driver& driver) -> std::optional<engine::Point> {
        engine::Button* button = barButtonOf(driver, site);
        return button ? std::optional(middleOf(button)) : std::nullopt;
    };
}

// An entry of the pet menu, which the pets' bar button opens.
Control petMenuEntry(const char* entry) {
    return [entry](journey::Driver& driver) -> std::optional<engine::Point> {
        engine::Button* pets = barButtonOf(driver, Site::SITE_PETS);
        if (!pets) return std::nullopt;
        if (!bars(driver)->isPetMenuOpen()) {
            tapNode(driver, pets);
            awaitReply(driver, [&] { return quiet(driver) && bars(driver)->isPetMenuOpen(); });
            // The menu's entries slide up out of the pets' button.
            driver.step(kPetMenuSlideFrames);
        }
        return named(entry)(driver);
    };
}

CCBTeamIcon* leaderHead(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* head = dynamic_cast<CCBTeamIcon*>(node)) return head;
    for (const auto& child : node->getChildren())
        if (CCBTeamIcon* head = leaderHead(child.get())) return head;
    return nullptr;
}

std::optional<engine::Point> leaderHeadControl(journey::Driver& driver) {
    CCBTeamIcon* head = leaderHead(bars(driver));
    return head ? std::optional(head->convertToWorldSpace(kLeaderHeadTap)) : std::nullopt;
}

// Whether a tap at the point would land on a control of the HUD or on its chat strip rather than on the town.
bool takenByTheHud(const engine::Node* node, engine::Point at) {
    if (!node || !node->isVisible()) return false;
    if (dynamic_cast<const engine::Control*>(node) || dynamic_cast<const engine::MenuItem*>(node) ||
        dynamic_cast<const CCBChatText*>(node)) {
        const engine::Size size = node->getContentSize();
        const engine::Point low = node->convertToWorldSpace({0, 0});
        const engine::Point high = node->convertToWorldSpace({size.width, size.height});
        if (at.x >= std::min(low.x, high.x) && at.x <= std::max(low.x, high.x) && at.y >= std::min(low.y, high.y) &&
            at.y <= std::max(low.y, high.y))
            return true;
    }
    for (const auto& child : node->getChildren())
        if (takenByTheHud(child.get(), at)) return true;
    return false;
}

bool takenByTheHud(const journey::Driver& driver, engine::Point at) {
    VillageScene* scene = town(driver);
    return scene && takenByTheHud(scene->getVillageView(), at);
}

// An NPC of the town, tapped on his body where the camera shows him (higher up, towards his head, where a control
// of the HUD lies over his feet): the leader walks to him and his dialog opens.
Control npcControl(int npcId) {
    return [npcId](journey::Driver& driver) -> std::optional<engine::Point> {
        auto* npc = dynamic_cast<VillageNpc*>(Village::instance()->getNpc(npcId));
        if (!npc) return std::nullopt;
        const engine::Point feet = npc->getPosition();
        const engine::Point view = Camera::instance().mapToScreen({feet.x, feet.y - kBodyAboveFeet});
        const engine::Point body(view.x, Camera::kDesignHeight - view.y);
        for (float up = 0; up <= kHeadAboveFeet - kBodyAboveFeet; up += kBodyStep) {
            const engine::Point tap(body.x, body.y + up);
            if (!takenByTheHud(driver, tap)) return tap;
        }
        return body;
    };
}

// The row of the reminder list at the town's left edge that reminds of the kind, once the list has slid out;
// nothing when the list does not offer it.
Control reminderRow(int type) {
    return [type](journey::Driver& driver) -> std::optional<engine::Point> {
        CCBVillageButtonView* view = bars(driver);
        CCBLeftVillageView* list = view ? view->getLeftView() : nullptr;
        if (!list || !list->getTable() || !driver.tap("leftBtn")) return std::nullopt;
        driver.step(kReminderSlideFrames);
        for (const auto& cell : list->getTable()->getContainer()->getChildren())
            for (const auto& child : cell->getChildren())
                if (auto* row = dynamic_cast<LeftViewCell*>(child.get()); row && row->getType() == type)
                    return middleOf(row->getButton());
        return std::nullopt;
    };
}

// Something done in a service once it shows; false, with what went wrong where it is not plain, when it could not
// be done.
using Act = std::function<bool(journey::Driver&, std::string& why)>;

Act tapNamed(const char* name) {
    return [name](journey::Driver& driver, std::string&) { return driver.tap(name); };
}

// The warden's dialog holds the arena in its last row, below his missions; true once the arena shows.
bool openTheArenaFromTheWardensDialog(journey::Driver& driver, std::string&) {
    VillageScene* scene = town(driver);
    CCBMissionDialog* dialog = scene ? scene->getVillageView()->getMissionDialog() : nullptr;
    if (!dialog || dialog->getRowViews().empty()) return false;
    tapNode(driver, dialog->getRowViews().back().get());
    return awaitReply(driver, [&] {
        VillageScene* now = town(driver);
        return now && now->getChildByTag(CCBPopupPVPMain::kTag) != nullptr && !ViewHelper::isLoading();
    });
}

// The row of an NPC's dialog that opens his own service, below his missions; true once it has answered.
bool openTheServiceRow(journey::Driver& driver, std::string&) {
    VillageScene* scene = town(driver);
    CCBMissionDialog* dialog = scene ? scene->getVillageView()->getMissionDialog() : nullptr;
    if (!dialog) return false;
    for (const auto& row : dialog->getRowViews())
        if (row->getButtonTag() == kServiceRowTag) {
            tapNode(driver, row.get());
            return awaitReply(driver, [] { return !ViewHelper::isLoading(); });
        }
    return false;
}

struct TownService {
    const char* name;
    // The control that opens it, or null for a service that the town shows no control for.
    Control control;
    // Done in turn once the service shows, where that is cheap: a tab, a page, a dialog's row.
    std::vector<Act> acts;
    // The way back for a service that has no close or back button; null for those that have one.
    std::function<void(journey::Driver&)> leave;
    // How the HUD opens it where the town shows no control for it: its dispatcher's tag, or its own way in.
    std::function<void(CCBVillage&)> dispatch;
};

std::function<void(CCBVillage&)> byTag(int tag) {
    return [tag](CCBVillage& hud) { hud.handleActionByTag(tag); };
}

bool visit(journey::Driver& driver, const TownService& service, std::string& reason);

// The union's town, entered from its bar button: each of its buildings, kept by an NPC, opened from the NPC's
// dialog and closed again, before its own back button leads home.
bool visitTheUnionsBuildings(journey::Driver& driver, std::string& why) {
    static const std::vector<TownService> buildings = {
        {"hall", npcControl(kHallSteward), {openTheServiceRow}},
        {"warehouse", npcControl(kQuartermaster), {openTheServiceRow}},
        {"training house", npcControl(kDrillMaster), {openTheServiceRow}},
        {"union check-in", npcControl(kBellKeeper), {openTheServiceRow}},
        {"worship tower", npcControl(kTowerWarden), {openTheServiceRow}},
    };
    if (!Village::instance()->isUnionVillage()) {
        why = "the union's town did not open";
        return false;
    }
    for (const TownService& building : buildings)
        if (!visit(driver, building, why)) return false;
    return true;
}

// The world map has no back button: the player taps the town he came from, and his leader walks into it.
void backToTheTownFromTheMap(journey::Driver& driver) {
    auto* map = dynamic_cast<WorldMapScene*>(driver.runningScene());
    WorldMapPoint* home =
        map && map->getMapView() ? map->getMapView()->getMapPoint(Village::instance()->getVillageId()) : nullptr;
    if (home) tapNode(driver, home->getButton());
}

// A stop of the round: a service of the town's table by its name, with what the round does there beyond its tabs.
struct Stop {
    const char* name;
    // Done after the tabs.
    Act act = nullptr;
    // The way back where the service has no close or back button.
    std::function<void(journey::Driver&)> leave = nullptr;
    // The HUD's own way in where the town shows no control for it and its tag does not lead there.
    std::function<void(CCBVillage&)> dispatch = nullptr;
};

// The round's stops in their order. A service joins the round by its name here, with its row in the town's table.
const Stop kRound[] = {
    {"character"},
    {"bag"},
    {"equipment"},
    {"team"},
    {"skills"},
    {"pub"},
    {"pets"},
    {"pet merge"},
    {"pet sacrifice"},
    {"friends"},
    {"union", visitTheUnionsBuildings},
    {"world map", nullptr, backToTheTownFromTheMap},
    {"draws"},
    {"shop"},
    {"vip"},
    {"alchemy"},
    {"energy"},
    {"daily rewards"},
    {"daily tips"},
    {"chat"},
    {"user info"},
    {"mail"},
    {"arena", openTheArenaFromTheWardensDialog},
    {"missions"},
    {"board game", nullptr, nullptr, &CCBVillage::gotoRunnings},
    {"check-in"},
    {"world boss"},
    {"single boss"},
};

std::optional<engine::Point> noControl(journey::Driver&) { return std::nullopt; }

// The control of a row of the town's table, as the round finds it in the town at rest.
Control controlOf(const Service& row) {
    switch (row.way) {
        case Way::Bars:
            return barButton(row.site);
        case Way::PetMenu:
            return petMenuEntry(row.control);
        case Way::Hud:
            return named(row.control);
        case Way::LeaderHead:
            return leaderHeadControl;
        case Way::Npc:
            return npcControl(row.npc);
        case Way::Reminder:
            return reminderRow(CELL_BOARD_GAME);
        case Way::Title:
        case Way::Dispatcher:
            break;
    }
    return noControl;
}

const std::vector<TownService>& round() {
    static const std::vector<TownService> all = [] {
        std::vector<TownService> stops;
        for (const Stop& stop : kRound) {
            const Service* row = find(stop.name);
            TownService service{stop.name, row ? controlOf(*row) : Control(noControl), {}, stop.leave, stop.dispatch};
            if (row && row->way == Way::Dispatcher && row->tag != 0 && !service.dispatch)
                service.dispatch = byTag(row->tag);
            if (row)
                for (const char* tab : row->tabs) service.acts.push_back(tapNamed(tab));
            if (stop.act) service.acts.push_back(stop.act);
            stops.push_back(std::move(service));
        }
        return stops;
    }();
    return all;
}

std::string describe(const journey::Driver& driver) {
    engine::Scene* scene = driver.runningScene();
    std::string out = std::string("scene ") + (scene ? typeid(*scene).name() : "none") +
                      (ViewHelper::isLoading() ? ", busy" : "") + "; layers:";
    if (scene)
        for (const auto& child : scene->getChildren()) {
            const engine::Node& layer = *child;
            out += std::string(" ") + typeid(layer).name();
        }
    return out;
}

bool visit(journey::Driver& driver, const TownService& service, std::string& reason) {
    const auto fail = [&](const std::string& what) {
        reason = std::string(service.name) + ": " + what + " (" + describe(driver) + ")";
        return false;
    };
    if (!awaitReply(driver, [&] { return look(driver).has_value(); })) return fail("the town did not come to rest");
    const std::optional<engine::Point> control = service.control ? service.control(driver) : std::nullopt;
    if (!control && !service.dispatch) return fail("the town shows no control for it");
    awaitReply(driver, [&] { return look(driver).has_value(); });
    const TownLook before = *look(driver);
    if (control)
        driver.tapAt(*control);
    else
        service.dispatch(*town(driver)->getVillageView());
    if (!awaitReply(driver, [&] { return !ViewHelper::isLoading() && look(driver) != before; }))
        return fail("it did not open");
    driver.step(kShowFrames);
    for (const Act& act : service.acts) {
        std::string why;
        if (!act(driver, why)) {
            if (why.empty()) return fail("an act in it could not be done");
            reason = std::string(service.name) + ": " + why;
            return false;
        }
        awaitReply(driver, [] { return !ViewHelper::isLoading(); });
        driver.step(kShowFrames);
    }
    for (int tap = 0; tap < kCloseTaps && look(driver) != before; ++tap) {
        awaitReply(driver, [] { return !ViewHelper::isLoading(); });
        if (service.leave)
            service.leave(driver);
        else if (engine::Node* close = topmostCloseButton(driver.runningScene()))
            tapNode(driver, close);
        else
            driver.tapAt(kCornerBack);
        // What the tap closed may slide or fade out, or ask the server first.
        int frames = 0;
        awaitReply(driver,
                   [&] { return look(driver) == before || (++frames > kCloseFrames && !ViewHelper::isLoading()); });
    }
    if (!awaitReply(driver, [&] { return look(driver) == before; })) return fail("it did not leave the town as it was");
    return true;
}

}  // namespace

std::vector<std::string> names() {
    std::vector<std::string> all;
    for (const TownService& service : round()) all.emplace_back(service.name);
    return all;
}

bool foundAUnion(journey::Driver& driver, std::string& reason) {
    const auto fail = [&](const char* what) {
        reason = std::string(what) + " (" + describe(driver) + ")";
        return false;
    };
    if (!awaitReply(driver, [&] { return quiet(driver); })) return fail("the town did not come to rest");
    const std::optional<engine::Point> unionButton = barButton(Site::SITE_UNION)(driver);
    if (!unionButton) return fail("the town shows no union button");
    driver.tapAt(*unionButton);
    // The list asks the server for its first page under the busy indicator, which takes the touches meanwhile.
    if (!awaitReply(driver, [&] { return driver.find("createUnionButton") && !ViewHelper::isLoading(); }))
        return fail("the union list did not open");
    driver.step(kShowFrames);
    if (!driver.tap("createUnionButton") || !driver.awaitNode("okBtn", kCloseFrames * 10))
        return fail("the name of the union was not asked for");
    auto* input = dynamic_cast<CCBPopupInput*>(driver.find("okBtn")->getParent());
    if (!input) return fail("the name of the union was not asked for");
    driver.step(kShowFrames);
    tapNode(driver, input->getTextBox());
    driver.type(kBenchUnionName);
    driver.pressReturn();
    if (!driver.tap("okBtn")) return fail("the name could not be confirmed");
    if (!awaitReply(driver, [&] { return Village::instance()->isUnionVillage() && quiet(driver); }))
        return fail("the union's town did not open");
    GuideMgr::instance().closeGuide();
    if (!driver.tap("villageBack")) return fail("the union's town has no way back");
    if (!awaitReply(driver, [&] { return Village::instance()->isNormalVillage() && quiet(driver); }))
        return fail("the town did not come back");
    return true;
}

bool visitEvery(journey::Driver& driver, std::string& reason) {
    CCBVillageButtonView* view = bars(driver);
    const bool menuShown = view && view->getIsShowingMenu();
    for (const TownService& service : round())
        if (!visit(driver, service, reason)) return false;
    // The bars as the round found them.
    view = bars(driver);
    if (view && view->getIsShowingMenu() != menuShown) {
        driver.tap("menuBtn");
        awaitReply(driver, [&] { return quiet(driver) && bars(driver)->getIsShowingMenu() == menuShown; });
    }
    return true;
}

}  // namespace townservices
