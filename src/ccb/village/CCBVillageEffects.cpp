/*
 * Shows the town HUD's passing effects: reward drops, the auto-walk indicator, system notices and
 * the town's name banner. The indicator is built hidden on its first show and kept; later calls
 * switch visibility and pause or resume the same sprites. Notices run one at a time:
 * noticeShowing_ is set when one starts and cleared by its view's callback, and the next waits for
 * another updateSystemChat call.
 */
#include <string>
#include <vector>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "app/text/TextFormat.h"
#include "battle/world/Camera.h"
#include "ccb/village/CCBCityNameBG.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "data/world/WorldMapPointMgr.h"
#include "player/chat/ChatData.h"
#include "player/chat/ChatMgr.h"
#include "player/chat/ChatTextHelper.h"
#include "player/mission/MissionData.h"
#include "player/union/UnionCityData.h"
#include "player/union/UnionMgr.h"
#include "render/TextureCache.h"
#include "scene/Director.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "ui/widget/LabelAniView.h"

namespace {

constexpr int kWalkFrames = 4;
constexpr float kWalkFrameSeconds = 0.2f;
constexpr float kArrowGap = 50;
constexpr float kBlinkSeconds = 0.3f;

std::string picture(const char* folder, const std::string& file) {
    return GameCommon::getCcbResroucePath(folder, file.c_str());
}

// A sprite of the picture, hidden, added to the parent at the point.
engine::Sprite* addHidden(engine::Node* parent, const std::string& path, const engine::Point& at) {
    engine::Sprite* sprite = ViewHelper::addImageToCenter(parent, path, at);
    if (sprite) sprite->setVisible(false);
    return sprite;
}

// Shown for 0.3 s, hidden for 0.3 s, for ever; made paused.
void runPausedBlink(engine::Sprite* arrow) {
    if (arrow == nullptr) return;
    // Show comes first in the loop, so resuming the paused blink is what makes a hidden arrow
    // appear; showAutoFindRoadAni sets no arrow visible itself.
    auto blink = engine::Sequence::create({engine::Show::create(), engine::DelayTime::create(kBlinkSeconds),
                                           engine::Hide::create(), engine::DelayTime::create(kBlinkSeconds)});
    arrow->runAction(engine::RepeatForever::create(blink.get()).get());
    arrow->pauseSchedulerAndActions();
}

}  // namespace

// --- reward drops --------------------------------------------------------------------------------------------------

void CCBVillage::refreshRewardWithMission(const MissionData* mission) {
    if (mission == nullptr) return;
    Village* village = Village::instance();
    // One point is carried through the drops and moved before each is placed. With experience,
    // money and an item, they sit one, two and three rises above the screen's centre; an item
    // alone sits one rise above it.
    engine::Point at = Camera::instance().screenToMap({kHalfScreenWidth, kHalfScreenHeight});
    // Up is towards the map's top edge, where its y is 0.
    if (mission->rewardTeamExp > 0) {
        at.x += kRewardExpShift;
        at.y -= kRewardDropRise;
        village->addItemObj(picture("stat", "battle_reward4.png").c_str(), mission->rewardTeamExp, at, false);
    }
    if (mission->rewardMoney > 0) {
        at.y -= kRewardDropRise;
        village->addItemObj(picture("pickitem", "icon_coin1.png").c_str(), mission->rewardMoney, at, false);
    }
    if (const ItemData* item = ItemDataMgr::instance().getItemData(mission->rewardItem)) {
        at.y -= kRewardDropRise;
        const std::string icon = TextFormat::format("i_%d@2x.png", {static_cast<long long>(item->iconId)});
        village->addItemObj(icon.c_str(), 1, at, true);
    }
}

// --- the auto-walk indicator ---------------------------------------------------------------------------------------

void CCBVillage::initAutoFindRoadAni() {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    engine::Size frameSize;
    for (int i = 1; i <= kWalkFrames; ++i) {
        const std::string path = picture("villageUI", TextFormat::format("wayfinding_%d.png", {i}));
        engine::Texture* texture = engine::TextureCache::instance().addImage(path);
        // A picture that fails to load is left out, which shortens the 0.8 s cycle; the arrows are
        // placed by the size of the last one loaded.
        if (texture == nullptr) continue;
        frameSize = texture->getContentSize();
        frames.push_back(engine::SpriteFrame::create(texture, {{0, 0}, frameSize}));
    }
    // Also marks the set-up as done: showing builds it when this is unset, and hiding returns
    // early.
    autoWalkAni_ = engine::Animation::create(std::move(frames), kWalkFrameSeconds);
    const engine::Point centre = GameCommon::getCenter();
    autoWalkBar_ = addHidden(this, picture("friend", "contrast_bar.png"), centre);
    autoWalkHolder_ = addHidden(this, picture("villageUI", "wayfinding_1.png"), centre);
    // A frame 80 wide gives 40 + 50 = 90, so the arrows stand 90 to each side of the centre.
    const float offset = frameSize.width / 2 + kArrowGap;
    leftArrow_ = addHidden(this, picture("villageUI", "wayfinding_arrow.png"), {centre.x - offset, centre.y});
    rightArrow_ = addHidden(this, picture("villageUI", "wayfinding_arrow.png"), {centre.x + offset, centre.y});
    if (leftArrow_) leftArrow_->setFlipX(true);
    runPausedBlink(leftArrow_);
    runPausedBlink(rightArrow_);
}

