/*
 * Shows the union's check-in seats, who sits in them and the reward, and sends the player's own
 * check-in. Loading requests the current state; each accepted reply reaches handleNetworkData,
 * replaces data_ and redraws seats and count from it. A tap on a seat sends a free check-in if the
 * player is not yet seated, and otherwise asks first whether to pay gems. The cost is remembered
 * at that question and reported to analytics once the server has confirmed. Seats are found by
 * tag, a base number plus the seat's index, so the tags in the layout and the constants must
 * agree.
 */
#include "ccb/union/CCBPopupUnionCheckIn.h"

#include <algorithm>

#include "app/common/GameCommon.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/union/UnionViewText.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "host/Analytics.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "ui/net/Reply.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

using unionui::format;
using unionui::text;

namespace {
constexpr const char* kReceiver = "CCBPopupUnionCheckIn";
constexpr const char* kGuestPicture = "bokabo_head@2x.png";
constexpr engine::Color3B kCountColour{0, 224, 255};
constexpr engine::Color3B kCountStroke{0, 30, 47};
}  // namespace

void CCBPopupUnionCheckIn::bind(engine::ScreenBindings& b) {
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("mCheckInLabel", mCheckInLabel);
    b.member("rewardBg", rewardBg);
    b.member("titleLabel", titleLabel);
    b.handler("onBackPressed", &CCBPopupUnionCheckIn::onBackPressed);
    b.handler("action", &CCBPopupUnionCheckIn::action);
}

void CCBPopupUnionCheckIn::onLoadCompleted() {
    ViewHelper::initTitleWith(titleLabel, text("UNION_INFO_133").c_str());
    label1->setString(text("UNION_INFO_134"));
    label2->setString(text("UNION_CHECK_IN_INFO"));
    label3->setString(text("UNION_INFO_135"));
    ViewHelper::addBackground(this);
    ViewHelper::startLoading();
    // Until the answer arrives data_ is unset, which is why the methods below check it.
    Network::instance()->requestShowCheckiIn();
}

// Gives null for a seat the layout lacks or whose node is of another type; callers have to check.
engine::Button* CCBPopupUnionCheckIn::getSeatButton(int seat) const {
    return dynamic_cast<engine::Button*>(getChildByTag(kSeatButtonTag + seat));
}

engine::Label* CCBPopupUnionCheckIn::getSeatName(int seat) const {
    return dynamic_cast<engine::Label*>(getChildByTag(kNameTag + seat));
}

engine::Node* CCBPopupUnionCheckIn::getSeatPicture(int seat) const { return getChildByTag(kPictureTag + seat); }

// The pointer leads into data_ and is stale once the next reply replaces it, so use it at once and
// don't store it.
const pb::PbPlayerInfos* CCBPopupUnionCheckIn::getPlayerInfo(int playerId) const {
    if (!data_) return nullptr;
    for (const pb::PbPlayerInfos& info : data_->playerinfos())
        if (info.playerid() == playerId) return &info;
    return nullptr;
}

// Guests count as present: the ids kEmpty, kGuest and 17 give 2.
int CCBPopupUnionCheckIn::getPlayerCount() const {
    if (!data_) return 0;
    return static_cast<int>(
        std::count_if(data_->playerid().begin(), data_->playerid().end(), [](int id) { return id != kEmpty; }));
}

void CCBPopupUnionCheckIn::setIsChecked() {
    const int me = UserData::instance()->getPlayerId();
    // Derived afresh from the seat list, so done_ follows the server's data and not the player's
    // tap.
    done_ = data_ && std::find(data_->playerid().begin(), data_->playerid().end(), me) != data_->playerid().end();
}

