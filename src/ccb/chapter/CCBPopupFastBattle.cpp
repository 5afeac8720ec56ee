/*
 * Runs the sweep popup, which fights cleared sections without a battle scene and writes the
 * outcome as a log. A press on a start button passes a chain of checks, perhaps a confirmation
 * about missing cards, and then a request is sent; the accepted start asks for results, and
 * handleFightResult puts them in a queue. update takes one result from that queue per kResultPace,
 * adds it to the totals and appends its text. The mode, set once in initWithParent, decides
 * whether one section is repeated or a list is worked through. mIsRunning covers the server's side
 * of a sweep and mIsShowingResults the display, and the two end at different times.
 */
#include "ccb/chapter/CCBPopupFastBattle.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "ccb/chapter/ChapterGuide.h"
#include "ccb/chapter/HeldDropInfo.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/equip/CCBPopupItemInfo.h"
#include "core/Log.h"
#include "data/character/CharacterFragmentDataMgr.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/drop/DropDataMgr.h"
#include "data/item/ItemDataMgr.h"
#include "data/monster/MonsterDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "modes/chapter/ChapterMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/item/Item.h"
#include "protocol/CmdProto.pb.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"
#include "widget/ScrollView.h"

namespace {

constexpr engine::Color3B kOrange{255, 120, 0};
constexpr engine::Color3B kCaption{255, 229, 134};
constexpr engine::Color3B kCaptionStroke{46, 0, 0};
constexpr engine::Color3B kTitle{255, 239, 129};
constexpr engine::Color3B kHint{255, 230, 126};
constexpr engine::Color3B kMonsterText{255, 239, 134};
constexpr float kStrokeWidth = 2;
constexpr const char* kGold = "0xffE67E";
constexpr const char* kGreen = "0x00ff00";
constexpr const char* kSep = "、";
constexpr const char* kReceiver = "CCBPopupFastBattle";
constexpr int kSelectedState = 8;
constexpr int kNormalState = 1;

// A key without a text is given an empty string as its fallback.
const char* text(const char* key) { return Language::instance()->getText(key, ""); }

std::string format(const char* key, const std::vector<TextFormat::Arg>& args) {
    return TextFormat::format(text(key), args);
}

std::string gold(const std::string& value) { return GameCommon::createColorString(value, kGold); }
std::string green(const std::string& value) { return GameCommon::createColorString(value, kGreen); }
// The trailing space separates this amount from the next name in the log: 5 gives "+5 ".
std::string plus(int amount) { return TextFormat::format("+%d ", {amount}); }

void label(engine::Label* target, const std::string& value, const engine::Color3B& color, const engine::Color3B& stroke,
           float size, float strokeWidth) {
    ViewHelper::setLabelProperty(target, value.c_str(), color, stroke, size, strokeWidth);
}

}  // namespace

CCBPopupFastBattle::CCBPopupFastBattle() = default;
CCBPopupFastBattle::~CCBPopupFastBattle() = default;

// Names must match the screen layout, which supplies the nodes and calls the three handlers by
// these strings.
void CCBPopupFastBattle::bind(engine::ScreenBindings& b) {
    b.member("bagFullHitLabel", bagFullHitLabel);
    b.member("cardLabel", cardLabel);
    b.member("closeButton", closeButton);
    b.member("coinLabel", coinLabel);
    b.member("expLabel", expLabel);
    b.member("fastCard", fastCard);
    b.member("fastLabel", fastLabel);
    b.member("gemLabel", gemLabel);
    b.member("hitLabel", hitLabel);
    b.member("instanceLayer", instanceLayer);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("lb_title", lb_title);
    b.member("monsterText", monsterText);
    b.member("scrollView", scrollView);
    b.member("sellAllButton", sellAllButton);
    b.member("startButton1", startButton1);
    b.member("startButton2", startButton2);
    b.member("vipLabel", vipLabel);
    b.member("hitNode", hitNode);
    b.handler("onBackPressed", &CCBPopupFastBattle::onBackPressed);
    b.handler("sellAllItem", &CCBPopupFastBattle::sellAllItem);
    b.handler("startBattle", &CCBPopupFastBattle::startBattle);
}

