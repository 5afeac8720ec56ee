/*
 * Builds a fight's result screen hidden and then reveals it piece by piece. refreshViewBy turns
 * the fight record into panels, numbers and reward icons for a won fight, or into hints otherwise,
 * and sets dataReady_. update then advances step_, and runStep starts whatever belongs to the
 * count reached; reward icons follow in the order they were put in showing_, until rewardStep
 * jumps to the closing count and the button appears. Touches on visible icons open a popup that
 * lasts until the finger is lifted. refreshViewBy is meant for one call per view, as it shifts
 * nodes from where they stand and appends to the lists.
 */
#include "ccb/stat/CCBStatView.h"
#include "ccb/village/CCBWorldBossHpBar.h"

#include "action/Actions.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/text/Language.h"
#include "battle/world/BattleTown.h"
#include "battle/world/World.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "ccb/stat/CCBStatItem.h"
#include "ccb/stat/CCBStatNum.h"
#include "ccb/stat/CCBStatPlayer.h"
#include "ccb/stat/StatFlyIn.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "input/Touch.h"
#include "modes/chapter/ChapterMgr.h"
#include "player/PlayerInfoMgr.h"
#include "player/item/Item.h"
#include "render/TextureCache.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "town/Village.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kStatFolder = "ccb/ccbResources/stat/";
constexpr float kHintGap = 40;
constexpr float kHintY = 300;
constexpr float kHintScale = 3.0f;
constexpr float kHintSeconds = 0.2f;
constexpr float kRowMoveSeconds = 0.2f;
constexpr float kCloseStartScale = 0.3f;
constexpr float kCloseGrowScale = 1.2f;
constexpr float kCloseGrowSeconds = 0.3f;
constexpr float kCloseSettleSeconds = 0.01f;
constexpr float kNoFirstVictoryLift = 30;
constexpr float kNoBonusShift = 305;
// Half a panel step: two panels then stand at 151.5 and 454.5 from the first place, evenly about
// the middle column at 303.
constexpr float kTwoPanelShift = 151.5f;
constexpr std::size_t kFullPanelRow = 3;
constexpr const char* kHintFiles[] = {"fail_character.png", "fail_skill.png", "fail_equip.png"};

std::string statPicture(const char* file) { return std::string(kStatFolder) + file; }

// Relative to the present position, so a repeated call adds up.
void moveBy(engine::Node* node, float dx, float dy) { node->setPosition(node->getPosition() + engine::Point{dx, dy}); }

}  // namespace

engine::Ref<CCBStatView> CCBStatView::createView() {
    // The screen file uses these two custom classes, so their loaders are handed over for building
    // it.
    return ::createView<CCBStatView>(
        {{"statNum", CCBStatNumLoader::loader()}, {"statPlayer", CCBStatPlayerLoader::loader()}});
}

CCBStatView::CCBStatView() = default;
// Defined here because the header only forward-declares the classes its Ref members hold, while
// destroying those members needs the full types.
CCBStatView::~CCBStatView() = default;

void CCBStatView::bind(engine::ScreenBindings& b) {
    b.member("butClose", butClose);
    b.handler("onBackPressed", &CCBStatView::onBackPressed);
    b.member("imgRating", imgRating);
    b.member("imgTime", imgTime);
    b.member("imgWin", imgWin);
    b.member("plusReward", plusReward);
    b.member("statNum1", statNum1);
    b.member("statNum2", statNum2);
    b.member("statNum3", statNum3);
    static const char* const kPanels[] = {"statPlayer1", "statPlayer2", "statPlayer3",
                                          "statPlayer4", "statPlayer5", "statPlayer6"};
    // The six bound nodes are placeholders. Only the first is used later, for its position; the
    // real panels are created in buildPanels.
    for (int i = 0; i < 6; ++i) b.member(kPanels[i], statPlayer[i]);
    b.member("timeNum", timeNum);
    b.member("title", title);
    b.member("titleSprite1", titleSprite1);
    b.member("titleSprite2", titleSprite2);
    b.member("titleSprite3", titleSprite3);
    b.member("teamExp", teamExp);
    b.member("itemSartPoint", itemSartPoint);
    b.member("lineImage", lineImage);
    b.member("fristVictory", fristVictory);
    b.member("mainLayer", mainLayer);
    b.member("statLine", statLine);
}

