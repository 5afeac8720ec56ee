// The NPC mission dialog: opening, its rows, the conversation and the mission panel.
#include "ccb/village/CCBMissionDialog.h"

#include "action/CompositeActions.h"
#include "action/InstantActions.h"
#include "action/IntervalActions.h"
#include "app/common/GameCommon.h"
#include "app/sound/GameSound.h"
#include "app/text/Language.h"
#include "app/text/StringParser.h"
#include "app/text/TextFormat.h"
#include "ccb/village/CCBMissionDialogInputView.h"
#include "ccb/village/CCBVillage.h"
#include "ccb/village/MissionDialogCell.h"
#include "core/Log.h"
#include "data/item/ItemDataMgr.h"
#include "net/Network.h"
#include "player/UserData.h"
#include "player/mission/MissionData.h"
#include "player/mission/MissionMgr.h"
#include "player/mission/MissionStatus.h"
#include "player/union/UnionMgr.h"
#include "scene/ClippingNode.h"
#include "scene/DrawNode.h"
#include "scene/Sprite.h"
#include "story/DialogInfo.h"
#include "story/GuideMgr.h"
#include "story/GuideStep.h"
#include "text/Label.h"
#include "town/NpcInfo.h"
#include "town/NpcMgr.h"
#include "town/Village.h"
#include "town/VillageNpc.h"
#include "town/VillagePlayer.h"
#include "ui/text/ZNTextView.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {

// The dialog builds its row image paths from this folder and the two file names below through
// GameCommon::getCcbResroucePath, while the plain-chat halves further down carry their full paths
// and go to setSpriteTexture as they stand.
constexpr const char* kDialogFolder = "dialog";
constexpr const char* kRowNormal = "mission_button1.png";
constexpr const char* kRowHighlighted = "mission_button2.png";
constexpr const char* kPlainLeft = "ccb/ccbResources/dialog/mission_bg3.png";
constexpr const char* kPlainRight = "ccb/ccbResources/dialog/mission_bg4.png";
constexpr const char* kServiceColor = "0xffff1B";
constexpr const char* kGreyColor = "0xb8b8b8";
constexpr const char* kMissionColor = "0xffff1b";
constexpr const char* kNewSuffixColor = "0x00d2ff";
constexpr const char* kDoneSuffixColor = "0x0cfe00";
constexpr const char* kPlayerHead = "head_1_%d@2x.png";
constexpr engine::Color3B kConditionTitleColor{239, 201, 0};
constexpr float kConditionTitleSize = 24;
constexpr float kConditionTextSize = 28;

// The tutorial's analytics event when the first chat with the old man ends.
constexpr const char* kFirstChatEvent = "完成与老爹对话";
constexpr const char* kFirstChatStep = "Step_010";

// Returns the string by value, so a c_str() taken from the result must be used up within the same
// full expression, as onLoadCompleted does.
std::string text(const char* key) { return Language::instance()->getText(key, ""); }

void startGuide(int step) { GuideMgr::instance().startGuide(step); }

void sendGuideEvent(const char* event, const char* step) {
    GuideMgr::instance().sendAnalyticsGuideEventAfterRegister(event, step);
}

// The town leader's level, as the mission rules want it.
int leaderLevel(const VillagePlayer* leader) { return leader ? leader->getLevel() : 0; }

}  // namespace

// Defined here because the header only forward-declares the classes its Ref members hold; this
// file includes their definitions.
CCBMissionDialog::CCBMissionDialog() = default;
CCBMissionDialog::~CCBMissionDialog() = default;

// Ties names from the screen layout to the raw pointers and the close handler. A string changed
// here has to match the layout. bt_accept gets no handler at this point: addButton attaches one
// when the mission panel is shown.
void CCBMissionDialog::bind(engine::ScreenBindings& b) {
    b.member("bt_close", bt_close);
    b.member("bt_accept", bt_accept);
    b.member("label_dialog_title", label_dialog_title);
    b.member("LB_CONDITION", LB_CONDITION);
    b.member("label_condition", label_condition);
    b.member("node_condition", node_condition);
    b.member("tex_bg1", tex_bg1);
    b.member("tex_bg2", tex_bg2);
    b.member("npc_text_view", npc_text_view);
    b.member("player_text_view", player_text_view);
    b.member("npcImage", npcImage);
    b.member("playerImage", playerImage);
    b.member("node_input_bar", node_input_bar);
    b.member("clickTips", clickTips);
    b.handler("onClose", &CCBMissionDialog::onClose);
}

