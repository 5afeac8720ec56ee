#pragma once

#include "battle/unit/ModelSprite.h"
#include "core/Object.h"
#include "core/Ref.h"
#include "player/ServerPlayerInfo.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Layer;
class Sprite;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class PbUnionTrainingRoom;
}

class CCBPopupUnionTrainingHouse;

// One training room: its id, how long its occupant has held it (counted up by the training house) and the occupant,
// none when it is empty.
class TrainingRoom : public engine::Object {
public:
    TrainingRoom() = default;
    explicit TrainingRoom(const com::zelno::veltrane::kr5::protocol::PbUnionTrainingRoom& message);
    bool isSelfRoom() const;

    int roomId = 0;
    int seconds = 0;
    engine::Ref<ServerPlayerInfo> occupant;
};

// A room of the training house: the occupant's figure with his name, level and time held, or the empty room, and the
// button that challenges the room or, for the player's own, leaves it and collects.
class CCBTrainingRoom : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"union", "trainingRoomView"};
    static constexpr int kLongHold = 43200;
    static constexpr engine::Point kFigurePosition{100, 10};
    static constexpr int kFigureParts = 7;

    static engine::Ref<CCBTrainingRoom> createView() { return ::createView<CCBTrainingRoom>(); }
    ~CCBTrainingRoom() override;
    void onLoadCompleted() override {}

    virtual TrainingRoom* getTrainingRoom() const { return room_.get(); }
    virtual void setTrainingRoom(TrainingRoom* room) { room_ = room; }

    void initWithParent(CCBPopupUnionTrainingHouse* house, int door);
    void addMemberView(TrainingRoom* room);
    void initModelSprite(ServerPlayerInfo* occupant);
    void updateView(float dt);
    void refreshTimeLabel();
    void removeAllView();
    void challenge();
    void getReward();

    engine::Button* getButton() const { return button; }
    engine::Label* getNameLabel() const { return nameLabel; }
    engine::Label* getTimeLabel() const { return timeLabel; }
    engine::Sprite* getEmptyView() const { return view; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Button* button = nullptr;
    engine::Sprite* floorImage = nullptr;
    engine::Sprite* image = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* timeLabel = nullptr;
    engine::Layer* spriteLayer = nullptr;
    engine::Sprite* view = nullptr;
    engine::Ref<TrainingRoom> room_;
    engine::Ref<ModelSprite> figure_;
    engine::Weak<CCBPopupUnionTrainingHouse> house_;
};

using CCBTrainingRoomLoader = CCBLoader<CCBTrainingRoom>;
