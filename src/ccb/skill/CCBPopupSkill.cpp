/*
 * Runs the skill window: a strip of character heads, the chosen character's skill tree with its
 * upgrade panel, and two further pages for team and support skills. Skill lists are cached by job;
 * a job without a list is requested from the server, and its tree can be built once the list has
 * been stored. curJob_ and curIndex_ name the selection that the panel, the upgrade request and
 * the effects all work from. While the tutorial runs, most presses are ignored unless they match
 * its current step. Closing waits when a page has changes to save.
 */
#include "ccb/skill/CCBPopupSkill.h"

#include <algorithm>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/bag/CCBBagHead.h"
#include "ccb/bag/HeadStrip.h"
#include "ccb/skill/CCBPopupHelper.h"
#include "ccb/skill/CCBPopupSupportSkillUpdate.h"
#include "ccb/skill/CCBSkillPoint.h"
#include "ccb/skill/CCBSupportSkill.h"
#include "ccb/skill/CCBTeamSkill.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/skill/SkillDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "screenfile/TimelinePlayer.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/scroll/ScrollArrowLayer.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

constexpr const char* kFolder = "skill";
// A tab button is found in two steps: a holder tagged 1000 plus the tab, then a child tagged with
// the tab itself.
constexpr int kTabContainerTag = 1000;
constexpr engine::Color3B kFaithColor{0, 204, 255};
constexpr engine::Color3B kUpgradeStroke{69, 0, 0};
constexpr engine::Color3B kHelpStroke{51, 29, 0};
constexpr engine::Color3B kActiveNameColor{255, 243, 175};
constexpr engine::Color3B kSkillNameColor{180, 118, 18};
constexpr engine::Color3B kDescColor{0, 255, 0};
constexpr engine::Color3B kTextViewColor{255, 243, 175};
constexpr float kStrokeWidth = 2;
constexpr float kUpgradeFontSize = 26, kHelpFontSize = 28, kActiveNameFontSize = 22, kNameFontSize = 26,
                kDescFontSize = 20, kTextViewFontSize = 20;
constexpr float kDescGap = 20;
constexpr float kUpdateAniRise = 20;
constexpr const char* kRunColor = "0xfff3af";
constexpr const char* kGreen = "0x00ff00";
constexpr const char* kRed = "0xff0000";

std::string text(const char* key) { return Language::instance()->getText(key, ""); }
void clickSound() { GameSound::instance()->playSound(SOUND_BUTTON); }
bool tutorialRuns() { return GuideMgr::instance().isRunning(); }
int tutorialStep() { return GuideMgr::instance().mGuideStep; }

}  // namespace

CCBPopupSkill::CCBPopupSkill() = default;
CCBPopupSkill::~CCBPopupSkill() = default;

void CCBPopupSkill::setCurPoint(CCBSkillPoint* point) { curPoint_ = point; }

void CCBPopupSkill::bind(engine::ScreenBindings& b) {
    b.member("activeButton", activeButton);
    b.member("faithLabel", faithLabel);
    b.member("headScrollLayer", headScrollLayer);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("label4", label4);
    b.member("mySkillView", mySkillView);
    b.member("skillName", skillName);
    b.member("titleLabel", titleLabel);
    b.member("updateButton", updateButton);
    b.member("helperBut", helperBut);
    b.member("selectedImage", selectedImage);
    b.member("selectedImage2", selectedImage2);
    b.member("learnAni", learnAni);
    b.member("updateAni", updateAni);
    b.member("activieUpdateAni", activieUpdateAni);
    b.handler("onBackPressed", &CCBPopupSkill::onBackPressed);
    b.handler("openHelperView", &CCBPopupSkill::openHelperView);
    b.handler("upgradeSkill", &CCBPopupSkill::upgradeSkill);
    b.handler("activeSkillInfo", &CCBPopupSkill::activeSkillInfo);
    b.handler("action", &CCBPopupSkill::action);
}

