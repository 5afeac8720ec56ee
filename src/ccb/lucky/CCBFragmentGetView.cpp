/*
 * Turns the server's box list into a row of cards and carries one draw from the tap to the closing
 * of its reveal. handleNetworkData() feeds list replies to refreshSection(), which rebuilds the
 * cards and collects their sections, and draw replies to onDraw(), which finds those sections
 * again by box id. A tap runs through attemptToCheckBox(), sometimes a confirm popup, and
 * requestOpenBox(); the box id, the gem price and the unlocked jobs wait in members until the
 * reply comes. The reveal ends in removeFragmentReward(), which also starts the tutorial step that
 * openBox() put aside.
 */
#include "ccb/lucky/CCBFragmentGetView.h"

#include <algorithm>
#include <map>

#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/startup/GameFlag.h"
#include "app/text/Language.h"
#include "app/text/TextFormat.h"
#include "app/util/StringUtil.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/lucky/CCBFragmentCard.h"
#include "ccb/lucky/CCBFragmentSection.h"
#include "ccb/lucky/FragmentRewardView.h"
#include "ccb/skill/CCBPopupHelper.h"
#include "core/Log.h"
#include "data/reward/LuckyBoxDataMgr.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/CodeProto.pb.h"
#include "protocol/ProtoCodec.h"
#include "scene/Director.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"

namespace {

constexpr const char* kReceiver = "CCBFragmentGetView";
constexpr float kTitleStroke = 2;
constexpr int kHelpPage = 14;  // the lucky boxes' page of the help pictures

std::string text(const char* key) { return Language::instance()->getText(key, ""); }

}  // namespace

engine::Ref<CCBFragmentGetView> CCBFragmentGetView::createView() {
    return ::createView<CCBFragmentGetView>({{kAlternateClass, CCBFragmentGetViewLoader::loader()}});
}

CCBFragmentGetView::~CCBFragmentGetView() = default;

void CCBFragmentGetView::bind(engine::ScreenBindings& b) {
    b.member("LB_COIN", LB_COIN);
    b.member("LB_GEM", LB_GEM);
    b.member("LB_GIFTGEM", LB_GIFTGEM);
    b.member("LB_TITLE", LB_TITLE);
    b.handler("actionBack", &CCBFragmentGetView::actionBack);
    b.handler("openHelperView", &CCBFragmentGetView::openHelperView);
}

void CCBFragmentGetView::onLoadCompleted() {
    LB_TITLE->setColor(ViewHelper::kTitleColor);
    LB_TITLE->enableStroke(engine::colors::black, kTitleStroke);
    LB_TITLE->setString(text("FRAGMENT_GET_VIEW_01"));
    // update() does nothing before this flag is set, because it writes to labels that bind() must
    // have filled.
    loaded_ = true;
    ViewHelper::addBackground(this);
    scheduleUpdate();
}

void CCBFragmentGetView::initView() {
    // The table has to be there before the reply is handled: refreshSection() drops each box that
    // has no row in it.
    LuckyBoxDataMgr::instance().loadDataFromFile();
    Network::instance()->requestLuckyBoxShow();
    ViewHelper::startLoading();
    // update() compares the number in the label with the balance. -1 differs from a balance of 0
    // or more, so the first update writes the real one.
    for (engine::Label* label : {LB_COIN, LB_GEM, LB_GIFTGEM}) label->setString("-1");
}

engine::Label* CCBFragmentGetView::getLabel(const std::string& name) const {
    if (name == "LB_COIN") return LB_COIN;
    if (name == "LB_GEM") return LB_GEM;
    if (name == "LB_GIFTGEM") return LB_GIFTGEM;
    if (name == "LB_TITLE") return LB_TITLE;
    return nullptr;
}

void CCBFragmentGetView::handleNetworkData(pb::Result* result) {
    if (!result) return;
    if (result->cmd() == pb::CmdTypeLuckyBoxShow) onBoxList(*result);
    if (result->cmd() == pb::CmdTypeLuckyBoxDo) onDraw(*result);
}

