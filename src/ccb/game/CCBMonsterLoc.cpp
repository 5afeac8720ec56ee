/*
 * Fills in the marker after its screen loads: onLoadCompleted adds a digit label to the bound
 * `num` node and starts the right-pointing timeline, after which setCount and setDirection update
 * it.
 */
#include "ccb/game/CCBMonsterLoc.h"

#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "text/LabelAtlas.h"
#include "ui/view/ViewHelper.h"

void CCBMonsterLoc::bind(engine::ScreenBindings& b) {
    b.member("icon", icon);
    b.member("num", num);
    b.member("picture", picture);
}

void CCBMonsterLoc::onLoadCompleted() {
    engine::Ref<engine::LabelAtlas> label =
        ViewHelper::getNumLabel(GameCommon::getCcbResroucePath("game", "count_num.png"), "0", 0);
    if (label) {
        label->setPosition({0, 0});
        label->setAnchorPoint({0, 0.5f});
        num->addChild(label);
        countLabel_ = label.get();
    }
    pointsLeft_ = false;
    // Called directly because setDirection(false) would see no change and start nothing.
    startAni(false);
}

void CCBMonsterLoc::setCount(int n) {
    if (countLabel_) countLabel_->setString(TextFormat::format("%d", {static_cast<long long>(n)}));
}

void CCBMonsterLoc::setDirection(bool left) {
    picture->setScaleX(left ? -1.0f : 1.0f);
    // Repeating a direction lets the running timeline go on; the comparison needs the old value,
    // so the field is set last.
    if (left != pointsLeft_) startAni(left);
    pointsLeft_ = left;
}

void CCBMonsterLoc::startAni(bool left) {
    stopAllActions();
    if (engine::TimelinePlayer* player = engine::TimelinePlayer::of(this))
        player->runTimeline(left ? "leftAni" : "rightAni");
}
