/*
 * Draws one character's head: a framed picture with level, state overlays, an HP/MP gauge and
 * short animations. initWith ties the head to a job, and refresh later reads that job's player
 * again for the frame and level. The head takes touches itself and passes them to its button as a
 * press, so the handler given to initWith runs from onTouchBegan. Overlays such as tap and black
 * are switched by several methods, so the last call decides what is visible.
 */
#include "ccb/bag/CCBBagHead.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "ccb/selectPlayer/CCBHpMpBar.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "input/Touch.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr engine::Color3B kLevelColor{255, 239, 129};
constexpr engine::Color3B kLevelStroke{0, 0, 0};
constexpr float kLevelFontSize = 18;
constexpr float kLevelStrokeWidth = 2;
constexpr const char* kFrameFolder = "selectPlayer";
constexpr const char* kInTeamFolder = "skill";
constexpr const char* kInTeamPicture = "skill_use2.png";
constexpr const char* kTrainingPicture = "trio_fettle2.png";

// Grades below 1 use the first frame: grade 0 and grade 1 both give ss_playerframe1.png.
std::string framePicture(int grade) {
    const std::string file = TextFormat::format("ss_playerframe%d.png", {static_cast<long long>(std::max(grade, 1))});
    return GameCommon::getCcbResroucePath(kFrameFolder, file.c_str());
}

void show(engine::Node* node, bool visible) { node->setVisible(visible); }

}  // namespace

void CCBBagHead::bind(engine::ScreenBindings& b) {
    b.member("button", button);
    b.member("headSpr", headSpr);
    b.member("levelLabel", levelLabel);
    b.member("bar", bar);
    b.member("black", black);
    b.member("dead", dead);
    b.member("equip", equip);
    b.member("selectImg", selectImg);
    b.member("selectedImg", selectedImg);
    b.member("tap", tap);
    b.member("levelUpAni", levelUpAni);
    b.member("levelUpSpr", levelUpSpr);
}

void CCBBagHead::onLoadCompleted() {
    // The button does not take touches on its own; onTouchBegan triggers it, after checking the
    // visible area.
    button->setTouchEnabled(false);
    setTouchPriority(kTouchPriority);
    setTouchEnabled(true);
    // The look of a head that is not tapped, set directly because setBeTap returns early when its
    // flag does not change.
    show(tap, false);
    show(black, true);
}

void CCBBagHead::initWith(int job, int gender, engine::Control::Handler onPress) {
    ViewHelper::setSpriteTextureUsingRandomReader(headSpr,
                                                  CharacterInfoDataMgr::instance().getCharacterIcon1(job, gender));
    // The job has to be set before refresh, which finds the player by job_.
    setJob(job);
    button->setTag(job);
    if (onPress) button->addHandler(engine::ControlEvent::TouchUpInside, std::move(onPress));
    refresh();
}

void CCBBagHead::refresh() { refreshFrom(PlayerInfoMgr::instance()->getPlayerInfo(job_)); }

void CCBBagHead::refreshFrom(const PlayerInfo* info) {
    if (!info) return;
    const std::string frame = framePicture(info->grade);
    // All three states get the same frame, so the picture does not change while the button is
    // pressed or disabled.
    for (engine::ControlState state :
         {engine::ControlState::Normal, engine::ControlState::Highlighted, engine::ControlState::Disabled})
        ViewHelper::setControlButtonBg(button, state, frame);
    const std::string text = TextFormat::format("LV:%d", {static_cast<long long>(info->level)});
    ViewHelper::setLabelProperty(levelLabel, text.c_str(), kLevelColor, kLevelStroke, kLevelFontSize,
                                 kLevelStrokeWidth);
    // Records the level without playing the animation, so a later refreshLevelLabel with the same
    // level stays quiet too.
    shownLevel_ = info->level;
}

// Sets the job as well, and does so even when the gauge cannot be loaded. Once added, the gauge is
// kept by bar.
void CCBBagHead::initHpMpBar(int job, int hp, int mp, int maxHp, int maxMp) {
    setJob(job);
    engine::Ref<CCBHpMpBar> gauge = CCBHpMpBar::createView();
    if (!gauge) return;
    gauge->setPosition(0, 0);
    bar->addChild(gauge.get());
    gauge->initWith(hp, mp, maxHp, maxMp);
}

void CCBBagHead::setBlack(bool blackOn) { show(black, blackOn); }