void CCBPopupSkill::onLoadCompleted() {
    // The three effects stay hidden until playUpdateAni shows one of them.
    for (engine::Sprite* effect : {learnAni, updateAni, activieUpdateAni}) effect->setVisible(false);
    selectedImage->setVisible(false);
    selectedImage2->setVisible(false);
    // The heads and the tree come first, then the two pages, which are placed by mySkillView's
    // position and anchor.
    initWith();
    initTeamSkillView();
    initSupportSkillView();
    ViewHelper::setControlButtonTitle(updateButton, text("SKILL_VIEW_08"), ViewHelper::kTitleColor, kUpgradeStroke,
                                      kUpgradeFontSize, kStrokeWidth);
    ViewHelper::setControlButtonTitle(helperBut, text("HELPER_INFO_1"), engine::colors::white, kHelpStroke,
                                      kHelpFontSize, kStrokeWidth);
    helperBut->setVisible(false);
    ViewHelper::addBackground(this);
    for (int tab = kTabTree; tab <= kTabSupport; ++tab)
        if (engine::Button* button = getTabButton(tab))
            ViewHelper::setControlButtonBg(button, engine::ControlState::Selected,
                                           GameCommon::getCcbResroucePath(kFolder, "skill_tab2.png"));
    // The first tab is opened through the same path as a press, after the pages exist, so that
    // selectTab can set their visibility.
    action(getTabButton(kTabTree), 0);
}

// Starts from an empty cache, so refreshPlayer finds no list for the character and asks the server
// for it. addPlayerHeader must run before that, since it sets curHead_.
void CCBPopupSkill::initWith() {
    curIndex_ = -1;
    allSkill_.clear();
    addPlayerHeader(UserData::instance()->status().teamLeaderId);
    refreshPlayer(curHead_);
    upgradePending_ = false;
    faithLabel->setColor(kFaithColor);
    faithLabel->enableStroke(engine::colors::black, kStrokeWidth);
    refreshLabel();
    ViewHelper::initTitleWith(titleLabel, text("SKILL_VIEW_01").c_str());
}

// The page is laid over the tree as its sibling, with the same position and anchor, so changing
// tabs is a matter of visibility. If it cannot be created, teamPage_ stays null and the tab code
// tests for that.
void CCBPopupSkill::initTeamSkillView() {
    teamPage_ = CCBTeamSkill::createView();
    if (!teamPage_) return;
    teamPage_->setPosition(mySkillView->getPosition());
    teamPage_->setAnchorPoint(mySkillView->getAnchorPoint());
    mySkillView->getParent()->addChild(teamPage_.get());
    teamPage_->setVisible(false);
    teamPage_->setSkillView(this);
}

// Built like the team page, and hidden until its tab is selected.
void CCBPopupSkill::initSupportSkillView() {
    supportPage_ = CCBSupportSkill::createView();
    if (!supportPage_) return;
    supportPage_->setPosition(mySkillView->getPosition());
    supportPage_->setAnchorPoint(mySkillView->getAnchorPoint());
    mySkillView->getParent()->addChild(supportPage_.get());
    supportPage_->setVisible(false);
    supportPage_->setSkillView(this);
}

// For tab 2 this looks for holder 1002 and in it child 2. Null comes back if either is missing or
// the child is no button, so callers test the result.
engine::Button* CCBPopupSkill::getTabButton(int tab) const {
    engine::Node* holder = getChildByTag(kTabContainerTag + tab);
    if (!holder) return nullptr;
    return dynamic_cast<engine::Button*>(holder->getChildByTag(tab));
}

// A character without player info counts as power 0.
int CCBPopupSkill::combatPowerOf(int job) const {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
    return info ? info->combatPower : 0;
}