void CCBStatView::onLoadCompleted() {
    // The placeholders stay hidden for good, while the result picture, the team exp caption and
    // the close button wait for their step.
    for (engine::Node* node : statPlayer) node->setVisible(false);
    for (engine::Node* node : {statNum1, statNum2, statNum3, static_cast<engine::Node*>(teamExp),
                               static_cast<engine::Node*>(imgWin), static_cast<engine::Node*>(butClose), timeNum})
        node->setVisible(false);
    setTitle();
    setTouchMode(engine::TouchMode::OneByOne);
    setTouchEnabled(true);
    if (Village::instance()->getVillageType() == Village::kSingleBossVillage) addBossHpBar();
}

void CCBStatView::addBossHpBar() {
    engine::Ref<CCBWorldBossHpBar> bar = CCBWorldBossHpBar::createView();
    if (!bar) return;
    bar->setState(CCBWorldBossHpBar::kStateResult);
    bar->setPosition(kBossHpBarPosition);
    bar->setScale(kBossHpBarScale);
    addChild(bar.get());
    bar->update(0);
    bossHpBar_ = bar.get();
}

void CCBStatView::setTitle() {
    const std::string text = isBossTown()
                                 ? Language::instance()->getText("STAT_VIEW_01", "")
                                 : ChapterMgr::instance().getChapterName(ChapterMgr::instance().getCurChapter());
    ViewHelper::initTitleWith(title, text.c_str());
    const int width = static_cast<int>(title->getContentSize().width);
    // The width is halved as an integer: a title 201 wide gives 100, so its ends lie at 433 and
    // 633. The middle piece is stretched to the text's width, and the outer two are placed at the
    // ends.
    const float half = static_cast<float>(width / 2);
    titleSprite2->setContentSize({static_cast<float>(width), titleSprite2->getContentSize().height});
    titleSprite2->setPosition({kTitleCentreX - half, titleSprite2->getPosition().y});
    titleSprite1->setPosition({kTitleCentreX - half, titleSprite1->getPosition().y});
    titleSprite3->setPosition({kTitleCentreX + half, titleSprite3->getPosition().y});
}

const char* CCBStatView::ratingPicture(int grade) {
    switch (grade) {
        case -2:
            return "def.png";
        case -1:
            return "esc.png";
        case 1:
            return "b.png";
        case 2:
            return "a.png";
        case 3:
            return "s.png";
        case 4:
            return "s_plus.png";
        default:
            // An empty name makes setPicture hide the sprite, so a grade without a picture, such
            // as 0, shows no rating.
            return "";
    }
}

const char* CCBStatView::resultPicture(int status) {
    if (status == -2) return "defeated.png";
    if (status == -1) return "ret.png";
    return "complete.png";
}

const char* CCBStatView::bonusPicture(int grade) {
    switch (grade) {
        case 2:
            return "battle_reward1.png";
        case 3:
            return "battle_reward2.png";
        case 4:
            return "battle_reward3.png";
        default:
            return "";
    }
}

std::string CCBStatView::timeText(int seconds) {
    // 3725 seconds are 62 minutes and 5 seconds; the minutes wrap at 60, giving "2;5<". Neither
    // part is padded with a zero.
    return std::to_string((seconds / 60) % 60) + ";" + std::to_string(seconds % 60) + "<";
}

