/*
 * Runs the unlock celebration as a chain in which one stage starts the next. initWithCharacterId
 * builds the figure and the light and plays the opening timeline; its end calls startSuccessAni,
 * which starts the light and the side stars and then polls the light on a schedule. Once the light
 * is no longer playing, the back button and the grade stars appear, and a delayed call sets the
 * background stars blinking.
 */
#include "ccb/pub/CCBPopupUnlockAnimation.h"

#include <cmath>
#include <string>
#include <vector>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "battle/unit/ModelSprite.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "screenfile/TimelinePlayer.h"
#include "ui/sprite/Sprite.h"
#include "widget/Button.h"

namespace {

constexpr const char* kCheckKey = "checkSpriteIsFinish";
constexpr const char* kStarBgKey = "showCharacterStarBgAni";
// Ends on 2 so that the endless loop swings back and forth, 1 2 3 2 1 2 3 2; one full round takes
// 4 * 0.2 = 0.8 seconds.
constexpr int kTwinkleFrames[] = {1, 2, 3, 2};
constexpr float kStarStart = 3;
constexpr float kStarSettle = 0.3f, kStarBounce = 0.1f, kStarPeak = 1.3f;
constexpr float kBlinkSeconds = 0.5f;
constexpr float kBackStart = 0.1f, kBackSeconds = 0.2f;

// A picture that fails to load is left out; null comes back only when none of them loads, and
// showStarAni then stops without animating.
engine::Ref<engine::Animation> twinkle() {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int n : kTwinkleFrames) {
        const std::string file = "tavern_star" + std::to_string(n) + ".png";
        engine::Texture* texture =
            engine::TextureCache::instance().addImage(GameCommon::getCcbResroucePath("pub", file.c_str()));
        if (texture) frames.push_back(engine::SpriteFrame::create(texture, {{0, 0}, texture->getContentSize()}));
    }
    if (frames.empty()) return nullptr;
    return engine::Animation::create(std::move(frames), CCBPopupUnlockAnimation::kStarFrameSeconds);
}

}  // namespace

CCBPopupUnlockAnimation::CCBPopupUnlockAnimation() = default;
CCBPopupUnlockAnimation::~CCBPopupUnlockAnimation() = default;

void CCBPopupUnlockAnimation::bind(engine::ScreenBindings& b) {
    b.member("backBtn", backBtn);
    b.member("roleNode", roleNode);
    b.member("leftStarAni", leftStarAni);
    b.member("rightStarAni", rightStarAni);
    b.member("starNode", starNode);
    b.member("starBgNode", starBgNode);
    b.member("starSpr", starSpr);
    b.handler("onClickBack", &CCBPopupUnlockAnimation::onClickBack);
}

int CCBPopupUnlockAnimation::grade() const {
    const CharacterInfo* row = CharacterInfoDataMgr::instance().getCharacterInfo(characterId_, 0);
    return row ? row->mStar : 0;
}

void CCBPopupUnlockAnimation::initWithCharacterId(int characterId) {
    characterId_ = characterId;
    model_ = ModelSprite::create();
    model_->initWithJob(characterId, ModelSprite::getDefaultIconByJob(characterId, 0), 0);
    model_->setScale(kModelScale, kModelScale);
    model_->setCurrentAnimation(0, true, Sprite::kNoFollowUp);
    model_->scheduleUpdate();
    roleNode->addChild(model_.get());
    const CharacterInfo* row = CharacterInfoDataMgr::instance().getCharacterInfo(characterId, 0);
    // Animation 0 already loops from above; the character's own animation replaces it only if the
    // model has it, and is given 0 as its follow-up.
    if (row && model_->isAnimationIDExist(row->mAniId)) model_->setCurrentAnimation(row->mAniId, false, 0);

    light_ = Sprite::createWithFile(kLightFile);
    if (light_) {
        light_->setPosition(GameCommon::getCenter());
        light_->setState(Sprite::State::kStopped);
        light_->scheduleUpdate();
        addChild(light_.get());
    }
    engine::TimelinePlayer* player = engine::TimelinePlayer::of(this);
    if (!player) return;
    // The callback holds a weak handle, so a timeline that ends after the popup is gone does
    // nothing.
    engine::Weak<CCBPopupUnlockAnimation> alive(this);
    player->setCompletedCallback([alive](const std::string&) {
        if (alive) alive->startSuccessAni();
    });
    // The light has to be set up by now, since a timeline that cannot run makes startSuccessAni
    // use it within this very call.
    if (!player->runTimeline(kOpenLight)) startSuccessAni();
}

