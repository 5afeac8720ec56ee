/*
 * Runs a popup with two layers, one of doors and one of a door's rooms, that changes places by
 * sliding. initWithParent asks the server for the door status; a press on an open door draws its
 * rooms from rooms_ or requests them first. Server replies enter through handleNetworkData, which
 * passes each to its own handler. door_ says which door a room list belongs to and pendingRoom_
 * which cell a challenge or leave is about, so both are set before the request whose reply reads
 * them. The player's own state, such as whether he holds a room, lives in UserData.
 */
#include "ccb/union/CCBPopupUnionTrainingHouse.h"

#include <algorithm>

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/action/Action.h"
#include "app/action/ActionManager.h"
#include "app/action/ActionType.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "ccb/common/CCBPopupConfirmView.h"
#include "ccb/pvp/CCBPVPView.h"
#include "ccb/selectPlayer/CCBPopupSelectPlayer.h"
#include "ccb/union/UnionViewText.h"
#include "ccb/village/CCBVillage.h"
#include "core/Log.h"
#include "data/character/CharacterInfoDataMgr.h"
#include "data/unlock/UnlockReqMgr.h"
#include "modes/pvp/PVPMgr.h"
#include "net/Network.h"
#include "player/PlayerInfo.h"
#include "player/PlayerInfoMgr.h"
#include "player/UserData.h"
#include "player/union/UnionMgr.h"
#include "protocol/CmdProto.pb.h"
#include "protocol/DataProto.pb.h"
#include "protocol/FightProto.pb.h"
#include "protocol/UserProto.pb.h"
#include "scene/Layer.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "story/GuideMgr.h"
#include "text/Label.h"
#include "town/VillageNpc.h"
#include "ui/net/Reply.h"
#include "ui/scroll/PageControls.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/SMPageControl.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

using unionui::format;
using unionui::text;

namespace {
constexpr const char* kReceiver = "CCBPopupUnionTrainingHouse";
constexpr engine::Color3B kLevelStroke{54, 36, 0};
constexpr engine::Color3B kDoorColour{0, 255, 252};
constexpr engine::Color3B kDoorStroke{0, 21, 29};
constexpr engine::Color3B kGreen{0, 255, 0};
constexpr engine::Color3B kGreenStroke{6, 24, 0};
// Compared with a character's teamStatus in showExpUpAni, which leaves such characters out of the
// level-up toasts.
constexpr int kTeamInTraining = 3;
}  // namespace

// The string is the key and need not match the member: "getExpLabel" fills getExpLabel_. The other
// methods use these pointers mostly without a null check, so a member dropped here would be
// dereferenced as null.
void CCBPopupUnionTrainingHouse::bind(engine::ScreenBindings& b) {
    b.member("button1", button1);
    b.member("button2", button2);
    b.member("button3", button3);
    b.member("label1", label1);
    b.member("label2", label2);
    b.member("label3", label3);
    b.member("label4", label4);
    b.member("label5", label5);
    b.member("label6", label6);
    b.member("chanllengeCoutLabel", chanllengeCoutLabel);
    b.member("getExpLabel", getExpLabel_);
    b.member("getRewardButton", getRewardButton_);
    b.member("houseLayer", houseLayer);
    b.member("roomLayer", roomLayer);
    b.member("scrollLayer", scrollLayer);
    b.member("mLevelLabel", mLevelLabel);
    b.member("textView", textView);
    b.member("titleLabel", titleLabel);
    b.handler("onBackPressed", &CCBPopupUnionTrainingHouse::onBackPressed);
    b.handler("action", &CCBPopupUnionTrainingHouse::action);
    // getReward has two overloads, so the cast is needed to pick the one that takes a button;
    // without it the member pointer is ambiguous.
    b.handler("getReward", static_cast<void (CCBPopupUnionTrainingHouse::*)(engine::Button*, unsigned)>(
                               &CCBPopupUnionTrainingHouse::getReward));
}

