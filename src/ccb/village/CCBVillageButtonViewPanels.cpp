// The button bars' moving parts: the menu bars, the reminder list, hiding all, the pet sub-menu, the touch lock,
// the panels refreshed every frame, the button handlers and the tutorial pointer positions.
#include "action/Actions.h"
#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "battle/world/World.h"
#include "ccb/chat/CCBChatText.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "core/Log.h"
#include "data/unlock/UnlockReqMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/mission/MissionData.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "text/LabelAtlas.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/input/GameButton.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kUiFolder = "villageUI";
constexpr engine::Color3B kEnergyColor{0, 255, 228};
constexpr const char* kVipDigits = "c_expvaluenumber.png";
constexpr int kVipDigitHeight = 24;
constexpr const char* kVipLearnKey = "TOP_LEFT_VIEW_INFO_1";
constexpr engine::Color3B kVipLearnStroke{0, 13, 69};
constexpr float kVipLearnFontSize = 28;
// Unlock rules of the top-left buttons (system).
constexpr int kEnergyRule = 24;
constexpr int kAlchemyRule = 23;
// Added to the length of a slide before touches are let through again, so that the lock outlasts
// the movement it covers.
constexpr float kLockMargin = 0.2f;
constexpr float kPetFade = 0.2f;
// The daily tips and daily rewards buttons are pointed at this much lower.
constexpr float kTopRowPointerDrop = 45;
// A bar button's pointer stands beyond its edge: this far left of it for the world map's, above it for the others.
constexpr float kWorldMapPointerGap = 20;
constexpr float kBarPointerGap = 25;

engine::Ref<engine::FiniteTimeAction> moveTo(float seconds, engine::Point to) {
    return engine::MoveTo::create(seconds, to);
}

// Sends a node to a resting place; a null node is passed over. Whatever the node was running is
// stopped first, because two moves at once would both write its position, and a panel called back
// while still leaving must follow the later order.
void slideTo(engine::Node* node, engine::Point to) {
    if (!node) return;
    node->stopAllActions();
    node->runAction(moveTo(CCBVillageButtonView::kSlideSeconds, to).get());
}

}  // namespace

// --- menu bars ------------------------------------------------------------------------------------------------------

void CCBVillageButtonView::slideButton(engine::Button* button, engine::Point collapsed, bool out) {
    // The resting place is looked up by tag, since a button caught in mid-slide stands somewhere
    // between its two ends. A button with no recorded home takes its present position as one.
    auto known = homes_.find(button->getTag());
    const engine::Point home = known != homes_.end() ? known->second : button->getPosition();
    button->stopAllActions();
    if (out) {
        button->setVisible(false);
        button->setPosition(collapsed);
        button->runAction(engine::Sequence::create({engine::Show::create(), moveTo(kSlideSeconds, home)}).get());
    } else {
        // On the way in the button is hidden on arrival and then put back at its home unseen. A
        // collapsed button therefore still reports its resting position, which showPetMenu reads
        // to place the sub-menu.
        button->setVisible(true);
        button->runAction(engine::Sequence::create(
                              {moveTo(kSlideSeconds, collapsed), engine::Hide::create(), engine::Place::create(home)})
                              .get());
    }
}

// The bottom row gathers at the menu button, the right column at its parent's origin. This moves
// the buttons inside their bars, while slideMenuBarsAway moves the bars themselves, so the two
// slides can overlap without stopping each other.
void CCBVillageButtonView::slideMenuBars(bool out) {
    const engine::Point corner = menuBtn->getPosition();
    for (auto& [site, button] : bottomRow_) slideButton(button.get(), corner, out);
    for (auto& [site, button] : rightColumn_) slideButton(button.get(), {0, 0}, out);
}

// Moves the parts but leaves showingMenu_ alone: refreshMenu and openMenuForGuide set the flag
// before calling, and showLeft and hideAll later decide by it where the top-left panel belongs.
void CCBVillageButtonView::showMenu(bool show) {
    menuBtn->setHighlighted(show);
    slideMenuBars(show);
    if (!unionOrBoss_) {
        slideTo(topLeftLayer, show ? topLeftHidden() : topLeftShown());
    }
    avoidTouch(kSlideSeconds);
    // showPetMenu is a toggle, so calling it while the sub-menu is open closes it. This happens
    // whether the bars are opening or closing.
    if (petMenuOpen_) showPetMenu();
    if (chatText_) {
        show ? chatText_->viewDodge() : chatText_->viewReset();
        // The strip rises over the bars or drops back with them; a tip up at the bottom goes with it.
        GuideMgr::instance().placeTipOnChatStrip();
    }
}