// Finds a label by its layout name with a plain search through the pairs; an unknown name gives
// null, which the caller must expect.
engine::Label* CCBPopupFastBattle::getLabel(const std::string& name) const {
    const std::pair<const char*, engine::Label*> labels[] = {{"bagFullHitLabel", bagFullHitLabel},
                                                             {"cardLabel", cardLabel},
                                                             {"coinLabel", coinLabel},
                                                             {"expLabel", expLabel},
                                                             {"fastLabel", fastLabel},
                                                             {"gemLabel", gemLabel},
                                                             {"hitLabel", hitLabel},
                                                             {"label1", label1},
                                                             {"label2", label2},
                                                             {"lb_title", lb_title},
                                                             {"monsterText", monsterText},
                                                             {"vipLabel", vipLabel}};
    for (const auto& [key, value] : labels)
        if (name == key) return value;
    return nullptr;
}

// Sets up what does not depend on the mode. initWithParent comes later and may replace the title
// given to startButton1 here.
void CCBPopupFastBattle::onLoadCompleted() {
    scrollView->setViewSize({kLogWidth, kLogViewHeight});
    ViewHelper::addBackground(this);
    ViewHelper::setControlButtonTitle(startButton1, format("FAST_BATTLE_INFO_38", {kMaxRounds}));
    ViewHelper::setControlButtonTitle(startButton2, text("FAST_BATTLE_INFO_39"));
    label(fastLabel, text("FAST_BATTLE_INFO_40"), kOrange, engine::colors::black, 26, kStrokeWidth);
    // A first value only; the reply with the card count writes the real stock over it.
    label(cardLabel, "10", kOrange, engine::colors::black, 26, kStrokeWidth);
    const std::string card = ItemDataMgr::instance().getItemIconFile(kFastCardItem);
    if (!card.empty()) ViewHelper::setSpriteTextureUsingRandomReader(fastCard, card);
}

void CCBPopupFastBattle::onEnter() {
    CCBBasePopup::onEnter();
    scheduleUpdate();
}

void CCBPopupFastBattle::onExit() {
    // Undone in the reverse order of onEnter, so no tick arrives after the base class has left.
    unscheduleUpdate();
    CCBBasePopup::onExit();
}

void CCBPopupFastBattle::update(float dt) {
    CCBBasePopup::update(dt);
    updateResultView(dt);
}

// --- set-up ------------------------------------------------------------------------------------------------------

void CCBPopupFastBattle::initWithParent(const std::vector<int>& sections, int energy) {
    // An empty list means the current chapter is swept repeatedly; a filled one means each listed
    // section is fought once.
    mSectionIds = sections;
    mEnergyPerRound = energy;
    // Fixed here and not worked out again, because the list shrinks as results arrive and an
    // emptied list must still count as list mode. The helpers below read the mode, so it has to be
    // set before them.
    mMode = sections.empty() ? kSingleSection : kSectionList;
    addMapName();
    addBattleResultView();
    label(monsterText, mMode == kSectionList ? getBossInfo() : getMonsterInfo(), kMonsterText, engine::colors::black,
          22, 0);
    addRewardView();
    addVipLabel();
    addLabel();
    addSellAllButton();
    refreshButton();
    // -1 means that no batch is being numbered; takeResults works out the first index when it
    // meets this value.
    mCurIndex = -1;
    requestFastCards();
}

// The loading cover started here is taken away by handleFightResult, whichever reply arrives.
void CCBPopupFastBattle::requestFastCards() {
    ViewHelper::startLoading();
    Network::instance()->requestFastCardCount();
}

void CCBPopupFastBattle::addMapName() {
    const std::string title = mMode == kSectionList
                                  ? std::string(text("FAST_BATTLE_INFO_10"))
                                  : ChapterMgr::instance().getChapterName(ChapterMgr::instance().getCurChapter());
    label(lb_title, title, kTitle, engine::colors::black, 40, kStrokeWidth);
}

// Makes the transparent container for the log and puts the hint with the possible drops in
// hitNode, where they show until a sweep starts.
void CCBPopupFastBattle::addBattleResultView() {
    mResultLayer = engine::LayerColor::create({0, 0, 0, 0});
    if (mResultLayer) {
        mResultLayer->setContentSize({kLogWidth, kLogHeight});
        scrollView->setContainer(mResultLayer.get());
    }
    // A height of zero lets the text wrap at the log's width and grow as tall as it needs. The
    // text has to be set before the height is read below.
    bagFullHitLabel->setDimensions({kLogWidth, 0});
    label(bagFullHitLabel,
          TextFormat::format("%s\n%s",
                             {std::string(text("FAST_BATTLE_INFO_33")), std::string(text("FAST_BATTLE_VIEW_1"))}),
          kHint, kHint, 24, 0);
    bagFullHitLabel->disableStroke();
    const engine::Point at = bagFullHitLabel->getPosition();
    // The icons start 50 right of the label and 50 below its text: with the label at y 400 and 60
    // tall, the first row lies at y 290.
    addFastBattleRewardView(hitNode, {at.x + 50, at.y - bagFullHitLabel->getContentSize().height - 50});
}