// Builds the pager over scrollLayer with the same size and anchor. When the pager can't be created
// the popup stays without one, which is why addUnionTrainingRoomView tests pages_ before using it.
void CCBPopupUnionTrainingHouse::onLoadCompleted() {
    ViewHelper::addBackground(this);
    pages_ = PageScrollView::create();
    if (!pages_) return;
    pages_->setViewSize(scrollLayer->getContentSize());
    pages_->setContentSize(scrollLayer->getContentSize());
    pages_->setAnchorPoint(scrollLayer->getAnchorPoint());
    pages_->setDelegate(this);
    scrollLayer->addChild(pages_.get());
}

// Doors count from 1 here, in the button tags and in rooms_, while addTrainingDoor takes an index
// from 0. A number outside 1 to 3 gives null.
engine::Button* CCBPopupUnionTrainingHouse::getDoorButton(int door) const {
    return door == 1 ? button1 : door == 2 ? button2 : door == 3 ? button3 : nullptr;
}

engine::Label* CCBPopupUnionTrainingHouse::getDoorText(int door) const {
    return door == 1 ? label1 : door == 2 ? label2 : door == 3 ? label3 : nullptr;
}

// Null means the door's list has not been stored; a stored list with no rooms comes back as a
// pointer to an empty vector.
const std::vector<engine::Ref<TrainingRoom>>* CCBPopupUnionTrainingHouse::getRooms(int door) const {
    auto at = rooms_.find(door);
    return at == rooms_.end() ? nullptr : &at->second;
}

std::string CCBPopupUnionTrainingHouse::buildingName() const {
    return npc_ ? npc_->getObjName() : text("UNION_INFO_96");
}

// Sets the popup to its starting state and sends the first request. It needs the bound labels and
// layers, so it must run after the screen is loaded. Both village and npc may be null: the title
// then falls back to a text and the level to 0 until the status reply writes the level anew.
void CCBPopupUnionTrainingHouse::initWithParent(CCBVillage* village, VillageNpc* npc) {
    parent_ = village;
    npc_ = npc;
    ViewHelper::initTitleWith(titleLabel, buildingName().c_str());
    roomLayer->setVisible(false);
    const int level = npc && npc->getBuilding() ? npc->getBuilding()->level : 0;
    ViewHelper::setLabelProperty(mLevelLabel, format("UNION_INFO_103", {static_cast<long long>(level)}).c_str(),
                                 unionui::kTitleColour, kLevelStroke, 24, unionui::kStrokeWidth);
    textView->setString(text("UNION_RRAINING_HOUSE_INFO"));
    textView->setColor(engine::colors::white);
    showingDoors_ = true;
    rooms_.clear();
    secondClock_ = 0;
    // Taken while the doors are at rest, since slide brings either layer to a stop at this point.
    // Reading it in the middle of a slide would shift both layers for good.
    homeOfRooms_ = houseLayer->getPosition();
    const UnionCityData* city = UnionMgr::instance()->getCurUnionData();
    ViewHelper::startLoading();
    Network::instance()->requestTrainingRoomStatu(city ? city->unionId : 0);
}

// A door without an unlock row needs level 0, so a missing row leaves the door open instead of
// locking it.
int CCBPopupUnionTrainingHouse::getNeedVipLevel(int door) const {
    const UnlockReqData* row = UnlockReqMgr::instance().getUnlockData(kVipSystem, door);
    return row ? row->unlockValue : 0;
}

// The needed level itself is enough: with a need of 3, VIP 2 is locked out and VIP 3 gets in.
bool CCBPopupUnionTrainingHouse::isLocked(int door) const {
    return UserData::instance()->status().vipLevel < getNeedVipLevel(door);
}

// --- the doors -----------------------------------------------------------------------------------------------------

