/*
 * Picks the pictures for a reward and its box and plays the opening in two timelines.
 * initAnimation turns the reward type into an icon file and the grade into a closed and an open
 * box picture, then fills in the amount label. setScheduleToStart plays the first timeline, whose
 * completion callback leads to startAnimation and the second. The picture helpers in rewardbox
 * keep no state, so other views can call them without a box.
 */
#include "ccb/miniGame/CCBBoxAnimation.h"

#include <map>

#include "data/item/ItemDataMgr.h"
#include "player/UserData.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "text/Label.h"
#include "ui/screen/CCBInitHelper.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kBoxPicture = "ccb/ccbResources/reward/reward_box";
constexpr int kItemReward = 0;

// Each grade owns a pair of pictures: the even number returned here is the closed box, and one
// less is the open one. Grade 2 gives reward_box4.png closed and reward_box3.png open.
int boxNumber(int grade) {
    switch (grade) {
        case 1:
            return 2;
        case 2:
            return 4;
        case 3:
            return 6;
        default:
            return 0;
    }
}

std::string boxPicture(int n) { return std::string(kBoxPicture).append(std::to_string(n)).append(".png"); }

}  // namespace

namespace rewardbox {

std::string closedPicture(int grade) { return boxPicture(boxNumber(grade)); }

std::string openPicture(int grade) { return boxPicture(boxNumber(grade) - 1); }

std::string getCurrencyIcon(int type) {
    static const std::map<int, const char*> icons = {
        {UserData::kCurrencyCoin, "t8.png"},    {UserData::kCurrencyGem, "t15.png"},
        {UserData::kCurrencyFaith, "t18.png"},  {UserData::kCurrencyRevival, "t10.png"},
        {UserData::kCurrencyHonor, "t17.png"},  {12, "t20.png"},
        {UserData::kCurrencyEnergy, "t21.png"}, {UserData::kCurrencyGiftGem, "t19.png"},
    };
    std::string file("ccb/ccbResources/stat/");
    if (auto found = icons.find(type); found != icons.end()) file.append(found->second);
    return file;
}

}  // namespace rewardbox

void CCBBoxAnimation::bind(engine::ScreenBindings& b) {
    b.member("closeBox", closeBox);
    b.member("openBox", openBox);
    b.member("reward", reward);
    b.member("shadow", shadow);
    b.member("value", value);
}

void CCBBoxAnimation::onLoadCompleted() {
    CCBInitHelper& glue = CCBInitHelper::instance();
    glue.setCCBClassName("CCBBoxAnimation");
    glue.printCCBMemberVar();
    glue.printCCBSelector();
    glue.clear();
}

// Gems are shown with the gift gem icon, while other listed currencies use their own. For an item
// reward the value is the item's id, and an id without item data gives an empty name, which makes
// initAnimation stop early.
std::string CCBBoxAnimation::getCurrencyFileBy(int type, int value) {
    switch (type) {
        case UserData::kCurrencyCoin:
        case UserData::kCurrencyFaith:
        case UserData::kCurrencyRevival:
        case UserData::kCurrencyHonor:
        case 12:
        case UserData::kCurrencyEnergy:
            return rewardbox::getCurrencyIcon(type);
        case UserData::kCurrencyGem:
            return rewardbox::getCurrencyIcon(UserData::kCurrencyGiftGem);
        case kItemReward:
            return ItemDataMgr::instance().getItemData(value) ? ItemDataMgr::instance().getItemIconFile(value) : "";
        default:
            return {};
    }
}

// The amount has two meanings: for type 0 it is the item id, so the label reads "x1"; for a
// currency it is the count, so 300 coins read "x300". Grade and flag are stored even when no
// picture is found.
void CCBBoxAnimation::initAnimation(int type, int amount, int grade, int flag) {
    grade_ = grade;
    flag_ = flag;
    const std::string file = getCurrencyFileBy(type, amount);
    if (file.empty()) return;
    if (type == kItemReward) {
        if (engine::Ref<engine::Sprite> icon = ViewHelper::createSpriteWithFileUsingRandomReader(file)) {
            reward->setTexture(icon->getTexture());
            // The rect goes with the texture so that the reward shows the same region as the icon.
            reward->setTextureRect(icon->getTextureRect());
        }
    } else {
        ViewHelper::setSpriteTexture(reward, file);
    }
    ViewHelper::setSpriteTexture(closeBox, rewardbox::closedPicture(grade));
    ViewHelper::setSpriteTexture(openBox, rewardbox::openPicture(grade));
    value->setString("x" + std::to_string(type == kItemReward ? 1 : amount));
    value->setColor(kValueColor);
    value->enableStroke(kValueStroke, kValueStrokeWidth);
    // Measured after the new picture is set, since the label sits at its right edge, halfway up.
    const engine::Size size = reward->getContentSize();
    value->setPosition(size.width, size.height / 2);
}

void CCBBoxAnimation::setScheduleToStart(float delay) {
    startDelay_ = static_cast<int>(delay);
    engine::TimelinePlayer* player = engine::TimelinePlayer::of(this);
    if (!player) return;
    // The player keeps the callback, so a weak reference lets it do nothing once the box is gone.
    engine::Weak<CCBBoxAnimation> alive(this);
    player->setCompletedCallback([alive](const std::string&) {
        if (alive) alive->startAnimation();
    });
    player->runTimeline(kOpen);
}

void CCBBoxAnimation::startAnimation() {
    engine::TimelinePlayer* player = engine::TimelinePlayer::of(this);
    if (!player) return;
    player->runTimeline(kRewardUp);
    // Without this, the end of the reward timeline would call startAnimation again and replay it
    // endlessly.
    player->setCompletedCallback({});
}

void CCBBoxAnimation::setNeedsDisplayShadow() { shadow->setVisible(false); }