// Collects the item ids of the sections to be swept, adds the sweep ticket at the end and lays
// them out in rows of kIconsPerRow.
void CCBPopupFastBattle::addFastBattleRewardView(engine::Node* node, const engine::Point& start) {
    const DropDataMgr& drops = DropDataMgr::instance();
    std::vector<int> ids;
    // Gathers one drop record: its items above zero, then the fragment item of each job that has
    // one.
    auto addRow = [&ids](const ChapterDrop& drop) {
        for (int item : drop.mDropItems)
            if (item > 0) ids.push_back(item);
        for (int job : drop.mFragmentJobs)
            if (const CharacterFragmentData* fragment =
                    CharacterFragmentDataMgr::instance().getCharacterFragment(MonsterDataMgr::getMonsterIdByJobId(job)))
                ids.push_back(fragment->fragmentItemId);
    };
    if (mMode == kSingleSection) {
        const ChapterDrop* drop = drops.getChapterDropData(ChapterMgr::instance().getCurChapter());
        // No drop record means no icons at all, the ticket included.
        if (!drop) return;
        addRow(*drop);
    } else {
        if (mSectionIds.empty()) return;
        for (int section : mSectionIds)
            if (const ChapterDrop* drop = drops.getChapterDropData(section)) addRow(*drop);
        // Sections of one instance share their drops: each item is shown once.
        std::vector<int> unique;
        std::set<int> seen;
        // insert reports whether the id is new, so the first appearance keeps its place: 7, 3, 7,
        // 5 becomes 7, 3, 5.
        for (int id : ids)
            if (seen.insert(id).second) unique.push_back(id);
        ids = std::move(unique);
    }
    // Added after duplicates are removed, so the ticket closes the row in both modes.
    ids.push_back(kSweepTicketItem);
    engine::Point at = start;
    int placed = 0;
    for (int id : ids) {
        addItemButton(id, node, at);
        at.x += kIconStep;
        // Counting before the test means the row breaks right after its last icon: x returns to
        // the start and y drops one step.
        if (++placed % kIconsPerRow == 0) {
            at.x = start.x;
            at.y -= kIconStep;
        }
    }
}

void CCBPopupFastBattle::addItemButton(int itemId, engine::Node* node, const engine::Point& point) {
    // The id is listed even when its pictures cannot be loaded.
    rewardIds_.push_back(itemId);
    const std::string frame = GameCommon::getCcbResroucePath("bag", "b_icon1.png");
    if (engine::Ref<engine::Button> icon = ViewHelper::createControlButton(frame, frame, nullptr)) {
        // The item id travels in the tag, and the pair of touch handlers shows the item's
        // information only while the icon is held.
        icon->setTag(itemId);
        icon->setPosition(point);
        icon->addHandler(engine::ControlEvent::TouchDown,
                         [this](engine::Object* sender, unsigned event) { showItemInfo(sender, event); });
        icon->addHandler(engine::ControlEvent::TouchUpInside,
                         [this](engine::Object* sender, unsigned event) { closeItemInfo(sender, event); });
        node->addChild(icon.get());
    }
    const ItemDataMgr& items = ItemDataMgr::instance();
    const std::string background = items.getBagIconBgFile(itemId, false);
    const std::string picture = items.getItemIconFile(itemId);
    // Added after the button so that the background covers the frame and the picture covers the
    // background.
    if (!background.empty()) ViewHelper::addImageToCenter(node, background, point);
    if (!picture.empty())
        if (engine::Sprite* icon = ViewHelper::addImageToUsingRandomReader(node, picture, point))
            icon->setAnchorPoint({0.5f, 0.5f});
}

// One chapter name per line for the sections still in the list. As removeSectionID shortens the
// list, the same call gives the remaining names, and an empty list gives a text of its own.
std::string CCBPopupFastBattle::getBossInfo() const {
    if (mSectionIds.empty()) return text("FAST_BATTLE_INFO_11");
    std::string names;
    for (int id : mSectionIds) {
        const Chapter* chapter = ChapterMgr::instance().getChapterData(id);
        if (!chapter) {
            engine::log("getBossInfo: no chapter %d", id);
            continue;
        }
        names += chapter->mChapterName + "\n";
    }
    return names;
}