// Rebuilds the strip with job preselected. The old strip is removed first so that two do not
// overlap, and the tap handler holds the window weakly, so a late tap after its end does nothing.
void CCBPopupSkill::addPlayerHeader(int job) {
    if (headList_) headList_->removeFromParent();
    engine::Weak<CCBPopupSkill> self(this);
    headstrip::Column column =
        headstrip::addColumn(headScrollLayer, job, kHeadStep, [self](engine::Object* sender, unsigned) {
            if (self) self->playerInfo(sender);
        });
    heads_ = std::move(column.heads);
    curHead_ = column.selected;
    headList_ = std::move(column.list);
    // This is the starting value from which getCombatPowerChangeDesc measures the next change.
    if (curHead_) storedPower_ = combatPowerOf(job);
}

// Switches the window to the tapped head, found through the job in the sender's tag. The highlight
// moves even when the job is already shown, but then the tree and the panel are left alone.
void CCBPopupSkill::playerInfo(engine::Object* sender) {
    clickSound();
    if (tutorialRuns()) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    const int job = button->getTag();
    CCBBagHead* head = nullptr;
    for (const engine::Ref<CCBBagHead>& h : heads_)
        if (h->getJob() == job) head = h.get();
    if (!head) return;
    if (curHead_) curHead_->setBeTap(false);
    head->setBeTap(true);
    curHead_ = head;
    if (job == curJob_) return;
    // The tree is switched before the panel: refreshPlayer sets curJob_, from which
    // activeSkillInfo takes its entry. If the list has yet to arrive, that entry is null and the
    // panel goes blank.
    refreshPlayer(head);
    storedPower_ = combatPowerOf(job);
    activeSkillInfo(nullptr, 0);
}

void CCBPopupSkill::refreshPlayer(CCBBagHead* head) {
    // The leader is expected to be among the unlocked heads; without one the window shows the leader's tree anyway.
    curJob_ = head ? head->getJob() : UserData::instance()->status().teamLeaderId;
    // The selected point belongs to the previous tree, whose nodes are about to be replaced.
    curPoint_ = nullptr;
    addSkillView(curJob_);
}

// Null means that no node was built for the index; index 0 has none, because it stands for the
// active button.
CCBSkillPoint* CCBPopupSkill::getPoint(int index) const {
    for (const engine::Ref<CCBSkillPoint>& point : points_)
        if (point->getIndex() == index) return point.get();
    return nullptr;
}

// Builds the tree of a job from the cached list. Without a list it sends a request and returns
// with the old nodes still in place; the tree appears when this is called again after
// addSkillStatus has stored the list.
void CCBPopupSkill::addSkillView(int job) {
    const std::vector<engine::Ref<SkillStatus>>* list = getSkillStatus(job);
    if (!list) {
        ViewHelper::startLoading();
        // No entry is selected while waiting, so upgradeSkill and playUpdateAni have nothing to
        // act on.
        curIndex_ = -1;
        Network::instance()->requestSkillStuta(job);
        return;
    }
    // The places are part of the screen and stay; only their contents are emptied. Every place is
    // cleared, as the next list may fill fewer of them.
    for (int tag = 1; tag <= kNodeCount; ++tag)
        if (engine::Node* holder = mySkillView->getChildByTag(tag)) holder->removeAllChildren();
    points_.clear();
    // The picture is tagged so that it can be replaced; otherwise each character change would
    // stack another head on the button.
    if (engine::Node* old = activeButton->getChildByTag(kHeadPictureTag)) old->removeFromParent();
    const std::string icon =
        CharacterInfoDataMgr::instance().getCharacterIcon1(job, UserData::instance()->getPlayerGender(job));
    if (engine::Ref<engine::Sprite> head = ViewHelper::createSpriteWithFileUsingRandomReader(icon)) {
        head->setAnchorPoint({0.5f, 0.5f});
        const engine::Size size = activeButton->getContentSize();
        head->setPosition(size.width / 2, size.height / 2);
        activeButton->addChild(head.get(), 0, kHeadPictureTag);
    }
    // Entry 0 is the active skill and gets the button and name label; entries from 1 on go to the
    // place whose tag equals their index. A list of 5 thus fills places 1 to 4.
    const SkillStatus* active = (*list)[0].get();
    const SkillData* row = SkillDataMgr::instance().getSkillData(active->skillId);
    if (!row) {
        engine::logDebug("skill data is nil skillID = %d", active->skillId);
        return;
    }
    ViewHelper::setLabelProperty(skillName, row->mSkill_name.c_str(), kActiveNameColor, engine::colors::black,
                                 kActiveNameFontSize, kStrokeWidth);
    for (int index = 1; index < static_cast<int>(list->size()); ++index) {
        engine::Node* holder = mySkillView->getChildByTag(index);
        engine::Ref<CCBSkillPoint> point = CCBSkillPoint::createView();
        // An entry without a place, or whose view could not be made, is skipped and the rest still
        // appear.
        if (!holder || !point) continue;
        const engine::Size size = point->getContentSize();
        // Moved back by half its size from the place's origin: a point of 80 by 60 sits at (-40,
        // -30).
        point->setPosition(-size.width / 2, -size.height / 2);
        point->initWithParent(this, (*list)[index].get(), index);
        holder->addChild(point.get(), kNodeZOrder);
        points_.push_back(point);
    }
    updateChildrenTouchPriority();
}