void CCBStatView::refreshViewBy(const pb::FightItem* item) {
    if (item) {
        engine::logDebug("============ stats = %d", item->status());
        if (item->status() > 0) {
            buildPanels(*item);
            // Up to three characters fill only one row of panels, so the numbers and rewards below
            // move up by the height of the unused second row.
            const float dy = item->characterstatus().infos_size() <= 3 ? kPanelStepY : 0;
            buildNumbers(*item, dy);
            buildRewards(*item, dy);
            // The result is kept because the rating is flown in only at its own step, and only if
            // its picture loaded.
            ratingSet_ = setPicture(imgRating, ratingPicture(item->grade()));
            buildTime();
        } else {
            buildHints();
        }
        setPicture(imgWin, resultPicture(item->status()));
    }
    // Opens the step counter in update, after everything the steps look at has been built. With a
    // null item the steps find nothing to show and run through to the close button.
    dataReady_ = true;
    scheduleUpdate();
}

bool CCBStatView::setPicture(engine::Sprite* sprite, const char* file) {
    // An empty name counts as a failed load without asking the cache.
    engine::Texture* texture = *file ? engine::TextureCache::instance().addImage(statPicture(file)) : nullptr;
    if (!texture) {
        sprite->setVisible(false);
        return false;
    }
    sprite->setTexture(texture);
    // The rect is reset to the whole new texture, as its size may differ from the old one. The
    // sprite is not made visible here; on success that is left to the caller.
    sprite->setTextureRect({{0, 0}, texture->getContentSize()});
    return true;
}

void CCBStatView::buildPanels(const pb::FightItem& item) {
    const engine::Point first = statPlayer[0]->getPosition();
    const int count = item.characterstatus().infos_size();
    engine::Point at = first;
    // One panel moves a full step to the middle of the three columns. Three or more start at the
    // first place.
    if (count == 1) at.x += kPanelStepX;
    if (count == 2) at.x += kTwoPanelShift;
    for (const pb::PlayerCharacterInfo& info : item.characterstatus().infos()) {
        engine::Ref<CCBStatPlayer> panel = CCBStatPlayer::createView();
        if (panel) {
            // The place is set now because doShowAni later reads it as the end of the slide.
            panel->setPosition(at);
            panel->setInfo(info, item.exp());
            mainLayer->addChild(panel);
            panels_.push_back(panel);
            panel->setVisible(false);
        }
        // The panel reads the roster as it was before the fight; the roster then takes the new record.
        PlayerInfoMgr::instance()->updatePlayerInfoBy(&info);
        at.x += kPanelStepX;
        // Comes after the step to the right and overrides it: the fourth panel starts again under
        // the first, 113 lower.
        if (panels_.size() == kFullPanelRow) at = first - engine::Point{0, kPanelStepY};
    }
}

void CCBStatView::buildNumbers(const pb::FightItem& item, float dy) {
    // Makes a hidden number at a placeholder's position, moved by dx and by the common dy. The
    // result is null if the view could not be created, which is why the steps test each number
    // before using it.
    auto number = [&](engine::Node* place, int value, float dx) -> engine::Ref<CCBStatNum> {
        engine::Ref<CCBStatNum> num = CCBStatNum::createView();
        if (!num) return nullptr;
        num->setType(0, 0, 0);
        num->setNum(value);
        num->setPosition(place->getPosition() + engine::Point{dx, dy});
        num->setVisible(false);
        mainLayer->addChild(num);
        return num;
    };
    if (item.coin() > 0) {
        coinNum_ = number(statNum1, item.coin(), 0);
        if (coinNum_) engine::logDebug("11111 point = (%f, %f)", coinNum_->getPosition().x, coinNum_->getPosition().y);
    }
    float teamShift = 0;
    if (item.coinadded() > 0) {
        bonusNum_ = number(statNum2, item.coinadded(), 0);
        if (bonusNum_)
            engine::logDebug("2222 point = (%f, %f)", bonusNum_->getPosition().x, bonusNum_->getPosition().y);
        // Only grades 2 to 4 have a bonus picture. With another grade the bonus number still
        // appears, and bonusSet_ keeps the picture out of the sequence.
        bonusSet_ = setPicture(plusReward, bonusPicture(item.grade()));
        moveBy(plusReward, 0, dy);
        plusReward->setVisible(false);
    } else {
        plusReward->setVisible(false);
        // Without a bonus its place is empty, so the team exp number and its caption move 305 to
        // the left.
        teamShift = -kNoBonusShift;
    }
    if (item.teamexp() > 0) {
        teamExpNum_ = number(statNum3, item.teamexp(), teamShift);
        if (teamExpNum_) {
            teamExpNum_->setIconAndPlusVisible(false);
            engine::logDebug("333 point = (%f, %f)", teamExpNum_->getPosition().x, teamExpNum_->getPosition().y);
        }
        teamExp->setVisible(false);
        moveBy(teamExp, teamShift, dy);
    }
}