// Two monsters stand on each line, each as name, " X " and count. Unknown ids are logged and do
// not count towards the pair.
std::string CCBPopupFastBattle::getMonsterInfo() const {
    std::string list;
    int shown = 0;
    for (const auto& [id, count] : ChapterMgr::instance().calculateMonstersInCurSubChapter()) {
        const MonsterData* monster = MonsterDataMgr::instance().getMonster(id);
        if (!monster) {
            engine::log("monster data is nil! monsterID = %d", id);
            continue;
        }
        list += monster->mName + " X " + std::to_string(count) + "   ";
        if (++shown % 2 == 0) list += "\n";
    }
    return list;
}

void CCBPopupFastBattle::addRewardView() {
    label(label2, text("FAST_BATTLE_INFO_9"), kCaption, engine::colors::black, 30, kStrokeWidth);
    // The totals are shown from zero and afterwards written by refreshRewardView.
    for (engine::Label* total : {expLabel, gemLabel, coinLabel})
        label(total, "0", engine::colors::white, engine::colors::black, 22, kStrokeWidth);
}

// Names the VIP level needed for many rounds at once. Below that level the button for many rounds
// is hidden and the single-round button moves left by kNarrowShift; without a rule both buttons
// stay as they are.
void CCBPopupFastBattle::addVipLabel() {
    const UnlockReqData* rule = UnlockReqMgr::instance().getUnlockData(kVipSystem, kVipSite);
    if (!rule) {
        engine::log("找不到解锁数据");
        return;
    }
    label(vipLabel, format("FAST_BATTLE_INFO_25", {rule->unlockValue}), kOrange, engine::colors::black, 26,
          kStrokeWidth);
    if (UserData::instance()->status().vipLevel >= rule->unlockValue) return;
    startButton1->setVisible(false);
    startButton2->setPositionX(startButton2->getPositionX() - kNarrowShift);
}

void CCBPopupFastBattle::addLabel() {
    label(label1, text("FAST_BATTLE_INFO_1"), kCaption, kCaptionStroke, 26, kStrokeWidth);
}

void CCBPopupFastBattle::addSellAllButton() {
    ViewHelper::setControlButtonBg(sellAllButton, engine::ControlState::Selected,
                                   GameCommon::getCcbResroucePath("FastBattle", "ss_button5.png"));
    // Reset here so that the flag agrees with the button, which starts unselected.
    mIsSellAllItem = false;
    label(hitLabel, text("FAST_BATTLE_INFO_3"), kCaption, engine::colors::black, 30, kStrokeWidth);
}

void CCBPopupFastBattle::refreshButton() {
    if (mMode != kSectionList || mSectionIds.empty()) return;
    // The title names the rounds a press will really start: three listed sections give 3, and a
    // longer list stops at kMaxRounds. startBattle applies the same limit.
    const int rounds = std::min(static_cast<int>(mSectionIds.size()), kMaxRounds);
    ViewHelper::setControlButtonTitle(startButton1, format("FAST_BATTLE_INFO_38", {rounds}));
}

// --- starting ----------------------------------------------------------------------------------------------------

