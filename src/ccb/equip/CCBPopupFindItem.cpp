/*
 * Shows where a needed item can be found: its icon, name, held and required count, and up to three
 * buttons that lead to chapter sections. initWith copies the status, and the helper methods then
 * read that copy, so it must be stored before they run. Each button carries its section id as its
 * tag, which is all findRoad needs to close the equipment screen and open the chapter selection.
 * An upgrade guide that is to be resumed survives only if the last button shown can be used.
 */
#include "ccb/equip/CCBPopupFindItem.h"

#include <memory>
#include <string>

#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "input/Touch.h"
#include "modes/chapter/ChapterMgr.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kCaption{255, 239, 129};
constexpr engine::Color3B kStroke{69, 0, 0};
constexpr engine::Color3B kBlack{0, 0, 0};
constexpr engine::Color3B kWhite{255, 255, 255};
constexpr engine::Color3B kShort{255, 0, 0};
constexpr engine::Color3B kEnough{0, 255, 0};
constexpr float kTextSize = 22;
constexpr float kNameSize = 24;
constexpr float kStrokeWidth = 2;

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

CCBPopupFindItem::CCBPopupFindItem() = default;
CCBPopupFindItem::~CCBPopupFindItem() = default;

// initWith uses these members without null checks, so the screen must have been loaded and bound
// before it is called.
void CCBPopupFindItem::bind(engine::ScreenBindings& b) {
    b.member("iconBgSpr", iconBgSpr);
    b.member("iconSpr", iconSpr);
    b.member("itemNameLabel", itemNameLabel);
    b.member("itemDecLabel", itemDecLabel);
    b.member("chapterLabel", chapterLabel);
    b.member("numLabel1", numLabel1);
    b.member("numLabel2", numLabel2);
    b.member("button1", button1);
    b.member("button2", button2);
    b.member("button3", button3);
    b.handler("findRoad", &CCBPopupFindItem::findRoad);
}

// Callers loop below kButtons and use the result unchecked, so raising that count needs another
// case here.
engine::Button* CCBPopupFindItem::getButton(int k) const {
    switch (k) {
        case 0:
            return button1;
        case 1:
            return button2;
        case 2:
            return button3;
        default:
            return nullptr;
    }
}

// The status list may be shorter than the list of sections; a missing entry counts as closed. With
// three ids and two statuses, the third button is disabled.
bool CCBPopupFindItem::sectionOpen(int k) const {
    return k >= 0 && k < status_.sectionstatus_size() && status_.sectionstatus(k);
}

// Meant to run once per popup, because the count label is moved relative to its present position.
void CCBPopupFindItem::initWith(const PbItemStatus& status) {
    status_ = status;
    addItemIcon();
    addButton();
    ViewHelper::setLabelProperty(chapterLabel, text("FIND_ITEM_VIEW_1").c_str(), kCaption, kStroke, kTextSize,
                                 kStrokeWidth);
    const ItemData* item = ItemDataMgr::instance().getItemData(status_.itemid());
    // For an unknown item the name and description keep what the screen file gave them; the count
    // and the buttons are still filled in.
    if (item) {
        ViewHelper::setLabelProperty(itemDecLabel, item->desc.c_str(), kWhite, kStroke, kTextSize, kStrokeWidth);
    }
    ViewHelper::setLabelProperty(numLabel1, text("FIND_ITEM_VIEW_2").c_str(), kCaption, kStroke, kTextSize,
                                 kStrokeWidth);
    const std::string count =
        TextFormat::format("%d/%d", {static_cast<long long>(status_.num()), static_cast<long long>(status_.total())});
    // Holding 3 of 5 shows the count in red, 5 of 5 or more in green.
    ViewHelper::setLabelProperty(numLabel2, count.c_str(), status_.num() < status_.total() ? kShort : kEnough, kStroke,
                                 kTextSize, kStrokeWidth);
    // Puts the count right behind its caption. The caption's text must be set before its width is
    // read: with x at 100 and a caption 90 wide, the count moves to 190.
    numLabel2->setPositionX(numLabel2->getPositionX() + numLabel1->getContentSize().width);
    if (item) {
        ViewHelper::setLabelProperty(itemNameLabel, item->itemName.c_str(), kCaption, kBlack, kNameSize, kStrokeWidth);
    }
}

