/*
 * Shows village views, and tries out a long press, a frame animation and the guide dialog. Entries
 * that need game tables load them first, within the entry, so they work in whatever order they are
 * touched. The guide dialog is steered by three kept settings: isLong and hasNpc flip a flag, the
 * setDir entries choose a position, and guideView reads them when it makes a dialog. The other
 * entries share no state of this class.
 */
#include "devtools/town/VillageTest.h"

#include <array>

#include "action/Actions.h"
#include "app/common/GameCommon.h"
#include "ccb/chapter/CCBPopupChapterInfo.h"
#include "ccb/chapter/CCBPopupFastBattle.h"
#include "ccb/common/CCBGuideDialog.h"
#include "ccb/tips/CCBPopupAchievementRewardView.h"
#include "ccb/tips/CCBPopupDailyReward.h"
#include "ccb/tips/CCBPopupDailyTipsView.h"
#include "ccb/tips/CCBRankCell.h"
#include "ccb/village/CCBCityNameBG.h"
#include "ccb/village/CCBLeftVillageView.h"
#include "ccb/village/CCBPopupUserInfo.h"
#include "ccb/village/CCBVillageButtonView.h"
#include "ccb/village/CCBWorldBossTopsExt.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "protocol/UserProto.pb.h"
#include "render/Texture.h"
#include "render/TextureCache.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"
#include "ui/input/GameButton.h"

namespace {

constexpr engine::Size kLongPressButtonSize{86, 50};
constexpr engine::Point kLongPressButtonAt{533, 320};
constexpr engine::Point kArrowAt{200, 200};
constexpr float kArrowRotation = 90;
constexpr const char* kCityName = "枯";

// The sample reward: ten of currency 10, and five of one item.
constexpr int kRewardCurrency = 10;
constexpr int kRewardValue = 10;
constexpr int kRewardItem = 600513;
constexpr int kRewardQuantity = 5;

// Besides views, the table lists the settings for the guide dialog. Touching one of those changes
// nothing on screen until guideView is touched.
constexpr std::array<TestEntry<VillageTest>, 19> kEntries{{
    {"button", &VillageTest::button},
    {"dailyReward", &VillageTest::dailyReward},
    {"rankCell", &VillageTest::rankCell},
    {"chapterInfo", &VillageTest::chapterInfo},
    {"leftView", &VillageTest::leftView},
    {"topExt", &VillageTest::topExt},
    {"userInfoView", &VillageTest::userInfoView},
    {"fastBattle", &VillageTest::fastBattle},
    {"createGuideAni", &VillageTest::createGuideAni},
    {"guideView", &VillageTest::guideView},
    {"isLong", &VillageTest::isLong},
    {"hasNpc", &VillageTest::hasNpc},
    {"setDir1", &VillageTest::setDir1},
    {"setDir2", &VillageTest::setDir2},
    {"setDir3", &VillageTest::setDir3},
    {"setDir4", &VillageTest::setDir4},
    {"dailyTips", &VillageTest::dailyTips},
    {"achievementReward", &VillageTest::achievementReward},
    {"cityName", &VillageTest::cityName},
}};

}  // namespace

void VillageTest::setupTestArray(std::vector<std::string>& names) { appendEntryNames<VillageTest>(kEntries, names); }

void VillageTest::subTestSelected(const char* name) { runEntry<VillageTest>(*this, kEntries, name); }

void VillageTest::button() {
    engine::Ref<CCBVillageButtonView> bars = CCBVillageButtonView::createView();
    if (!bars) return;
    // The button bars are placed before the long-press button is built, so they stay on show even
    // if its picture or the button cannot be made.
    addChildToDisplay(bars.get());
    auto background = engine::Scale9Sprite::create(GameCommon::getCcbResroucePath("villageUI", "side_button5.png"));
    if (!background) return;
    engine::Ref<GameButton> longPress = GameButton::create(background.get());
    if (!longPress) return;
    // Sets how long a press has to last before the button treats it as a long one.
    longPress->setMinimumPressDuration(kLongPressSeconds);
    longPress->setPreferredSize(kLongPressButtonSize);
    // The handler is kept by a button that the scene itself holds. A counted reference back to the
    // scene would close a circle and keep both alive, so the handler gets a weak one and tests it
    // before use.
    engine::Weak<VillageTest> alive(this);
    longPress->addHandler(engine::ControlEvent::ValueChanged, [alive](engine::Object* sender, unsigned event) {
        if (alive) alive->printStuff(sender, event);
    });
    longPress->setPosition(kLongPressButtonAt);
    addChildToDisplay(longPress.get());
}

// The log line is the only sign that the press arrived; the sender and the event are not looked
// at.
void VillageTest::printStuff(engine::Object*, unsigned) { engine::log("longPress..........."); }

void VillageTest::dailyReward() { placeInDisplay(*this, CCBPopupDailyReward::createView()); }

void VillageTest::rankCell() { placeInDisplay(*this, CCBRankCell::createView()); }

void VillageTest::chapterInfo() { placeInDisplay(*this, CCBPopupChapterInfo::createView()); }