// Places a hidden icon at the given point and moves the point one icon to the right for the next.
// If the icon cannot be created, the point stays and no gap is left in the row. The returned
// pointer stays valid because showing_ holds a reference.
CCBStatItem* CCBStatView::addIcon(const std::string& file, int count, bool fromArchive, engine::Point& at) {
    engine::Ref<CCBStatItem> icon = CCBStatItem::createView();
    if (!icon) return nullptr;
    icon->setImage(file, count, fromArchive);
    icon->setPosition(at);
    icon->setVisible(false);
    mainLayer->addChild(icon);
    showing_.push_back(icon);
    at.x += kIconStepX;
    return icon;
}

void CCBStatView::addItemIcon(const pb::ObjData& data, bool checkNewMark, engine::Point& at, engine::Point rowStart) {
    ItemDataMgr& items = ItemDataMgr::instance();
    const std::string file = items.getItemIconFile(data.id());
    const std::string frame = items.getBagIconBgFile(data.id(), false);
    CCBStatItem* icon = addIcon(file, data.num(), true, at);
    if (!icon) return;
    if (!frame.empty()) icon->setItemBgImage(frame);
    icon->setItemId(data.id());
    // Asked for with the fight's item data, but not with first-victory items.
    if (checkNewMark) icon->startInit();
    // Only icons with an item id go in this list, since the popup looks the item up by that id.
    // Life, gem and star icons therefore do not react to touches.
    tappable_.push_back(icon);
    engine::logDebug("-======= item x = %f, y = %f, file = %s, starFile = %s", icon->getPosition().x,
                     icon->getPosition().y, file.c_str(), frame.c_str());
    (void)rowStart;
}