engine::Point CCBVillageButtonView::topLeftShown() const { return {0, kScreenHeight}; }

engine::Point CCBVillageButtonView::topLeftHidden() const {
    return {0, kScreenHeight + topLeftLayer->getContentSize().height};
}

// --- reminder list --------------------------------------------------------------------------------------------------

void CCBVillageButtonView::showLeft() {
    if (effPlaying_) return;
    showingLeft_ = !showingLeft_;
    const bool expanded = showingLeft_;
    // An open menu has already raised the top-left panel, and closing the list must not bring it
    // down again while that menu is up.
    if (!showingMenu_) slideTo(topLeftLayer, expanded ? topLeftHidden() : topLeftShown());
    slideTo(btnLayerTop, expanded ? btnLayerTopHidden_ : engine::Point(kScreenWidth, kScreenHeight));
    slideTo(topRightLayer, expanded ? topRightHidden_ : engine::Point(kScreenWidth, kScreenHeight));
    slideMenuBarsAway(expanded);
    if (leftView_) {
        if (expanded) leftView_->reloadTable();
        const float width = getLeftTableSize().width;
        leftView_->stopAllActions();
        // The last step of the slide runs later, when the list may be gone, so it holds a weak
        // reference and tests it.
        engine::Weak<CCBLeftVillageView> list(leftView_.get());
        leftView_->runAction(engine::Sequence::create(
                                 {moveTo(kSlideSeconds, {expanded ? 0 : -width, 0}), engine::CallFunc::create([list] {
                                      if (list) list->revertButtonArrow();
                                  })})
                                 .get());
    }
    avoidTouch(kSlideSeconds);
}

engine::Size CCBVillageButtonView::getLeftTableSize() const {
    return leftView_ ? leftView_->getLeftTableSize() : engine::Size();
}

void CCBVillageButtonView::refreshLeftTable() {
    if (leftView_) leftView_->refresh();
}

// --- hiding all -----------------------------------------------------------------------------------------------------

void CCBVillageButtonView::hideAll() {
    // Serves both directions: hidingAll_ is read here and not changed, so it has to be set before
    // the call, true to clear the screen and false to bring the panels back.
    const bool hide = hidingAll_;
    if (!unionOrBoss_) {
        if (leftView_) {
            // Hiding takes the list out by its whole width, bringing it back by the table's width
            // alone, which leaves whatever reaches past the table in view. With a content width of
            // 340 and a table of 300 it rests at -340 or at -300, the last 40 showing.
            const float width = hide ? leftView_->getContentSize().width : getLeftTableSize().width;
            slideTo(leftView_.get(), {-width, 0});
            if (showingLeft_) leftView_->revertButtonArrow();
        }
        showingLeft_ = false;
        // With the menu open the top-left panel belongs out of sight in both directions, so it is
        // put there at once, which also ends a slide that was bringing it down.
        if (showingMenu_) {
            topLeftLayer->stopAllActions();
            topLeftLayer->setPosition(topLeftHidden());
        } else {
            slideTo(topLeftLayer, hide ? topLeftHidden() : topLeftShown());
        }
        slideTo(btnLayerTop, hide ? btnLayerTopHidden_ : engine::Point(kScreenWidth, kScreenHeight));
        slideTo(topRightLayer, hide ? topRightHidden_ : engine::Point(kScreenWidth, kScreenHeight));
    }
    if (hide && petMenuOpen_) showPetMenu();
    slideMenuBarsAway(hide);
    if (chatText_) {
        slideTo(chatText_.get(), hide ? engine::Point(0, -chatText_->getContentSize().height) : engine::Point());
        // A tip that opened at the bottom while the strip was away would now lie over it.
        if (!hide) GuideMgr::instance().placeTipOnChatStrip();
    }
    avoidTouch(kSlideSeconds);
}