void CCBPopupFastBattle::startBattle(engine::Object* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    auto* button = dynamic_cast<engine::Node*>(sender);
    const int listed = static_cast<int>(mSectionIds.size());
    // Both start buttons share this handler and differ by tag. A sender that is no node counts as
    // the single-round button.
    if (button && button->getTag() == kManyRoundsTag)
        mBattleCount = mMode == kSectionList ? std::min(listed, kMaxRounds) : kMaxRounds;
    else
        mBattleCount = 1;
    // The last sweep's log must be written out before another starts, or two sweeps would mix in
    // it.
    if (mIsShowingResults) return ViewHelper::showToastText(text("FAST_BATTLE_INFO_26"));
    const int step = chapterguide::currentStep();
    // During the tutorial the start works only at its own step; at other steps the press does
    // nothing.
    if (step != GUIDE_STEP_NONE && step != GUIDE_STEP_FAST_BATTLE_START) return;
    // Remembered before the guide is stopped, because the reply comes later and
    // guideToTheBackButton must still know that the tutorial led here.
    startedInGuide_ = step == GUIDE_STEP_FAST_BATTLE_START;
    if (startedInGuide_) chapterguide::stopGuide();
    const int energy = UserData::instance()->getTotalEnergy();
    if (mMode == kSectionList && mSectionIds.empty()) return ViewHelper::showToastText(text("FAST_BATTLE_INFO_27"));
    // At 6 energy a round, a player with 5 is refused even one round. The cost is tested only for
    // a repeated section; a list goes on to the test for any energy at all.
    if (mMode == kSingleSection && mBattleCount * mEnergyPerRound > energy)
        return ViewHelper::showToastText(text("FAST_BATTLE_INFO_28"));
    if (energy <= 0 || mBattleCount <= 0) return ViewHelper::showToastText(text("FAST_BATTLE_INFO_12"));
    // The stock is known only once 1574 has answered; without it the start asks again and starts nothing.
    if (!mFastCardInfo) return requestFastCards();
    const int owned = mFastCardInfo->num();
    // Asks before gems replace missing cards, unless the player has chosen to skip the question.
    if (owned < mBattleCount && !GameFlag::instance()->get(GameFlag::SKIP_FAST_BATTLE)) {
        const int price = mFastCardInfo->usegem();
        // The text takes the total price, the cards owned and the price of one: for 5 rounds with
        // 2 cards at 10 gems, it gets 30, 2 and 10.
        const std::string question = format("FAST_BATTLE_INFO_41", {(mBattleCount - owned) * price, owned, price});
        engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(question.c_str());
        if (!confirm) return;
        confirm->setDelegate(this);
        confirm->setTag(kAskCardsTag);
        addChild(confirm.get());
        return;
    }
    engine::logDebug("startBattle: %d rounds", mBattleCount);
    cleanBattleResultView();
    // Set before the request leaves, so the sell-all choice it carries cannot be switched while
    // the answer is awaited.
    mIsRunning = true;
    sendStartBattle(mBattleCount);
}

void CCBPopupFastBattle::confirmTouched(int button, CCBPopupConfirmView* view) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The tag tells the card question from any other confirmation that might report to this
    // delegate.
    if (!view || view->getTag() != kAskCardsTag) return;
    // The tick in the box is stored whichever button closed the view.
    GameFlag::instance()->set(GameFlag::SKIP_FAST_BATTLE, view->getSelect());
    if (button == kConfirm) {
        cleanBattleResultView();
        mIsRunning = true;
        // mBattleCount still holds the number worked out by startBattle, so the question and the
        // request speak of the same rounds.
        sendStartBattle(mBattleCount);
    }
    // Last, because the tag and the tick are read from the view above.
    view->removeFromParent();
}

// Builds the message without sending it. The two modes use its fields in opposite ways: a list
// sends several sections with one round each, a single section sends itself with the number of
// rounds.
pb::PbFastFight CCBPopupFastBattle::startRequest(int count) const {
    pb::PbFastFight fight;
    fight.set_instance(mMode == kSectionList);
    fight.set_sellall(mIsSellAllItem);
    if (mMode == kSectionList) {
        fight.set_roundcount(1);
        // Bounded by the list as well as the count: sections 101, 102 and 103 with a count of 2
        // send 101 and 102.
        for (int k = 0; k < count && k < static_cast<int>(mSectionIds.size()); ++k)
            fight.add_sectionidlist(mSectionIds[static_cast<std::size_t>(k)]);
    } else {
        const int section = ChapterMgr::instance().getCurChapter();
        fight.set_roundcount(count);
        fight.add_sectionidlist(section);
        engine::logDebug("==== sectionID = %d", section);
    }
    return fight;
}

void CCBPopupFastBattle::sendStartBattle(int count) {
    const pb::PbFastFight fight = startRequest(count);
    ViewHelper::startLoading();
    Network::instance()->startFastFight(fight);
}

void CCBPopupFastBattle::cleanBattleResultView() {
    if (mResultLayer) {
        // The height returns to zero because refreshTextView builds it up again from the entries;
        // the width stays, since it sets the wrap of the text.
        mResultLayer->removeAllChildren();
        mResultLayer->setContentSize({mResultLayer->getContentSize().width, 0});
    }
    hitNode->setVisible(false);
}

// Asks the server for the results so far; they come back through handleFightResult as a list.
void CCBPopupFastBattle::checkFastFight() {
    ViewHelper::startLoading();
    Network::instance()->checkFastFight();
}

// --- replies -----------------------------------------------------------------------------------------------------