// Selects a node of the tree. In the tutorial a node can be chosen at the info step alone, and
// doing so moves on to the add step, the one at which upgradeSkill accepts a press.
void CCBPopupSkill::skillInfo(CCBSkillPoint* point) {
    if (tutorialRuns()) {
        if (tutorialStep() != GUIDE_STEP_SKILL_INFO) return;
        GuideMgr::instance().startGuide(GUIDE_STEP_SKILL_ADD);
    }
    curIndex_ = point->getIndex();
    curPoint_ = point;
    refreshSkillInfo(point->getStatus());
    if (engine::Node* holder = mySkillView->getChildByTag(curIndex_)) {
        selectedImage->setAnchorPoint({0.5f, 0.5f});
        selectedImage->setPosition(holder->getPosition());
        selectedImage->setVisible(true);
    }
    selectedImage2->setVisible(false);
}

// Selects the active skill, index 0. The sender is unused, which lets playerInfo call this with
// null. The two selection marks exclude each other: this one shows selectedImage2, skillInfo the
// other.
void CCBPopupSkill::activeSkillInfo(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    curIndex_ = 0;
    refreshSkillInfo(entryAt(0));
    selectedImage2->setVisible(true);
    selectedImage->setVisible(false);
}

// Gives null for a job without a list and for an index outside it, including the -1 that stands
// for no selection, so callers can pass curIndex_ unchecked.
SkillStatus* CCBPopupSkill::entryAt(int index) const {
    const std::vector<engine::Ref<SkillStatus>>* list = getSkillStatus(curJob_);
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return nullptr;
    return (*list)[static_cast<std::size_t>(index)].get();
}