// Shifts whole bars off the screen or back to their homes. The buttons keep their places within
// the two layers, so a menu that was open is still open when the bars return.
void CCBVillageButtonView::slideMenuBarsAway(bool away) {
    slideTo(menuBtn, away ? engine::Point(kScreenWidth, -buttonSize_.height) : engine::Point(kScreenWidth, 0));
    slideTo(verticalLayer_.get(), away ? engine::Point(kScreenWidth, 0) : verticalHome_);
    slideTo(horizontalLayer_.get(),
            away ? engine::Point(0, -horizontalLayer_->getContentSize().height) : horizontalHome_);
}

// --- pet sub-menu ---------------------------------------------------------------------------------------------------

void CCBVillageButtonView::showPetMenu() {
    petMenuOpen_ = !petMenuOpen_;
    engine::Button* pets = getBarButton(SITE_PETS);
    if (pets) pets->setHighlighted(petMenuOpen_);
    // The sub-menu starts its own width left of the pet button: with the button at 600 and a width
    // of 220, x is 380. Without that button the screen width stands in for its position.
    const float x = (pets ? pets->getPosition().x : kScreenWidth) - petMenu->getContentSize().width;
    // A rise still running is stopped and the height set back to zero, because the rise below is
    // relative: reopened halfway, the menu would otherwise climb past its place by what it had
    // already risen.
    petMenu->stopAllActions();
    if (petMenuOpen_) {
        petMenu->setPosition({x, 0});
        petMenu->setVisible(true);
        for (engine::Button* button : {petBagBtn, petMergeBtn, petSacriBtn}) {
            button->setOpacity(0);
            button->runAction(engine::FadeIn::create(kPetFade).get());
        }
        petMenu->runAction(engine::MoveBy::create(kPetFade, {0, buttonSize_.height}).get());
    } else {
        petMenu->setPosition({x, 0});
        petMenu->setVisible(false);
    }
}

// --- touch lock -----------------------------------------------------------------------------------------------------

void CCBVillageButtonView::avoidTouch(float seconds) {
    // Holds touches back while panels move. coverHeld_ records whether a cover was given, so that
    // endTouchLock takes one away just when there is one to take.
    lock_ = true;
    coverHeld_ = ViewHelper::addCover() != nullptr;
    engine::Weak<CCBVillageButtonView> alive(this);
    // The earlier timer is dropped first, so a slide begun during another gets its full time from
    // now instead of being cut short by the first one's end.
    unschedule("avoidTouch");
    schedule(
        "avoidTouch",
        [alive](float) {
            if (alive) alive->endTouchLock();
        },
        seconds + kLockMargin, 0);
}

// Reached from the timer or from onExit, so it also cancels a timer still waiting. The flag is
// cleared along with the cover, and a second call therefore removes nothing.
void CCBVillageButtonView::endTouchLock() {
    lock_ = false;
    unschedule("avoidTouch");
    if (!coverHeld_) return;
    coverHeld_ = false;
    ViewHelper::removeCover();
}

void CCBVillageButtonView::onExit() {
    // Leaving in mid-slide gives the cover back at once instead of waiting for the timer, so that
    // it does not outlast this view.
    if (coverHeld_) endTouchLock();
    GuideHud::onExit();
}

// --- panels refreshed every frame -----------------------------------------------------------------------------------

void CCBVillageButtonView::refreshTopLeftLabel() {
    const UserData::Status& status = UserData::instance()->status();
    World* world = World::instance();
    // The energy a fight can spend, the basic and the extra together, as the energy purchase counts it.
    physicalPowerLabel->setString(TextFormat::format(
        "%d/%d",
        {static_cast<long long>(UserData::instance()->getTotalEnergy()), static_cast<long long>(status.maxEnergy)}));
    physicalPowerLabel->setColor(kEnergyColor);
    openPowerChargeBtn->setVisible(world->isUnlockWithType(kEnergyRule, 1, 0));
    giftGemLabel->setString(GameCommon::getNumText(UserData::instance()->getGiftGem()));
    goldLabel->setString(GameCommon::getNumText(status.coin));
    openAlchemyBtn->setVisible(world->isUnlockWithType(kAlchemyRule, 1, 0));
    gemLabel->setString(GameCommon::getNumText(UserData::instance()->getGem()));
    refreshVipNumber(status.vipLevel);
    topLeftFirstChargeBtn->setVisible(false);
    topLeftVipLearnBtn->setVisible(false);
    if (status.showLearnVip && Village::instance()->checkUnlocked(SYSTEM_TYPE_CITY, Village::kSecondVillageId)) {
        ViewHelper::setControlButtonTitle(topLeftVipLearnBtn, Language::instance()->getText(kVipLearnKey, ""),
                                          engine::colors::white, kVipLearnStroke, kVipLearnFontSize, 2);
        topLeftVipLearnBtn->setVisible(true);
    }
}