void CCBPopupFastBattle::handleFightResult(const pb::Result& result) {
    // Comes before the switch so that refused and unreadable replies remove the loading cover too.
    ViewHelper::stopLoading();
    switch (result.cmd()) {
        case pb::CmdTypeFastCardCount: {
            // Read into a fresh message, so a failed reply leaves the stock known before in place.
            auto stock = std::make_unique<pb::PbFastBattleItem>();
            if (!reply::take(result, *stock, kReceiver)) return;
            mFastCardInfo = std::move(stock);
            engine::logDebug("======== num = %d", mFastCardInfo->num());
            cardLabel->setString(std::to_string(mFastCardInfo->num()));
            return;
        }
        case pb::CmdTypeFastBattleOnTimer:
            return onStartReply(result);
        // Both checks carry the same list and are handled alike.
        case pb::CmdTypeFastBattleOnTimerCheck:
        case pb::CmdTypeFastBattleRestartCheck: {
            engine::logDebug("CmdTypeFastBattleOnTimerCheck");
            if (!reply::accepted(result)) return;
            if (!result.has_obj()) return;
            pb::PbFastFightItemList list;
            if (!reply::parse(result, list, kReceiver)) return;
            // The index belongs to the end of the batch; takeResults counts back from it, so it
            // has to be read first.
            mIndex = list.idx();
            // Stored as the time left: 300 seconds in all with 120 gone leaves 180.
            UserData::instance()->mutableStatus().fastBattleSecond =
                static_cast<float>(list.totalsecond() - list.nowsecond());
            mIsRunning = true;
            // Results are queued before the end flag is looked at, so the last batch is still
            // shown after the sweep is over.
            takeResults(list, mIndex);
            engine::logDebug("end = %d", list.end() ? 1 : 0);
            UserData::instance()->mutableStatus().hasFastBattle = !list.end();
            if (list.end()) mIsRunning = false;
            return;
        }
        case pb::CmdTypeFastBattleOnTimerStop: {
            engine::logDebug("CmdTypeFastBattleOnTimerStop");
            // A refused stop leaves the sweep marked as running.
            if (!reply::accepted(result)) return;
            if (result.has_obj()) {
                pb::PbFastFightItemList list;
                if (reply::parse(result, list, kReceiver)) takeResults(list, mIndex);
            }
            UserData::instance()->mutableStatus().hasFastBattle = false;
            mIsRunning = false;
            return;
        }
        default:
            return;
    }
}

void CCBPopupFastBattle::takeResults(const pb::PbFastFightItemList& list, int index) {
    const int count = list.fightitemlist_size();
    // Finds the index of the batch's first round: an index of 5 with 2 results starts at 3, which
    // the log shows as round 4. While entries are still being written the count simply goes on.
    if (mCurIndex == -1) mCurIndex = index - count;
    engine::logDebug("item count = %d, mIndex = %d, mBattleCount = %d, mCurIndex = %d", count, mIndex, mBattleCount,
                     mCurIndex);
    for (const pb::FightItem& item : list.fightitemlist()) {
        // The section leaves the list on arrival, ahead of its log entry; the names on screen
        // follow with the next entry written.
        removeSectionID(item.sectionid());
        mPendingResults.push_back(item);
    }
}

// Handles the answer to a start. Acceptance brings the duration, not yet the rounds, so it ends by
// asking for those with checkFastFight.
void CCBPopupFastBattle::onStartReply(const pb::Result& result) {
    engine::logDebug("CmdTypeFastBattleOnTimer");
    if (!reply::accepted(result)) {
        // Nothing runs on the server after a refused start: the sell-all toggle works again.
        mIsRunning = false;
        guideToTheBackButton();
        return;
    }
    cleanBattleResultView();
    pb::PbFastFightItemList list;
    if (!reply::parse(result, list, kReceiver)) return;
    if (mFastCardInfo) {
        // The stock is lowered here without asking the server again. It stops at zero because
        // missing cards were paid for in gems: 3 cards and 5 rounds leave 0, not -2.
        mFastCardInfo->set_num(std::max(mFastCardInfo->num() - mBattleCount, 0));
        engine::logDebug("======== num = %d", mFastCardInfo->num());
        cardLabel->setString(std::to_string(mFastCardInfo->num()));
    }
    UserData::Status& status = UserData::instance()->mutableStatus();
    status.fastBattleSecond = static_cast<float>(list.totalsecond());
    // A duration of zero means nothing is left running to come back to.
    status.hasFastBattle = status.fastBattleSecond != 0;
    guideToTheBackButton();
    chapterguide::sendAnalyticsEvent("点击扫荡");
    checkFastFight();
}