// Whether the player has checked in decides the titles of the empty seats, so it is known before they are drawn.
void CCBPopupUnionCheckIn::addMemberView() {
    // Clears the full set of kSeats, not just those in the reply, so nothing of an earlier drawing
    // remains when the new list is shorter.
    for (int seat = 0; seat < kSeats; ++seat) {
        if (engine::Label* name = getSeatName(seat)) name->setVisible(false);
        if (engine::Node* picture = getSeatPicture(seat)) picture->removeAllChildren();
        if (engine::Button* button = getSeatButton(seat)) button->setVisible(false);
    }
    setIsChecked();
    if (!data_) return;
    for (int seat = 0; seat < data_->playerid_size(); ++seat) {
        const int id = data_->playerid(seat);
        // kEmpty and kGuest are special ids without a player record, so they are sorted out before
        // the lookup.
        if (id == kEmpty) {
            addVacancyView(seat);
        } else if (id == kGuest) {
            takeSeat(seat, text("CHAPTER_INFO_1"), kGuestPicture);
        } else if (const pb::PbPlayerInfos* member = getPlayerInfo(id)) {
            takeSeat(seat, member->playername(),
                     CharacterInfoDataMgr::instance().getCharacterIcon1(member->characterid(), member->gender()));
        } else {
            engine::log("CCBPopupUnionCheckIn::addMemberView no record of player %d", id);
            // The seat is taken even though its player is unknown; it gets a frame and no name,
            // and does not pass for a free one.
            takeSeat(seat, "", "");
        }
    }
}

void CCBPopupUnionCheckIn::addVacancyView(int seat) {
    engine::Button* button = getSeatButton(seat);
    if (!button) return engine::log("CCBPopupUnionCheckIn::addVacancyView no seat %d", seat);
    // The player's own check-in decides first, then the reply's doneflag: once he is seated, free
    // seats show UNION_INFO_137 whatever the flag says.
    const char* key = done_ ? "UNION_INFO_137" : (data_ && data_->doneflag()) ? "UNION_INFO_138" : "UNION_INFO_139";
    // The tag passed is the one from which action works the seat out again.
    unionui::setButtonTitle(button, text(key), kSeatButtonTag + seat);
}

void CCBPopupUnionCheckIn::takeSeat(int seat, const std::string& name, const std::string& picture) {
    engine::Label* label = getSeatName(seat);
    engine::Node* holder = getSeatPicture(seat);
    if (!label || !holder) return engine::log("CCBPopupUnionCheckIn::takeSeat no seat %d", seat);
    label->enableStroke(engine::colors::black, unionui::kStrokeWidth);
    label->setString(name);
    label->setVisible(true);
    if (!picture.empty()) {
        if (engine::Ref<engine::Sprite> head = ViewHelper::createSpriteWithFileUsingRandomReader(picture)) {
            head->setAnchorPoint({0.5f, 0.5f});
            holder->addChild(head.get());
        }
    }
    // The frame is added after the head so that it lies over it, and is added even when there is
    // no head picture.
    if (engine::Ref<engine::Sprite> frame =
            ViewHelper::createSpriteWithFile(GameCommon::getCcbResroucePath("game", "battle_button2.png"))) {
        frame->setAnchorPoint({0.5f, 0.5f});
        holder->addChild(frame.get());
    }
}

void CCBPopupUnionCheckIn::addRewardView() {
    rewardBg->removeAllChildren();
    if (!data_) return;
    float x = kRewardX;
    // Places a picture and its amount at x, then moves x past them. A picture 40 wide centred at
    // 100 has its amount start at 120; if that is 30 wide, the next picture is centred at 150 +
    // kRewardGap.
    auto addPart = [&](const char* picture, int amount) {
        const std::string path = GameCommon::getCcbResroucePath("stat", picture);
        ViewHelper::addImageToCenter(rewardBg, path, {x, kRewardY});
        const float width = GameCommon::getImageSize(path.c_str()).width;
        engine::Ref<engine::Label> label =
            engine::Label::create(GameCommon::getNumText(amount), ViewHelper::getFontName(), kRewardSize);
        label->setAnchorPoint({0, 0.5f});
        label->setPosition(x + width / 2, kRewardY);
        rewardBg->addChild(label.get());
        x = label->getPosition().x + label->getContentSize().width + kRewardGap;
    };
    // A reward of 0 takes no room: without experience the coins move up to kRewardX.
    if (data_->rewardexp() >= 1) addPart("t_exp.png", data_->rewardexp());
    if (data_->rewardcoin() >= 1) addPart("t8.png", data_->rewardcoin());
}

