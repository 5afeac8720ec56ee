/*
 * Shows one training room of the training house and turns the server's room message into a
 * TrainingRoom. addMemberView picks between two looks, an occupied room with the player's figure,
 * name, level and time, or an empty one, and ties the button to the matching action. The actions
 * are passed on to the house with this view as the argument. Between full redraws, updateView
 * advances the figure and refreshTimeLabel rewrites the time from the stored room.
 */
#include "ccb/union/CCBTrainingRoom.h"

#include "app/common/GameCommon.h"
#include "battle/unit/ModelSprite.h"
#include "ccb/union/CCBPopupUnionTrainingHouse.h"
#include "ccb/union/UnionViewText.h"
#include "data/monster/MonsterItemDataMgr.h"
#include "player/UserData.h"
#include "protocol/UserProto.pb.h"
#include "scene/Layer.h"
#include "scene/Sprite.h"
#include "text/Label.h"
#include "ui/view/ViewHelper.h"
#include "widget/Button.h"

namespace {
constexpr engine::Color3B kOwnName{255, 126, 0};
constexpr engine::Color3B kOwnStroke{53, 29, 0};
constexpr engine::Color3B kLongHoldColour{255, 0, 0};
constexpr int kIconFound = 1000;
}  // namespace

// A room without player data keeps a null occupant, which is how the rest of the code tells an
// empty room; a missing time counts as 0 seconds.
TrainingRoom::TrainingRoom(const pb::PbUnionTrainingRoom& message)
    : roomId(message.roomid()), seconds(message.has_trainingtime() ? message.trainingtime() : 0) {
    if (message.has_playerinfos()) occupant = engine::make<ServerPlayerInfo>(&message.playerinfos());
}

// False for an empty room, so callers need not check the occupant first.
bool TrainingRoom::isSelfRoom() const { return occupant && occupant->playerId == UserData::instance()->getPlayerId(); }

CCBTrainingRoom::~CCBTrainingRoom() = default;

void CCBTrainingRoom::bind(engine::ScreenBindings& b) {
    b.member("button", button);
    b.member("floorImage", floorImage);
    b.member("image", image);
    b.member("levelLabel", levelLabel);
    b.member("nameLabel", nameLabel);
    b.member("timeLabel", timeLabel);
    b.member("spriteLayer", spriteLayer);
    b.member("view", view);
}

void CCBTrainingRoom::initWithParent(CCBPopupUnionTrainingHouse* house, int door) {
    house_ = engine::Weak<CCBPopupUnionTrainingHouse>(house);
    // The door number is part of the picture's name: door 2 loads corps_door2_a.png.
    ViewHelper::setSpriteTexture(
        image, GameCommon::getCcbResroucePath(
                   "union", TextFormat::format("corps_door%d_a.png", {static_cast<long long>(door)}).c_str()));
}