void CCBFragmentGetView::onBoxList(const pb::Result& result) {
    // The reply is read into a new list, and the old list and its cards are replaced only when
    // that worked.
    auto list = std::make_unique<pb::PbLuckyBoxList>();
    if (!reply::take(result, *list, kReceiver, reply::Busy::kHide)) return;
    luckyBoxList_ = std::move(list);
    refreshSection();
}

// A box without a row compares as equal to the others. refreshSection() sorts only boxes that have
// a row, so there the order is purely by sortKey.
bool CCBFragmentGetView::compare_lucky(const pb::PbLuckyBox& a, const pb::PbLuckyBox& b) {
    LuckyBoxDataMgr& table = LuckyBoxDataMgr::instance();
    const LuckyBoxData* first = table.getLuckyBoxDataBy(a.boxid());
    const LuckyBoxData* second = table.getLuckyBoxDataBy(b.boxid());
    if (!first || !second) return false;
    return first->sortKey < second->sortKey;
}

// cards_ and sections_ are raw pointers into the node tree, so both are emptied together with the
// removal; update() and onDraw() would otherwise follow them to removed nodes.
void CCBFragmentGetView::clearCards() {
    for (CCBFragmentCard* card : cards_) card->removeFromParent();
    cards_.clear();
    sections_.clear();
    isAnimating_ = false;
}

void CCBFragmentGetView::refreshSection() {
    if (!luckyBoxList_ || luckyBoxList_->luckybox_size() == 0) {
        engine::log("_list.luckyBox.count = 0");
        return;
    }
    // A new list replaces the cards of the last one.
    clearCards();
    const float width = GameCommon::getImageWidth(GameCommon::getCcbResroucePath("lucky", "luckbag_bg.png").c_str());
    const float height = engine::Director::instance().getWinSize().height;
    const float rowY = height * 0.5f - kRowDrop;
    // x is the middle of the next card. With a picture 200 wide the middles are 100 + 166 = 266,
    // then 266 + 300 = 566, then 866.
    float x = width * 0.5f + kFirstCardLeft;
    const float step = width + kCardGap;
    // The map is ordered, so the cards run from left to right by rising kind, whatever order the
    // server sent.
    std::map<int, std::vector<pb::PbLuckyBox>> groups;
    for (const pb::PbLuckyBox& box : luckyBoxList_->luckybox()) {
        const LuckyBoxData* row = LuckyBoxDataMgr::instance().getLuckyBoxDataBy(box.boxid());
        if (row) groups[row->kind].push_back(box);
    }
    int tag = 1;
    for (auto& [group, boxes] : groups) {
        // Boxes with the same sortKey keep the order of the reply.
        std::stable_sort(boxes.begin(), boxes.end(), &CCBFragmentGetView::compare_lucky);
        engine::Ref<CCBFragmentCard> card = CCBFragmentCard::createView();
        // A card that could not be made uses up neither a place in the row nor a tag.
        if (!card) continue;
        const engine::Size size = card->getContentSize();
        card->setPosition({x - size.width * 0.5f, rowY - size.height * 0.5f});
        card->initWith(boxes, this);
        addChild(card);
        cards_.push_back(card.get());
        x += step;
        card->setTag(tag++);
        // The sections are read after initWith(), which fills the card; one that is still null is
        // left out, so sections_ holds no null pointer.
        for (CCBFragmentSection* section : {card->getSection1(), card->getSection2()})
            if (section) sections_.push_back(section);
    }
}

void CCBFragmentGetView::refreshCurrencyLabel(engine::Label* label, int value) {
    if (StringUtil::intValue(label->getString().c_str(), -1) != value) label->setString(GameCommon::getNumText(value));
}

void CCBFragmentGetView::update(float dt) {
    CCBBasePopup::update(dt);
    if (!loaded_) return;
    const UserData* user = UserData::instance();
    refreshCurrencyLabel(LB_COIN, user->getCurrencyValue(kCoinCurrency));
    refreshCurrencyLabel(LB_GEM, user->getGem());
    refreshCurrencyLabel(LB_GIFTGEM, user->getGiftGem());
    // The cards get their time from this call. A card that was also scheduled on its own would
    // count its cool-down twice as fast.
    for (CCBFragmentCard* card : cards_) card->update(dt);
}