void VillageTest::leftView() { placeInDisplay(*this, CCBLeftVillageView::createView()); }

// This entry and the next go on the scene itself, not into the display area that the entries above
// use.
void VillageTest::topExt() { placeOnScene(*this, CCBWorldBossTopsExt::createView()); }

void VillageTest::userInfoView() { placeOnScene(*this, CCBPopupUserInfo::createView()); }

void VillageTest::fastBattle() {
    engine::Ref<CCBPopupFastBattle> popup = CCBPopupFastBattle::createView();
    if (!popup) return;
    addChildToDisplay(popup.get());
    // The popup is already placed, but the unlock and chapter data must be in before
    // initWithParent sets it up.
    UnlockReqMgr::instance().loadFromFile();
    ChapterMgr& chapters = ChapterMgr::instance();
    chapters.loadChapterDataFromFile();
    // Chosen after the chapters are loaded, so that the sample chapter is set on a filled manager.
    chapters.setCurChapterOnly(kSampleChapter);
    // The empty first argument stands for no parent: the popup is opened here without a chapter
    // screen.
    popup->initWithParent({}, kFastBattleEnergy);
}

void VillageTest::createGuideAni() {
    std::vector<engine::Ref<engine::SpriteFrame>> frames;
    // The picture files count from 1, so the loop does too: the first name is c_arrow1.png.
    for (int i = 1; i <= kArrowFrames; ++i) {
        const std::string file = "c_arrow" + std::to_string(i) + ".png";
        engine::Texture* texture =
            engine::TextureCache::instance().addImage(GameCommon::getCcbResroucePath("guide", file.c_str()));
        // A missing picture is left out and the rest close up. If c_arrow2.png does not load, the
        // next one that does follows c_arrow1.png, and the loop is one frame shorter.
        if (!texture) continue;
        const engine::Size size = texture->getContentSize();
        // The rectangle spans the whole texture, since each picture is a file of its own and not a
        // part of a sheet.
        frames.push_back(engine::SpriteFrame::create(texture, {0, 0, size.width, size.height}));
    }
    engine::Ref<engine::Sprite> arrow = engine::Sprite::create();
    arrow->setPosition(kArrowAt);
    arrow->setRotation(kArrowRotation);
    addChildToDisplay(arrow.get());
    // With no picture loaded, the sprite stays in place without an action. The test has to come
    // before the list is moved into the animation.
    if (frames.empty()) return;
    auto animation = engine::Animation::create(std::move(frames), kArrowFrameSeconds);
    // The references made inside this expression live until it ends, so the action is still there
    // when the sprite takes it. The animation repeats until the sprite's action is stopped or the
    // sprite goes.
    arrow->runAction(engine::RepeatForever::create(engine::Animate::create(animation.get()).get()).get());
}

void VillageTest::guideView() {
    engine::Ref<CCBGuideDialog> dialog = CCBGuideDialog::createView();
    if (!dialog) return;
    // Kept in a named string because the pointer from c_str is good only as long as the string
    // lives.
    const std::string picture = GameCommon::getCcbResroucePath("guide", "tipsvv_24_2.png");
    // The settings are passed by value at this moment. After setDir3 a new dialog gets position 3,
    // while one opened earlier keeps what it was given.
    dialog->initWithImage(picture.c_str(), guidePosition_, isLong_, hasNpc_);
    addChildToDisplay(dialog.get());
}

void VillageTest::isLong() { isLong_ = !isLong_; }

void VillageTest::hasNpc() { hasNpc_ = !hasNpc_; }

void VillageTest::setDir1() { guidePosition_ = 1; }

void VillageTest::setDir2() { guidePosition_ = 2; }

void VillageTest::setDir3() { guidePosition_ = 3; }

void VillageTest::setDir4() { guidePosition_ = 4; }

void VillageTest::dailyTips() { placeInDisplay(*this, CCBPopupDailyTipsView::createView()); }

void VillageTest::achievementReward() {
    // The item table is loaded first, as the reward names an item by its id.
    ItemDataMgr::instance().loadFromFile();
    // The message lives on the stack and ends with this method, so the address given to create is
    // good only during the call.
    pb::PbAchievementList list;
    list.set_rewardcurrency(kRewardCurrency);
    list.set_rewardvalue(kRewardValue);
    list.set_rewarditem(kRewardItem);
    list.set_rewardquantity(kRewardQuantity);
    placeInDisplay(*this, CCBPopupAchievementRewardView::create(&list));
}

void VillageTest::cityName() {
    engine::Ref<CCBCityNameBG> banner = CCBCityNameBG::createView();
    if (!banner) return;
    // Makes the position below refer to the banner's middle, so that it sits centred whatever its
    // size.
    banner->ignoreAnchorPointForPosition(false);
    banner->setAnchorPoint({0.5f, 0.5f});
    banner->setPosition(GameCommon::getCenter());
    addChildToDisplay(banner.get());
    // The name is set before the animation starts, so the banner does not appear without its text.
    banner->setCityName(kCityName);
    banner->startApearAni();
}
