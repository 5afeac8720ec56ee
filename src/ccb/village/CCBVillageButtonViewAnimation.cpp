// The button bars' frame: the effects, the introduction of newly unlocked buttons and the reminder list's watchdog.
#include <algorithm>
#include <utility>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBMissionDialog.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "core/Log.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "town/Village.h"
#include "town/VillagePlayer.h"
#include "ui/input/GameButton.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// Roles by index in an introduction: 0 plays at the screen centre first, 1 and 2 start beside it
// while the icon is held there, and 3 plays at the target once the icon has landed. The step
// methods index this array directly, so the order of the files matters.
constexpr const char* kEffectFiles[] = {"eff_32001.spr", "eff_32002.spr", "eff_32005.spr", "eff_32006.spr"};
constexpr const char* kMissionCompleteFile = "eff_32010.spr";
constexpr const char* kLevelUpFile = "eff_32011.spr";
constexpr const char* kHighlightPicture = "icon_hl2.png";
constexpr float kHighlightTurnSeconds = 2;
constexpr int kNextStepZ = 100;
// The icon appears when the first effect passes this frame, at index 13, or earlier if the effect
// stops before that.
constexpr int kFirstEffectLastFrame = 12;
constexpr float kCentreHold = 0.5f;
constexpr float kFlySeconds = 0.6f;
// Push and settle together last 0.5 + 0.1 = 0.6 seconds, the same as the flight, so the neighbours
// come to rest as the icon lands. Change the three values together.
constexpr float kPushSeconds = 0.5f;
constexpr float kSettleSeconds = 0.1f;
constexpr const char* kNewButtonToastKey = "VILLAGE_INFO_53";
constexpr int kWatchdogFrames = 20;
constexpr engine::Point kScreenCentre{533, 320};

using Site = CCBVillageButtonView::VILLAGE_UI_SITE;

// The tutorial step that follows a new button's introduction, by site.
constexpr std::pair<int, int> kGuideAfter[] = {
    {Site::SITE_FRIENDS, 98}, {Site::SITE_EQUIPMENT, 24}, {Site::SITE_FORGE, 25}, {Site::SITE_WORLD_MAP, 96},
    {Site::SITE_MISSION, 7},  {Site::SITE_SKILLS, 78},    {Site::SITE_TIPS, 118}, {Site::SITE_PUB, 55},
};

// Gives -1 for a site without an entry, such as SITE_BAG; the caller tests for step >= 0.
int guideStepAfter(int site) {
    for (const auto& [each, step] : kGuideAfter) {
        if (each == site) return step;
    }
    return -1;
}

void playOnce(Sprite* sprite) {
    if (!sprite) return;
    sprite->setVisible(true);
    sprite->setCurrentAnimation(0, false, Sprite::kNoFollowUp);
}

void stop(Sprite* sprite) {
    if (sprite) sprite->setState(Sprite::State::kStopped);
}

bool playing(const Sprite* sprite) { return sprite && sprite->getState() == Sprite::State::kPlaying; }

}  // namespace

// --- effects --------------------------------------------------------------------------------------------------------

void CCBVillageButtonView::initCompletionEffects() {
    // An effect whose file gives no sprite is skipped here and counts as not playing later, so it
    // never holds back the introductions. The others start out stopped for the same reason.
    missionCompleteEff_ = Sprite::createWithFile(kMissionCompleteFile);
    levelUpEff_ = Sprite::createWithFile(kLevelUpFile);
    for (Sprite* effect : {missionCompleteEff_.get(), levelUpEff_.get()}) {
        if (!effect) continue;
        stop(effect);
        spriteNode->addChild(effect);
    }
}