// Writes the panel for one entry: name, description, what the next level needs, what it costs, and
// the button. Everything is hidden first and shown again as its data is found, so an early return
// leaves no text of the previous skill on view.
void CCBPopupSkill::refreshSkillInfo(SkillStatus* status) {
    for (engine::Node* node : {static_cast<engine::Node*>(label1), static_cast<engine::Node*>(label2), label3, label4,
                               static_cast<engine::Node*>(updateButton)})
        node->setVisible(false);
    if (!status) return;
    const SkillDataMgr& skills = SkillDataMgr::instance();
    const SkillData* row = skills.getSkillData(status->skillId);
    if (!row) {
        engine::logDebug("id = %d", status->skillId);
        return;
    }
    // A mValue10 of 0 adds the level to the name here, and further down makes the condition a
    // required skill instead of a character level.
    const std::string name = row->mValue10 == 0
                                 ? TextFormat::format("%s(%s)", {row->mSkill_name, status->getLevelString()})
                                 : row->mSkill_name;
    ViewHelper::setLabelProperty(label1, name.c_str(), kSkillNameColor, engine::colors::black, kNameFontSize,
                                 kStrokeWidth);
    label1->setVisible(true);
    // A skill at level 0 is described as it would be at level 1.
    const std::string desc = skills.getSkillDesc(row, std::max(status->level, 1));
    ViewHelper::setLabelProperty(label2, desc.c_str(), kDescColor, engine::colors::black, kDescFontSize, kStrokeWidth);
    // Placed after the name, so label1 must have its text by now: a name at x 100 that is 80 wide
    // puts the description at 200.
    label2->setPositionX(label1->getPositionX() + label1->getContentSize().width + kDescGap);
    label2->setVisible(true);

    const int level = status->level;
    // Below its maximum a skill upgrades by its own row, at the maximum by that of the next skill.
    // With a maximum of 5, level 3 looks up skillId and level 5 looks up mNextSkill.
    const int upgradeId = level < row->mMaxLevel ? status->skillId : row->mNextSkill;
    engine::logDebug("======upgradeDataid = %d, level = %d, max = %d, nextSkill = %d", upgradeId, level, row->mMaxLevel,
                     row->mNextSkill);
    const SkillUpgradeData* upgrade = skills.getSkillUpgradeData(upgradeId);
    // With no upgrade row the name and description remain, while the condition, cost and button
    // stay hidden.
    if (!upgrade) {
        engine::logDebug("error upgradeData is nil, id = %d, level = %d", upgradeId, level);
        return;
    }
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(curJob_);
    const int characterLevel = info ? info->level : 0;
    std::string need = GameCommon::createColorString(text("SKILL_VIEW_04"), kRunColor);
    // Set once a red condition has been written, to hold back the general level line below.
    bool unmet = false;
    if (row->mValue10 == 0) {
        // Just the first required skill is named; 0 or less means there is none. It is green when
        // the entry can be upgraded and red when the active skill's level is below the required
        // row's mLevel. In the remaining case neither is added.
        const int required = upgrade->mNeedSkill[0];
        if (required > 0) {
            const SkillData* requiredRow = skills.getSkillData(required);
            const SkillStatus* active = entryAt(0);
            const int activeLevel = active ? active->level : 0;
            if (requiredRow) {
                if (status->canUpgrade()) {
                    need += GameCommon::createColorString(requiredRow->mSkill_name, kGreen);
                } else if (activeLevel < requiredRow->mLevel) {
                    need += GameCommon::createColorString(requiredRow->mSkill_name, kRed);
                    unmet = true;
                }
                engine::logDebug("skill name = %s, playerLevel = %d, needLevel = %d, skillLevel = %d, level = %d",
                                 requiredRow->mSkill_name.c_str(), characterLevel, requiredRow->mLevel, activeLevel,
                                 level);
            }
        }
    } else {
        // The line carries both the character's level and the needed one, so it reads the same in
        // green and red.
        const std::string line = TextFormat::format(text("SKILL_VIEW_05"), {characterLevel, upgrade->mNeedPlayerLevel});
        if (status->canUpgrade()) {
            need += GameCommon::createColorString(line, kGreen);
        } else if (characterLevel < upgrade->mNeedPlayerLevel) {
            need += GameCommon::createColorString(line, kRed);
            unmet = true;
        }
    }
    // A skill may not catch up with its character: with both at level 7 the line asks for level 8,
    // while a level 8 character with a level 7 skill gets no line.
    if (characterLevel <= level && !unmet)
        need += GameCommon::createColorString(TextFormat::format(text("SKILL_VIEW_10"), {level + 1}), kRed);
    label3->setVisible(true);
    // The text view is created once inside label3 and afterwards gets new text, so repeated
    // selections do not pile up views.
    if (!needText_) {
        needText_ = ZNTextView::create({0, 0, 0, 0}, need, label3->getContentSize().width, ViewHelper::getFontName(),
                                       kTextViewFontSize, kTextViewColor);
        needText_->setAnchorPoint({0, 0});
        needText_->setPosition(0, 0);
        label3->addChild(needText_.get());
    } else {
        needText_->setText(need);
    }
    // An entry whose status is kLearnable shows no cost; for the others the price is that of the
    // next level, level + 1.
    if (status->status != SkillStatus::kLearnable) {
        std::string cost = GameCommon::createColorString(text("SKILL_VIEW_06"), kRunColor);
        const float price = skills.getSkillPrice(status->skillId, level + 1);
        const int currency = row->mValue13;
        const std::string priceText =
            TextFormat::format("%.f%s", {static_cast<double>(price), UnlockReqMgr::getCurrencyName(currency)});
        // The colour is worked out from the player's balance at this moment; a balance equal to
        // the price counts as enough.
        const bool affordable = static_cast<float>(UserData::instance()->getCurrencyValue(currency)) >= price;
        cost += GameCommon::createColorString(priceText, affordable ? kGreen : kRed);
        // A positive mValue15 adds a gem cost with its own colour, so one part can be green while
        // the other is red.
        if (row->mValue15 > 0) {
            const bool gems = UserData::instance()->getAllGem() >= row->mValue15;
            cost += GameCommon::createColorString(TextFormat::format(text("SKILL_VIEW_07"), {row->mValue15}),
                                                  gems ? kGreen : kRed);
        }
        label4->setVisible(true);
        if (!costText_) {
            costText_ = ZNTextView::create({0, 0, 0, 0}, cost, label4->getContentSize().width,
                                           ViewHelper::getFontName(), kTextViewFontSize, kTextViewColor);
            costText_->setAnchorPoint({0, 0});
            costText_->setPosition(0, 0);
            label4->addChild(costText_.get());
        } else {
            costText_->setText(cost);
        }
    }
    // The tag holds the skill id, but upgradeSkill takes its entry from curIndex_.
    updateButton->setTag(status->skillId);
    updateButton->setVisible(status->canUpgrade());
}