void CCBMissionDialog::onLoadCompleted() {
    ViewHelper::setLabelProperty(LB_CONDITION, text("MISSION_INFO_17").c_str(), kConditionTitleColor,
                                 ViewHelper::kTitleStroke, kConditionTitleSize, ViewHelper::kTitleStrokeWidth);
    // The requirement text is a separate rich-text view laid inside label_condition. It takes the
    // label's width, and with its anchor at the top left and y at the full height it hangs down
    // from the label's top edge.
    const engine::Size area = label_condition->getContentSize();
    conditionText_ = ZNTextView::create({0, 0, 0, 0}, "", area.width, ViewHelper::getFontName(), kConditionTextSize,
                                        engine::colors::white);
    if (conditionText_) {
        conditionText_->setAnchorPoint({0, 1});
        conditionText_->setPosition(0, area.height);
        label_condition->addChild(conditionText_.get());
    }
    npc_text_view->setString("");
    player_text_view->setString("");
    // Conditions, button and tap hint start hidden; initMissionReqView, addButton and refresh
    // bring them out when the conversation gets that far.
    node_condition->setVisible(false);
    bt_accept->setVisible(false);
    clickTips->setVisible(false);
    ViewHelper::addBackground(this);
}

int CCBMissionDialog::guideStep() const { return GuideMgr::instance().mGuideStep; }

// Tells which union building this NPC stands for. Without an NPC or its info the result is 0,
// which matches no UNION_BUILDING case, so no service row is offered for it.
int CCBMissionDialog::npcValue() const {
    const NpcInfo* info = npc_ ? NpcMgr::instance()->getNpcInfo(npc_->getNpcId()) : nullptr;
    return info ? info->getValue() : 0;
}

// --- opening ---------------------------------------------------------------------------------------------------------

void CCBMissionDialog::initWith(CCBVillage* village, VillageNpc* npc) {
    village_ = village;
    npc_ = npc;
    leader_ = Village::instance()->getTeamLeader();
    const NpcInfo* info = npc ? NpcMgr::instance()->getNpcInfo(npc->getNpcId()) : nullptr;
    npcType_ = info ? info->getType() : 0;
    // The order matters: chooseState reads npcType_, initDefaultTable fills rows_ from npcType_,
    // and plainChat_ needs both the state and the rows.
    chooseState();
    initDefaultTable();
    // Plain chat means the NPC has nothing to offer but its idle line, so any touch closes the
    // dialog. The three named states are excluded because they can start with no rows and still
    // have something to do, such as a mailbox whose mails have not arrived yet.
    plainChat_ = rows_.empty() && state_ != kFirstChat && state_ != kPromotionCode && state_ != kMailBox;
    if (plainChat_) initBgWithPlainChat();
    if (info) label_dialog_title->setString(info->getName());
    initNpcSide();
    if (!plainChat_) initPlayerSide();
    // The first chat goes straight into its conversation and builds no row views, even if rows_
    // has entries. The other states list their rows and wait for the player to pick one.
    if (state_ == kFirstChat) {
        startConversation(npc_ ? npc_->getStoryDialog(kFirstChatDialog) : std::vector<engine::Ref<DialogInfo>>{});
        refresh();
    } else {
        refreshMissionList();
        // The guide step starts only if a row view was really created. guideRunning_ then stays
        // set for the rest of the dialog: it blocks the close button, picks the next step in
        // refresh and makes close() stop the guide.
        if (!rowViews_.empty() && Village::instance()->shouldMissonGuideAni()) {
            startGuide(GUIDE_STEP_MISSION_DIALOG);
            guideRunning_ = true;
        }
    }
    if (state_ == kPromotionCode) {
        inputView_ = CCBMissionDialogInputView::createView();
        if (inputView_) {
            inputView_->setDelegate(this);
            node_input_bar->addChild(inputView_.get());
        }
    }
    initClipping();
}

