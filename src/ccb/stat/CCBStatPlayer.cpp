/*
 * Runs one character's exp bar from its fraction before a fight to its fraction after it. setInfo
 * compares the roster's old record with the new one, works out the start, the end and the levels
 * gained, and draws the bar at rest. doShowAni slides the panel in and then hands over to
 * doExpChangeAni, which sets the first target and speed. From there update moves the fraction, and
 * nextSegment decides at the end of a segment whether another follows or the run stops. setInfo
 * has to come first, while the roster still holds the old record.
 */
#include "ccb/stat/CCBStatPlayer.h"

#include <algorithm>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

// A level's share of exp; a level that needs no exp has none.
float fractionOf(std::int64_t exp, std::int64_t next) {
    // Both sides are cast before dividing, since integer division would give 0 for a partly filled
    // level.
    return next > 0 ? static_cast<float>(exp) / static_cast<float>(next) : 0.0f;
}

std::string percentText(int percent) { return std::to_string(percent) + "%"; }

}  // namespace

void CCBStatPlayer::bind(engine::ScreenBindings& b) {
    b.member("bg", bg);
    b.member("icon", icon);
    b.member("imgBar", imgBar);
    b.member("maxImgBar", maxImgBar);
    b.member("levelUpSpr", levelUpSpr);
    b.member("levelUpAni", levelUpAni);
    b.member("expLabel", expLabel);
    b.member("labelLevel", labelLevel);
    b.member("labelPercent", labelPercent);
    b.member("maxLabel", maxLabel);
}

void CCBStatPlayer::setInfo(const pb::PlayerCharacterInfo& info, int gainedExp) {
    const int job = info.characherid();
    const PlayerInfo* own = PlayerInfoMgr::instance()->getPlayerInfo(job);
    // Without an old record there is nothing to compare with. The fields keep their defaults, so a
    // later run has zero speed and stops on its first update.
    if (!own) return;
    if (own->isMaxLevel()) {
        const char* max = Language::instance()->getText("STAT_VIEW_1", "MAX");
        ViewHelper::setLabelProperty(maxLabel, max, kGold, kDarkRed, kFontSize, kStroke);
        maxImgBar->setVisible(true);
        labelPercent->setVisible(false);
    }
    // Level 5 before and 7 after gives 2: two runs to a full bar, then a third from empty to
    // final_.
    levelUps_ = info.level() - own->level;
    final_ = fractionOf(info.exp(), info.nextlevelreqexp());
    start_ = fractionOf(own->exp, own->nextLevelReqExp);
    engine::logDebug("mExp = %lld -> %lld mCount = %d, level=%d->%d, jobID = %d", static_cast<long long>(own->exp),
                     static_cast<long long>(info.exp()), levelUps_, own->level, info.level(), job);
    engine::logDebug("====mCurPercent = %f", static_cast<double>(start_));
    current_ = target_ = start_;
    animating_ = false;
    shownLevel_ = own->level;
    ViewHelper::setLabelProperty(labelLevel, ("Lv " + std::to_string(shownLevel_)).c_str(), kGold,
                                 engine::colors::black, kFontSize, kStroke);
    // Taken before showBar first cuts the texture rect, so that later widths are shares of the
    // whole bar and not of an already shortened one.
    fullWidth_ = imgBar->getContentSize().width;
    showBar(current_);
    lastPercent_ = static_cast<int>(start_ * 100);
    labelPercent->setString(percentText(lastPercent_));
    ViewHelper::setLabelProperty(expLabel, ("+" + std::to_string(gainedExp)).c_str(), kGold, engine::colors::black,
                                 kFontSize, kStroke);
    const int gender = UserData::instance()->getPlayerGender(job);
    ViewHelper::setSpriteTextureUsingRandomReader(icon,
                                                  CharacterInfoDataMgr::instance().getCharacterIcon1(job, gender));
    const int grade = std::max(1, info.grade());
    const std::string frame = "ss_playerframe" + std::to_string(grade) + ".png";
    ViewHelper::setSpriteTexture(bg, GameCommon::getCcbResroucePath("selectPlayer", frame.c_str()));
    engine::logDebug("====grade=%d,job=%d", grade, job);
}

void CCBStatPlayer::showBar(float fraction) {
    const engine::Rect rect = imgBar->getTextureRect();
    const float width = std::clamp(fraction, 0.0f, 1.0f) * fullWidth_;
    imgBar->setTextureRect({rect.origin.x, rect.origin.y, width, rect.size.height});
}

void CCBStatPlayer::showPercent(int percent, const engine::Color3B& color) {
    ViewHelper::setLabelProperty(labelPercent, percentText(percent).c_str(), color, kDarkRed, kFontSize, kStroke);
}

void CCBStatPlayer::doShowAni() {
    setVisible(true);
    // The current position is the slide's goal, so the panel must have been placed before this
    // call.
    const engine::Point home = getPosition();
    setPosition({kSlideFromX, home.y});
    runAction(engine::Sequence::create(
        {engine::MoveTo::create(kSlideSeconds, home), engine::CallFunc::create(this, &CCBStatPlayer::doExpChangeAni)}));
}

void CCBStatPlayer::doExpChangeAni() {
    animating_ = true;
    // A level gain first fills the bar completely; final_ belongs to the new level and is aimed at
    // only in the last segment. A lower level leaves the target at the start, so the run ends at
    // once on final_.
    if (levelUps_ > 0)
        target_ = 1.0f;
    else if (levelUps_ == 0)
        target_ = final_;
    else
        engine::log("play error mCount = %d", levelUps_);
    // The distance is used as the speed per second, so a segment lasts one second whatever its
    // length: from 0.4 to 1.0 the bar moves 0.6 a second.
    speed_ = target_ - current_;
}

void CCBStatPlayer::startLevelUpAni() {
    levelUpAni->setVisible(true);
    levelUpSpr->setVisible(true);
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->runTimeline(kLevelUpTimeline);
}

void CCBStatPlayer::update(float dt) {
    if (!animating_) return;
    current_ += dt * speed_;
    const int percent = static_cast<int>(current_ * 100);
    // The label is redrawn only when the whole percent changes, and its colour flips each time,
    // which makes it flicker while counting.
    if (percent != lastPercent_) {
        lastPercent_ = percent;
        orange_ = !orange_;
        showPercent(percent, orange_ ? kOrange : kGold);
    }
    showBar(current_);
    // The speed is negative when the fraction falls within the same level, so the direction picks
    // the comparison. A zero speed counts as reached at once.
    const bool reached = speed_ >= 0 ? current_ >= target_ : current_ <= target_;
    if (reached) nextSegment();
}

void CCBStatPlayer::nextSegment() {
    if (levelUps_ > 0) {
        ++shownLevel_;
        labelLevel->setString("Lv " + std::to_string(shownLevel_));
        startLevelUpAni();
    }
    // Counts the finished segment. With one level gained the value goes 1, 0, -1: at 0 the last
    // segment towards final_ begins, and below 0 the run is over.
    --levelUps_;
    if (levelUps_ < 0) {
        animating_ = false;
        // A frame can step past the target, so the bar is set to the exact end value.
        current_ = final_;
        showBar(current_);
        return;
    }
    current_ = 0;
    target_ = levelUps_ == 0 ? final_ : 1.0f;
    speed_ = target_ - current_;
    engine::logDebug("00000 mCurPercent = %f, mPercent = %f", static_cast<double>(current_),
                     static_cast<double>(target_));
}