// Sends the selected entry to the server; the levels here do not change until new data is stored.
// The pending flag drops further presses, and it is set after the entry is found, so a press with
// nothing selected does not block later ones.
void CCBPopupSkill::upgradeSkill(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns() && tutorialStep() != GUIDE_STEP_SKILL_ADD) return;
    if (upgradePending_) return;
    SkillStatus* entry = entryAt(curIndex_);
    if (!entry) return;
    ViewHelper::startLoading();
    upgradePending_ = true;
    // The request names the entry by parentSkill, not by the skillId the panel uses.
    Network::instance()->requestUpgradeSkill(curJob_, entry->parentSkill);
}

// The effects sit in the tree beside the active button and the node places, so their positions share one space.
void CCBPopupSkill::playUpdateAni(SkillStatus* status) {
    if (curIndex_ == -1 || !status) return;
    // The active button is the default spot, used for index 0 and also when the node's place
    // cannot be found.
    engine::Point anchor = activeButton->getPosition();
    if (curIndex_ > 0)
        if (engine::Node* holder = mySkillView->getChildByTag(curIndex_)) anchor = holder->getPosition();
    engine::TimelinePlayer* player = engine::TimelinePlayer::of(this);
    auto play = [&](engine::Sprite* shown, const char* timeline, engine::Point at) {
        for (engine::Sprite* effect : {learnAni, updateAni, activieUpdateAni}) effect->setVisible(effect == shown);
        // activieUpdateAni keeps the position it has on the screen; the other two are moved to the
        // selected skill.
        if (shown != activieUpdateAni) {
            shown->setAnchorPoint({0.5f, 0.5f});
            shown->setPosition(at);
        }
        if (player) player->runTimeline(timeline);
    };
    // Level 1 is tested first, so a newly learned skill gets the learn effect even at index 0. At
    // level 4, index 0 plays activieUpdateAni, and index 3 plays updateAni 20 above its place.
    if (status->level == 1) {
        play(learnAni, "learnAni", anchor);
    } else if (curIndex_ == 0) {
        play(activieUpdateAni, "activieUpdateAni", anchor);
    } else {
        play(updateAni, "updateAni", {anchor.x, anchor.y + kUpdateAniRise});
    }
}