void CCBVillageButtonView::initNewButtonAnimation() {
    bool made = true;
    // One missing effect sprite leaves animationReady_ false, which keeps introductions from
    // starting, because the step methods use the sprites without a null check. A missing highlight
    // picture does not count. The effects sit one layer below the flying icon, at 99 against 100.
    for (std::size_t i = 0; i < std::size(kEffectFiles); ++i) {
        effects_[i] = Sprite::createWithFile(kEffectFiles[i]);
        if (!effects_[i]) {
            made = false;
            continue;
        }
        effects_[i]->setPosition(kScreenCentre);
        stop(effects_[i].get());
        addChild(effects_[i].get(), kNextStepZ - 1);
    }
    highlight_ = ViewHelper::createSpriteWithFile(GameCommon::getCcbResroucePath("villageUI", kHighlightPicture));
    if (highlight_) {
        highlight_->setPosition(kScreenCentre);
        highlight_->setVisible(false);
        highlight_->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kHighlightTurnSeconds, -360).get()).get());
        addChild(highlight_.get(), kNextStepZ - 1);
    }
    nextStepBtn->setZOrder(kNextStepZ);
    nextStepBtn->setVisible(false);
    animationReady_ = made && nextStepBtn != nullptr;
    if (!animationReady_) engine::log("CCBVillageButtonView::initNewButtonAnimation initialization failed......");
}

void CCBVillageButtonView::playCompletedMissionSprite() { playOnce(missionCompleteEff_.get()); }

void CCBVillageButtonView::playLevelUpSprite() { playOnce(levelUpEff_.get()); }

// While this is false, update() leaves the introduction where it stands: no step advances and
// aniTimer_ does not run down. It goes on from the same step afterwards.
bool CCBVillageButtonView::addNewIconAniCanDo() const {
    return !playing(missionCompleteEff_.get()) && !playing(levelUpEff_.get());
}

void CCBVillageButtonView::updateEffects(float dt) {
    for (Sprite* effect : {missionCompleteEff_.get(), levelUpEff_.get()}) {
        if (playing(effect)) effect->update(dt);
    }
}

// --- frame ----------------------------------------------------------------------------------------------------------

void CCBVillageButtonView::update(float dt) {
    // The effects advance in every town: a started one must end, or it would block the town touch for good.
    updateEffects(dt);
    // In union towns and boss villages the sites in newSites_ stay queued, as nothing below this
    // line runs.
    if (unionOrBoss_) return;
    refreshTopLeftLabel();
    refreshTopRight();
    if (addNewIconAniCanDo()) updateNewButtonAnimation(dt);
    fixAnimationBug();
}

void CCBVillageButtonView::refreshMenuAni() {
    std::vector<int> sites;
    Village::instance()->getNewUI(sites);
    // Appending keeps the order of sites still waiting and does not disturb an introduction under
    // way. Duplicates are not filtered out.
    newSites_.insert(newSites_.end(), sites.begin(), sites.end());
}

// --- new-button animation -------------------------------------------------------------------------------------------

void CCBVillageButtonView::startNextNewSite() {
    // The caller must have checked that the queue is not empty. The site is removed before
    // anything else is decided, so one that turns out locked or gets no button is dropped and not
    // tried again.
    const int site = newSites_.front();
    newSites_.pop_front();
    if (VillagePlayer* leader = Village::instance()->getTeamLeader()) leader->stopAutoFindRoad();
    closeMissionDialog();
    // The forge starts its tutorial step at once; it and the team button come without an introduction.
    if (site == SITE_FORGE) addNewMenuButtonDone(site);
    if (site == SITE_TEAM || site == SITE_FORGE) return;
    addNewMenuButton(site);
}

// The HUD keeps the dialog as one of its children.
void CCBVillageButtonView::closeMissionDialog() {
    if (!hud_) return;
    // The loop walks a copy that holds references, so a dialog that leaves the HUD's child list
    // while closing can neither upset the iteration nor be destroyed in the middle of it.
    for (const engine::Ref<engine::Node>& child : std::vector<engine::Ref<engine::Node>>(hud_->getChildren())) {
        if (auto* dialog = dynamic_cast<CCBMissionDialog*>(child.get())) dialog->close();
    }
}