void CCBPopupUnlockAnimation::startSuccessAni() {
    // Cleared first so that another timeline ending on this player cannot start the celebration
    // again.
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this)) player->setCompletedCallback({});
    if (light_) light_->setCurrentAnimation(0, false, Sprite::kNoFollowUp);
    showStarAni();
    checking_ = true;
    schedule(kCheckKey, [this](float dt) { checkSpriteIsFinish(dt); });
}

void CCBPopupUnlockAnimation::showStarAni() {
    for (engine::Sprite* star : {leftStarAni, rightStarAni}) {
        engine::Ref<engine::Animation> animation = twinkle();
        if (!animation) return;
        star->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    rightStarAni->setFlipX(true);
}

void CCBPopupUnlockAnimation::checkSpriteIsFinish(float) {
    // Without a light the first check goes straight on to the back button and the stars.
    if (light_ && light_->getState() == Sprite::State::kPlaying) return;
    unschedule(kCheckKey);
    checking_ = false;
    showBackButton();
    showCharacterStarAni();
}

void CCBPopupUnlockAnimation::showBackButton() {
    backBtn->setVisible(true);
    backBtn->setScale(kBackStart);
    backBtn->runAction(engine::ScaleTo::create(kBackSeconds, 1));
}

bool CCBPopupUnlockAnimation::isBackShown() const { return backBtn->isVisible(); }

void CCBPopupUnlockAnimation::showCharacterStarAni() {
    const int g = grade();
    starNode->setVisible(true);
    float delay = kFirstStarDelay;
    for (int i = 1; i <= kStars; ++i) {
        engine::Node* star = starNode->getChildByTag(i);
        if (!star) continue;
        star->setVisible(false);
        if (i > g) continue;
        star->setScale(kStarStart);
        // Each star waits its turn, appears at scale 3, shrinks to 1 in 0.3 s, swells to 1.3 and
        // returns to 1 in 0.1 s each. With grade 3 the waits are 0.4, 0.7 and 1.0 s.
        star->runAction(engine::Sequence::create(
            {engine::DelayTime::create(delay), engine::Show::create(), engine::ScaleTo::create(kStarSettle, 1),
             engine::ScaleTo::create(kStarBounce, kStarPeak), engine::ScaleTo::create(kStarBounce, 1)}));
        delay += kStarPace;
    }
    // The visible stars are centred: the rows move right by half a star's step for each missing star.
    const float x0 = std::trunc(starNode->getPositionX());
    // With x0 100, a width of 300 and grade 4, the shift is 2 * 60 * 0.5 = 60 and x becomes 160;
    // grade 6 adds no shift. The shift builds on the current position, so a second run would move
    // the row again.
    const float x = std::trunc(x0 + static_cast<float>(kStars - g) * (starNode->getContentSize().width / 5) * 0.5f);
    starNode->setPositionX(x);
    starBgNode->setPositionX(x);
    // delay now stands one pace past the last star: 1.3 s at grade 3, so blinking begins while
    // that star is still settling, which lasts until 1.5 s.
    scheduleOnce(
        kStarBgKey, [this](float) { showCharacterStarBgAni(); }, delay);
}

void CCBPopupUnlockAnimation::showCharacterStarBgAni() {
    const int g = grade();
    starsBlinking_ = true;
    for (int i = 1; i <= g && i <= kStars; ++i) {
        engine::Node* star = starBgNode->getChildByTag(i);
        if (!star) continue;
        star->setVisible(true);
        star->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeIn::create(kBlinkSeconds), engine::FadeOut::create(kBlinkSeconds)})));
    }
}

void CCBPopupUnlockAnimation::onClickBack(engine::Object*, unsigned) { removeFromParent(); }
