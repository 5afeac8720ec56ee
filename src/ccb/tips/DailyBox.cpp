/*
 * Plays the opening of a box and then lets a reward icon rise from it. showOpenAni finds the
 * icon's picture, adds it hidden and calls startOpenAni, which plays the box frames and hands on
 * to startUpAni; that moves the icon up and ends in removeItemView. Callbacks at the end of each
 * action chain these steps. The kind given at creation picks the box pictures, while the reward
 * shown comes from the arguments of showOpenAni.
 */
#include "ccb/tips/DailyBox.h"

#include <vector>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "render/Texture.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kShadowPicture = "ccb/ccbResources/reward/reward_shadow.png";
constexpr const char* kBoxPicture = "ccb/ccbResources/reward/reward_box%d.png";
constexpr const char* kStatFolder = "ccb/ccbResources/stat/";
constexpr engine::Color4B kMarker{255, 0, 0, 255};
// Reward type 2 borrows the picture that CCBPopupDailyReward gives for type 99.
constexpr int kGemAsGiftType = 2;
constexpr int kGiftGemType = 99;

// The two frames of a box kind, in the order they play: kind 3 is 6 then 5, 2 is 4 then 3, 1 is 2 then 1.
std::vector<int> framesOf(int kind) {
    if (kind < 1 || kind > 3) return {};
    return {2 * kind, 2 * kind - 1};
}

}  // namespace

engine::Ref<DailyBox> DailyBox::createView(int kind, int value) {
    engine::Ref<DailyBox> box = engine::make<DailyBox>();
    return box->init(kind, value) ? box : nullptr;
}

// Builds only the marker and the shadow; box_ and item_ stay null until an opening starts.
bool DailyBox::init(int kind, int value) {
    setAnchorPoint({0.5f, 0.5f});
    kind_ = kind;
    value_ = value;
    engine::Ref<engine::LayerColor> marker = engine::LayerColor::create(kMarker, kMarkerSize, kMarkerSize);
    marker->setPosition(-kMarkerSize / 2, -kMarkerSize / 2);
    addChild(marker.get());
    shadow_ = ViewHelper::createSpriteWithFile(kShadowPicture);
    // An empty sprite stands in for a missing picture, so that later code can use shadow_ without
    // a null check.
    if (!shadow_) shadow_ = engine::Sprite::create();
    shadow_->setPosition(0, 0);
    addChild(shadow_.get());
    return true;
}

// For type 0 the value is an item id: an iconId of 7 gives ccb/ccbResources/stat/i_7.png. For the
// currency types the value plays no part.
std::string DailyBox::getCurrencyFileBy(int type, int value) {
    switch (type) {
        case kItemReward: {
            const ItemData* item = ItemDataMgr::instance().getItemData(value);
            if (!item) return {};
            return kStatFolder + TextFormat::format("i_%d.png", {static_cast<long long>(item->iconId)});
        }
        case 1:
        case 3:
        case 10:
        case 11:
        case 12:
        case 13:
            return CCBPopupDailyReward::getCurrencyIconBy(type);
        case kGemAsGiftType:
            return CCBPopupDailyReward::getCurrencyIconBy(kGiftGemType);
        default:
            return {};
    }
}

void DailyBox::showOpenAni(int type, int value) {
    const std::string file = getCurrencyFileBy(type, value);
    if (file.empty()) return;
    engine::Ref<engine::Sprite> item = ViewHelper::createSpriteWithFile(file);
    if (!item) return;
    // The old icon goes only once the new one exists, so a reward without a picture leaves a
    // running opening untouched.
    if (item_) item_->removeFromParent();
    item_ = item;
    item_->setVisible(false);
    addChild(item_.get());
    startOpenAni();
}

void DailyBox::startOpenAni() {
    if (box_) box_->removeFromParent();
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    for (int number : framesOf(kind_)) {
        const std::string path = TextFormat::format(kBoxPicture, {static_cast<long long>(number)});
        // A picture that fails to load is left out, and the animation plays with the remaining
        // one.
        if (engine::Ref<engine::Texture> texture = ViewHelper::createTextureWithFile(path))
            frames.push_back(engine::SpriteFrame::create(texture.get(), {{0, 0}, texture->getContentSize()}));
    }
    box_ = engine::Sprite::create();
    box_->setPosition(0, 0);
    addChild(box_.get());
    shadow_->setPositionY(kShadowY);
    // Without frames there is no animation to call back, so the icon is started from here;
    // otherwise it would stay hidden.
    if (frames.empty()) {
        engine::logDebug("DailyBox: no pictures for box kind %d", kind_);
        startUpAni();
        return;
    }
    box_->setDisplayFrame(frames.front().get());
    engine::Ref<engine::Animation> animation = engine::Animation::create(std::move(frames), kFrameSeconds);
    // Held weakly, so the pending callback neither keeps the box alive nor touches it once it is
    // gone.
    engine::Weak<DailyBox> alive(this);
    box_->runAction(
        engine::Sequence::create({engine::Animate::create(animation.get()), engine::CallFunc::create([alive] {
                                      if (alive) alive->startUpAni();
                                  })}));
}

void DailyBox::startUpAni() {
    if (!item_) return;
    item_->setVisible(true);
    // The shift comes first and MoveTo reads the shifted x: an icon at (0, 0) jumps to (20, 0) and
    // rises to (20, 120).
    item_->setPositionX(item_->getPositionX() + kItemShift);
    engine::Weak<DailyBox> alive(this);
    item_->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kRiseSeconds, {item_->getPositionX(), item_->getPositionY() + kRise}),
         engine::CallFunc::create([alive] {
             if (alive) alive->removeItemView();
         })}));
}

// With item_ cleared, startUpAni and a second call here do nothing until showOpenAni adds another
// icon.
void DailyBox::removeItemView() {
    if (item_) item_->removeFromParent();
    item_ = nullptr;
}

// Hides the shadow; nothing in this class shows it again.
void DailyBox::setNeedsDisplayShadow() { shadow_->setVisible(false); }