void CCBStatView::buildRewards(const pb::FightItem& item, float dy) {
    moveBy(lineImage, 0, dy);
    lineImage->setVisible(true);
    const engine::Point rowStart = itemSartPoint->getPosition() + engine::Point{0, dy};
    engine::Point at = rowStart;
    // The row wraps after its sixth icon, whatever kind of icon that is.
    auto wrap = [&] {
        // Tests for exactly six, so the row breaks once and later icons stay in the second row. It
        // steps down from at.y and not from rowStart.y, which keeps the lift of a fight without
        // first-victory items: the first row is then at +30 and the second at -70.
        if (showing_.size() == static_cast<std::size_t>(kIconsPerRow)) at = {rowStart.x, at.y - kIconStepY};
    };
    if (item.firstvictoryitem_size() > 0) {
        moveBy(fristVictory, 0, dy);
        firstVictory_ = true;
        engine::logDebug("firstvicteoryitem count = %d", item.firstvictoryitem_size());
        for (const pb::ObjData& data : item.firstvictoryitem()) {
            addItemIcon(data, false, at, rowStart);
            wrap();
        }
    } else {
        firstVictory_ = false;
        // No first-victory caption is shown, so the icons move up a little.
        at.y += kNoFirstVictoryLift;
    }
    if (item.honor() > 0) {
        honorIcon_ = addIcon(statPicture("t17.png"), item.honor(), false, at);
        // The type makes openPopupFor choose the honor text. The icon has no item id and is kept
        // outside tappable_, so onTouchBegan tests it separately.
        if (honorIcon_) honorIcon_->setItemType(STAT_ITEM_TYPE_HONOR);
        engine::logDebug("-======= honor x = %f, y = %f, file = %s", at.x, at.y, "t17.png");
        wrap();
    }
    if (item.life() > 0) {
        engine::logDebug("-======= life x = %f, y = %f", at.x, at.y);
        addIcon(statPicture("t10.png"), item.life(), false, at);
        wrap();
    }
    if (item.gem() > 0) {
        engine::logDebug("-======= gem x = %f, y = %f", at.x, at.y);
        addIcon(statPicture("t19.png"), item.gem(), false, at);
        wrap();
    }
    for (const pb::ObjData& star : item.undeadstar()) {
        engine::logDebug("-======= undead star x = %f, y = %f", at.x, at.y);
        addIcon("i_582" + std::to_string(star.id()) + "@2x.png", star.num(), true, at);
        wrap();
    }
    if (item.status() <= 0) return;
    for (const pb::ObjData& data : item.itemdata()) {
        addItemIcon(data, true, at, rowStart);
        wrap();
    }
}

void CCBStatView::buildHints() {
    const engine::Point centre = GameCommon::getCenter();
    for (const char* file : kHintFiles) {
        engine::Ref<engine::Sprite> hint =
            ViewHelper::createSpriteWithFile(GameCommon::getCcbResroucePath("stat", file));
        // A picture that fails to load is left out, so hints_ can be shorter than the file list
        // and the later hints move up an index.
        if (!hint) continue;
        hint->setAnchorPoint({0.5f, 0.5f});
        // All hints wait hidden on the same spot; dropIn later moves each to its own place.
        hint->setPosition(centre);
        hint->setVisible(false);
        addChild(hint);
        hints_.push_back(hint);
    }
}

void CCBStatView::buildTime() {
    imgTime->setVisible(true);
    timeNumber_ = CCBStatNum::createView();
    if (!timeNumber_) return;
    timeNumber_->setIconAndPlusVisible(false);
    timeNumber_->setPosition(timeNum->getPosition());
    // The play time is cut to whole seconds. Unlike the other numbers, this one is not hidden to
    // wait for a step.
    timeNumber_->setNumString(timeText(static_cast<int>(World::instance()->stats().playTime)));
    mainLayer->addChild(timeNumber_);
}

void CCBStatView::update(float dt) {
    // Runs ahead of the dataReady_ test, so exp bars still counting go on after the close button
    // has appeared and the steps have ended.
    for (CCBStatPlayer* panel : panels_) panel->update(dt);
    if (!dataReady_) return;
    if (step_ > kCloseStep - 1) {
        showCloseButton();
        dataReady_ = false;
        return;
    }
    stepTimer_ -= dt;
    if (stepTimer_ > 0) return;
    // The timer is set afresh and not topped up, so one update advances at most one count. At 60
    // frames a second dt is about 0.0167, longer than the step, so each frame is one count: from
    // 10, the result picture at 22 comes on the twelfth update.
    stepTimer_ = kStepSeconds;
    runStep(++step_);
}