// Picks the mode from the NPC. The new-role test comes first and so wins over the NPC's type, and
// clearing mIsNewRole makes the first chat a one-time event.
void CCBMissionDialog::chooseState() {
    GuideMgr& guide = GuideMgr::instance();
    if (guide.mIsNewRole && npc_ && npc_->getNpcId() == kFirstChatNpc) {
        state_ = kFirstChat;
        guide.mIsNewRole = false;
    } else if (npcType_ == kNpcPromotionCode) {
        state_ = kPromotionCode;
    } else if (npcType_ == kNpcMailBox) {
        state_ = kMailBox;
        // The mails are asked for here, before the rows are built, so the first table of a mailbox
        // NPC has no mail rows. The loading display covers the wait.
        Network::instance()->requestMailBox();
        ViewHelper::startLoading();
    } else {
        state_ = kNormal;
    }
}

void CCBMissionDialog::initBgWithPlainChat() {
    struct Half {
        engine::Sprite* sprite;
        const char* file;
        engine::Point anchor;
    };
    // The anchors put the left half's right edge and the right half's left edge on their own x.
    // Both hang from their top edge after the move up by half the new height: a 200 high image at
    // y 300 gets its top at 400 and its bottom at 200, centred on the old y. The scale of 1 makes
    // that content height the drawn height.
    for (const Half& half : {Half{tex_bg1, kPlainLeft, {1, 1}}, Half{tex_bg2, kPlainRight, {0, 1}}}) {
        if (!half.sprite) continue;
        ViewHelper::setSpriteTexture(half.sprite, half.file);
        half.sprite->setAnchorPoint(half.anchor);
        const engine::Point at = half.sprite->getPosition();
        half.sprite->setPosition(at.x, at.y + half.sprite->getContentSize().height / 2);
        half.sprite->setScale(1);
    }
}

// Sets the portrait and the idle line. A missing portrait is logged and ends the method, so the
// idle line is then not set either; an empty idle line leaves the text view blank.
void CCBMissionDialog::initNpcSide() {
    if (!npc_) return;
    const std::string portrait = Village::instance()->getNpcAppearanceFile(npc_->getNpcId());
    if (portrait.empty()) {
        engine::log("initBgWithNormal error: get npc %d appearance file is nil", npc_->getNpcId());
        return;
    }
    ViewHelper::setSpriteTextureUsingRandomReader(npcImage, portrait);
    const std::string idle = npc_->getNormalDialog();
    if (idle.empty()) return;
    npc_text_view->setString(idle);
    npcTextY_ = npc_text_view->getPositionY();
}

void CCBMissionDialog::initPlayerSide() {
    const int gender = UserData::instance()->getGender();
    ViewHelper::setSpriteTextureUsingRandomReader(
        playerImage, TextFormat::format(kPlayerHead, {static_cast<long long>(gender + 1)}));
    player_text_view->setVisible(true);
    player_text_view->setString("");
}

// Moves the NPC text into a clipping node that covers the same rectangle, so that text sliding up
// in initMissionReqView is cut off at the old bounds. It must run after the text view has its
// final size and position, as both are read here.
void CCBMissionDialog::initClipping() {
    const engine::Size size = npc_text_view->getContentSize();
    engine::Ref<engine::DrawNode> stencil = engine::DrawNode::create();
    const engine::Point corners[] = {{0, size.height}, {size.width, size.height}, {size.width, 0}, {0, 0}};
    stencil->drawPolygon(corners, {1, 1, 1, 1}, 0, {1, 1, 1, 1});
    clipper_ = engine::ClippingNode::create(stencil.get());
    if (!clipper_) return;
    const engine::Point at = npc_text_view->getPosition();
    const engine::Point anchor = npc_text_view->getAnchorPoint();
    // The clipper sits at the text's lower left corner. For a text of 400 by 120 with anchor (0,
    // 1) at (100, 300), that is (100, 180); the text then goes to (0, 120) inside it and stays
    // where it was on the screen.
    clipper_->setPosition(at.x - anchor.x * size.width, at.y - anchor.y * size.height);
    addChild(clipper_.get());
    // Taking the label off its parent can drop the last reference to it; this one keeps it alive
    // until the clipper has adopted it.
    engine::Ref<engine::Label> keep(npc_text_view);
    npc_text_view->removeFromParent();
    npc_text_view->setPosition(anchor.x * size.width, anchor.y * size.height);
    clipper_->addChild(npc_text_view);
    // From here on the resting y is relative to the clipper, replacing the value stored by
    // initNpcSide.
    npcTextY_ = npc_text_view->getPositionY();
}

