#include "journeys/TownServices.h"

#include <algorithm>

#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/runnings/RunningsScene.h"
#include "ccb/test/CCBBaseTest.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/LeftViewCell.h"
#include "ccb/village/VillageScene.h"
#include "ccb/village/WorldMapPoint.h"
#include "ccb/village/WorldMapScene.h"
#include "ccb/village/WorldMapView.h"
#include "devtools/BaseTest.h"
#include "devtools/DebugScene.h"
#include "devtools/TestScene.h"
#include "entry/ScreensStage.h"
#include "entry/TitleScene.h"
#include "journeys/ScenePicks.h"
#include "journeys/TownStage.h"
#include "scene/LayerColor.h"
#include "scene/Scene.h"
#include "town/Village.h"
#include "ui/view/CCBPopupUILoadingView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/TableView.h"

namespace townservices {

namespace {

using entryscreens::awaitReply;

constexpr int kSettleFrames = 30;
constexpr int kBackRounds = 16;
// The developer menu's test scenes go back to the menu, and the menu to the title.
constexpr int kDeveloperBacks = 4;

bool isSite(int site) {
    const auto& row = CCBVillageButtonView::m_horizontalSite;
    const auto& column = CCBVillageButtonView::m_verticalSite;
    return std::find(row.begin(), row.end(), site) != row.end() ||
           std::find(column.begin(), column.end(), site) != column.end();
}

bool shown(const engine::Node* node) {
    for (const engine::Node* at = node; at; at = at->getParent())
        if (!at->isVisible()) return false;
    return node != nullptr;
}

// The bars out of the menu button, with their slide and any unlock animation over.
bool showBars(journey::Driver& driver, CCBVillageButtonView& bars) {
    if (!awaitReply(driver, [&] { return !bars.getIsLock() && !bars.getEffIsPlaying(); })) return false;
    if (!bars.getIsShowingMenu() && !driver.tap("menuBtn")) return false;
    driver.step(kSettleFrames);
    return bars.getIsShowingMenu();
}

bool openFromBars(journey::Driver& driver, CCBVillage& hud, const Service& service) {
    CCBVillageButtonView* bars = hud.getButtonView();
    engine::Button* button = bars ? bars->getBarButton(service.site) : nullptr;
    if (!button || !showBars(driver, *bars)) return false;
    picks::tapNode(driver, button);
    if (!service.control) return true;
    // The site opens a sub-menu, whose button opens the service.
    driver.step(kSettleFrames);
    engine::Node* sub = driver.find(service.control);
    if (!shown(sub)) return false;
    picks::tapNode(driver, sub);
    return true;
}

LeftViewCell* reminder(CCBVillage& hud, int type) {
    CCBLeftVillageView* list = hud.getButtonView() ? hud.getButtonView()->getLeftView() : nullptr;
    if (!list || !list->getTable()) return nullptr;
    for (const auto& cell : list->getTable()->getContainer()->getChildren())
        for (const auto& child : cell->getChildren())
            if (auto* found = dynamic_cast<LeftViewCell*>(child.get()); found && found->getType() == type) return found;
    return nullptr;
}

// The board game: its row of the reminder list, or the HUD's own way into it where the list does not offer it.
bool openBoardGame(journey::Driver& driver, CCBVillage& hud) {
    LeftViewCell* cell = reminder(hud, CELL_BOARD_GAME);
    if (cell && shown(cell->getButton())) {
        if (!driver.tap("leftBtn")) return false;
        driver.step(kSettleFrames);
        picks::tapNode(driver, cell->getButton());
        return true;
    }
    hud.gotoRunnings();
    return true;
}

// From the settings' quit, confirmed, to the title; its account login closed; its developer button.
bool openDeveloperMenu(journey::Driver& driver, CCBVillage& hud) {
    hud.handleActionByTag(CCBVillage::TAG_SETTINGS);
    if (!driver.awaitNode("quitBtn", kSettleFrames * 10)) return false;
    driver.step(kSettleFrames);
    if (!driver.tap("quitBtn")) return false;
    if (!driver.awaitNode(CCBPopupConfirmView::kYesName, kSettleFrames * 10)) return false;
    driver.step(kSettleFrames / 2);
    driver.tap(CCBPopupConfirmView::kYesName);
    if (!awaitReply(driver, [&] { return dynamic_cast<TitleScene*>(driver.runningScene()) != nullptr; })) return false;
    if (!awaitReply(driver, [&] { return driver.find("debugBtn") != nullptr && !ViewHelper::isLoading(); }))
        return false;
    driver.step(kSettleFrames * 3);
    if (driver.find("backBtn")) {
        driver.tap("backBtn");
        driver.await([&] { return driver.find("backBtn") == nullptr; }, kSettleFrames * 10);
    }
    return driver.tap("debugBtn") && driver.awaitScene<TestScene>(kSettleFrames * 10);
}

// The node of that name in the tree, depth first, leaving out one branch.
engine::Node* namedOutside(engine::Node* node, const std::string& name, const engine::Node* skipped) {
    if (!node || node == skipped || !node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (engine::Node* found = namedOutside(child.get(), name, skipped)) return found;
    return nullptr;
}

// The back button that leaves the developer scene: a test scene's own, drawn over its display area, and not one of
// the views that its entries showed there, which may lie under another of them and never get the tap.
engine::Node* developerBack(journey::Driver& driver) {
    auto* test = dynamic_cast<BaseTest*>(driver.runningScene());
    if (!test) return driver.find("backBtn");
    CCBBaseTest* view = test->getView();
    return view ? namedOutside(view, "backBtn", view->getDisplayLayer()) : nullptr;
}

bool isDeveloperScene(const engine::Scene* scene) {
    return dynamic_cast<const TestScene*>(scene) || dynamic_cast<const BaseTest*>(scene) ||
           dynamic_cast<const DebugScene*>(scene);
}

bool townIsClear(journey::Driver& driver) {
    CCBVillage* hud = picks::hud(driver);
    return hud && !ViewHelper::isLoading() && !hud->getIsHidingAll() && townjourney::popupsOnTop(driver).empty() &&
           !townjourney::topmostCloseControl(driver.runningScene()) && !hud->getMissionDialog() &&
           !driver.find("villageBack");
}

// What keeps a town from counting as clear when no button closes it, for the message of a stuck way back.
std::string whatIsLeftOpen(journey::Driver& driver) {
    CCBVillage* hud = picks::hud(driver);
    if (!hud) return "";
    std::string left;
    if (hud->getIsHidingAll()) left += " the HUD hidden;";
    if (CCBMissionDialog* dialog = hud->getMissionDialog())
        left += std::string(" a mission dialog") + (shown(dialog) ? "" : " not shown") + ";";
    if (driver.find("villageBack")) left += " the union or boss town;";
    // Which of what is open takes a touch first: the lower the priority, the sooner.
    for (const auto& child : driver.runningScene()->getChildren())
        if (const auto* layer = dynamic_cast<const engine::Layer*>(child.get()))
            left += " touch priority " + std::to_string(layer->getTouchPriority()) + " at layer " +
                    std::to_string(&child - &driver.runningScene()->getChildren().front()) + ";";
    if (const auto* closer =
            dynamic_cast<const engine::Layer*>(townjourney::topmostCloseControl(driver.runningScene())))
        left += " the closer " + closer->getName() + " at " + std::to_string(closer->getTouchPriority()) + ";";
    return left.empty() ? "" : " (left open:" + left + ")";
}

// The team line-up, where it is open, gets a fighter back from its list.
void putAFighterBackIn(journey::Driver& driver) {
    VillageScene* town = picks::town(driver);
    if (!town) return;
    for (const auto& child : town->getChildren())
        if (townjourney::putAFighterBack(driver, child.get())) return;
}

// The world map goes back to a town by a tap on its city.
bool leaveWorldMap(journey::Driver& driver, int homeVillageId) {
    auto* scene = dynamic_cast<WorldMapScene*>(driver.runningScene());
    WorldMapView* view = scene ? scene->getMapView() : nullptr;
    WorldMapPoint* home = view ? view->getMapPoint(homeVillageId) : nullptr;
    if (!home || !home->getButton()) return false;
    picks::tapNode(driver, home->getButton());
    return awaitReply(driver, [&] { return driver.runningScene() != scene; });
}

}  // namespace

bool busyShown(const journey::Driver& driver) {
    engine::Scene* scene = driver.runningScene();
    if (!scene) return false;
    for (const auto& child : scene->getChildren())
        if (dynamic_cast<CCBPopupUILoadingView*>(child.get())) return true;
    return false;
}

bool inDeveloperMenu(const journey::Driver& driver) { return isDeveloperScene(driver.runningScene()); }

bool open(journey::Driver& driver, const Service& service) {
    CCBVillage* hud = picks::hud(driver);
    if (!hud) return false;
    switch (service.way) {
        case Way::Reminder:
            return openBoardGame(driver, *hud);
        case Way::Title:
            return openDeveloperMenu(driver, *hud);
        case Way::Bars:
        case Way::PetMenu:
            if (isSite(service.site) && openFromBars(driver, *hud, service)) return true;
            break;
        case Way::Hud:
            if (engine::Node* control = driver.find(service.control); shown(control)) {
                picks::tapNode(driver, control);
                return true;
            }
            break;
        case Way::Npc:
            if (service.tag == 0) return picks::tapNpc(driver, service.npc);
            break;
        case Way::LeaderHead:
        case Way::Dispatcher:
            break;
    }
    if (service.tag == 0) return false;
    hud->handleActionByTag(service.tag);
    return true;
}

Back backToTown(journey::Driver& driver, int homeVillageId, std::string& where) {
    engine::Node* lastCloser = nullptr;
    for (int round = 0; round < kBackRounds; ++round) {
        awaitReply(driver, [&] { return !busyShown(driver); });
        engine::Scene* scene = driver.runningScene();
        if (dynamic_cast<TitleScene*>(scene)) return Back::Title;
        if (townIsClear(driver)) {
            if (Village::instance()->getVillageId() == homeVillageId) return Back::Town;
            // Another city of the world map: the player goes home through the map.
            CCBVillage* hud = picks::hud(driver);
            const Service& map = *find("world map");
            if (!openFromBars(driver, *hud, map)) hud->handleActionByTag(map.tag);
            if (!awaitReply(driver, [&] { return dynamic_cast<WorldMapScene*>(driver.runningScene()) != nullptr; }))
                break;
            driver.step(kSettleFrames);
            continue;
        }
        if (dynamic_cast<WorldMapScene*>(scene)) {
            if (!leaveWorldMap(driver, homeVillageId)) break;
            continue;
        }
        if (isDeveloperScene(scene)) {
            for (int back = 0; back < kDeveloperBacks && !dynamic_cast<TitleScene*>(driver.runningScene()); ++back) {
                engine::Node* leave = developerBack(driver);
                if (!shown(leave)) break;
                picks::tapNode(driver, leave);
                awaitReply(driver, [&] { return driver.runningScene() != scene; });
                scene = driver.runningScene();
                driver.step(kSettleFrames);
            }
            continue;
        }
        // A loading scene (the town's, the union's, a boss town's) goes on by itself.
        if (!picks::town(driver) && !dynamic_cast<RunningsScene*>(scene)) {
            if (!awaitReply(driver, [&] { return driver.runningScene() != scene; })) break;
            continue;
        }
        // The popup on top takes every touch, so its own control is the one a player taps; without one the scene's.
        const std::vector<engine::Layer*> open = townjourney::popupsOnTop(driver);
        engine::Node* closer = open.empty() ? townjourney::topmostCloseControl(scene)
                                            : townjourney::awaitCloseControl(driver, open.front());
        // Another may have come over it meanwhile (a draw's reveal brings an unlock's celebration): that one next.
        if (const std::vector<engine::Layer*> now = townjourney::popupsOnTop(driver);
            !closer && !open.empty() && (now.empty() || now.front() != open.front()))
            continue;
        if (!closer && picks::town(driver) && driver.find("villageBack")) closer = driver.find("villageBack");
        if (!closer) break;
        // The team line-up refuses to close without a fighter, which the taps may have taken off: the player puts
        // one back from the list first.
        if (closer == lastCloser) putAFighterBackIn(driver);
        lastCloser = closer;
        picks::tapNode(driver, closer);
        awaitReply(driver, [] { return !ViewHelper::isLoading(); });
        driver.step(kSettleFrames);
    }
    where = townjourney::describeScreen(driver) + whatIsLeftOpen(driver);
    return Back::Stuck;
}

}  // namespace townservices
