/*
 * Shows the team leader's head with the level and an experience bar that moves a little on every
 * timer tick. create loads the screen, then initWith measures the bar, draws everything once and
 * starts the timer; from then on animateExp reads the experience from UserData, advances the
 * percentage and redraws the labels and the cover. The percentage passes through one static
 * ExpBarAnimation, while the heights stay with each head. A head made by createView alone has no
 * timer and no measured bar.
 */
#include "ccb/village/CCBTeamIcon.h"

#include <algorithm>

#include "app/text/TextFormat.h"
#include "ccb/village/CCBVillage.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr float kSmallScale = 0.5f;
constexpr float kLargeScale = 0.8f;
constexpr float kHeadX = 0.55f;
constexpr float kStrokeWidth = 2;
constexpr float kStepShare = 0.02f;

}  // namespace

// --- the bar --------------------------------------------------------------------------------------------------------

int ExpBarAnimation::targetOf(std::int64_t exp, std::int64_t nextLevelExp) {
    if (nextLevelExp <= 0 || exp <= 0) return 0;
    if (exp >= nextLevelExp) return kFull;
    // Integer division rounds down, so 250 of 400 gives 62, and 100 comes only from the test
    // above.
    return static_cast<int>(exp * kFull / nextLevelExp);
}

float ExpBarAnimation::restHeight(int percent) const {
    return fullHeight * static_cast<float>(kFull - percent) / static_cast<float>(kFull);
}

void ExpBarAnimation::tick(int target) {
    // A full bar with a lower target is in the middle of a level-up. From shown 90 and target 30,
    // five ticks reach 100, the next resets to 0 with the cover at full height, and fifteen more
    // reach 30.
    if (target != kFull && shown >= kFull) {
        shown = 0;
        visibleHeight = fullHeight;
        return;
    }
    const int goal = target < shown ? kFull : target;
    if (shown == goal) return;
    shown = std::min(shown + kStep, goal);
    // The cover loses 2% of its full height a tick, in pace with kStep, and restHeight(goal) stops
    // it from shrinking past the goal.
    visibleHeight = std::max(visibleHeight - fullHeight * kStepShare, restHeight(goal));
}

ExpBarAnimation& CCBTeamIcon::sharedBar() {
    static ExpBarAnimation bar;
    return bar;
}

// --- the view -------------------------------------------------------------------------------------------------------

engine::Ref<CCBTeamIcon> CCBTeamIcon::create(CCBVillage* hud, bool small) {
    engine::Ref<CCBTeamIcon> icon = createView();
    if (icon) icon->initWith(hud, small);
    return icon;
}

void CCBTeamIcon::bind(engine::ScreenBindings& b) {
    b.member("bgSpr1", bgSpr1);
    b.member("expPercentLabel1", expPercentLabel1);
    b.member("expValueBar1", expValueBar1);
    b.member("levelLabel1", levelLabel1);
    b.member("teamIconLayer1", teamIconLayer1);
    b.handler("openPropertyView", &CCBTeamIcon::openPropertyView);
}

void CCBTeamIcon::initWith(CCBVillage* hud, bool small) {
    hud_ = hud;
    small_ = small;
    // Measured while the bar is still uncut, and before restHeight, which scales this value.
    bar_.fullHeight = expValueBar1->getContentSize().height;
    bar_.shown = sharedBar().shown;
    bar_.visibleHeight = bar_.restHeight(bar_.shown);
    teamIconLayer1->setVisible(true);
    setContentSize(teamIconLayer1->getContentSize());
    for (engine::Label* label : {levelLabel1, expPercentLabel1}) {
        if (label) label->enableStroke(engine::colors::black, kStrokeWidth);
    }
    refreshView();
    // The timer holds only a weak reference, so it neither keeps the head alive nor calls into one
    // that is gone.
    engine::Weak<CCBTeamIcon> alive(this);
    schedule(
        "animateExp",
        [alive](float) {
            if (alive) alive->animateExp();
        },
        kTickSeconds);
}

void CCBTeamIcon::refreshView() {
    refreshHead();
    refreshLabels();
    cutBar();
}

void CCBTeamIcon::refreshHead() {
    // The old head goes first, so refreshes do not stack pictures; if no sprite can be made for
    // the new icon, the place stays empty.
    bgSpr1->removeChildByTag(kHeadTag);
    const UserData* user = UserData::instance();
    const std::string icon =
        CharacterInfoDataMgr::instance().getCharacterIcon3(user->status().teamLeaderId, user->getGender());
    engine::Ref<engine::Sprite> head = ViewHelper::createSpriteWithFileUsingRandomReader(icon);
    if (!head) return;
    const engine::Size size = getContentSize();
    head->setScale(small_ ? kSmallScale : kLargeScale);
    head->setAnchorPoint({0.5f, 0.5f});
    // The spot is worked out in the icon's own space, then carried through world space into that
    // of bgSpr1, which becomes the parent. It relies on the content size that initWith sets.
    head->setPosition(bgSpr1->convertToNodeSpace(convertToWorldSpace({size.width * kHeadX, size.height / 2})));
    head->setTag(kHeadTag);
    bgSpr1->addChild(head.get());
}

void CCBTeamIcon::refreshLabels() {
    levelLabel1->setString(TextFormat::format("Lv%d", {static_cast<long long>(UserData::instance()->getLevel())}));
    expPercentLabel1->setString(TextFormat::format("%d%%", {static_cast<long long>(bar_.shown)}));
}

void CCBTeamIcon::cutBar() {
    const float width = expValueBar1->getContentSize().width;
    // setShownPercent takes any number, and above 100 restHeight turns negative, so the height is
    // floored at 0.
    expValueBar1->setTextureRect({0, 0, width, std::max(0.0f, bar_.visibleHeight)});
}

void CCBTeamIcon::animateExp() {
    const UserData::Status& status = UserData::instance()->status();
    bar_.shown = sharedBar().shown;
    bar_.tick(ExpBarAnimation::targetOf(status.teamExp, status.nextLevelReqExp));
    sharedBar().shown = bar_.shown;
    refreshLabels();
    cutBar();
}

void CCBTeamIcon::openPropertyView(engine::Object*, unsigned) {
    if (hud_) hud_->handleActionByTag(CCBVillage::TAG_USER_INFO);
}
