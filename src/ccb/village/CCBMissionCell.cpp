/*
 * Shows one mission with its text, rewards and go button, and sets the player on the way to it
 * when the button is pressed. setMissionData stores the mission first, because the methods that
 * fill the cell read it from there, as does the button's handler later. Filling the cell again
 * reuses the text view and sets each reward's visibility anew, so nothing of the previous mission
 * stays on show.
 */
#include "ccb/village/CCBMissionCell.h"

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "data/item/ItemDataMgr.h"
#include "player/mission/MissionData.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kRewardKey = "MISSION_INFO_34";
constexpr const char* kGoKey = "MISSION_INFO_38";
constexpr float kTextSize = 24;
constexpr engine::Color3B kTextColor{250, 235, 137};
constexpr engine::Color3B kGoColor{255, 239, 129};
constexpr float kGoSize = 28;
constexpr float kGoStroke = 2;
// Every item reward is one item.
constexpr int kItemCount = 1;

int guideStep() { return GuideMgr::instance().mGuideStep; }

std::string plus(int amount) { return TextFormat::format("+%d", {static_cast<long long>(amount)}); }

void setLabel(engine::Label* label, const std::string& text) {
    ViewHelper::setLabelProperty(label, text.c_str(), kTextColor, engine::colors::black, kTextSize, 0);
}

// Image and label are switched together, and either may be null.
void show(engine::Node* image, engine::Label* label, bool visible) {
    if (image) image->setVisible(visible);
    if (label) label->setVisible(visible);
}

}  // namespace

CCBMissionCell::CCBMissionCell() = default;
CCBMissionCell::~CCBMissionCell() = default;

void CCBMissionCell::bind(engine::ScreenBindings& b) {
    b.member("missionDecNode", missionDecNode);
    b.member("labe1", labe1);
    b.member("goldImage", goldImage);
    b.member("goldLabel", goldLabel);
    b.member("expImage", expImage);
    b.member("expLabel", expLabel);
    b.member("itemImage", itemImage);
    b.member("itemLabel", itemLabel);
    b.member("goButton", goButton);
    b.handler("actionGo", &CCBMissionCell::actionGo);
}

void CCBMissionCell::setMissionData(MissionData* mission) {
    // Null leaves the cell showing its earlier mission, which the go button then still follows.
    if (!mission) return;
    mission_ = mission;
    showText();
    setLabel(labe1, Language::instance()->getText(kRewardKey, ""));
    labe1->setVisible(true);
    showRewards();
    showGoButton();
}

void CCBMissionCell::showText() {
    const std::string text = mission_->getMissionAttributedString();
    // The text view is created on the first fill and given new text on later ones, so refills
    // don't stack views on each other.
    if (text_) {
        text_->setText(text);
    } else {
        text_ = ZNTextView::create({0, 0, 0, 0}, text, missionDecNode->getContentSize().width,
                                   ViewHelper::getFontName(), kTextSize, kTextColor);
        // Added beside missionDecNode, not inside it, so that the position taken from that node
        // below holds in the same parent.
        if (text_ && missionDecNode->getParent()) missionDecNode->getParent()->addChild(text_.get());
    }
    if (!text_) return;
    // Top-aligned in the area: raised by what the text leaves free of the area's height.
    const engine::Point at = missionDecNode->getPosition();
    // An area 100 high with a text 60 high raises the text by 40; a text 130 high gives -30 and
    // runs out below the area instead of above it.
    const float rise = missionDecNode->getContentSize().height - text_->getContentSize().height;
    text_->setPosition(at.x, at.y + rise);
}

void CCBMissionCell::showRewards() {
    const int money = mission_->rewardMoney;
    // A reward of 0 hides its image and label, which a previous mission may have left visible.
    show(goldImage, goldLabel, money > 0);
    if (money > 0) setLabel(goldLabel, plus(money));
    const int teamExp = mission_->rewardTeamExp;
    show(expImage, expLabel, teamExp >= 1);
    if (teamExp >= 1) setLabel(expLabel, plus(teamExp));
    const ItemData* item = ItemDataMgr::instance().getItemData(mission_->rewardItem);
    show(itemImage, itemLabel, item != nullptr);
    // Without item data the pair is already hidden, and there is no icon to load.
    if (!item) return;
    ViewHelper::setSpriteTextureUsingRandomReader(
        itemImage, TextFormat::format("i_%d@2x.png", {static_cast<long long>(item->iconId)}));
    setLabel(itemLabel, plus(kItemCount));
}

void CCBMissionCell::showGoButton() {
    ViewHelper::setControlButtonTitle(goButton, Language::instance()->getText(kGoKey, ""), kGoColor,
                                      engine::colors::black, kGoSize, kGoStroke);
    goButton->setTag(mission_->id);
}

void CCBMissionCell::actionGo(engine::Button*, unsigned) {
    // A press before a mission has been set, or on one whose id is below 1, does nothing: no path
    // is started and the list stays open.
    if (!mission_ || mission_->id < 1) return;
    Village* village = Village::instance();
    village->handleAutoFindRoad(mission_->id);
    // The town may have no team leader; the path search has been asked for by then, and the list
    // is still told to close.
    if (VillagePlayer* leader = village->getTeamLeader()) leader->setCurMission(mission_->id);
    // Closing is queued as an action, so this cell doesn't have to know the list that holds it.
    ActionManager::instance()->addAction(std::make_unique<Action>(ACTION_CLOSE_MISSION_LIST));
    // The guide is stopped only when it is at the step for this list's cell; at any other step it
    // goes on.
    if (guideStep() == GUIDE_STEP_MISSION_LIST_CELL) GuideMgr::instance().stopGuide();
}