void CCBVillageButtonView::addNewMenuButton(int site) {
    if (!Village::instance()->isUnlocked(site)) {
        engine::log("CCBVillageButtonView::addNewMenuButton site %d is still locked", site);
        return;
    }
    // Every return from here up to aniStep_ = 1 leaves the step at -1. If aniSite_ was already set
    // by then, the default case of stepNewButtonAnimation clears it in the same frame.
    if (!animationReady_) return;
    // The tips site's icon flies to the daily tips button: a town entered below that button's level has not shown it.
    if (site == SITE_TIPS) addDailyCheckInButton();
    aniSite_ = site;
    // Check-in and mission belong to the top-right row, so the bars need not be out for them. For
    // the other sites the menu is opened first, because their icon flies to a place in the bars.
    if (site != SITE_CHECK_IN && site != SITE_MISSION) {
        if (!showingMenu_) {
            showingMenu_ = true;
            showMenu(true);
        }
        if (site != SITE_FRIENDS) {
            if (!addButton(site)) {
                engine::log("CCBVillageButtonView::addNewMenuButton site %d got no button", site);
                return;
            }
            awaitingRoom_.insert(site);
            // The button already holds its place, so that getNewButtonPos can measure it, but
            // stays hidden until the icon arrives; moveBesidesAndShowButton shows it again.
            getBarButton(site)->setVisible(false);
        }
    }
    const std::string normal = getIconFile1(site);
    ViewHelper::setControlButtonBg(nextStepBtn, engine::ControlState::Normal, normal);
    ViewHelper::setControlButtonBg(nextStepBtn, engine::ControlState::Highlighted, getIconFile2(site));
    const engine::Size iconSize = GameCommon::getImageSize(normal.c_str());
    // A picture without a measurable size leaves the icon at its previous size.
    if (iconSize.width > 0) nextStepBtn->setPreferredSize(iconSize);
    nextStepBtn->setTag(site);
    nextStepBtn->setPosition(kScreenCentre);
    effPlaying_ = true;
    aniStep_ = 1;
    playOnce(effects_[0].get());
}

// The tutorial step waits until the whole queue is done. The stored step is cleared before
// startGuide runs, so it is started once even if that call leads back here.
void CCBVillageButtonView::updateNewButtonAnimation(float dt) {
    stepNewButtonAnimation(dt);
    // The last introduction has ended and no site waits: the buttons rest where they stay.
    if (!effPlaying_ && aniStep_ == -1 && newSites_.empty() && waitingGuideStep_ != GUIDE_STEP_NONE)
        GuideMgr::instance().startGuide(std::exchange(waitingGuideStep_, GUIDE_STEP_NONE));
}

// Steps run 1 first effect, 2 hold at the centre, 3 take-off, 4 flight, 5 landing, 6 last effect,
// and -1 for idle. Step 4 does nothing here: the action started in stepFly sets 5 when it ends.
// After step 6 effPlaying_ is still true, so the next frame falls to the default case and cleans
// up, and the next site can start a frame later.
void CCBVillageButtonView::stepNewButtonAnimation(float dt) {
    if (!effPlaying_ && aniStep_ == -1 && !newSites_.empty()) startNextNewSite();
    switch (aniStep_) {
        case 1:
            return stepFirstEffect(dt);
        case 2:
            return stepCentreHold(dt);
        case 3:
            return stepFly();
        case 4:
            return;
        case 5:
            return stepArrived();
        case 6:
            return stepLastEffect(dt);
        default:
            if (effPlaying_ || aniSite_ != 0) endNewButtonAnimation();
    }
}

void CCBVillageButtonView::stepFirstEffect(float dt) {
    Sprite* first = effects_[0].get();
    first->update(dt);
    if (first->getCurrentFrameIndex() <= kFirstEffectLastFrame && playing(first)) return;
    aniStep_ = 2;
    playOnce(effects_[1].get());
    playOnce(effects_[2].get());
    aniTimer_ = kCentreHold;
}