// --- rows ------------------------------------------------------------------------------------------------------------

void CCBMissionDialog::initDefaultTable() {
    rows_.clear();
    switch (npcType_) {
        case NPC_TYPE_SHOP:
        case NPC_TYPE_BAG:
        case NPC_TYPE_MEDAL:
        case NPC_TYPE_STATUE:
        case NPC_TYPE_ARENA:
        case 8:
            rows_.push_back({&CCBMissionDialog::actionSpecial, npc_ ? npc_->getObjName() : std::string(), -1});
            break;
        case kNpcMailBox:
            for (std::size_t i = 0; i < mails_.size() && i < kMaxMails; ++i) {
                const pb::PbSystemMailBox& mail = mails_[i];
                const ItemData* item = ItemDataMgr::instance().getItemData(mail.itemid());
                if (!item) {
                    engine::log("itemData == nil itemID = %d", mail.itemid());
                    continue;
                }
                // The tag is the index in mails_, not the row number. If the second of three mails
                // names an unknown item, the two rows carry tags 0 and 2 and still point at the
                // right mails.
                rows_.push_back({&CCBMissionDialog::receiveMailBox,
                                 TextFormat::format("%sX%d", {item->itemName, static_cast<long long>(mail.itemnum())}),
                                 static_cast<int>(i)});
            }
            break;
        case NPC_TYPE_UNION_BUILDING:
            initUnionBuildingTabel();
            break;
        default:
            break;
    }
    if (!npc_) return;
    const std::vector<engine::Ref<MissionStatus>> missions = npc_->getNpcRelatingMission();
    for (std::size_t i = 0; i < missions.size(); ++i) {
        if (npc_->getMissionDesc(missions[i]->missionId).empty()) continue;
        // The text stays empty because makeRowView composes it with colours. The tag is the index
        // in the full mission list, counting the missions skipped above for having no description.
        rows_.push_back({&CCBMissionDialog::missionDetail, {}, static_cast<int>(i)});
    }
}

// Offers up to two rows: using the building, and either upgrading it or clearing its waiting time,
// since those two need opposite cdTime values. That leaves at least one of the kMaxRows places for
// a mission.
void CCBMissionDialog::initUnionBuildingTabel() {
    UnionCityData* city = UnionMgr::instance()->getCurUnionData();
    UnionBuilding* building = npc_ ? npc_->getBuilding() : nullptr;
    if (!city || !building) {
        engine::log("error! can't find union city data");
        return;
    }
    const int type = npcValue();
    const int member = city->memberType;
    const bool inUnion = UserData::instance()->getUnionId() != 0;
    bool function = false;
    // Decides who may use the building: the hall is open to everyone, the training house to
    // players in some union, and the other listed kinds to those with a non-zero member type in
    // this city.
    switch (type) {
        case kBuildingHall:
            function = true;
            break;
        case kBuildingTrainingHouse:
            function = inUnion;
            break;
        case kBuildingQuartermaster:
        case kBuildingWarehouse:
        case kBuildingWorshipTower:
        case kBuildingFortress:
        case kBuildingCheckIn:
        case kBuildingBeastHouse:
            function = member != 0;
            break;
        default:
            break;
    }
    const std::string name = npc_->getObjName();
    // A building at level 0 has no service row. For member type 2 with no waiting time it yields
    // just the MISSION_INFO_14 row; at level 3 the upgrade text is filled with the name, 3 and 4.
    if (building->level > 0 && function) rows_.push_back({&CCBMissionDialog::actionSpecial, name, -1});
    if ((member == 2 || member == 3) && building->cdTime <= 0) {
        const std::string upgrade =
            building->level == 0
                ? text("MISSION_INFO_14")
                : TextFormat::format(text("MISSION_INFO_15"), {name, static_cast<long long>(building->level),
                                                               static_cast<long long>(building->level + 1)});
        rows_.push_back({&CCBMissionDialog::actionUpgradeBuilding, upgrade, -1});
    }
    if (building->cdTime > 0 && member != 0)
        rows_.push_back(
            {&CCBMissionDialog::actionClearCDTime, TextFormat::format(text("MISSION_INFO_16"), {name}), -1});
}