void CCBStatView::runStep(int step) {
    const engine::Point centre = GameCommon::getCenter();
    // Gives null for an index without a hint. After a won fight hints_ is empty, so the same steps
    // serve both outcomes and each shows only what was built.
    auto hint = [this](std::size_t i) -> engine::Sprite* { return i < hints_.size() ? hints_[i].get() : nullptr; };
    auto hintWidth = [&](std::size_t i) { return hint(i) ? hint(i)->getContentSize().width : 0.0f; };
    switch (step) {
        case kResultStep:
            statfx::flyIn(imgWin);
            return;
        case kRatingStep:
            // Hints exist only after a fight that was not won, and such a fight shows no rating.
            if (hints_.empty() && ratingSet_) statfx::flyIn(imgRating);
            return;
        case kPanelStep:
            // The outer hints stand one hint width plus 40 from the centre: at a width of 200 that
            // is 240, which leaves a gap of 40 between hints equally wide.
            if (hint(0)) dropIn(hint(0), {centre.x - (hintWidth(0) + kHintGap), kHintY});
            for (CCBStatPlayer* panel : panels_) panel->doShowAni();
            return;
        case kCoinStep:
            if (coinNum_) coinNum_->showObjAni();
            if (hint(1)) dropIn(hint(1), {centre.x, kHintY});
            return;
        case kBonusStep:
            if (bonusNum_) {
                bonusNum_->showObjAni();
                if (bonusSet_) statfx::flyIn(plusReward);
            }
            if (hint(2)) dropIn(hint(2), {centre.x + hintWidth(2) + kHintGap, kHintY});
            return;
        case kTeamExpStep:
            if (teamExpNum_) {
                teamExpNum_->showObjAni();
                statfx::flyIn(teamExp);
            }
            return;
        default:
            // Reward steps fall on 61, 67, 73 and so on.
            if (step >= kFirstRewardStep && (step - kFirstRewardStep) % kRewardStepEvery == 0) rewardStep();
    }
}

void CCBStatView::rewardStep() {
    // The index is still 0 only on the first reward step, so the caption flies in once, together
    // with the first icon.
    if (rewardIndex_ == 0 && firstVictory_) statfx::flyIn(fristVictory);
    if (rewardIndex_ >= showing_.size()) {
        // Jumps past the remaining counts, and the next update shows the close button. With no
        // icons at all, as after a lost fight, this happens at step 61.
        step_ = kCloseStep;
        return;
    }
    // Reached only if there is a seventh icon, as the end test comes first. The move takes a
    // reward step of its own: with eight icons the first six come at 61 to 91, the layer moves at
    // 97, and the last two follow at 103 and 109. moveOnce_ is needed because the index is still 6
    // at step 103.
    if (rewardIndex_ == static_cast<std::size_t>(kIconsPerRow) && moveOnce_) {
        moveOnce_ = false;
        moveRow();
        return;
    }
    statfx::flyIn(showing_[rewardIndex_]);
    ++rewardIndex_;
}

void CCBStatView::moveRow() {
    for (engine::Node* node : {static_cast<engine::Node*>(imgTime), static_cast<engine::Node*>(imgWin), timeNum,
                               static_cast<engine::Node*>(timeNumber_.get()), static_cast<engine::Node*>(statLine)})
        if (node) node->setVisible(false);
    // Moves the whole layer, so the icons already shown, those still hidden and the panels keep
    // their places relative to each other.
    mainLayer->runAction(engine::MoveBy::create(kRowMoveSeconds, {0, kRowMoveUp}));
}

void CCBStatView::dropIn(engine::Sprite* hint, const engine::Point& to) {
    hint->setVisible(true);
    hint->setScale(kHintScale);
    hint->setOpacity(0);
    // The three actions run together: in 0.2 seconds the hint fades in, shrinks from three times
    // its size and travels to its place.
    hint->runAction(
        engine::Spawn::create({engine::FadeIn::create(kHintSeconds), engine::MoveTo::create(kHintSeconds, to),
                               engine::ScaleTo::create(kHintSeconds, 1.0f)}));
}

void CCBStatView::showCloseButton() {
    // A second call must not restart the animation or change the touch priority again.
    if (closeShown_) return;
    closeShown_ = true;
    butClose->setVisible(true);
    butClose->setScale(kCloseStartScale);
    butClose->runAction(engine::Sequence::create({engine::ScaleTo::create(kCloseGrowSeconds, kCloseGrowScale),
                                                  engine::ScaleTo::create(kCloseSettleSeconds, 1.0f)}));
    // The view claims every touch in onTouchBegan, so the button gets a priority one below the
    // view's to be asked first.
    butClose->setTouchPriority(getTouchPriority() - 1);
}