void CCBVillage::showAutoFindRoadAni(bool left) {
    if (!autoWalkAni_) initAutoFindRoadAni();
    if (engine::Sprite* arrow = left ? leftArrow_ : rightArrow_) arrow->resumeSchedulerAndActions();
    if (autoWalkBar_) autoWalkBar_->setVisible(true);
    // Once the walk picture is visible, a repeated call ends here and does not restart its
    // animation at the first frame.
    if (autoWalkHolder_ == nullptr || autoWalkHolder_->isVisible()) return;
    autoWalkHolder_->setVisible(true);
    autoWalkHolder_->stopAllActions();
    autoWalkHolder_->runAction(engine::RepeatForever::create(engine::Animate::create(autoWalkAni_.get()).get()).get());
}

void CCBVillage::hiddenAutoFindRoadAni() {
    if (!autoWalkAni_) return;
    if (autoWalkHolder_) {
        autoWalkHolder_->stopAllActions();
        autoWalkHolder_->setVisible(false);
    }
    if (autoWalkBar_) autoWalkBar_->setVisible(false);
    for (engine::Sprite* arrow : {leftArrow_, rightArrow_}) {
        if (arrow == nullptr) continue;
        arrow->setVisible(false);
        // Hiding alone would not last, as a running blink shows the arrow again within its 0.6 s
        // loop.
        arrow->pauseSchedulerAndActions();
    }
}

bool CCBVillage::isAutoFindRoadAniShown() const { return autoWalkHolder_ != nullptr && autoWalkHolder_->isVisible(); }

// --- system notices ------------------------------------------------------------------------------------------------

void CCBVillage::updateSystemChat() {
    if (noticeShowing_) return;
    ChatMgr* chats = ChatMgr::instance();
    // The Ref keeps the notice alive through both calls below, whatever the manager releases on
    // removal.
    engine::Ref<ChatData> chat(chats->getSystemChat());
    if (!chat) return;
    showNotificationChat(chat.get());
    chats->removeSystemChat(chat.get());
}

void CCBVillage::showNotificationChat(const ChatData* chat) {
    if (chat == nullptr) return;
    engine::Ref<LabelAniView> view = LabelAniView::create();
    if (!view) return;
    const std::string rich = ChatTextHelper::getChatContent(chat, false, false, false, true, true);
    const std::string plain = ChatTextHelper::getChatContent(chat, false, false, true, true, true, false);
    // This label is never added to the scene; it measures the plain text, and that width plus the
    // margin goes with the rich text. If it cannot be made, the margin alone is used.
    engine::Ref<engine::Label> measure = engine::Label::create(plain, ViewHelper::kFontName, kNoticeFontSize);
    const float width = (measure ? measure->getContentSize().width : 0) + kNoticeMargin;
    view->setContentSize({kScreenWidth, kScreenHeight});
    view->initWithMessage(rich, width);
    // The view hangs on the HUD's parent or the running scene and may outlive the HUD; the weak
    // pointer then makes the callback do nothing.
    engine::Weak<CCBVillage> self(this);
    view->setCallBackFun([self] {
        if (CCBVillage* hud = self.get()) hud->noticeShowing_ = false;
    });
    engine::Node* scene = getParent() != nullptr ? getParent() : engine::Director::instance().getRunningScene();
    if (scene == nullptr) return;
    scene->addChild(view.get(), kNoticeZ);
    // Set after the last early return, as a notice that never started has no callback to clear it,
    // and before startAction, so that a callback made at once is not overwritten.
    noticeShowing_ = true;
    view->startAction();
}

// --- the town's name -----------------------------------------------------------------------------------------------

void CCBVillage::addCityName() {
    // Stays empty when the union's data is not there; the banner is shown all the same.
    std::string name;
    if (Village::instance()->isUnionVillage()) {
        if (const UnionCityData* city = UnionMgr::instance()->getCurUnionData()) name = city->unionName;
    } else {
        name = WorldMapPointMgr::instance().getCityName(Village::instance()->getVillageId());
    }
    engine::Ref<CCBCityNameBG> banner = CCBCityNameBG::createView();
    if (!banner) return;
    banner->setAnchorPoint({0.5f, 0.5f});
    // With the anchor counted, setPosition below places the banner's middle.
    banner->ignoreAnchorPointForPosition(false);
    addChild(banner.get());
    banner->setCityName(name);
    banner->setPosition(kHalfScreenWidth, kCityNameY);
    banner->startApearAni();
}