void CCBFragmentGetView::attemptToCheckBox(CCBFragmentSection* section) {
    if (!section || !section->getBox()) return;
    const pb::PbLuckyBox& box = *section->getBox();
    const int step = GuideMgr::instance().mGuideStep;
    // During the tutorial a tap counts only for box 1 in the first draw step and for box 3 in the
    // fourth; in other steps it is ignored.
    if (step != GUIDE_STEP_NONE) {
        const bool allowed = (step == GUIDE_STEP_DRAW_OPEN_FIRST && box.boxid() == 1) ||
                             (step == GUIDE_STEP_DRAW_OPEN_FOURTH && box.boxid() == 3);
        if (!allowed) return;
    }
    // Kept for openBox(), since the reveal picks its opening animation by the box drawn.
    drawnBoxId_ = box.boxid();
    // Only a gem price above 0 is noted for the purchase report and can raise the question; free
    // boxes and other currencies go straight to the request.
    if (box.currencytype() == kGemCurrency && box.currencyvalue() > 0) {
        const LuckyBoxData* row = LuckyBoxDataMgr::instance().getLuckyBoxDataBy(box.boxid());
        pendingCostText_ = TextFormat::format(text("COST_FRAGMENT"), {row ? row->name() : std::string()});
        pendingCost_ = box.currencyvalue();
        if (!GameFlag::instance()->get(GameFlag::SKIP_FRAGMENT_GET)) {
            const std::string question =
                TextFormat::format(text("FRAGMENT_GET_VIEW_07"), {static_cast<long long>(box.currencyvalue())});
            engine::Ref<CCBPopupConfirmView> confirm = CCBPopupConfirmView::createView(question.c_str());
            if (!confirm) return;
            confirm->setDelegate(this);
            // The tag carries the box id to confirmTouched(), which gets nothing but the answer
            // and the popup.
            confirm->setTag(box.boxid());
            addChild(confirm);
            return;
        }
    }
    requestOpenBox(box.boxid());
}

void CCBFragmentGetView::confirmTouched(int code, CCBPopupConfirmView* view) {
    if (!view) return;
    const int boxId = view->getTag();
    // The player's choice not to be asked again is stored with either answer, also when the draw
    // itself is declined.
    GameFlag::instance()->set(GameFlag::SKIP_FRAGMENT_GET, view->getSelect());
    if (code == kConfirm) {
        requestOpenBox(boxId);
    } else {
        // Not bought: the price is not reported with a later draw.
        pendingCost_ = 0;
        pendingCostText_.clear();
    }
    // The popup goes last, because its tag and its selection are read from it above.
    view->removeFromParent();
}

void CCBFragmentGetView::requestOpenBox(int boxId) {
    // Taken before the request: the draw may itself unlock a job, and the reveal has to tell a new
    // job from one the player already had.
    unlockedJobs_ = PlayerInfoMgr::instance()->getUnlockedJobs();
    ViewHelper::startLoading();
    Network::instance()->requestLuckyBoxDo(boxId);
}

void CCBFragmentGetView::onDraw(const pb::Result& result) {
    // Done before the checks, so a refused or unreadable reply also ends the loading state that
    // requestOpenBox() began.
    ViewHelper::stopLoading();
    engine::logDebug("CmdTypeLuckyBoxDo!!!!");
    if (result.code() != pb::CODE_SUCCESS) {
        ViewHelper::showFadeToastText(result.msg());
        GuideMgr::instance().stopGuide();
        pendingCost_ = 0;
        pendingCostText_.clear();
        return;
    }
    auto list = std::make_unique<pb::PbLuckyBoxList>();
    if (!reply::parse(result, *list, kReceiver)) {
        pendingCost_ = 0;
        pendingCostText_.clear();
        return;
    }
    luckyBoxList_ = std::move(list);
    // The cards stay as they are and only matching sections take the new cool-down and price. A
    // box of the reply that has no section is passed over.
    for (const pb::PbLuckyBox& box : luckyBoxList_->luckybox()) {
        auto section = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const CCBFragmentSection* s) { return s->getBoxId() == box.boxid(); });
        if (section != sections_.end()) (*section)->refreshWith(box);
    }
    // Without results there is no reveal, but the price below is still reported, as the server
    // accepted the draw.
    if (luckyBoxList_->luckyboxresult_size() > 0) openBox(luckyBoxList_->luckyboxresult());
    if (pendingCost_ != 0) {
        host::AnalyticsItem::onPurchase(pendingCostText_.c_str(), 1, static_cast<double>(pendingCost_));
        pendingCost_ = 0;
    }
}