void CCBPopupUnionTrainingHouse::addTrainingDoor(int index, int rooms, int occupied, int openLevel,
                                                 const std::string& building) {
    // The index must be 0 to 2, because the button and label found for the door are used
    // unchecked. Index 1 is door 2, with button2, label2 and the occupancy in label5.
    const int door = index + 1;
    engine::Button* button = getDoorButton(door);
    engine::Label* label = getDoorText(door);
    engine::Label* occupancy = index == 0 ? label4 : index == 1 ? label5 : label6;
    // With no rooms the door names the building level that opens it and its button is dead;
    // otherwise it names the VIP level and shows the rooms taken out of all.
    if (rooms <= 0) {
        label->setString(format("UNION_INFO_153", {building, static_cast<long long>(openLevel)}));
        button->setEnabled(false);
        occupancy->setVisible(false);
    } else {
        label->setString(format("UNION_INFO_100", {static_cast<long long>(getNeedVipLevel(door))}));
        button->setEnabled(true);
        ViewHelper::setLabelProperty(
            occupancy,
            format("UNION_INFO_102", {static_cast<long long>(occupied), static_cast<long long>(rooms)}).c_str(),
            engine::colors::white, engine::colors::black, 24, unionui::kStrokeWidth);
        occupancy->setVisible(true);
    }
    label->setColor(kDoorColour);
    label->enableStroke(kDoorStroke, unionui::kStrokeWidth);
    ViewHelper::setControlButtonTitle(button, text("UNION_INFO_101"), unionui::kTitleColour, engine::colors::black, 28,
                                      unionui::kStrokeWidth);
    // action reads the door back from this tag, so one handler can serve the three buttons.
    button->setTag(door);
}

void CCBPopupUnionTrainingHouse::action(engine::Button* sender, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (!sender) return;
    const int door = sender->getTag();
    // The lock is tested before door_ changes, so a refused press leaves the current door as it
    // was and only offers the way to the VIP view.
    if (isLocked(door)) {
        addConfirmView(format("UNION_INFO_105", {static_cast<long long>(getNeedVipLevel(door))}),
                       text("UNION_INFO_104"), kConfirmVip);
        return;
    }
    // Must be set before either path below: onRoomList stores the reply under door_, and
    // refreshTitle picks the title by it.
    door_ = door;
    // A stored list is drawn again without a request, even when it is empty; update keeps its
    // times running in the meantime.
    if (rooms_.count(door)) return addUnionTrainingRoomView(door);
    const UnionCityData* city = UnionMgr::instance()->getCurUnionData();
    ViewHelper::startLoading();
    Network::instance()->requestTrainingRoomList(city ? city->unionId : 0, door);
}

// --- the rooms -----------------------------------------------------------------------------------------------------