void CCBVillageButtonView::stepCentreHold(float dt) {
    for (int i = 0; i < 3; ++i) {
        if (playing(effects_[i].get())) effects_[i]->update(dt);
    }
    nextStepBtn->setPosition(kScreenCentre);
    nextStepBtn->setVisible(true);
    // The hold ends on the first frame that brings the timer to zero or below: with frames of 0.2
    // seconds, 0.5 goes to 0.3, 0.1 and -0.1, so three frames.
    aniTimer_ -= dt;
    if (aniTimer_ <= 0) aniStep_ = 3;
}

void CCBVillageButtonView::stepFly() {
    aniStep_ = 4;
    for (int i = 0; i < 3; ++i) stop(effects_[i].get());
    const int site = aniSite_;
    // The target is read before the neighbours are pushed. That is sound because the push moves
    // the buttons after the new one, not the new one itself. Without a target the introduction
    // ends here and no tutorial step is noted.
    const std::optional<engine::Point> target = getNewButtonPos(site);
    if (!target) {
        aniStep_ = -1;
        return endNewButtonAnimation();
    }
    // The action keeps a weak reference, so its last call does nothing if the view is gone by
    // then.
    engine::Weak<CCBVillageButtonView> alive(this);
    nextStepBtn->runAction(
        engine::Sequence::create({engine::MoveTo::create(kFlySeconds, *target), engine::Hide::create(),
                                  engine::Place::create(kScreenCentre), engine::CallFunc::create([alive] {
                                      if (alive) alive->aniStep_ = 5;
                                  })})
            .get());
    effects_[3]->setPosition(*target);
    moveBesidesAndShowButton(site);
    avoidTouch(kFlySeconds);
}

void CCBVillageButtonView::stepArrived() {
    const std::string name = getUISiteName(aniSite_);
    ViewHelper::showZNToastText(TextFormat::format(Language::instance()->getText(kNewButtonToastKey, "%s"), {name}));
    // The mission button is shown and entered in the top-right row only when its icon lands.
    // Check-in needs nothing more here, and other sites light up the menu button.
    if (aniSite_ == SITE_MISSION) {
        if (missionBtn_) {
            missionLayer->setVisible(true);
            topRight_[CCBVillage::TAG_MISSION] = engine::Ref<engine::Node>(missionBtn_.get());
        }
    } else if (aniSite_ != SITE_CHECK_IN) {
        menuBtn->setHighlighted(true);
    }
    playOnce(effects_[3].get());
    aniStep_ = 6;
}

void CCBVillageButtonView::stepLastEffect(float dt) {
    Sprite* last = effects_[3].get();
    last->update(dt);
    if (playing(last)) return;
    aniStep_ = -1;
    // This must come before aniSite_ is cleared, which endNewButtonAnimation does on the next
    // frame.
    addNewMenuButtonDone(aniSite_);
}

void CCBVillageButtonView::endNewButtonAnimation() {
    aniSite_ = 0;
    nextStepBtn->setVisible(false);
    for (auto& effect : effects_) stop(effect.get());
    effPlaying_ = false;
}

void CCBVillageButtonView::addNewMenuButtonDone(int site) {
    // A later site with a step replaces the stored one, while a site without a step leaves it.
    // Equipment followed by the bag still starts 24; equipment followed by the forge starts 25.
    if (const int step = guideStepAfter(site); step >= 0) waitingGuideStep_ = step;
}