void CCBPopupFindItem::addItemIcon() {
    ItemDataMgr& items = ItemDataMgr::instance();
    const std::string frame = items.getBagIconBgFile(status_.itemid(), true);
    // Without a frame file the background keeps its present picture.
    if (!frame.empty()) ViewHelper::setSpriteTexture(iconBgSpr, frame);
    ViewHelper::setSpriteTextureUsingRandomReader(iconSpr, items.getItemIconFile(status_.itemid()));
}

void CCBPopupFindItem::addButton() {
    ChapterMgr& chapters = ChapterMgr::instance();
    // After the loop this holds the state of the last button that was shown; hidden ones do not
    // change it. An open first and a closed second button give false, and so does having no button
    // at all.
    bool lastShownOpen = false;
    for (int k = 0; k < kButtons; ++k) {
        engine::Button* button = getButton(k);
        if (k >= status_.sectionids_size()) {
            button->setVisible(false);
            continue;
        }
        const int sectionId = status_.sectionids(k);
        const Chapter* chapter = chapters.getChapterData(sectionId);
        if (!chapter) {
            engine::log(" _chapter si nil");
            button->setVisible(false);
            continue;
        }
        // Numbers 1 and 2 are the captions used in initWith, so the buttons take keys 3 to 5.
        const std::string key = "FIND_ITEM_VIEW_" + std::to_string(k + 3);
        const std::string title = TextFormat::format(
            text(key.c_str()), {chapters.getCityName(chapter->mCityId), chapters.getChapterName(sectionId)});
        ViewHelper::setControlButtonTitle(button, title, kWhite, kBlack, kTextSize, kStrokeWidth);
        const bool open = sectionOpen(k);
        button->setEnabled(open);
        button->setTag(sectionId);
        lastShownOpen = open;
        engine::logDebug("### sectionid = %d status = %d", sectionId, open ? 1 : 0);
    }
    GuideMgr& guide = GuideMgr::instance();
    // If the last shown section is closed, the guide has no usable button to go on with, so it
    // stops and is not resumed.
    if (guide.mResumeUpgradeGuide && !lastShownOpen) {
        guide.stopGuide();
        guide.mResumeUpgradeGuide = false;
    }
}

// The section comes from the sender's tag set in addButton. An unknown section only shows a toast
// and leaves the guide and the screens as they are.
void CCBPopupFindItem::findRoad(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int sectionId = button->getTag();
    engine::logDebug("sectionID = %d", sectionId);
    const Chapter* chapter = ChapterMgr::instance().getChapterData(sectionId);
    if (!chapter) {
        ViewHelper::showToastText(text("UPGRADE_EQUIP_VIEW_02"));
        return;
    }
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mResumeUpgradeGuide) guide.mNextStep = GUIDE_STEP_CHAPTER_BUTTON_THIRD;
    guide.stopGuide();
    // The leader keeps the section and the reason for the search; without a leader only this mark
    // is skipped.
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) {
        leader->setFindChapterState(kMaterialSearch);
        leader->setCurSectionID(sectionId);
    }
    // The close action is added before the open action, so the equipment screen is asked to go
    // before the chapter selection is asked to appear.
    ActionManager::instance()->addAction(std::make_unique<Action>(ACTION_CLOSE_EQUIPMENT));
    auto open = std::make_unique<Action>(ACTION_OPEN_CHAPTER_SELECT);
    open->iParam1 = chapter->mCityId;
    open->iParam2 = chapter->mKind;
    ActionManager::instance()->addAction(std::move(open));
}

// Unless a guide is running, a touch outside the visible buttons closes the popup. A disabled
// button still counts as a button, so touching it does not close anything.
bool CCBPopupFindItem::onTouchBegan(engine::Touch* touch) {
    if (!GuideMgr::instance().isRunning()) {
        bool onButton = false;
        for (int k = 0; k < kButtons; ++k) {
            engine::Button* b = getButton(k);
            if (b->isVisible() && ViewHelper::containsTouchPoint(touch->getLocation(), b, false)) onButton = true;
        }
        if (!onButton) {
            // Returns right after the removal, because the popup may be destroyed by it and must
            // not be used any more.
            removeFromParent();
            return true;
        }
    }
    CCBBasePopup::onTouchBegan(touch);
    return true;
}