void CCBPopupUnionTrainingHouse::addUnionTrainingRoomView(int door) {
    // Rebuilds the cells of a door from its stored list. Callers set door_ and fill rooms_ first;
    // without a list nothing on the screen changes.
    const std::vector<engine::Ref<TrainingRoom>>* list = getRooms(door);
    if (!list) return engine::log("CCBPopupUnionTrainingHouse: no rooms of door %d", door);
    roomLayer->setVisible(true);
    refreshGetExplabel(expWaiting_);
    roomViews_.clear();
    // The old highlight belongs to the container being replaced. Forgetting it makes
    // placeHighlight create a new one in the new container, so roomContainer_ has to be set before
    // the loop.
    highlight_ = nullptr;
    engine::Ref<engine::LayerColor> container = engine::LayerColor::create(engine::Color4B{0, 255, 0, 0});
    roomContainer_ = container.get();
    int ownIndex = -1;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const int n = static_cast<int>(i);
        // Each room moves on by 304 and each page begun adds a gap of 10. Room 0 stands at 10,
        // room 2 at 618, and room 3, the first of page two, at 3 * 304 + 2 * 10 = 932.
        const float x = static_cast<float>(n) * kRoomStep + static_cast<float>(n / kRoomsPerPage + 1) * kPageGap;
        engine::Ref<CCBTrainingRoom> cell = CCBTrainingRoom::createView();
        if (!cell) continue;
        cell->setPosition(x, 0);
        cell->initWithParent(this, door);
        cell->addMemberView((*list)[i].get());
        container->addChild(cell.get());
        roomViews_.push_back(cell);
        if ((*list)[i]->isSelfRoom()) {
            placeHighlight(cell->getPosition());
            ownIndex = n;
        }
    }
    const int count = static_cast<int>(list->size());
    // Rounds up: 7 rooms give 7 / 3 = 2 full pages and one more for the rest, 3 in all; an empty
    // list gives 0 pages and no dots.
    const int pages = count / kRoomsPerPage + (count % kRoomsPerPage != 0 ? 1 : 0);
    if (pages_) {
        pages_->setContainer(container.get(), pages);
        if (pages > 0) {
            const engine::Point at = pages_->getPosition();
            const engine::Size size = pages_->getViewSize();
            // The row of dots is 20 wide for each page and centred under the pager: 3 pages make
            // it 60 wide, starting 30 left of the middle.
            if (SMPageControl* dots = PageControls::addMyPageControl(
                    pages_->getParent(),
                    {at.x + size.width / 2 - static_cast<float>(pages) * kDotStep / 2, at.y - kDotStep},
                    engine::Size(static_cast<float>(pages) * kDotStep, size.height), pages_.get(), pages))
                dots->setPageScrollView(nullptr);
        }
        // Opens on the page with the player's own room, so index 4 leads to page 1, counted from
        // 0. Without an own room it is the first page.
        pages_->setCurPage(ownIndex >= 0 ? ownIndex / kRoomsPerPage : 0);
    }
    updateChildrenTouchPriority();
    refreshChallengeLabel();
    ViewHelper::setControlButtonTitle(getRewardButton_, text("UNION_INFO_95"), unionui::kTitleColour,
                                      engine::colors::black, 28, unionui::kStrokeWidth);
    getRewardButton_->setEnabled(UserData::instance()->status().trainingRoomStatus > 0);
    // A list drawn while the rooms are already in view must not slide in a second time.
    if (showingDoors_) slide(true);
}

// Moves the one highlight to a cell, creating it on first use. It is a child of the room
// container, so it scrolls with the cells, and its order of -1 puts it behind them.
void CCBPopupUnionTrainingHouse::placeHighlight(const engine::Point& cellPosition) {
    if (!roomContainer_) return;
    if (!highlight_) {
        highlight_ =
            ViewHelper::addImageTo(roomContainer_, GameCommon::getCcbResroucePath("union", "corps_light.png"), {0, 0});
        if (!highlight_) return;
        highlight_->setAnchorPoint({0, 0});
        highlight_->setZOrder(-1);
    }
    // The image starts 10 left of and 10 below the cell, so a cell at x 618 gets its highlight at
    // 608.
    highlight_->setPosition(cellPosition.x - kPageGap, cellPosition.y - kPageGap);
    highlight_->setVisible(true);
}

// The doors slide out to the left while the rooms come in from the right, or back.
void CCBPopupUnionTrainingHouse::slide(bool toRooms) {
    engine::LayerColor* leaving = toRooms ? houseLayer : roomLayer;
    engine::LayerColor* coming = toRooms ? roomLayer : houseLayer;
    // An earlier slide may still be running; its Hide at the end would otherwise make the layer
    // now coming in vanish.
    coming->stopAllActions();
    leaving->stopAllActions();
    coming->setVisible(true);
    // The coming layer starts one width of its own to the right, wherever it was left, and moves
    // to an absolute point, so repeated slides add up no error. The leaving layer moves by its
    // width and 20 more.
    coming->setPosition(homeOfRooms_.x + coming->getContentSize().width, homeOfRooms_.y);
    leaving->runAction(engine::Sequence::create(
                           {engine::MoveBy::create(kSlideSeconds, {-(leaving->getContentSize().width + kSlideGap), 0}),
                            engine::Hide::create()})
                           .get());
    coming->runAction(engine::MoveTo::create(kSlideSeconds, homeOfRooms_).get());
    showingDoors_ = !toRooms;
    // Cleared before refreshTitle, which then shows the building's name instead of a door's.
    if (showingDoors_) door_ = -1;
    refreshTitle();
}