// Describes the character's power and its change since the last call, then makes the new power the
// base. From a stored 1000, a power of 1050 gives (+50), and asking again gives (+0). Calling it
// merely to look therefore uses up the change.
std::string CCBPopupSkill::getCombatPowerChangeDesc() {
    const PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(curJob_);
    const int power = info ? info->combatPower : storedPower_;
    // Without player info the stored power is repeated with a change of 0.
    const int delta = info ? power - storedPower_ : 0;
    storedPower_ = power;
    std::string line = TextFormat::format(text("PLAYER_COMBAT_POWER_INFO"), {storedPower_});
    if (delta >= 0) return line + GameCommon::createColorString(TextFormat::format("(+%d)", {delta}), kGreen);
    // The minus sign is in the format, so the change is negated: -30 prints as (-30).
    return line + GameCommon::createColorString(TextFormat::format("(-%d)", {-delta}), "0xFF0000");
}

// Joins the level 1 descriptions of the required skills. Ids below 1 are empty places in the row,
// and ids without skill data are passed over; a null row gives an empty string.
std::string CCBPopupSkill::getNeedText(const SkillUpgradeData* row) const {
    if (!row) return {};
    std::string needs;
    for (int id : row->mNeedSkill) {
        if (id < 1) continue;
        if (const SkillData* skill = SkillDataMgr::instance().getSkillData(id))
            needs += SkillDataMgr::instance().getSkillDesc(skill, 1);
    }
    return needs;
}

void CCBPopupSkill::refreshLabel() {
    faithLabel->setString(TextFormat::format(text("SKILL_VIEW_03"), {UserData::instance()->getCurrencyValue(3)}));
}

// Handles a tab press. The unlock tests come before anything is changed, so a locked tab shows its
// hint and the current page stays.
void CCBPopupSkill::action(engine::Object* sender, unsigned) {
    auto* button = dynamic_cast<engine::Button*>(sender);
    if (!button) return;
    const int tab = button->getTag();
    if (tab == kTabTeam && !UnlockReqMgr::instance().isUnlock(SYSTEM_TYPE_SKILL, 1, -1)) {
        ViewHelper::showFadeToastText(TextFormat::format(text("UNLOCK_TYPE_8"), {text("SKILL_INFO_1")}) +
                                      UnlockReqMgr::instance().getUnlockHint(SYSTEM_TYPE_SKILL, 1));
        return;
    }
    if (tab == kTabSupport && !UnlockReqMgr::instance().isUnlock(SYSTEM_TYPE_SKILL_UPGRADE, 1, -1)) {
        ViewHelper::showFadeToastText(TextFormat::format(text("UNLOCK_TYPE_8"), {text("SKILL_INFO_2")}) +
                                      UnlockReqMgr::instance().getUnlockHint(SYSTEM_TYPE_SKILL_UPGRADE, 1));
        return;
    }
    // Pressing the open tab puts back state 8, the one selectTab gives to the current tab, and
    // neither plays the sound nor reloads the page.
    if (tab == curTab_) {
        ViewHelper::setButtonState(button, 8);
        return;
    }
    engine::logDebug("CCBPopupSkill::action");
    clickSound();
    // The window's own first selection runs before any tutorial step it is opened with.
    if (tutorialRuns() && curTab_ != 0) return;
    selectTab(tab);
}