// Replaces the row views with fresh ones for the first kMaxRows rows. Old views are taken off the
// dialog before the list forgets them, otherwise they would stay on screen under the new ones.
void CCBMissionDialog::refreshMissionList() {
    for (const auto& view : rowViews_) view->removeFromParent();
    rowViews_.clear();
    const std::string normal = GameCommon::getCcbResroucePath(kDialogFolder, kRowNormal);
    const float step = GameCommon::getImageHeight(normal.c_str()) + kRowGap;
    engine::Point at{kFirstRowX, kFirstRowY};
    for (std::size_t i = 0; i < rows_.size() && i < kMaxRows; ++i) {
        engine::Ref<MissionDialogCell> view = makeRowView(rows_[i], at);
        // A row whose view could not be made is skipped without moving down, so no gap appears.
        // With a row image 64 high the step is 80 and the rows sit at y 310, 230 and 150.
        if (!view) continue;
        addChild(view.get());
        rowViews_.push_back(view);
        at.y -= step;
    }
}

// Turns a row into a tappable view. The button tag differs from the row's tag: a mission row's
// index becomes the mission id that missionDetail expects, a mail row keeps its index, and other
// rows get -1.
engine::Ref<MissionDialogCell> CCBMissionDialog::makeRowView(const MissionTableCell& row, const engine::Point& at) {
    std::string label;
    int tag = -1;
    if (row.handler == &CCBMissionDialog::missionDetail) {
        const std::vector<engine::Ref<MissionStatus>> missions = npc_->getNpcRelatingMission();
        // The mission list is fetched again here, so the index stored by initDefaultTable is
        // checked against its present size.
        if (row.tag >= 0 && static_cast<std::size_t>(row.tag) < missions.size()) {
            const MissionStatus& status = *missions[static_cast<std::size_t>(row.tag)];
            const std::string desc = npc_->getMissionDesc(status.missionId);
            const std::string suffix = npc_->getMissionDescSuffix(status.missionId);
            // A mission the leader's level does not allow is greyed in full but stays tappable;
            // missionDetail then explains with a toast. Otherwise the suffix colour shows whether
            // the mission is new, ready to hand in or under way.
            if (!MissionMgr::instance()->canReceiveMission(status.missionId, leaderLevel(leader_.get()))) {
                label =
                    GameCommon::createColorString(desc, kGreyColor) + GameCommon::createColorString(suffix, kGreyColor);
            } else {
                const char* suffixColor = status.status == VillageNpc::kCanReceive      ? kNewSuffixColor
                                          : status.status == VillageNpc::kReadyToHandIn ? kDoneSuffixColor
                                                                                        : kMissionColor;
                label = GameCommon::createColorString(desc, kMissionColor) +
                        GameCommon::createColorString(suffix, suffixColor);
            }
            tag = status.missionId;
        }
    } else {
        label = GameCommon::createColorString(row.text, kServiceColor);
        if (row.handler == &CCBMissionDialog::receiveMailBox) tag = row.tag;
    }
    engine::Ref<MissionDialogCell> view = MissionDialogCell::create();
    if (!view->initWith(at, GameCommon::getCcbResroucePath(kDialogFolder, kRowNormal),
                        GameCommon::getCcbResroucePath(kDialogFolder, kRowHighlighted), label))
        return nullptr;
    view->setAction(row.handler, this);
    view->setButtonTag(tag);
    return view;
}

void CCBMissionDialog::rebuildRows() {
    initDefaultTable();
    refreshMissionList();
}

// --- conversation ----------------------------------------------------------------------------------------------------

void CCBMissionDialog::startConversation(std::vector<engine::Ref<DialogInfo>> dialogs) {
    dialogs_ = std::move(dialogs);
    dialogIndex_ = 0;
}