// Only posts the action; the view does not remove itself here.
void CCBStatView::onBackPressed(engine::Object*, unsigned) { ActionManager::instance()->addAction(ACTION_STAT_BACK); }

bool CCBStatView::onTouchBegan(engine::Touch* touch) {
    const engine::Point point = touch->getLocation();
    for (CCBStatItem* icon : tappable_) {
        // Icons that have not flown in yet already have their position, so hidden ones must be
        // passed over.
        if (!icon->isVisible() || !ViewHelper::containsTouchPoint(point, icon, true)) continue;
        engine::logDebug("is click item = %d", icon->getItemId());
        openPopupFor(icon, point);
        return true;
    }
    if (honorIcon_ && honorIcon_->isVisible() && ViewHelper::containsTouchPoint(point, honorIcon_, true)) {
        engine::logDebug("is click honor item");
        openPopupFor(honorIcon_, point);
    }
    // The touch is claimed even when it hits nothing, so that touches do not pass through the
    // result screen. The claim also brings the end or cancel call that removes a popup.
    return true;
}

void CCBStatView::openPopupFor(CCBStatItem* icon, const engine::Point& touch) {
    // The popup goes to the side with more room: with the centre at 533, a touch at 700 puts it at
    // 472 and a touch at 300 at 528.
    const float shift = touch.x > GameCommon::getCenter().x ? -kPopupShift : kPopupShift;
    const engine::Point at{touch.x + shift, touch.y};
    engine::Ref<CCBPopupItemInfo> popup = CCBPopupItemInfo::createView();
    if (!popup) return;
    if (icon->getItemType() == STAT_ITEM_TYPE_HONOR) {
        popup->initHonorInfo(0, at);
    } else {
        // An icon whose item has no table row opens nothing.
        engine::Ref<Item> item = Item::initWithItemData(ItemDataMgr::instance().getItemData(icon->getItemId()));
        if (!item) return;
        if (icon->isNewEquipMark()) {
            // An icon marked as new equipment also gets its next quality step in the popup. The
            // caption list stays empty when there is no such step.
            const int next = nextQualityOf(*item);
            popup->initWithItem(item.get(),
                                next != -1 ? std::vector<int>{CCBPopupItemInfo::kCaptionExclusive} : std::vector<int>{},
                                at, "", false, true, nullptr, next, false);
        } else {
            popup->initWithItem(item.get(), at);
        }
    }
    addChild(popup.get());
    // Kept so that lifting the finger can remove it. The early returns above leave this unset, and
    // onTouchEnded then has nothing to do.
    infoPopup_ = popup.get();
}

// The item of the next quality step of a piece of equipment, or -1 at the last step or without a record.
int CCBStatView::nextQualityOf(const Item& item) {
    const EquipQualityData* quality = ItemDataMgr::instance().getEquipQualityData(item.itemId);
    if (!quality || quality->quality >= Item::kTopQuality) return -1;
    const int next = ItemDataMgr::instance().getEquipQualityItemID(quality->baseItemId, quality->quality + 1);
    // A lookup that gives back the base item itself counts as having no next step.
    return next == quality->baseItemId ? -1 : next;
}

void CCBStatView::onTouchEnded(engine::Touch*) {
    if (!infoPopup_) return;
    // The popup is taken out of the view before the reference is dropped, and the empty reference
    // makes a further end call do nothing.
    infoPopup_->removeFromParent();
    infoPopup_.reset();
}

// A cancelled touch gets no end call, so the popup has to be removed here as well.
void CCBStatView::onTouchCancelled(engine::Touch* touch) { onTouchEnded(touch); }