void CCBPopupUnionCheckIn::refreshCount() {
    // The total is the number of seats in the reply, not kSeats: three taken of eight listed gives
    // 3 and 8, and without data both are 0.
    mCheckInLabel->setString(format("UNION_INFO_136", {static_cast<long long>(getPlayerCount()),
                                                       static_cast<long long>(data_ ? data_->playerid_size() : 0)}));
}

void CCBPopupUnionCheckIn::handleNetworkData(pb::Result* result) {
    if (!result) return;
    const bool show = result->cmd() == pb::CmdTypeUnionCheckinShow;
    // Replies to other commands are left alone, before anything is parsed.
    if (!show && result->cmd() != pb::CmdTypeUnionCheckinDo) return;
    pb::PbUnionCheckData data;
    // If take returns false, the view keeps showing its last data.
    if (!reply::take(*result, data, kReceiver, reply::Busy::kHide)) return;
    if (!show) {
        GuideMgr::instance().sendAnalyticsGuideEventAll("军团签到成功");
        // Set by action for a paid check-in; a free one leaves it at 0. Clearing it after the
        // report keeps the next reply from reporting the same purchase again.
        if (cost_ > 0) {
            host::AnalyticsItem::onPurchase(costItem_.c_str(), 1, cost_);
            cost_ = 0;
        }
    }
    // Must precede the redraw, since addMemberView and refreshCount read data_ and not the local
    // copy.
    data_ = data;
    addMemberView();
    refreshCount();
    // The reward and the count's colours are set up by the show reply alone; a check-in reply
    // leaves them as they are and may bring a message instead.
    if (show) {
        addRewardView();
        mCheckInLabel->setColor(kCountColour);
        mCheckInLabel->enableStroke(kCountStroke, unionui::kStrokeWidth);
    } else if (data.has_opresult()) {
        ViewHelper::showZNToastText(data.opresult());
    }
}

void CCBPopupUnionCheckIn::action(engine::Button* sender, unsigned) {
    if (!sender) return;
    const int seat = sender->getTag() - kSeatButtonTag;
    // The first check-in goes out at once with false; the paid path sends true after the player
    // agrees.
    if (!done_) {
        ViewHelper::startLoading();
        Network::instance()->requestCheckIn(seat, false);
        return;
    }
    // This holds the button's tag, not the seat index; confirmTouched subtracts kSeatButtonTag
    // before sending.
    pendingSeat_ = sender->getTag();
    const int gems = data_ ? data_->callcheckingem() : 0;
    engine::Ref<CCBPopupConfirmView> dialog = CCBPopupConfirmView::createView(
        format("UNION_INFO_140", {static_cast<long long>(gems)}).c_str(), text("OK").c_str(), nullptr,
        text("CONFIRM_INFO_3").c_str(), nullptr, text("CANCEL").c_str());
    if (!dialog) return;
    // The dialog hangs on this view's parent and can outlive the view. The handler then finds
    // alive empty and just removes the dialog.
    engine::Weak<CCBPopupUnionCheckIn> alive(this);
    // A plain pointer, because a strong one inside the dialog's own handler would keep the dialog
    // alive through itself.
    CCBPopupConfirmView* asked = dialog.get();
    dialog->setHandler([alive, asked](int code) {
        if (alive)
            alive->confirmTouched(code, asked);
        else
            asked->removeFromParent();
    });
    // Item and price are noted before the answer is known; handleNetworkData reports them on
    // success.
    costItem_ = text("COST_UNION_CHECKIN");
    cost_ = gems;
    if (engine::Node* parent = getParent()) parent->addChild(dialog.get());
}

void CCBPopupUnionCheckIn::confirmTouched(int result, CCBPopupConfirmView* view) {
    if (!view) return;
    // This runs inside the dialog's own handler, so the dialog must survive its removal until the
    // call is over.
    engine::Ref<CCBPopupConfirmView> keep(view);
    if (result == kConfirm) {
        ViewHelper::startLoading();
        Network::instance()->requestCheckIn(pendingSeat_ - kSeatButtonTag, true);
    } else {
        cost_ = 0;  // nothing was spent, so a later check-in of his own reports nothing
    }
    view->removeFromParent();
}

void CCBPopupUnionCheckIn::onBackPressed(engine::Button*, unsigned) {
    // The closing is left to parent_; without one the press does nothing.
    if (parent_) parent_->closeView(this);
}