void CCBPopupUnionTrainingHouse::refreshTitle() {
    const char* keys[] = {"UNION_INFO_97", "UNION_INFO_98", "UNION_INFO_99"};
    // The range test guards the array as well: door 2 reads keys[1], while -1 for no door falls to
    // the building's name.
    const std::string title = door_ >= 1 && door_ <= kDoors ? text(keys[door_ - 1]) : buildingName();
    ViewHelper::initTitleWith(titleLabel, title.c_str());
}

void CCBPopupUnionTrainingHouse::refreshGetExplabel(int exp) {
    const UserData::Status& status = UserData::instance()->status();
    if (status.trainingRoomStatus <= 0) {
        getExpLabel_->setVisible(false);
        return;
    }
    // The limit itself already takes the second text: at 43200 the waiting experience is still
    // named, at 43201 it is not.
    const std::string line = status.traingRoomNowTime < kExpTextLimit
                                 ? format("UNION_INFO_92", {static_cast<long long>(exp)})
                                 : text("UNION_INFO_91");
    ViewHelper::setLabelProperty(getExpLabel_, line.c_str(), kGreen, kGreenStroke, 24, unionui::kStrokeWidth);
    getExpLabel_->setVisible(true);
}

// Hides the experience text whatever the argument; refreshGetExplabel brings it back when the
// rooms are next drawn and the player holds one.
void CCBPopupUnionTrainingHouse::refreshGetRewardButton(bool enabled) {
    getRewardButton_->setEnabled(enabled);
    getExpLabel_->setVisible(false);
}

void CCBPopupUnionTrainingHouse::refreshChallengeLabel() {
    ViewHelper::setLabelProperty(chanllengeCoutLabel,
                                 format("UNION_INFO_93", {static_cast<long long>(challengeCount_)}).c_str(), kGreen,
                                 kGreenStroke, 24, unionui::kStrokeWidth);
}

// Adds to the count, with no bounds of its own; the next room list replaces the sum with the
// server's number.
void CCBPopupUnionTrainingHouse::addChallengeCount(int count) {
    challengeCount_ += count;
    refreshChallengeLabel();
}

void CCBPopupUnionTrainingHouse::update(float dt) {
    for (const auto& cell : roomViews_) cell->updateView(dt);
    secondClock_ += dt;
    if (secondClock_ < 1.0f) return;
    // Subtracting keeps the remainder, so the clock doesn't drift: 0.95 and a frame of 0.1 leave
    // 0.05. One call counts one second at most, and what is left of a long frame carries over to
    // the next calls.
    secondClock_ -= 1.0f;
    // The rooms of all stored doors count, not just those drawn, because a stored list is shown
    // again without asking the server. Empty rooms stand still.
    for (auto& [door, list] : rooms_)
        for (const auto& room : list)
            if (room->occupant) ++room->seconds;
    for (const auto& cell : roomViews_) cell->refreshTimeLabel();
}

// --- challenging and leaving ---------------------------------------------------------------------------------------

void CCBPopupUnionTrainingHouse::challenge(CCBTrainingRoom* cell) {
    // Only opens the team selection, with the room's id; the fight's result comes back later
    // through onChallenge. A player who already holds a room gets a toast instead.
    if (!cell || !cell->getTrainingRoom()) return;
    if (UserData::instance()->status().trainingRoomStatus >= 1) {
        ViewHelper::showZNToastText(text("UNION_INFO_155"));
        return;
    }
    // Remembered for onChallenge, which hands this cell to the player after a win. The reference
    // is weak, so a redraw in between leaves it empty rather than dangling.
    pendingRoom_ = cell;
    auto open = std::make_unique<Action>(ACTION_OPEN_TEAM_SELECT);
    open->iParam1 = CCBPopupSelectPlayer::kModeTrainingDuel;
    open->iParam2 = cell->getTrainingRoom()->roomId;
    ActionManager::instance()->addAction(std::move(open));
}

