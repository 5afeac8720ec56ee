/*
 * Polls the support skill manager every frame while the view is on stage and turns its numbers
 * into a bar width, level marks and a glow. The per-frame update starts in onEnter and ends in
 * onExit. A change of level goes through playPowerAniWith, which first clears the old display and
 * then builds the new one. The button reads the same manager and either calls the support
 * characters or shows a toast that says why not.
 */
#include "ccb/game/CCBAssistantView.h"

#include <algorithm>

#include "app/text/Language.h"
#include "battle/skill/SupportSkillMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "ui/sprite/Sprite.h"
#include "ui/view/ViewHelper.h"

namespace {
constexpr int kJobImageKind = 2;
// Why a call brings no help: no support hero fights with the team, or the gauge has not reached its first mark.
constexpr const char* kNoSupportKey = "ASSISTANT_VIEW_NO_SUPPORT";
constexpr const char* kNotReadyKey = "ASSISTANT_VIEW_NOT_READY";
}  // namespace

// The header only forward-declares Sprite; its full type is included here, where the Ref that
// holds the glow is built and destroyed.
CCBAssistantView::CCBAssistantView() = default;
CCBAssistantView::~CCBAssistantView() = default;

void CCBAssistantView::bind(engine::ScreenBindings& b) {
    b.member("icon1", icon1);
    b.member("icon2", icon2);
    b.member("icon3", icon3);
    b.member("jobIcon1", jobIcon1);
    b.member("jobIcon2", jobIcon2);
    b.member("jobIcon3", jobIcon3);
    b.member("bar", bar);
    b.handler("action", &CCBAssistantView::action);
}

void CCBAssistantView::onLoadCompleted() {
    // The glow may be null if its file does not load, so each later use tests it first.
    powerEffect_ = Sprite::createWithFile(kPowerEffectFile);
    if (powerEffect_) {
        const engine::Size size = getContentSize();
        powerEffect_->setPosition(size.width / 2, size.height / 2);
        powerEffect_->setCurrentAnimationID(0);
        powerEffect_->setState(Sprite::State::kStopped);
        addChild(powerEffect_);
    }
    for (engine::Sprite* mark : {icon1, icon2, icon3}) mark->setVisible(false);
}

void CCBAssistantView::onEnter() {
    CCBBase::onEnter();
    scheduleUpdate();
}

void CCBAssistantView::onExit() {
    unscheduleUpdate();
    CCBBase::onExit();
}

engine::Sprite* CCBAssistantView::getLevelIcon(int level) const {
    switch (level) {
        case 1:
            return icon1;
        case 2:
            return icon2;
        case 3:
            return icon3;
        default:
            return nullptr;
    }
}

// Jobs past the third are ignored; with fewer than three, the remaining pictures keep what the
// screen file gave them.
void CCBAssistantView::initWith(const std::vector<int>& jobs) {
    const std::array<engine::Sprite*, kJobPictures> pictures{jobIcon1, jobIcon2, jobIcon3};
    for (std::size_t i = 0; i < std::min(jobs.size(), kJobPictures); ++i) {
        ViewHelper::setSpriteTextureUsingRandomReader(
            pictures[i], CharacterInfoDataMgr::instance().getJobImage(jobs[i], kJobImageKind));
    }
}

// Caps the value at the maximum and drops the fraction: 1 of 8 gives 25.5, drawn as 25, and 300 of
// 200 gives the full 204. A negative value gives a negative width, which update raises to 0.
int CCBAssistantView::barWidthOf(long long value, long long maximum) {
    if (maximum == 0) maximum = 1;
    const double shown = static_cast<double>(std::min(value, maximum)) / static_cast<double>(maximum);
    return static_cast<int>(shown * kBarWidth);
}

void CCBAssistantView::update(float dt) {
    if (powerEffect_) powerEffect_->update(dt);
    const SupportSkillMgr* support = SupportSkillMgr::instance();
    const int width = std::max(0, barWidthOf(support->getRunOffHp(), support->getMaxRunOffHp()));
    bar->setTextureRect({0, 0, static_cast<float>(width), bar->getContentSize().height});
    const int level = support->getSupportLevel();
    // Acts only on a change, since restarting every frame would hold the timeline at its
    // beginning. The first mark is 0, so nothing plays until the gauge reaches a level.
    if (level != powerMark_) {
        playPowerAniWith(level);
        powerMark_ = level;
    }
}

void CCBAssistantView::stopPowerAni() {
    if (powerEffect_) powerEffect_->setState(Sprite::State::kStopped);
    for (engine::Sprite* mark : {icon1, icon2, icon3}) mark->setVisible(false);
    stopAllActions();
}

// Marks add up: 2 shows icon1 and icon2 and runs "ani2". A mark outside 1 to 3 just clears the
// display, which is how a fall back to level 0 removes the glow.
void CCBAssistantView::playPowerAniWith(int mark) {
    stopPowerAni();
    if (mark < POWER_FULL_1 || mark > POWER_FULL_3) return;
    if (powerEffect_) powerEffect_->setState(Sprite::State::kPlaying);
    for (int level = 1; level <= mark; ++level)
        if (engine::Sprite* icon = getLevelIcon(level)) icon->setVisible(true);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this))
        player->runTimeline("ani" + std::to_string(mark));
}

void CCBAssistantView::action(engine::Object*, unsigned) {
    SupportSkillMgr* support = SupportSkillMgr::instance();
    // The empty skill list is tested first, so a team without support heroes gets that message
    // whatever the gauge says.
    const char* why = support->getSkills().empty()      ? kNoSupportKey
                      : support->getSupportLevel() <= 0 ? kNotReadyKey
                                                        : nullptr;
    if (why) return ViewHelper::showFadeToastText(Language::instance()->text(why, why));
    support->callAssistance();
}