void CCBTrainingRoom::addMemberView(TrainingRoom* room) {
    setTrainingRoom(room);
    // A null room leaves the nodes as they were; removeAllView is the method that hides them.
    if (!room) return;
    auto titled = [&](const char* key, void (CCBTrainingRoom::*press)()) {
        // The same view can be filled again, and handlers add up. Without the removal, one press
        // could run both the old action and the new one.
        button->removeHandlers(engine::ControlEvent::TouchUpInside);
        // The button's handler holds this view weakly, so it neither keeps the view alive nor
        // calls into one that is gone.
        engine::Weak<CCBTrainingRoom> alive(this);
        button->addHandler(engine::ControlEvent::TouchUpInside, [alive, press](engine::Object*, unsigned) {
            if (alive) (alive.get()->*press)();
        });
        ViewHelper::setControlButtonTitle(button, unionui::text(key), unionui::kTitleColour, engine::colors::black, 28,
                                          unionui::kStrokeWidth);
        button->setTag(room->roomId);
        button->setVisible(true);
    };
    if (ServerPlayerInfo* occupant = room->occupant.get()) {
        initModelSprite(occupant);
        // Decides the name's colours, the button's title and its action: the player's own room
        // offers the reward, another player's room a challenge.
        const bool own = room->isSelfRoom();
        ViewHelper::setLabelProperty(nameLabel, occupant->name.c_str(), own ? kOwnName : unionui::kTitleColour,
                                     own ? kOwnStroke : engine::colors::black, 26, unionui::kStrokeWidth);
        ViewHelper::setLabelProperty(levelLabel,
                                     TextFormat::format("LV:%d", {static_cast<long long>(occupant->level)}).c_str(),
                                     engine::colors::white, engine::colors::black, 26, unionui::kStrokeWidth);
        ViewHelper::setLabelProperty(
            timeLabel,
            unionui::format("TRAINING_ROOM_VIEW_INFO_1", {GameCommon::getTimeTextWithoutSuffix(room->seconds)}).c_str(),
            room->seconds < kLongHold ? engine::colors::white : kLongHoldColour, engine::colors::black, 24,
            unionui::kStrokeWidth);
        titled(own ? "TRAINING_ROOM_VIEW_INFO_2" : "TRAINING_ROOM_VIEW_INFO_3",
               own ? &CCBTrainingRoom::getReward : &CCBTrainingRoom::challenge);
        for (engine::Node* node : {static_cast<engine::Node*>(floorImage), static_cast<engine::Node*>(nameLabel),
                                   static_cast<engine::Node*>(levelLabel), static_cast<engine::Node*>(timeLabel)})
            node->setVisible(true);
        view->setVisible(false);
        return;
    }
    for (engine::Node* node : {static_cast<engine::Node*>(floorImage), static_cast<engine::Node*>(nameLabel),
                               static_cast<engine::Node*>(levelLabel), static_cast<engine::Node*>(timeLabel)})
        node->setVisible(false);
    view->setVisible(true);
    // Taking an empty room uses the same action as challenging an occupant; just the title
    // differs.
    titled("TRAINING_ROOM_VIEW_INFO_4", &CCBTrainingRoom::challenge);
}

void CCBTrainingRoom::initModelSprite(ServerPlayerInfo* occupant) {
    // The old figure goes first, before the early returns, so a missing occupant or icon leaves an
    // empty layer and not the previous player. figure_ is cleared with it, which stops updateView
    // from driving a removed sprite.
    spriteLayer->removeAllChildren();
    figure_ = nullptr;
    spriteLayer->setVisible(true);
    if (!occupant) return;
    Icon icon;
    // The lookup fills icon and reports success by its return value, so icon must not be used
    // unless kIconFound came back.
    if (MonsterItemDataMgr::instance().getIconBy(occupant->characterId, occupant->gender, kFigureParts,
                                                 occupant->equipQuality, icon) != kIconFound)
        return;
    figure_ = ModelSprite::create();
    figure_->initWithJob(occupant->characterId, icon, occupant->gender);
    figure_->setPosition(kFigurePosition);
    figure_->setCurrentAnimation(0, true, -1);
    spriteLayer->addChild(figure_.get());
}

void CCBTrainingRoom::updateView(float dt) {
    // Drives the animation by the time passed; rooms without a figure are skipped.
    if (figure_) figure_->update(dt);
}

void CCBTrainingRoom::refreshTimeLabel() {
    // Needs a room with an occupant, as an empty one has no time to show.
    if (!room_ || !room_->occupant) return;
    timeLabel->setVisible(true);
    // Reads the seconds but does not count them, so whoever keeps the time must update the room
    // before calling this.
    timeLabel->setString(unionui::format("TRAINING_ROOM_VIEW_INFO_1", {GameCommon::getTimeTextHour(room_->seconds)}));
    // Set again on each refresh because the time can cross kLongHold while the room is on screen.
    timeLabel->setColor(room_->seconds < kLongHold ? engine::colors::white : kLongHoldColour);
}

void CCBTrainingRoom::removeAllView() {
    // Hides the nodes without releasing anything: the figure, the room and the button's handler
    // stay, and addMemberView shows again what its room needs.
    for (engine::Node* node : {static_cast<engine::Node*>(nameLabel), static_cast<engine::Node*>(levelLabel),
                               static_cast<engine::Node*>(timeLabel), static_cast<engine::Node*>(view),
                               static_cast<engine::Node*>(button), static_cast<engine::Node*>(spriteLayer)})
        node->setVisible(false);
}

void CCBTrainingRoom::challenge() {
    // The house reads what it needs from this view; a press after the house is gone has no effect,
    // here and in getReward.
    if (house_) house_->challenge(this);
}

void CCBTrainingRoom::getReward() {
    if (house_) house_->getReward(this);
}