void CCBPopupUnionTrainingHouse::getReward(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Stays null when the player's room is behind another door than the one drawn. Leaving still
    // works then, and onLeave takes its second path.
    CCBTrainingRoom* own = nullptr;
    for (const auto& cell : roomViews_)
        if (cell->getTrainingRoom() && cell->getTrainingRoom()->isSelfRoom()) own = cell.get();
    getReward(own);
}

void CCBPopupUnionTrainingHouse::getReward(CCBTrainingRoom* cell) {
    pendingRoom_ = cell;
    const int held = UserData::instance()->status().traingRoomNowTime;
    // From 43200 seconds on the request goes out at once. Below that the player is asked first,
    // with one text up to 59 seconds and another after: 30 takes the first, 3600 the second.
    if (held > kNoQuestionFrom) return sendLeave();
    addConfirmView(text(held <= kShortHold ? "UNION_INFO_106" : "UNION_INFO_107"), text("CONFIRM_INFO_1"),
                   kConfirmLeave);
}

void CCBPopupUnionTrainingHouse::sendLeave() {
    ViewHelper::startLoading();
    Network::instance()->requestTrainingRoomGoOut();
}

void CCBPopupUnionTrainingHouse::addConfirmView(const std::string& message, const std::string& title, int tag) {
    engine::Ref<CCBPopupConfirmView> dialog = CCBPopupConfirmView::createView(
        message.c_str(), text("CONFIRM_OK").c_str(), nullptr, title.c_str(), nullptr, text("CONFIRM_CANCEL").c_str());
    if (!dialog) return;
    // The tag is how confirmTouched tells the VIP question from the leave question.
    dialog->setTag(tag);
    // The dialog hangs on the popup's parent and can outlive the popup, so the handler tests the
    // weak reference and otherwise just closes the dialog. The dialog itself is captured as a
    // plain pointer, as a Ref in its own handler would keep it alive.
    engine::Weak<CCBPopupUnionTrainingHouse> alive(this);
    CCBPopupConfirmView* asked = dialog.get();
    dialog->setHandler([alive, asked](int code) {
        if (alive)
            alive->confirmTouched(code, asked);
        else
            asked->removeFromParent();
    });
    if (engine::Node* parent = getParent()) parent->addChild(dialog.get());
}

void CCBPopupUnionTrainingHouse::confirmTouched(int result, CCBPopupConfirmView* view) {
    if (!view) return;
    GameSound::instance()->playSound(SOUND_BUTTON);
    // Holds the dialog until the end of the method, since it is still needed for removeFromParent
    // after the calls in between.
    engine::Ref<CCBPopupConfirmView> keep(view);
    const bool yes = result == kConfirm;
    if (view->getTag() == kConfirmVip && yes && parent_) parent_->openVipView();
    if (view->getTag() == kConfirmLeave) {
        if (yes)
            sendLeave();
        else
            pendingRoom_ = nullptr;
    }
    view->removeFromParent();
}

// --- replies -------------------------------------------------------------------------------------------------------

void CCBPopupUnionTrainingHouse::handleNetworkData(pb::Result* result) {
    if (!result) return;
    switch (result->cmd()) {
        case pb::CmdTypeTrainingRoomType:
            return onStatus(*result);
        case pb::CmdTypeTrainingRoomList:
            return onRoomList(*result);
        case pb::CmdTypeTrainingRoomPvp:
            return onChallenge(*result);
        case pb::CmdTypeTrainingRoomGoout:
            return onLeave(*result);
        default:
            return;
    }
}