void CCBMissionDialog::missionDetail(MissionDialogCell* cell) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    const int id = cell ? cell->getButtonTag() : 0;
    if (id == 0 || !npc_) return;
    // Checked again at the tap, since greyed rows can be tapped too.
    if (!MissionMgr::instance()->canReceiveMission(id, leaderLevel(leader_.get()))) {
        ViewHelper::showFadeToastText(text("MISSION_INFO_22"));
        return;
    }
    selected_ = npc_->getNpcRelatingMisson(id);
    if (!selected_) engine::log("getNpcRelatingMisson: error: missionId=%d", id);
    startConversation(npc_->getDialogTo(leader_.get(), id));
    // The state must be set before the animation ends, because refresh reads it to decide whether
    // the mission panel follows the last line. Disabling the row keeps a second tap from
    // restarting the conversation.
    state_ = kMissionSelected;
    cell->setButtonEnabled(false);
    doSelectedAni(cell);
    GuideMgr::instance().stopGuide();
}

// Hides the other rows and slides the chosen one to kSelectedRowY. The conversation begins through
// refresh once the move of 0.4 seconds is over; with a null cell every row is hidden and refresh
// is not run.
void CCBMissionDialog::doSelectedAni(MissionDialogCell* cell) {
    for (const auto& view : rowViews_)
        if (view.get() != cell) view->setVisible(false);
    if (!cell) return;
    cell->runAction(
        engine::Sequence::create({engine::MoveTo::create(kMoveSeconds, {cell->getPositionX(), kSelectedRowY}),
                                  engine::CallFunc::create(this, &CCBMissionDialog::refresh)})
            .get());
}

// Shows the current line or, past the last one, finishes the conversation. With two lines, index 0
// is shown first, a tap shows index 1, and the next tap makes the index 2, equal to the count,
// which opens the mission panel or closes the first chat.
void CCBMissionDialog::refresh() {
    if (dialogs_.empty() && state_ != kMissionSelected && state_ != kFirstChat) {
        engine::log("refresh: mDialogArray == nil");
        return;
    }
    if (dialogIndex_ < dialogs_.size()) {
        const DialogInfo& line = *dialogs_[dialogIndex_];
        npc_text_view->setString(StringParser::patternString(line.dialog));
        player_text_view->setString(StringParser::patternString(line.dialog2));
        player_text_view->setVisible(true);
        waitingForTap_ = true;
        clickTips->setVisible(true);
        return;
    }
    if (state_ == kMissionSelected) {
        player_text_view->setVisible(false);
        showMissionPanel();
        // missionDetail stopped the guide when the row was tapped, but guideRunning_ is still set,
        // so the guide resumes here with a step that depends on whether the mission can be
        // accepted.
        if (guideRunning_)
            startGuide(selected_ && selected_->status == VillageNpc::kCanReceive ? GUIDE_STEP_MISSION_ACCEPT
                                                                                 : GUIDE_STEP_MISSION_OTHER);
    }
    // With the lines used up, touches no longer advance anything; the panel is left through its
    // button or the close button.
    waitingForTap_ = false;
    clickTips->setVisible(false);
    if (state_ == kFirstChat) close();
}

void CCBMissionDialog::nextDialog() {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // An empty conversation has nothing to advance, except for a selected mission, where refresh
    // goes on to the panel.
    if (dialogs_.empty() && state_ != kMissionSelected) return;
    ++dialogIndex_;
    refresh();
}

// Plain chat closes at any touch. Otherwise a touch moves the conversation on only while a line is
// showing, so touches during the row's slide before the first line do nothing.
bool CCBMissionDialog::onTouchBegan(engine::Touch* touch) {
    CCBBasePopup::onTouchBegan(touch);
    if (plainChat_) {
        close();
    } else if (waitingForTap_) {
        nextDialog();
    }
    return true;
}

// --- mission panel ---------------------------------------------------------------------------------------------------

void CCBMissionDialog::showMissionPanel() {
    if (!selected_) return;
    if (selected_->status != VillageNpc::kInProgress) initRewardView();
    if (selected_->status != VillageNpc::kReadyToHandIn) initMissionReqView();
    addButton();
}