void CCBBagHead::setState(int state) {
    // The state is stored even when the switch does not know it; the overlays then stay as they
    // were.
    state_ = state;
    switch (state) {
        case kStateDead:
            show(bar, false), show(black, true), show(dead, true), show(equip, false);
            break;
        case kStateFree:
            show(bar, true), show(black, false), show(dead, false), show(equip, false);
            break;
        case kStateInTeam:
        // Both states share one look and differ only in the picture on equip, which also comes
        // from a different folder for each.
        case kStateInTraining: {
            show(bar, false), show(black, true), show(dead, false), show(equip, true);
            const bool inTeam = state == kStateInTeam;
            ViewHelper::setSpriteTexture(equip,
                                         GameCommon::getCcbResroucePath(inTeam ? kInTeamFolder : kFrameFolder,
                                                                        inTeam ? kInTeamPicture : kTrainingPicture));
            break;
        }
        default:
            break;
    }
}

void CCBBagHead::showCheckBox() { show(selectImg, true); }

void CCBBagHead::setSelectedHead(bool selectedOn) {
    selected_ = selectedOn;
    show(selectedImg, selectedOn);
}

void CCBBagHead::setBeTap(bool tapped) {
    if (tapped == tapped_) return;
    tapped_ = tapped;
    engine::TimelinePlayer* player = engine::TimelinePlayer::of(this);
    // Without a timeline player a tapped head keeps the untapped look, though tapped_ is already
    // true.
    if (tapped && player) {
        show(tap, true);
        // The level-up nodes are hidden so that a level animation still showing does not overlap
        // the tap animation.
        show(levelUpAni, false);
        show(levelUpSpr, false);
        player->runTimeline(kTapTimeline);
        show(black, false);
        return;
    }
    show(tap, false);
    show(black, true);
}

void CCBBagHead::playLevelAni() {
    show(levelUpAni, true);
    show(levelUpSpr, true);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->runTimeline(kLevelUpTimeline);
}

void CCBBagHead::setLevelText(int level) {
    levelLabel->setString(TextFormat::format("LV:%d", {static_cast<long long>(level)}));
}

void CCBBagHead::refreshLevelLabel(int level) {
    // Only a rise plays the animation: from 11 to 12 it runs, from 12 to 12 or down to 11 just the
    // text is set. The comparison must come before shownLevel_ is overwritten.
    if (level > shownLevel_) playLevelAni();
    shownLevel_ = level;
    setLevelText(level);
}

void CCBBagHead::showLevelLabel(bool visible) { show(levelLabel, visible); }

void CCBBagHead::startShakeAni1(std::function<void()> callback) {
    // A call during a running shake is dropped together with its callback.
    if (shaking_) return;
    shaking_ = true;
    shakeCallback_ = std::move(callback);
    setScale(1.0f);
    // Remembered before tap is forced visible, so that the shake can put back what was there.
    tapVisibleBeforeShake_ = tap->isVisible();
    show(tap, true);
    // The head runs the action that holds these lambdas, so a strong reference would form a cycle.
    // With a weak one they do nothing once the head is gone.
    engine::Weak<CCBBagHead> self(this);
    runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kShakeUpSeconds, kShakeScale), engine::CallFunc::create([self] {
             if (self) show(self->tap, self->tapVisibleBeforeShake_);
         }),
         engine::ScaleTo::create(kShakeDownSeconds, 1.0f), engine::CallFunc::create([self] {
             if (self) self->endShake();
         })}));
}

void CCBBagHead::endShake() {
    // Cleared before the callback runs, so the callback may start the next shake.
    shaking_ = false;
    show(tap, tapVisibleBeforeShake_);
    // The callback may remove this head; it runs last, from a copy.
    std::function<void()> callback = shakeCallback_;
    if (callback) callback();
}

// Passes the opacity on to the button, the picture and the level label; the gauge and the overlays
// are not set here.
void CCBBagHead::setOpacity(uint8_t opacity) {
    CCBBase::setOpacity(opacity);
    // The screen file may give the root its opacity before the members are bound.
    if (button) button->setOpacity(opacity);
    if (headSpr) headSpr->setOpacity(opacity);
    if (levelLabel) levelLabel->setOpacity(opacity);
}

// A node's own flag says nothing about a hidden parent, so the whole chain up to the root is
// checked.
bool CCBBagHead::buttonShown() const {
    for (const engine::Node* node = button; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool CCBBagHead::onTouchBegan(engine::Touch* touch) {
    if (!touch) return false;
    const engine::Point local = convertTouchToNodeSpace(touch);
    const engine::Size size = getContentSize();
    // The first test is in the head's own coordinates, the second in world coordinates against
    // visibleRect_. A touch on a part of the head outside that area is refused.
    if (!engine::Rect(0, 0, size.width, size.height).contains(local)) return false;
    if (!visibleRect_.contains(convertToWorldSpace(local))) return false;
    // The press fires as soon as the finger goes down, although the event is TouchUpInside. With
    // the button hidden no press is sent, but the touch is still claimed.
    if (buttonShown()) button->sendActionsForControlEvents(engine::ControlEvent::TouchUpInside);
    return true;
}
