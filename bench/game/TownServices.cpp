#include "game/TownServices.h"

#include <cctype>
#include <functional>
#include <optional>
#include <typeinfo>

#include "ccb/village/CCBTeamIcon.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/VillageScene.h"
#include "ccb/village/WorldMapPoint.h"
#include "ccb/village/WorldMapScene.h"
#include "ccb/village/WorldMapView.h"
#include "entry/ScreensStage.h"
#include "scene/Scene.h"
#include "town/Village.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/Control.h"
#include "widget/MenuItem.h"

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

// What "the town as it was" compares: the layers over the town scene (toasts aside, which go by themselves) and
// over its HUD, and whether the HUD shows.
struct TownLook {
    std::size_t sceneLayers = 0, hudLayers = 0;
    bool hudHidden = false;
    bool operator==(const TownLook&) const = default;
};

std::optional<TownLook> look(const journey::Driver& driver) {
    if (!quiet(driver)) return std::nullopt;
    VillageScene* scene = town(driver);
    TownLook seen;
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

// A button that closes what it stands on, as its name says ("closeButton", "bagBackButton", "bt_close").
bool isCloseButton(const engine::Node& node) {
    if (!dynamic_cast<const engine::Control*>(&node) && !dynamic_cast<const engine::MenuItem*>(&node)) return false;
    const std::string name = lower(node.getName());
    return name.find("close") != name.npos || name.find("back") != name.npos;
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

// The control of a service, found in the town at rest; null when the town shows none.
using Control = std::function<engine::Node*(journey::Driver&)>;

Control named(const char* name) {
    return [name](journey::Driver& driver) { return driver.find(name); };
}

// A button of the bottom row or right column, which the menu button slides out first.
Control barButton(int site) {
    return [site](journey::Driver& driver) -> engine::Node* {
        CCBVillageButtonView* view = bars(driver);
        if (!view) return nullptr;
        if (!view->getIsShowingMenu()) {
            driver.tap("menuBtn");
            awaitReply(driver, [&] { return quiet(driver) && view->getIsShowingMenu(); });
        }
        return view->getBarButton(site);
    };
}

// An entry of the pet menu, which the pets' bar button opens.
Control petMenuEntry(const char* entry) {
    return [entry](journey::Driver& driver) -> engine::Node* {
        engine::Node* pets = barButton(Site::SITE_PETS)(driver);
        if (!pets) return nullptr;
        if (!bars(driver)->isPetMenuOpen()) {
            tapNode(driver, pets);
            awaitReply(driver, [&] { return quiet(driver) && bars(driver)->isPetMenuOpen(); });
            // The menu's entries slide up out of the pets' button.
            driver.step(kPetMenuSlideFrames);
        }
        return driver.find(entry);
    };
}

CCBTeamIcon* leaderHead(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* head = dynamic_cast<CCBTeamIcon*>(node)) return head;
    for (const auto& child : node->getChildren())
        if (CCBTeamIcon* head = leaderHead(child.get())) return head;
    return nullptr;
}

struct TownService {
    const char* name;
    Control control;
    // Nodes tapped in turn once the service shows, where that is cheap: a tab, a page.
    std::vector<const char*> acts;
    // Where the control is tapped, in its own space; its middle when not given.
    std::optional<engine::Point> tapAt;
    // Where the screen's back button stands when it has no name to find it by.
    engine::Point backAt = kCornerBack;
    // The way back for a service that has no close or back button; null for those that have one.
    std::function<void(journey::Driver&)> leave;
};

// The world map has no back button: the player taps the town he came from, and his leader walks into it.
void backToTheTownFromTheMap(journey::Driver& driver) {
    auto* map = dynamic_cast<WorldMapScene*>(driver.runningScene());
    WorldMapPoint* home =
        map && map->getMapView() ? map->getMapView()->getMapPoint(Village::instance()->getVillageId()) : nullptr;
    if (home) tapNode(driver, home->getButton());
}

const std::vector<TownService>& services() {
    static const std::vector<TownService> all = {
        {"character", barButton(Site::SITE_PLAYER), {}, {}},
        {"bag", barButton(Site::SITE_BAG), {"tabBtn2", "tabBtn1"}, {}},
        {"equipment", barButton(Site::SITE_EQUIPMENT), {"tab2", "tab1"}, {}},
        {"team", barButton(Site::SITE_TEAM), {}, {}},
        {"skills", barButton(Site::SITE_SKILLS), {}, {}},
        {"pub", barButton(Site::SITE_PUB), {}, {}},
        {"pets", petMenuEntry("petBagBtn"), {}, {}},
        {"pet merge", petMenuEntry("petMergeBtn"), {}, {}},
        {"pet sacrifice", petMenuEntry("petSacriBtn"), {}, {}},
        {"friends", barButton(Site::SITE_FRIENDS), {"tab2", "tab1"}, {}},
        {"union", barButton(Site::SITE_UNION), {}, {}},
        {"world map", barButton(Site::SITE_WORLD_MAP), {}, {}, kCornerBack, backToTheTownFromTheMap},
        {"draws", named("openChestBtn"), {}, {}},
        {"shop", named("openMallBtn"), {}, {}},
        {"vip", named("openVipBtn"), {}, {}},
        {"alchemy", named("openAlchemyBtn"), {}, {}},
        {"energy", named("openPowerChargeBtn"), {}, {}},
        {"rewards", named("activityBtn"), {}, {}},
        {"daily tips", named("dailyBtn"), {}, {}},
        {"chat", named("chatButton"), {"tab2", "tab1"}, {}},
        {"settings",
         [](journey::Driver& driver) -> engine::Node* { return leaderHead(bars(driver)); },
         {},
         kLeaderHeadTap},
    };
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
    engine::Node* control = service.control(driver);
    if (!control) return fail("the town shows no control for it");
    awaitReply(driver, [&] { return look(driver).has_value(); });
    const TownLook before = *look(driver);
    if (service.tapAt)
        driver.tapAt(control->convertToWorldSpace(*service.tapAt));
    else
        tapNode(driver, control);
    if (!awaitReply(driver, [&] { return !ViewHelper::isLoading() && look(driver) != before; }))
        return fail("it did not open");
    driver.step(kShowFrames);
    for (const char* act : service.acts) {
        if (!driver.tap(act)) return fail(std::string("no ") + act + " to tap");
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
            driver.tapAt(service.backAt);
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
    for (const TownService& service : services()) all.emplace_back(service.name);
    return all;
}

bool visitEvery(journey::Driver& driver, std::string& reason) {
    CCBVillageButtonView* view = bars(driver);
    const bool menuShown = view && view->getIsShowingMenu();
    for (const TownService& service : services())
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