std::optional<engine::Point> CCBVillageButtonView::getNewButtonPos(int site) {
    engine::Node* target = nullptr;
    if (site == SITE_MISSION) {
        target = missionLayer;
    } else if (site == SITE_TIPS) {
        target = dailyBtn;
    } else if (site == SITE_CHECK_IN) {
        // The check-in button has no place of its own yet, so the next free slot of the row is
        // used, read in the coordinates of missionLayer's parent.
        return fromParent(missionLayer, nextTopRightSlot());
    } else if (engine::Button* button = getBarButton(site)) {
        const engine::Rect box = button->boundingBox();
        return fromParent(button, {box.midX(), box.midY()});
    }
    if (!target) {
        engine::log("CCBVillageButtonView::getNewButtonPos site %d has no button", site);
        return std::nullopt;
    }
    return fromParent(target, target->getPosition());
}

engine::Point CCBVillageButtonView::fromParent(engine::Node* node, engine::Point inParent) const {
    engine::Node* parent = node->getParent();
    // A node without a parent has its point taken as world coordinates already.
    return convertToNodeSpace(parent ? parent->convertToWorldSpace(inParent) : inParent);
}

// --- making room ----------------------------------------------------------------------------------------------------

void CCBVillageButtonView::moveBesidesAndShowButton(int site) {
    // Room is made once, for a button placed just now or by its introduction; a button that stood there already
    // keeps its neighbours where they are.
    const bool placed = addButton(site) || awaitingRoom_.erase(site) > 0;
    engine::Button* added = getBarButton(site);
    if (site == SITE_FRIENDS || !added || !placed) return;
    // Moves the buttons laid after the given site two steps out and one back, a net shift of one.
    // With step_ at 89.3 a bottom-row button goes 178.6 to the left, then 89.3 to the right. A
    // site missing from the given bar moves nothing, so both bars can be tried.
    const auto push = [this](const std::vector<int>& sites, int from, engine::Point out, engine::Point back) {
        auto at = std::find(sites.begin(), sites.end(), from);
        if (at == sites.end()) return;
        for (++at; at != sites.end(); ++at) {
            engine::Button* button = getBarButton(*at);
            if (!button) continue;
            // The resting place is updated at once by the net shift, not when the movement ends,
            // so a menu slide begun meanwhile works with the new place.
            homes_[*at] = homes_[*at] + out + back;
            button->runAction(engine::Sequence::create({engine::MoveBy::create(kPushSeconds, out),
                                                        engine::MoveBy::create(kSettleSeconds, back)})
                                  .get());
        }
    };
    push(barOrder(true), site, {-2 * step_, 0}, {step_, 0});
    push(barOrder(false), site, {0, 2 * step_}, {0, -step_});
    added->setVisible(false);
    added->runAction(engine::Sequence::create({engine::DelayTime::create(kFlySeconds), engine::Show::create()}).get());
}

// --- watchdog -------------------------------------------------------------------------------------------------------

void CCBVillageButtonView::fixAnimationBug() {
    if (!leftView_) return;
    const float x = leftView_->getPosition().x;
    const float width = getLeftTableSize().width;
    const float contentWidth = leftView_->getContentSize().width;
    // Fully out and the two collapsed places count as rest and reset both counters. The comparison
    // is exact, so whatever moves the list must end on precisely these values.
    if (x == 0 || x == -width || x == -contentWidth) {
        listStillFrames_ = listOutFrames_ = 0;
        lastListX_ = x;
        return;
    }
    listStillFrames_ = x == lastListX_ ? listStillFrames_ + 1 : 0;
    lastListX_ = x;
    // This counter catches a list that keeps moving beyond its collapsed place. Unlike the still
    // counter it is not reset by movement, only by reaching rest or by the correction below.
    if (!hidingAll_ && x < -width) ++listOutFrames_;
    // A list stuck at one x between the resting places is corrected once 21 frames in a row have
    // repeated that x. hideAll then applies the current hiding flag again, which leaves the flag
    // itself unchanged.
    if (listStillFrames_ > kWatchdogFrames || listOutFrames_ > kWatchdogFrames) {
        listStillFrames_ = listOutFrames_ = 0;
        hideAll();
    }
}