// Moves the tutorial on to the close button after a start, accepted or refused, so a refusal does
// not leave the player stuck.
void CCBPopupFastBattle::guideToTheBackButton() {
    const bool started = startedInGuide_;
    // Cleared before the guide starts, so one start leads to this step once.
    startedInGuide_ = false;
    if (started || chapterguide::currentStep() == GUIDE_STEP_FAST_BATTLE_START)
        chapterguide::startGuide(GUIDE_STEP_FAST_BATTLE_CLOSE, 0, 0);
}

// Takes out the first entry with this id; an id not in the list changes nothing, and a single
// section has no list to shorten.
void CCBPopupFastBattle::removeSectionID(int id) {
    if (mMode != kSectionList) return;
    const auto it = std::find(mSectionIds.begin(), mSectionIds.end(), id);
    if (it != mSectionIds.end()) mSectionIds.erase(it);
}

// --- the log -----------------------------------------------------------------------------------------------------

void CCBPopupFastBattle::updateResultView(float dt) {
    mResultTimer += dt;
    if (mResultTimer < kResultPace) return;
    // Subtracting keeps the surplus time, so the pace stays even when frames are uneven.
    mResultTimer -= kResultPace;
    // The display counts as finished only on the first beat that finds the queue empty, one beat
    // after the last entry. Until then start, back and sell-all answer with a message. The index
    // is reset so that the next batch numbers itself.
    if (mPendingResults.empty()) {
        mIsShowingResults = false;
        mCurIndex = -1;
        return;
    }
    mIsShowingResults = true;
    // Copied, because erasing the front would leave a reference dangling.
    const pb::FightItem item = mPendingResults.front();
    mPendingResults.erase(mPendingResults.begin());
    // The totals take in the added amounts as well, while the log lists them apart from the basic
    // ones.
    mTotalGem += item.gem() + item.gemadded();
    mTotalCoin += item.coin() + item.coinadded();
    mTotalExp += item.teamexp();
    refreshRewardView();
    const std::string entry = getFastFightResultAttr(item, mCurIndex);
    if (!entry.empty()) refreshTextView(entry);
    mCurIndex += 1;
}

void CCBPopupFastBattle::refreshRewardView() {
    gemLabel->setString(std::to_string(mTotalGem));
    coinLabel->setString(std::to_string(mTotalCoin));
    expLabel->setString(std::to_string(mTotalExp));
}

// Appends an entry at the bottom of the log. It is placed just below the container, the container
// grows by its height, and all entries then move up by the same amount.
void CCBPopupFastBattle::refreshTextView(const std::string& entry) {
    if (!mResultLayer) return;
    const float width = mResultLayer->getContentSize().width;
    engine::Ref<ZNTextView> view =
        ZNTextView::create({0, 0, 0, 0}, entry, width - 20, ViewHelper::getFontName(), 24, engine::colors::white);
    if (!view) return;
    const float height = view->getContentSize().height + kEntryGap;
    // With a log 200 tall and an entry of 50 including the gap, the entry starts at -50 and ends
    // at 0, the one formerly at 0 moves to 50, and the log is 250 tall.
    view->setPosition(10, -height);
    mResultLayer->addChild(view.get());
    const engine::Size size = mResultLayer->getContentSize();
    mResultLayer->setContentSize({size.width, size.height + height});
    // Runs after the new entry is added, since it has to be lifted too.
    for (const auto& child : mResultLayer->getChildren()) child->setPositionY(child->getPositionY() + height);
    // Offset zero shows the bottom of the container, where the newest entry lies.
    scrollView->setContentOffset({0, 0}, true);
    if (mMode == kSectionList) monsterText->setString(getBossInfo());
}

// Grade 4 gives "S+" on a new line before the caption. A grade outside 1 to 4 leaves the letter
// out but keeps the line.
std::string CCBPopupFastBattle::getGradeString(int grade) {
    static constexpr const char* kGrades[] = {"B", "A", "S", "S+"};
    std::string out = "\n";
    if (grade >= 1 && grade <= 4) out += kGrades[grade - 1];
    return out + text("FAST_BATTLE_INFO_20");
}