// Adds a frame at x and moves x on by its width, so rewards line up without gaps for missing ones.
// If the first frame is 100 wide, it sits at 480 and the next at 580. When the image fails to
// load, x is left alone and null is returned.
engine::Node* CCBMissionDialog::addRewardFrame(int tag, float& x) {
    engine::Ref<engine::Sprite> frame = ViewHelper::createSpriteWithFile("ccb/ccbResources/dialog/mission_icon.png");
    if (!frame) return nullptr;
    frame->setAnchorPoint({0.5f, 0.5f});
    frame->setPosition(x, 210);
    // The tag is how removeRewardViews finds the frame again.
    addChild(frame.get(), 0, tag);
    x += frame->getContentSize().width;
    return frame.get();
}

void CCBMissionDialog::initRewardView() {
    constexpr engine::Color3B kRewardTitleColor{239, 201, 0};
    constexpr engine::Color3B kAmountColor{255, 239, 129};
    constexpr float kStroke = 4;
    const engine::Size box{80, 30};
    const int size = ViewHelper::kMedium;
    engine::Ref<engine::Label> title = ViewHelper::createLabelTTF(text("MISSION_INFO_18"), size, box);
    if (title) {
        title->setColor(kRewardTitleColor);
        title->enableStroke(ViewHelper::kTitleStroke, kStroke);
        title->setAnchorPoint({0, 0.5f});
        title->setPosition(330, 210);
        addChild(title.get(), 0, kTagRewardTitle);
    }
    // Writes the amount low in the middle of the frame. The frame may be null, as addRewardFrame
    // can fail, and the amount is then dropped.
    auto amount = [&](engine::Node* frame, int value) {
        engine::Ref<engine::Label> label =
            ViewHelper::createLabelTTF(TextFormat::format("%d", {static_cast<long long>(value)}), size, box);
        if (!frame || !label) return;
        label->setColor(kAmountColor);
        label->enableStroke(engine::colors::black, kStroke);
        label->setAnchorPoint({0.5f, 0.5f});
        const engine::Size f = frame->getContentSize();
        label->setPosition(f.width * 0.5f, f.height * 0.3f);
        frame->addChild(label.get());
    };
    float x = 480;
    if (const ItemData* item = ItemDataMgr::instance().getItemData(selected_->rewardItem)) {
        if (engine::Node* frame = addRewardFrame(kTagRewardItem, x)) {
            ViewHelper::addImageToCenter(frame, ItemDataMgr::instance().getBagIconBgFile(item->itemId, true), {53, 53});
            engine::Ref<engine::Sprite> icon = ViewHelper::createSpriteWithFileUsingRandomReader(
                TextFormat::format("i_%d@2x.png", {static_cast<long long>(item->iconId)}));
            if (icon) {
                icon->setAnchorPoint({0.5f, 0.5f});
                icon->setPosition(53, 53);
                frame->addChild(icon.get());
            }
        }
    }
    if (selected_->rewardMoney > 0) {
        engine::Node* frame = addRewardFrame(kTagRewardCoins, x);
        if (frame) ViewHelper::addImageToCenter(frame, "ccb/ccbResources/stat/t8.png", {53, 53});
        amount(frame, selected_->rewardMoney);
    }
    if (selected_->rewardTeamExp > 0) {
        engine::Node* frame = addRewardFrame(kTagRewardTeamExp, x);
        if (frame) ViewHelper::addImageToCenter(frame, "ccb/ccbResources/stat/battle_reward4.png", {53, 53});
        amount(frame, selected_->rewardTeamExp);
    }
}

void CCBMissionDialog::initMissionReqView() {
    node_condition->setVisible(true);
    label_condition->setString("");
    // The requirement text is shown by conditionText_, so the label that holds it is emptied
    // above.
    if (conditionText_) conditionText_->setText(selected_->getMissionReqHtml());
    // The target is counted from the resting y, not the present one, so running this again does
    // not push the text higher still.
    npc_text_view->runAction(
        engine::MoveTo::create(kMoveSeconds, {npc_text_view->getPositionX(), npcTextY_ + kRequirementRise}).get());
}