void CCBFragmentGetView::openBox(const google::protobuf::RepeatedPtrField<pb::PbLuckyBoxResult>& results) {
    if (rewardView_) rewardView_->removeFromParent();
    engine::Ref<FragmentRewardView> view = FragmentRewardView::create();
    if (!view) return;
    // The reveal gets its own copy of the results, so it does not depend on luckyBoxList_, which
    // the next reply replaces. It is filled before it is added to the screen.
    view->initWith({results.begin(), results.end()}, drawnBoxId_, this, unlockedJobs_);
    addChild(view);
    rewardView_ = view.get();
    GuideMgr& guide = GuideMgr::instance();
    // The closing step is only noted here and starts in removeFragmentReward(), so the tutorial
    // rests while the reveal is on screen.
    if (guide.mGuideStep == GUIDE_STEP_DRAW_OPEN_FIRST) {
        guide.mNextStep = GUIDE_STEP_DRAW_CLOSE_FIRST;
        guide.stopGuide();
    } else if (guide.mGuideStep == GUIDE_STEP_DRAW_OPEN_FOURTH) {
        guide.mNextStep = GUIDE_STEP_DRAW_CLOSE;
        guide.stopGuide();
    }
}

// Called by the reveal's OK button, so the view being removed is the one whose handler is still
// running.
void CCBFragmentGetView::removeFragmentReward() {
    if (rewardView_) rewardView_->removeFromParent();
    rewardView_ = nullptr;
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mNextStep != GUIDE_STEP_NONE) {
        const int next = guide.mNextStep;
        // The noted step is cleared before it starts, so it runs once and a step noted by
        // startGuide() is not wiped.
        guide.mNextStep = GUIDE_STEP_NONE;
        guide.startGuide(next);
    }
}

void CCBFragmentGetView::actionBack(engine::Object*, unsigned) {
    GuideMgr& guide = GuideMgr::instance();
    ActionManager* actions = ActionManager::instance();
    // Leaving is possible outside the tutorial and in its two closing steps; in other steps the
    // back button does nothing, which keeps the player on the screen until the draw is done.
    switch (guide.mGuideStep) {
        case GUIDE_STEP_NONE:
            actions->addAction(ACTION_CLOSE_FRAGMENT_DRAW);
            break;
        case GUIDE_STEP_DRAW_CLOSE_FIRST:
            actions->addAction(ACTION_CLOSE_PUB);
            guide.startGuide(GUIDE_STEP_MISSION_BUTTON_AGAIN);
            actions->addAction(ACTION_CLOSE_FRAGMENT_DRAW);
            break;
        case GUIDE_STEP_DRAW_CLOSE:
            guide.stopGuide();
            actions->addAction(ACTION_CLOSE_FRAGMENT_DRAW);
            break;
        default:
            break;
    }
}

void CCBFragmentGetView::openHelperView(engine::Object*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The click is heard even in the tutorial, but the help opens only outside it.
    if (GuideMgr::instance().mGuideStep != GUIDE_STEP_NONE) return;
    engine::logDebug("CCBPopupSkill::openHelperView");
    engine::Ref<CCBPopupHelper> help = CCBPopupHelper::createView();
    if (!help || !getParent()) return;
    help->setImageBy(kHelpPage);
    // The help is added to the parent, beside this screen and not inside it, so a screen without a
    // parent shows none.
    getParent()->addChild(help.get());
}
