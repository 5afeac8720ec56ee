#pragma once

#include "battle/world/Camera.h"
#include "ccb/chapter/CCBChapterButton.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupSelectChapter.h"
#include "ccb/game/CCBDropBoxView.h"
#include "ccb/stat/CCBStatView.h"
#include "ccb/stat/StatScene.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/MissionDialogCell.h"
#include "ccb/village/VillageScene.h"
#include "entry/ScreensStage.h"
#include "fight/GameScene.h"
#include "support/journey/JourneyDriver.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

// What the journeys look for on the screen the driver shows, and the taps they make on it. Each finder answers null
// while its scene or view is not the one up.
namespace picks {

inline VillageScene* town(const journey::Driver& driver) { return dynamic_cast<VillageScene*>(driver.runningScene()); }

inline GameScene* battle(const journey::Driver& driver) { return dynamic_cast<GameScene*>(driver.runningScene()); }

// The town HUD, and the NPC mission dialog it shows.
inline CCBVillage* hud(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    return scene ? scene->getVillageView() : nullptr;
}

inline CCBMissionDialog* missionDialog(const journey::Driver& driver) {
    CCBVillage* village = hud(driver);
    return village ? village->getMissionDialog() : nullptr;
}

// A popup of the town scene by its tag.
// The first node of that class under the node (the node itself included), searched depth first; null when there is
// none.
template <class View>
View* under(engine::Node* node) {
    if (!node) return nullptr;
    if (auto* view = dynamic_cast<View*>(node)) return view;
    for (const auto& child : node->getChildren())
        if (View* found = under<View>(child.get())) return found;
    return nullptr;
}

template <class Popup>
Popup* popupOf(const journey::Driver& driver, int tag) {
    VillageScene* scene = town(driver);
    return scene ? scene->getChildByTag<Popup>(tag) : nullptr;
}

inline CCBPopupSelectChapter* chapters(const journey::Driver& driver) {
    return popupOf<CCBPopupSelectChapter>(driver, VillageScene::kTagSelectChapter);
}

// The section info, which the chapter select adds to the town scene without a tag.
inline CCBPopupChapterInfo* sectionInfo(const journey::Driver& driver) {
    VillageScene* scene = town(driver);
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* info = dynamic_cast<CCBPopupChapterInfo*>(child.get())) return info;
    return nullptr;
}

// The chapter select's button of a section; null when the chapter select is not up or lists no such section.
inline CCBChapterButton* sectionButton(const engine::Node* under, int sectionId) {
    if (!under) return nullptr;
    for (const auto& child : under->getChildren()) {
        auto* button = dynamic_cast<CCBChapterButton*>(child.get());
        if (button && button->getSectionId() == sectionId) return button;
        if (CCBChapterButton* found = sectionButton(child.get(), sectionId)) return found;
    }
    return nullptr;
}

inline CCBChapterButton* sectionButton(const journey::Driver& driver, int sectionId) {
    return sectionButton(chapters(driver), sectionId);
}

// The reward cards of a won fight.
inline CCBDropBoxView* cardDraw(const journey::Driver& driver) {
    GameScene* scene = battle(driver);
    return scene ? scene->getDropBoxView() : nullptr;
}

// The result view of the result scene.
inline CCBStatView* result(const journey::Driver& driver) {
    auto* scene = dynamic_cast<StatScene*>(driver.runningScene());
    return scene ? scene->getStatView() : nullptr;
}

// A tap in the middle of the node.
inline void tapNode(journey::Driver& driver, const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    driver.tapAt(node->convertToWorldSpace({size.width / 2, size.height / 2}));
}

// A tap on a section's fight button, or on its sweep button; false when the chapter select shows no such section.
inline bool tapSection(journey::Driver& driver, int sectionId, bool sweep = false) {
    CCBChapterButton* button = sectionButton(driver, sectionId);
    if (!button) return false;
    tapNode(driver, sweep ? static_cast<engine::Node*>(button->getCleanButton()) : button->getChapterButton());
    return true;
}

inline VillageNpc* npc(int id) { return dynamic_cast<VillageNpc*>(Village::instance()->getNpc(id)); }

// A map point where the player's finger sees it: the camera speaks view coordinates, from the top left.
inline engine::Point onScreen(engine::Point map) {
    const engine::Point view = Camera::instance().mapToScreen(map);
    return {view.x, Camera::kDesignHeight - view.y};
}

// The map point under a finger on the screen, as the town reads a touch.
inline engine::Point onMap(engine::Point screen) {
    return Camera::instance().screenToMap({screen.x, Camera::kDesignHeight - screen.y});
}

// A tap on the body of a role of the town that stands at these feet, where the camera shows it.
inline void tapRoleAt(journey::Driver& driver, engine::Point feet) { driver.tapAt(onScreen({feet.x, feet.y - 30})); }

// A tap on a town NPC; false when the town has no such NPC.
inline bool tapNpc(journey::Driver& driver, int npcId) {
    VillageNpc* target = npc(npcId);
    if (!target) return false;
    tapRoleAt(driver, target->getPosition());
    return true;
}

// In the open mission dialog: the mission's row tapped, then the conversation tapped through until the dialog's
// mission button (take or hand in) shows; false when the dialog, the row or the button does not come.
inline bool chooseMission(journey::Driver& driver, int missionId) {
    CCBMissionDialog* open = missionDialog(driver);
    if (!open) return false;
    MissionDialogCell* row = nullptr;
    for (const auto& view : open->getRowViews())
        if (view->getButtonTag() == missionId) row = view.get();
    if (!row) return false;
    driver.tapAt(row->convertToWorldSpace({row->getContentSize().width / 2, row->getContentSize().height / 2}));
    driver.step(30);
    for (int lines = 0; lines < 8 && open->isWaitingForTap(); ++lines) {
        driver.tapAt({533, 560});
        driver.step(5);
    }
    return entryscreens::awaitReply(driver, [&] { return driver.find("bt_accept") != nullptr; });
}

// A tap on the NPC that leads to the chapters; true once the chapter select is up with its list and has settled.
inline bool openChapterSelect(journey::Driver& driver, int npcId) {
    if (!tapNpc(driver, npcId)) return false;
    if (!entryscreens::awaitReply(driver, [&] { return chapters(driver) != nullptr && !ViewHelper::isLoading(); }))
        return false;
    driver.step(30);
    return true;
}

}  // namespace picks