// Writes one round as coloured rich text, names in gold and amounts in green: round and energy,
// experience, level-ups, currencies, items, the sale, the grade and last the added amounts. The
// index counts from zero, so 0 is shown as round 1.
std::string CCBPopupFastBattle::getFastFightResultAttr(const pb::FightItem& item, int index) const {
    std::string out =
        gold(format("FAST_BATTLE_INFO_15", {index + 1})) + green(TextFormat::format("-%d\n", {mEnergyPerRound}));
    out += gold(text("FAST_BATTLE_INFO_37")) + green(std::to_string(item.teamexp())) + gold("\n");
    std::string names, details;
    for (const pb::ObjData& up : item.playerlevelup()) {
        const std::string job = CharacterInfoDataMgr::instance().getJobName(up.id(), true);
        if (!names.empty()) names += kSep;
        names += job;
        // Each character that levelled up joins the list of names, but only one with a number gets
        // a line of its own.
        if (up.has_num()) details += gold(job) + green(format("FAST_BATTLE_INFO_16", {up.num()}));
    }
    if (!details.empty()) out += gold("\n") + details;
    const std::pair<int, const char*> earned[] = {{item.coin(), "CURRENCY_TYPE_1"},
                                                  {item.gem(), "CURRENCY_TYPE_99"},
                                                  {item.faith(), "CURRENCY_TYPE_3"},
                                                  {item.honor(), "CURRENCY_TYPE_4"},
                                                  {item.life(), "CURRENCY_TYPE_11"}};
    // Currencies that brought nothing are left out instead of being shown as +0.
    for (const auto& [amount, key] : earned)
        if (amount > 0) out += gold(text(key)) + green(plus(amount));
    // Collected beside the item list and used only if the reply names coins from a sale.
    std::string sold = text("FAST_BATTLE_INFO_18");
    for (const pb::ObjData& drop : item.itemdata()) {
        const std::string name = ItemDataMgr::instance().getItemName(drop.id());
        // An item without a name is logged and left out of both lists.
        if (name.empty()) {
            engine::log("找不到物品:itemID=%d", drop.id());
            continue;
        }
        out += gold(name) + green(plus(drop.num()));
        sold += " " + name + "X" + std::to_string(drop.num()) + " ";
    }
    if (item.has_sellitemcoin()) out += gold(format("FAST_BATTLE_INFO_19", {sold, item.sellitemcoin()}));
    out += gold(getGradeString(item.grade()));
    if (item.expadded() > 0) out += gold(names) + gold(format("FAST_BATTLE_INFO_17", {item.expadded()}));
    const std::pair<int, const char*> added[] = {{item.coinadded(), "CURRENCY_TYPE_1"},
                                                 {item.gemadded(), "CURRENCY_TYPE_99"},
                                                 {item.faithadded(), "CURRENCY_TYPE_3"},
                                                 {item.honoradded(), "CURRENCY_TYPE_4"}};
    for (const auto& [amount, key] : added)
        if (amount > 0) out += gold(text(key)) + green(plus(amount));
    return out;
}

// --- sell-all, back, the item information ------------------------------------------------------------------------

void CCBPopupFastBattle::sellAllItem(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (mIsRunning) return;
    if (mIsShowingResults) return ViewHelper::showToastText(text("FAST_BATTLE_INFO_26"));
    mIsSellAllItem = !mIsSellAllItem;
    ViewHelper::setButtonState(sellAllButton, mIsSellAllItem ? kSelectedState : kNormalState);
    engine::logDebug("mIsSellAllItem = %d", mIsSellAllItem ? 1 : 0);
}

void CCBPopupFastBattle::onBackPressed(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (mIsShowingResults) return ViewHelper::showToastText(text("FAST_BATTLE_INFO_26"));
    const int step = chapterguide::currentStep();
    // In the tutorial only the confirm and close steps let the player leave.
    if (step != GUIDE_STEP_NONE && step != GUIDE_STEP_FAST_BATTLE_CONFIRM && step != GUIDE_STEP_FAST_BATTLE_CLOSE)
        return;
    // Both the guide on screen and the step waiting behind it are cleared, so the tutorial does
    // not resume once the popup is gone.
    chapterguide::stopGuide();
    chapterguide::setPendingStep(GUIDE_STEP_NONE);
    scaleAni();
}

// Asks for the popup to be closed through the action queue instead of removing itself.
void CCBPopupFastBattle::scaleAni() { ActionManager::instance()->addAction(ACTION_CLOSE_FAST_BATTLE); }

void CCBPopupFastBattle::showItemInfo(engine::Object* sender, unsigned) { helddrop::show(this, sender, this); }

// A button of the information view and its own removal both lead to closeItemInfo, which uses
// neither argument.
void CCBPopupFastBattle::handleItemInfoViewButton(int, CCBPopupItemInfo*) { closeItemInfo(nullptr, 0); }

void CCBPopupFastBattle::removeItemInfoView(CCBPopupItemInfo*) { closeItemInfo(nullptr, 0); }

void CCBPopupFastBattle::closeItemInfo(engine::Object*, unsigned) { helddrop::close(this); }