void CCBVillageButtonView::refreshVipNumber(int vipLevel) {
    const std::string text = std::to_string(vipLevel);
    // The digits are built once and later calls change just their text. If no label could be made,
    // vipNumber_ stays empty and the next refresh tries again.
    if (!vipNumber_) {
        const std::string strip = GameCommon::getCcbResroucePath(kUiFolder, kVipDigits);
        vipNumber_ = ViewHelper::getNumLabel(strip, text, 0);
        if (vipNumber_) {
            const engine::Size badge = vipSpr->getContentSize();
            vipNumber_->ignoreAnchorPointForPosition(false);
            vipNumber_->setAnchorPoint({0, 0});
            vipNumber_->setPosition({badge.width * 0.45f, badge.height * 0.2f});
            const float height = vipNumber_->getContentSize().height;
            // A height of zero would mean dividing by it, so the scale is then left alone. Digits
            // 48 high get 24 / 48 = 0.5.
            if (height > 0) vipNumber_->setScale(kVipDigitHeight / height);
            vipSpr->addChild(vipNumber_.get());
        }
    } else {
        vipNumber_->setString(text);
    }
    vipSpr->setVisible(true);
}

void CCBVillageButtonView::refreshTopRight() {
    const int freeTime = UserData::instance()->status().luckBoxFreeTime;
    // The chest shows for values of zero or less. kNone is tested separately, so a missing value
    // does not count as a free turn, whatever number it has.
    chestAni->setVisible(freeTime != UserData::kNone && freeTime < 1);
    refreshMission();
    refreshGuideImage();
}

void CCBVillageButtonView::showNoMission() {
    // Forgetting the id makes the next mission count as changed, even if it is the one shown
    // before, so that refreshMission draws its name and background again.
    lastMissionId_ = 0;
    missionButtonType_ = BUTTON_MISSION_LIST;
    missionNameBg->setVisible(false);
}

void CCBVillageButtonView::refreshMission() {
    VillagePlayer* leader = Village::instance()->getTeamLeader();
    if (!leader) return;
    // An id below 1 means that no mission is current. The leader is asked to pick one and the id
    // is read again after that, so a mission found now is handled in the same call.
    if (leader->getCurMissionId() < 1) leader->resetCurMission();
    const int id = leader->getCurMissionId();
    if (id < 1) {
        showNoMission();
    } else if (MissionData* mission = leader->getReceiveMission(id); !mission) {
        // A mission just taken is made current before the list that holds it comes back: no fault, so only narrated.
        engine::logDebug("CCBVillageButtonView::refreshMission mission %d is not among the received ones", id);
        missionButtonType_ = BUTTON_MISSION_LIST;
        missionNameBg->setVisible(false);
        leader->resetCurMission();
    } else if (mission->id != lastMissionId_ || mission->status != lastMissionStatus_) {
        // The id and status last drawn are kept, so that calls in which neither changed skip the
        // text and the texture. A new status alone is enough to redraw, as finishing changes the
        // background.
        lastMissionId_ = mission->id;
        lastMissionStatus_ = mission->status;
        showMission(*mission);
    }
    applyMissionButtonType();
}

void CCBVillageButtonView::showMission(const MissionData& mission) {
    const bool finished = mission.status == MissionData::kStatusFinished;
    std::string text;
    if (mission.missionType == MissionData::kTalkToNpc || finished) {
        text = mission.getMissionReq();
    } else {
        text = ChapterMgr::instance().getChapterName(mission.map2);
    }
    missionButtonType_ = BUTTON_CUR_MISSION;
    missionNameLabel->setString(text);
    missionNameBg->setVisible(true);
    ViewHelper::setSpriteTexture(
        missionNameBg, GameCommon::getCcbResroucePath(kUiFolder, finished ? "c_targetbg.png" : "c_targetbg_1.png"));
}