void CCBMissionDialog::addButton() {
    // The panel can be shown more than once in one dialog, through showNextMissionDialog. Removing
    // the old handler first keeps one tap from running action twice.
    bt_accept->removeHandlers(engine::ControlEvent::TouchUpInside);
    bt_accept->setVisible(true);
    bt_accept->addHandler(engine::ControlEvent::TouchUpInside,
                          [this](engine::Object*, unsigned event) { action(bt_accept, event); });
    const char* key = selected_->status == VillageNpc::kReadyToHandIn ? "MISSION_INFO_19"
                      : selected_->status == VillageNpc::kCanReceive  ? "MISSION_INFO_20"
                                                                      : "MISSION_INFO_21";
    const std::string title = TextFormat::format("%s", {text(key)});
    bt_accept->setTitleForState(title, engine::ControlState::Normal);
    bt_accept->setTitleForState(title, engine::ControlState::Highlighted);
}

// Acts on the mission's status: one in progress just closes the dialog, the other two send their
// request under the loading display and leave the dialog open for the reply.
void CCBMissionDialog::action(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    if (!selected_) return;
    GuideMgr::instance().stopGuide();
    switch (selected_->status) {
        case VillageNpc::kInProgress:
            close();
            break;
        case VillageNpc::kReadyToHandIn:
            ViewHelper::startLoading();
            Network::instance()->completeMission(selected_->id);
            break;
        case VillageNpc::kCanReceive:
            ViewHelper::startLoading();
            Network::instance()->receiveMission(selected_->id);
            break;
        default:
            break;
    }
}

// Icons and amounts are children of the frames, so removing the frames and the title clears the
// whole reward line. Tags of rewards that were not shown find nothing and are skipped.
void CCBMissionDialog::removeRewardViews() {
    for (int tag : {kTagRewardItem, kTagRewardCoins, kTagRewardTeamExp, kTagRewardTitle})
        if (engine::Node* view = getChildByTag(tag)) view->removeFromParent();
}

// Reuses the open dialog for another mission: it clears the old panel, rebuilds the rows from the
// NPC's present missions and then selects the given one as if its row had been tapped.
void CCBMissionDialog::showNextMissionDialog(int missionId) {
    player_text_view->setVisible(false);
    node_condition->setVisible(false);
    bt_accept->setVisible(false);
    removeRewardViews();
    npc_text_view->setString("");
    rebuildRows();
    selected_ = npc_ ? npc_->getNpcRelatingMisson(missionId) : nullptr;
    if (!selected_) {
        engine::log("getNpcRelatingMisson: error: missionId=%d", missionId);
        return;
    }
    startConversation(npc_->getDialogTo(leader_.get(), missionId));
    state_ = kMissionSelected;
    for (const auto& view : rowViews_) {
        // For mission rows the button tag is the mission id, so it identifies the row to animate;
        // doSelectedAni then leads on to refresh.
        if (view->getButtonTag() != missionId) continue;
        view->setButtonEnabled(false);
        doSelectedAni(view.get());
        return;
    }
}

// --- closing ---------------------------------------------------------------------------------------------------------

void CCBMissionDialog::onClose(engine::Button*, unsigned) {
    GameSound::instance()->playSound(SOUND_BUTTON);
    // The close button does nothing while the tutorial is active, either this dialog's own guide
    // or any step other than -1.
    if (guideRunning_ || guideStep() != -1) return;
    close();
}

void CCBMissionDialog::close() {
    // Leaving the village or the parent can release the last reference to this dialog, yet state_
    // and guideRunning_ are read afterwards; keep holds it until the method returns.
    engine::Ref<CCBMissionDialog> keep(this);
    if (village_) {
        village_->closeView(this);
    } else {
        removeFromParent();
    }
    // After the first chat the tutorial moves on to the mission button and the analytics event is
    // sent, both after the dialog has been closed.
    if (state_ == kFirstChat) {
        startGuide(GUIDE_STEP_MISSION_BUTTON);
        sendGuideEvent(kFirstChatEvent, kFirstChatStep);
    } else if (guideRunning_) {
        GuideMgr::instance().stopGuide();
    }
}
