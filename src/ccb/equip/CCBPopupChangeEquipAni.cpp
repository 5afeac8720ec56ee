/*
 * Plays the change of a character's look as a short timed sequence. initWithIcon builds the model
 * in its old look, starts the effect and the stars, and schedules checkEffect, which watches the
 * effect on each tick. When the effect stops playing, checkEffect ends its own schedule, puts on
 * the look kept in newIcon_ and brings in the back button. The button stays hidden until then, so
 * onClickBack comes last.
 */
#include "ccb/equip/CCBPopupChangeEquipAni.h"

#include <string>
#include <vector>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "battle/unit/ModelSprite.h"
#include "player/UserData.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "ui/sprite/Sprite.h"
#include "widget/Button.h"

namespace {

constexpr const char* kCheckKey = "checkEffect";
constexpr int kTwinkleFrames[] = {1, 2, 3, 2};

// Builds the star animation from pictures 1, 2, 3, 2, so that it swells and shrinks without a jump
// when repeated. With four frames of 0.2 s a round takes 0.8 s. Pictures that fail to load are
// left out, and null comes back when none loads.
engine::Ref<engine::Animation> twinkle() {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int n : kTwinkleFrames) {
        const std::string file = "tavern_star" + std::to_string(n) + ".png";
        engine::Texture* texture =
            engine::TextureCache::instance().addImage(GameCommon::getCcbResroucePath("pub", file.c_str()));
        if (texture) frames.push_back(engine::SpriteFrame::create(texture, {{0, 0}, texture->getContentSize()}));
    }
    if (frames.empty()) return nullptr;
    return engine::Animation::create(std::move(frames), CCBPopupChangeEquipAni::kStarFrameSeconds);
}

}  // namespace

CCBPopupChangeEquipAni::CCBPopupChangeEquipAni() = default;
CCBPopupChangeEquipAni::~CCBPopupChangeEquipAni() = default;

void CCBPopupChangeEquipAni::bind(engine::ScreenBindings& b) {
    b.member("leftStarAni", leftStarAni);
    b.member("rightStarAni", rightStarAni);
    b.member("roleNode", roleNode);
    b.member("backBtn", backBtn);
    b.handler("onClickBack", &CCBPopupChangeEquipAni::onClickBack);
}

void CCBPopupChangeEquipAni::initWithIcon(int job, const Icon& oldIcon, const Icon& newIcon) {
    job_ = job;
    newIcon_ = newIcon;
    model_ = ModelSprite::create();
    model_->initWithJob(job, oldIcon, UserData::instance()->getPlayerGender(job));
    model_->setScale(kModelScale, kModelScale);
    model_->setCurrentAnimation(0, true, ::Sprite::kNoFollowUp);
    model_->scheduleUpdate();
    roleNode->addChild(model_.get());
    effect_ = ::Sprite::createWithFile(kEffectFile);
    if (effect_) {
        const engine::Point at = model_->getPosition();
        // The effect sits half the model's height above its position, less kEffectDrop: a box 200
        // high puts it 100 - 45 = 55 above. The scale is set earlier, so that the box is measured
        // on the enlarged model.
        effect_->setPosition(at.x, at.y + model_->getBoundingBox().size.height / 2 - kEffectDrop);
        effect_->setCurrentAnimation(0, false, ::Sprite::kNoFollowUp);
        effect_->scheduleUpdate();
        roleNode->addChild(effect_.get());
    }
    showStars();
    backBtn->setVisible(false);
    elapsed_ = 0;
    checking_ = true;
    schedule(kCheckKey, [this](float dt) { checkEffect(dt); });
}

void CCBPopupChangeEquipAni::showStars() {
    for (engine::Sprite* star : {leftStarAni, rightStarAni}) {
        // Each star gets its own animation object. If none can be made, the method returns before
        // the right star is mirrored.
        engine::Ref<engine::Animation> animation = twinkle();
        if (!animation) return;
        star->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    rightStarAni->setFlipX(true);
}

void CCBPopupChangeEquipAni::checkEffect(float dt) {
    elapsed_ += dt;
    // A missing effect counts as finished, so the first tick goes straight to the new look and the
    // popup can still be closed.
    if (!effect_ || effect_->getState() != ::Sprite::State::kPlaying) {
        unschedule(kCheckKey);
        checking_ = false;
        backBtn->setVisible(true);
        backBtn->setScale(kBackStartScale);
        backBtn->runAction(engine::ScaleTo::create(kBackGrowSeconds, 1));
        // The model may have been hidden after kOldLookSeconds, so it is shown again before it
        // changes. An effect shorter than that ends without the model ever being hidden.
        model_->setVisible(true);
        model_->updateSprite(newIcon_);
        model_->setCurrentAnimation(kPoseAnimation, false, 0);
        return;
    }
    if (elapsed_ >= kOldLookSeconds) model_->setVisible(false);
}

void CCBPopupChangeEquipAni::onClickBack(engine::Object*, unsigned) {
    GuideMgr& guide = GuideMgr::instance();
    // The guide moves on only if this step was waiting. mNextStep is cleared afterwards so that
    // the step is not started a second time.
    if (guide.mNextStep == GUIDE_STEP_EQUIP_CLOSE) {
        guide.startGuide(GUIDE_STEP_EQUIP_CLOSE, {0, 0});
        guide.mNextStep = GUIDE_STEP_NONE;
    }
    // Removal comes last, because dropping the parent's hold may destroy this popup.
    removeFromParent();
}