void CCBVillageButtonView::applyMissionButtonType() {
    const bool current = missionButtonType_ == BUTTON_CUR_MISSION;
    if (missionBtn_) {
        const std::string picture =
            GameCommon::getCcbResroucePath(kUiFolder, current ? "mainmenu_icon_30.png" : "mainmenu_icon_28.png");
        // Compared with the picture already in place, because this runs on each refresh and
        // loading the same background again would be wasted work.
        if (picture != missionPicture_) {
            missionPicture_ = picture;
            ViewHelper::setControlButtonBg(missionBtn_.get(), engine::ControlState::Normal, picture);
            ViewHelper::setControlButtonBg(missionBtn_.get(), engine::ControlState::Highlighted, picture);
        }
    }
    missionAni1->setVisible(!current);
    missionAni2->setVisible(current);
    if (!current) missionNameBg->setVisible(false);
}

void CCBVillageButtonView::refreshGuideImage() {
    if (!Village::instance()->shouldMissonGuideAni()) {
        guideImage->setVisible(false);
        return;
    }
    guideImage->setVisible(!effPlaying_ && !hidingAll_);
    // This is reached again and again while the hint is wanted, so it is started just when no
    // guide is running; otherwise it would break into one under way.
    if (!guideRunning()) GuideMgr::instance().startGuide(GUIDE_STEP_MISSION_BUTTON_HINT);
}

// --- handlers -------------------------------------------------------------------------------------------------------

bool CCBVillageButtonView::guideRunning() const { return hud_ && hud_->isGuideInVillage(); }

// Hands the tag to handleActionByTag, which asks the tutorial whether this button may be used;
// that is why guideRunning is not tested here.
void CCBVillageButtonView::btnPressed(engine::Object* sender, unsigned) {
    if (effPlaying_) return;
    auto* node = dynamic_cast<engine::Node*>(sender);
    if (!node || !hud_) return;
    engine::logDebug("CCBVillageButtonView::btnPressed tag=%d", node->getTag());
    hud_->handleActionByTag(node->getTag());
}

void CCBVillageButtonView::btnLong(engine::Object*, unsigned) {
    if (effPlaying_) return;
    // During a guide the long press passes at this one step alone. guideRunning is true only with
    // hud_ set, so the step can be read without another test.
    if (guideRunning() && hud_->currentGuideStep() != GUIDE_STEP_MISSION_BUTTON_NEW) return;
    auto action = std::make_unique<Action>(ACTION_OPEN_MISSION_LIST);
    action->iParam1 = 0;
    ActionManager::instance()->addAction(std::move(action));
}

void CCBVillageButtonView::refreshMenu(engine::Object*, unsigned) {
    if (guideRunning() || effPlaying_) return;
    showingMenu_ = !showingMenu_;
    showMenu(showingMenu_);
}

void CCBVillageButtonView::leftBtnPressed(engine::Object*, unsigned) {
    if (guideRunning() || effPlaying_) return;
    showLeft();
}

void CCBVillageButtonView::openPowerChargeView(engine::Object*, unsigned) {
    if (!effPlaying_ && hud_) hud_->openPowerChargeView();
}

void CCBVillageButtonView::openAlchemyView(engine::Object*, unsigned) {
    if (!effPlaying_ && hud_) hud_->openAlchemyView();
}

void CCBVillageButtonView::addGem(engine::Object*, unsigned) {
    if (!effPlaying_ && hud_) hud_->openVipView();
}

void CCBVillageButtonView::openVipLearn(engine::Object*, unsigned) {
    if (guideRunning() || effPlaying_) return;
    Network::instance()->requestVipLearnDo();
}

void CCBVillageButtonView::nextStep(engine::Object*, unsigned) {}

// --- tutorial pointer -----------------------------------------------------------------------------------------------

void CCBVillageButtonView::openMenuForGuide() {
    // An open menu is left alone, since showMenu would play its slide again from the collapsed end
    // and lock touches for it.
    if (getIsShowingMenu()) return;
    setIsShowingMenu(true);
    showMenu(true);
}

// In the town a tip at the bottom stands on the chat strip, so that both read; read after the menu has opened,
// which lifts the strip.
float CCBVillageButtonView::chatStripTopForGuide() const {
    const CCBChatText* chat = !getIsHidingAll() ? getChatText() : nullptr;
    return chat ? chat->bandTop() : 0;
}