// A door the reply gives no numbers for has no rooms.
void CCBPopupUnionTrainingHouse::onStatus(const pb::Result& result) {
    pb::PbTrainingTypeStatus status;
    if (!reply::take(result, status, kReceiver, reply::Busy::kHide)) return;
    expWaiting_ = status.traingexp();
    // Reads a missing entry as 0, so a reply with room numbers for two doors closes the third.
    auto at = [](const google::protobuf::RepeatedField<int>& list, int i) { return i < list.size() ? list.Get(i) : 0; };
    for (int i = 0; i < kDoors; ++i)
        addTrainingDoor(i, at(status.roomnum(), i), at(status.traingstatus(), i), at(status.minopenlevel(), i),
                        buildingName());
    ViewHelper::setLabelProperty(mLevelLabel,
                                 format("UNION_INFO_103", {static_cast<long long>(status.bulidinglevel())}).c_str(),
                                 unionui::kTitleColour, kLevelStroke, 24, unionui::kStrokeWidth);
    UserData::instance()->setTeamList(status.characterstatus());
}

void CCBPopupUnionTrainingHouse::onRoomList(const pb::Result& result) {
    pb::PbUnionTrainingRoomList list;
    if (!reply::take(result, list, kReceiver, reply::Busy::kHide)) return;
    // Filed under the door chosen last, because the door isn't read from the reply. Clearing first
    // lets a repeated reply replace the list instead of doubling it.
    std::vector<engine::Ref<TrainingRoom>>& rooms = rooms_[door_];
    rooms.clear();
    for (const pb::PbUnionTrainingRoom& room : list.trainingroom()) rooms.push_back(engine::make<TrainingRoom>(room));
    // The time held and the challenge count are stored before the drawing, which reads both for
    // its labels.
    UserData::instance()->mutableStatus().traingRoomNowTime = list.trainingsecond();
    challengeCount_ = list.challengetimes();
    addUnionTrainingRoomView(door_);
}

// The room won is the player's at once, drawn with the default look when his leader's record is missing.
void CCBPopupUnionTrainingHouse::onChallenge(const pb::Result& result) {
    pb::PbTrainingRoomResult fight;
    if (!reply::take(result, fight, kReceiver, reply::Busy::kHide)) return;
    UserData* user = UserData::instance();
    // A reply can come without a battle. Only a battle is replayed and costs a challenge, with the
    // count held at 0 or above; the win below is judged separately, so a room can be taken without
    // a fight.
    if (fight.has_pvpbattle()) {
        PVPMgr::instance()->parseFormDataByTraingRomm(&fight);
        if (engine::Ref<CCBPVPView> replay = CCBPVPView::createView()) {
            replay->setTag(CCBPVPView::kTag);
            if (engine::Node* parent = getParent()) parent->addChild(replay.get());
            replay->refreshView();
        }
        challengeCount_ = std::max(0, challengeCount_ - 1);
    } else {
        GuideMgr::instance().sendAnalyticsGuideEventAll("点击进入");
    }
    if (fight.win()) {
        GuideMgr::instance().sendAnalyticsGuideEventAll("挑战成功");
        const UserData::Status& status = user->status();
        // The new occupant is put together from the player's local data, so the room can be
        // redrawn without requesting the list again.
        auto me = engine::make<ServerPlayerInfo>();
        me->characterId = status.teamLeaderId;
        me->playerId = status.playerId;
        me->name = user->getName();
        me->level = status.level;
        me->gender = user->getPlayerGender(status.teamLeaderId);
        if (PlayerInfo* leader = PlayerInfoMgr::instance()->getPlayerInfo(status.teamLeaderId))
            me->equipQuality = leader->getEquipQuality();
        else
            engine::log("CCBPopupUnionTrainingHouse: no record of the team leader %d", status.teamLeaderId);
        if (pendingRoom_ && pendingRoom_->getTrainingRoom()) {
            TrainingRoom* room = pendingRoom_->getTrainingRoom();
            room->occupant = me;
            // The time starts anew for the new occupant, as onLeave empties a room without
            // resetting its seconds.
            room->seconds = 0;
            // The old views go before the new occupant is drawn, and the cell is let go only after
            // its position has placed the highlight.
            pendingRoom_->removeAllView();
            pendingRoom_->addMemberView(room);
            placeHighlight(pendingRoom_->getPosition());
            pendingRoom_ = nullptr;
        } else {
            engine::log("CCBPopupUnionTrainingHouse: a won challenge without a room");
        }
        getRewardButton_->setEnabled(true);
        user->mutableStatus().trainingRoomStatus = 1;
    } else {
        GuideMgr::instance().sendAnalyticsGuideEventAll("领取奖励失败");
        user->mutableStatus().trainingRoomStatus = 0;
    }
    user->mutableStatus().traingRoomNowTime = 0;
    refreshChallengeLabel();
}

