#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/CCBPopupBag.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/game/BlackClothView.h"
#include "ccb/game/CCBMonsterLoc.h"
#include "ccb/game/CCBOpeningStoryView.h"
#include "ccb/game/CCBPlayerLoc.h"
#include "ccb/lucky/FragmentRewardView.h"
#include "ccb/runnings/CCBRunnings.h"
#include "ccb/village/CCBCityNameBG.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "scene/Node.h"
#include "scene/Scene.h"
#include "story/GuideOverlay.h"
#include "story/StoryScene.h"
#include "support/journey/LayoutCheck.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/text/ZNTextView.h"
#include "widget/EditBox.h"

// The game's own scrolling maps and the places where its layout sits on the screen's edge, told to the layout check
// that every journey's screenshot passes.
namespace {

// The town's map layer: the roles and their name plates move with the camera over a map larger than the screen.
bool isTownMap(const engine::Node& node) {
    const auto* hud = dynamic_cast<const CCBVillage*>(node.getParent());
    return hud && hud->getMapLayer() == &node;
}

// A toast: a message that lies over the running scene's middle for a moment, over whatever is there.
bool isToast(const engine::Node& node) {
    return dynamic_cast<const ZNTextView*>(&node) && dynamic_cast<const engine::Scene*>(node.getParent());
}

// A character head greyed for its state (fallen, in the team, in training) is shaded over as a whole, level included.
bool isHeadShade(const engine::Node& node) {
    return node.getName() == "black" && dynamic_cast<const CCBBagHead*>(node.getParent());
}

// The game makes name plates, reward amounts, countdowns and table cells as labels of a fixed box 30 high, with a text
// of 25 points or more: the font's descenders reach that box's foot.
bool isThirtyHighBox(const engine::Node& node) {
    const auto* label = dynamic_cast<const engine::Label*>(&node);
    return label && label->getDimensions().height == 30 && label->getFontSize() >= 25;
}

// In a story the battle HUD stays under the story's black bars and its skip button.
bool isHudUnderStory(const engine::Node& node) {
    const std::string& name = node.getName();
    if (name != "remainStrText" && name != "remainTimeText" && name != "lifeText") return false;
    const engine::Node* top = &node;
    while (top->getParent()) top = top->getParent();
    return dynamic_cast<const StoryScene*>(top) != nullptr;
}

// An account field's caption lies over its box, whose placeholder shows the same words, until typing begins.
bool isFieldPlaceholder(const engine::Node& node) {
    const auto* box = dynamic_cast<const engine::EditBox*>(node.getParent());
    return box && box->getLabel() == &node && box->getName().rfind("inputBox", 0) == 0;
}

// The markers of team members and monsters out of view stand on the screen's edge, pointing past it.
bool isOffScreenMarker(const engine::Node& node) {
    return dynamic_cast<const CCBMonsterLoc*>(&node) || dynamic_cast<const CCBPlayerLoc*>(&node);
}

// Entering a town, its name banner shows over the town's middle for a moment and goes.
bool isTownBanner(const engine::Node& node) {
    return dynamic_cast<const CCBCityNameBG*>(&node) && dynamic_cast<const CCBVillage*>(node.getParent());
}

// The battle tutorial's speech box slides in from the screen's middle to rest 30 points below the screen's foot.
bool isSunkenSpeechBox(const engine::Node& node) {
    return node.getName() == "bgNode" && node.getPositionY() < 0 &&
           dynamic_cast<const CCBGuideDialog*>(node.getParent() ? node.getParent()->getParent() : nullptr);
}

// The board game's progress strip runs past the screen's right edge to its last chests and slides left as they near.
bool isBoardProgressStrip(const engine::Node& node) {
    return node.getName() == "progressLayer" && dynamic_cast<const CCBRunnings*>(node.getParent());
}

// Walking to an NPC to talk, the leader stops a few points from him, where the two touch: their name plates touch
// too.
bool isLeaderAtAnNpc(const engine::Node& node) {
    const Village* town = Village::instance();
    const VillagePlayer* leader = town ? town->getTeamLeader() : nullptr;
    if (!leader || leader->getNameLabel() != &node || !node.getParent() || !isTownMap(*node.getParent())) return false;
    return town->getTouchingModel(leader->getPosition(), nullptr) != nullptr;
}

// A tutorial tip lies over the screen it points into, which waits under it for the tap it asks for.
bool isTutorialTip(const engine::Node& node) { return dynamic_cast<const GuideOverlay*>(&node) != nullptr; }

// In the opening's third scene the wizard, standing on the screen's foot, sinks 30 points below it as the view turns.
bool isSinkingWizard(const engine::Node& node) {
    constexpr int kWizardTag = 12;
    return node.getTag() == kWizardTag && dynamic_cast<const CCBOpeningStoryView*>(node.getParent());
}

// An item's information opens over the bag's page, beside the item it tells of.
bool isItemInfoOverTheBag(const engine::Node& node) {
    return dynamic_cast<const CCBPopupItemInfo*>(&node) && dynamic_cast<const CCBPopupBag*>(node.getParent());
}

// Slid out, the reminder list stands at the screen's lower left corner over the town: the map's roles and name
// plates and the start of the chat strip lie under it until it slides back.
bool isUnderTheRemindersOut(const engine::Node& node) {
    if (const auto* hud = dynamic_cast<const CCBVillage*>(node.getParent()); hud && hud->getMapLayer() == &node)
        return hud->getButtonView() && hud->getButtonView()->getIsShowingLeft();
    const engine::Node* layer = node.getParent();
    const auto* bars = dynamic_cast<const CCBVillageButtonView*>(layer ? layer->getParent() : nullptr);
    return bars && bars->getChatText() == &node && bars->getIsShowingLeft();
}

// A draw's reveal lets a cat's face slide in over the screen's right edge and back out again.
bool isRevealsCatAtTheEdge(const engine::Node& node) {
    const auto* reveal = dynamic_cast<const FragmentRewardView*>(node.getParent());
    return reveal && node.getPositionX() + node.getContentSize().width / 2 > reveal->getContentSize().width;
}

const bool registered = [] {
    journey::LayoutRules& rules = journey::journeyLayoutRules();
    rules.scrolling.emplace_back(isTownMap);
    rules.exceptions.push_back(
        {"a toast lies over the screen for a moment", journey::LayoutRule::TextUncovered, isToast, true});
    rules.exceptions.push_back({"a greyed character head is shaded over as a whole, its level too",
                                journey::LayoutRule::TextUncovered, isHeadShade});
    rules.exceptions.push_back({"a name plate, reward amount, countdown or table cell is 30 high for its 25-point text",
                                journey::LayoutRule::TextFits, isThirtyHighBox});
    rules.exceptions.push_back({"in a story the battle HUD's timer and revival count lie under the story's bars",
                                journey::LayoutRule::TextUncovered, isHudUnderStory});
    rules.exceptions.push_back({"an account field's caption lies over its box's placeholder of the same words",
                                journey::LayoutRule::TextUncovered, isFieldPlaceholder});
    rules.exceptions.push_back({"an off-screen marker stands on the screen's edge, pointing past it",
                                journey::LayoutRule::OnScreen, isOffScreenMarker});
    rules.exceptions.push_back({"off-screen markers on the same edge may lie over one another",
                                journey::LayoutRule::TextUncovered, isOffScreenMarker});
    rules.exceptions.push_back({"a town's name banner shows over the town for a moment as it is entered",
                                journey::LayoutRule::TextUncovered, isTownBanner});
    rules.exceptions.push_back({"the battle tutorial's speech box rests partly below the screen's foot",
                                journey::LayoutRule::OnScreen, isSunkenSpeechBox});
    rules.exceptions.push_back({"the leader, stopped at an NPC to talk, has his name plate touch the NPC's",
                                journey::LayoutRule::TextUncovered, isLeaderAtAnNpc});
    rules.exceptions.push_back(
        {"a tutorial tip lies over the screen it points into", journey::LayoutRule::TextUncovered, isTutorialTip});
    rules.exceptions.push_back({"the board game's progress strip runs past the right edge to its last chests",
                                journey::LayoutRule::OnScreen, isBoardProgressStrip});
    rules.exceptions.push_back({"the opening's wizard sinks below the screen's foot as its scene turns",
                                journey::LayoutRule::OnScreen, isSinkingWizard});
    rules.exceptions.push_back({"an item's information opens over the bag's page, beside the item",
                                journey::LayoutRule::TextUncovered, isItemInfoOverTheBag});
    rules.exceptions.push_back({"the reminder list, slid out, lies over the town's map and the chat strip's start",
                                journey::LayoutRule::TextUncovered, isUnderTheRemindersOut});
    rules.exceptions.push_back({"a draw's reveal slides a cat's face in over the screen's right edge and out",
                                journey::LayoutRule::OnScreen, isRevealsCatAtTheEdge});
    return true;
}();

}  // namespace