// For callers that need some point in any case: a site without a button is logged and yields the
// origin, which looks like a real position. A caller that must tell the two apart uses
// findExistButtonPos.
engine::Point CCBVillageButtonView::getExistButtonPos(int site) {
    if (const std::optional<engine::Point> at = findExistButtonPos(site)) return *at;
    engine::log("CCBVillageButtonView::getExistButtonPos site %d has no button", site);
    return {};
}

// Gives the place for a site's pointer in the coordinates of hud_. Controls at the top are tried
// first and give their own position; failing that, a bar button is sought and the pointer set
// beyond its edge. Positions are those at rest, since the question may come while panels are still
// sliding.
std::optional<engine::Point> CCBVillageButtonView::findExistButtonPos(int site) {
    engine::Node* top = nullptr;
    float drop = 0;
    switch (site) {
        case CCBVillage::TAG_CHECK_IN:
        case CCBVillage::TAG_TIPS:
            top = dailyBtn, drop = kTopRowPointerDrop;
            break;
        case CCBVillage::TAG_DAILY_REWARDS:
            top = activityLayer, drop = kTopRowPointerDrop;
            break;
        case CCBVillage::TAG_SHOP:
            top = openMallBtn;
            break;
        case CCBVillage::TAG_VIP:
            top = openVipBtn;
            break;
        case CCBVillage::TAG_MISSION:
            top = missionLayer;
            break;
        default:
            top = getTopRightButton(site);
    }
    if (top) return toHud(top, top->getPosition()) + restingShift(top) - engine::Point(0, drop);
    engine::Button* button = getBarButton(site);
    if (!button) return std::nullopt;
    const engine::Size size = button->getContentSize();
    // The box shows the button where it is now, in its parent's coordinates, and the corrections
    // below carry it to where it will be: with its home at x = 300 and the button at 500, the box
    // moves by -200.
    engine::Rect box = button->boundingBox();
    // A menu that has just opened is still sliding its buttons out: the pointer stands where the button comes to rest.
    if (const auto home = homes_.find(site); home != homes_.end()) box.origin += home->second - button->getPosition();
    // So does a bar that slides back in after a screen hid the HUD.
    const engine::Node* bar = button->getParent();
    if (bar == verticalLayer_.get()) box.origin += verticalHome_ - bar->getPosition();
    if (bar == horizontalLayer_.get()) box.origin += horizontalHome_ - bar->getPosition();
    engine::Point centre(box.midX(), box.midY());
    // Measured from the centre: a world map button 100 wide puts the pointer 50 + 20 = 70 to the
    // left, another button 80 high puts it 40 + 25 = 65 above.
    if (site == CCBVillage::TAG_WORLD_MAP) {
        centre.x -= size.width / 2 + kWorldMapPointerGap;
    } else {
        centre.y += size.height / 2 + kBarPointerGap;
    }
    return toHud(button, centre);
}

// Tells how far a node inside one of the two upper panels has still to travel with it: for a panel
// at kScreenHeight + 150 the shift is 150 down. A node in neither panel gets none.
engine::Point CCBVillageButtonView::restingShift(const engine::Node* node) const {
    // With the list open those panels rest out of sight, so their shown place is not where they
    // are heading.
    if (showingLeft_) return {};
    for (const engine::Node* panel :
         {static_cast<engine::Node*>(btnLayerTop), static_cast<engine::Node*>(topRightLayer)}) {
        if (!panel) continue;
        for (const engine::Node* up = node; up; up = up->getParent())
            if (up == panel) return engine::Point(kScreenWidth, kScreenHeight) - panel->getPosition();
    }
    return {};
}

// Takes a point in the coordinates of the node's parent, as positions and bounding boxes are, to
// those of hud_ by way of the world. Without a parent it counts as a world point already, and
// without hud_ it stays one.
engine::Point CCBVillageButtonView::toHud(engine::Node* node, engine::Point inParent) const {
    engine::Node* parent = node->getParent();
    const engine::Point world = parent ? parent->convertToWorldSpace(inParent) : inParent;
    return hud_ ? hud_->convertToNodeSpace(world) : world;
}