void CCBPopupUnionTrainingHouse::onLeave(const pb::Result& result) {
    pb::NumCmdObj gained;
    if (!reply::take(result, gained, kReceiver, reply::Busy::kHide)) return;
    GuideMgr::instance().sendAnalyticsGuideEventAll("领取奖励成功");
    UserData::Status& status = UserData::instance()->mutableStatus();
    status.trainingRoomStatus = 0;
    status.traingRoomNowTime = 0;
    showExpUpAni(gained.numvalue());
    refreshGetRewardButton(false);
    // When the cell is known, its room is emptied and redrawn in place, and the stored lists stay
    // as they are.
    if (pendingRoom_ && pendingRoom_->getTrainingRoom()) {
        TrainingRoom* room = pendingRoom_->getTrainingRoom();
        room->occupant = nullptr;
        pendingRoom_->removeAllView();
        pendingRoom_->addMemberView(room);
        if (highlight_) highlight_->setVisible(false);
        pendingRoom_ = nullptr;
        return;
    }
    // No cell was at hand, so the room left may be in another door's list. Those lists are dropped
    // and requested again when their doors are pressed; the current door's list stays.
    for (auto at = rooms_.begin(); at != rooms_.end();) at = at->first == door_ ? std::next(at) : rooms_.erase(at);
}

// The experience line shares the first toast with the first character who levelled up, and each
// further one gets a toast of his own, 1.5 seconds after the last: at 0, 1.5 and 3 seconds for
// three.
void CCBPopupUnionTrainingHouse::showExpUpAni(int exp) {
    std::string message = format("UNION_INFO_108", {static_cast<long long>(exp)});
    int shown = 0;
    for (int job : UserData::instance()->getJobArray()) {
        PlayerInfo* info = PlayerInfoMgr::instance()->getPlayerInfo(job);
        if (!info || !info->unlocked || info->teamStatus == kTeamInTraining || !info->levelUp) continue;
        if (!message.empty()) message += "\n";
        message += format("EQUIP_INFO_22", {CharacterInfoDataMgr::instance().getJobName(job, false)}) + "\n";
        message += format("PLAYER_COMBAT_POWER_INFO", {static_cast<long long>(info->combatPower)});
        // The sign is part of the format, so a loss is negated first: -12 becomes "(-12)" in red,
        // while 0 counts as a gain, "(+0)" in green.
        const int change = info->combatPowerChange;
        message += change >= 0 ? GameCommon::createColorString(
                                     TextFormat::format("(+%d)", {static_cast<long long>(change)}), "0x00ff00")
                               : GameCommon::createColorString(
                                     TextFormat::format("(-%d)", {static_cast<long long>(-change)}), "0xFF0000");
        ViewHelper::showZNToastText(message, engine::colors::white, kToastStep * static_cast<float>(shown++));
        message.clear();
        // Cleared once announced, so that the next reward doesn't report the same level again.
        info->levelUp = false;
    }
    // Nobody levelled up, so the experience line, still waiting in message, is shown alone.
    if (shown == 0) ViewHelper::showZNToastText(message);
}

void CCBPopupUnionTrainingHouse::onBackPressed(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // In the rooms this only slides back and keeps the stored lists; the popup closes from the
    // doors alone, through the village if there is one.
    if (!showingDoors_) return slide(false);
    if (parent_)
        parent_->closeView(this);
    else
        removeFromParent();
}