// Swaps the visible page. The old button is reset while curTab_ still names it; after the
// assignment it could no longer be found.
void CCBPopupSkill::selectTab(int tab) {
    if (engine::Button* old = getTabButton(curTab_)) ViewHelper::setButtonState(old, 1);
    if (engine::Button* now = getTabButton(tab)) ViewHelper::setButtonState(now, 8);
    curTab_ = tab;
    mySkillView->setVisible(tab == kTabTree);
    if (teamPage_) teamPage_->setVisible(tab == kTabTeam);
    if (supportPage_) supportPage_->setVisible(tab == kTabSupport);
    helperBut->setVisible(tab != kTabTree);
    if (tab == kTabTeam) {
        // A page is asked for when its tab opens and it has no data yet, so returning to a loaded
        // page sends nothing.
        if (teamPage_ && !teamPage_->hasData()) {
            ViewHelper::startLoading();
            Network::instance()->requestTeamSkillShow();
        }
        // On a first opening the help page is put up without waiting for the requested data.
        if (GameCommon::isFirstOpenTeamSkill()) showHelp(kTeamHelpPage);
    } else if (tab == kTabSupport) {
        if (supportPage_ && !supportPage_->hasData()) {
            ViewHelper::startLoading();
            Network::instance()->requestSupportSkillShow();
        }
        if (GameCommon::isFirstOpenSupportSkill()) showHelp(kSupportHelpPage);
    }
}

// The help is added to the window's parent, beside the window rather than inside it, so it needs
// the window to be on screen; without a parent nothing is shown.
void CCBPopupSkill::showHelp(int page) {
    engine::Ref<CCBPopupHelper> help = CCBPopupHelper::createView();
    if (!help || !getParent()) return;
    help->setImageBy(page);
    getParent()->addChild(help.get());
}

// The tree has no help page, which is why selectTab hides the button there.
void CCBPopupSkill::openHelperView(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns()) return;
    engine::logDebug("CCBPopupSkill::openHelperView");
    if (curTab_ == kTabTeam) showHelp(kTeamHelpPage);
    if (curTab_ == kTabSupport) showHelp(kSupportHelpPage);
}

// Closes at once if nothing has changed; otherwise each changed page is saved and the window stays
// up for the time being. With just the team page changed, teamSavePending_ alone is set and no
// close action is queued here.
void CCBPopupSkill::onBackPressed(engine::Object*, unsigned) {
    clickSound();
    if (tutorialRuns() && tutorialStep() != GUIDE_STEP_SKILL_CLOSE) return;
    GuideMgr::instance().stopGuide();
    // Both flags are cleared first, so the test at the end reflects the saves started by this
    // press.
    teamSavePending_ = false;
    supportSavePending_ = false;
    closing_ = true;
    if (teamPage_ && teamPage_->isChanged()) {
        ViewHelper::startLoading();
        teamPage_->saveTeamSkillList();
        teamSavePending_ = true;
    }
    if (supportPage_ && supportPage_->isChanged()) {
        ViewHelper::startLoading();
        supportPage_->saveSupportSkillList();
        supportSavePending_ = true;
    }
    if (!teamSavePending_ && !supportSavePending_) ActionManager::instance()->addAction(ACTION_CLOSE_SKILLS);
}

// Replaces any list stored for the job. Entry pointers taken from entryAt earlier may dangle
// afterwards, since the references that held those entries are gone, so fetch them again. Storing
// does not redraw anything.
void CCBPopupSkill::addSkillStatus(std::vector<engine::Ref<SkillStatus>> list, int job) {
    allSkill_[job] = std::move(list);
}

// Forgetting a job's list makes the next addSkillView for it request a new one.
void CCBPopupSkill::removeSkillStatus(int job) { allSkill_.erase(job); }

// Null means that no list is stored for the job. The pointer leads into the cache itself, so it
// must not be kept beyond removeSkillStatus or initWith.
const std::vector<engine::Ref<SkillStatus>>* CCBPopupSkill::getSkillStatus(int job) const {
    auto it = allSkill_.find(job);
    return it == allSkill_.end() ? nullptr : &it->second;
}
