#pragma once

#include <map>
#include <string>
#include <vector>

#include "ccb/common/ConfirmViewDelegate.h"
#include "ccb/union/CCBTrainingRoom.h"
#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"
#include "ui/scroll/PageScrollView.h"
#include "ui/scroll/PageScrollViewDelegate.h"

namespace engine {
class Button;
class Label;
class Layer;
class LayerColor;
class Sprite;
}  // namespace engine

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBVillage;
class VillageNpc;

// The union town's training house: three doors with their rooms taken and their VIP locks, and behind a door its
// rooms three to a page, each empty or held by a member whose time in it counts up. The player challenges a room
// (the server decides the fight, which is replayed; a win takes the room) or leaves his own and collects the
// experience earned there. The back button leads from a door's rooms back to the doors, and from the doors out.
class CCBPopupUnionTrainingHouse : public CCBBasePopup, public ConfirmViewDelegate, public PageScrollViewDelegate {
public:
    static constexpr ScreenFile kScreenFile{"union", "unionTrainingHouseView"};
    static constexpr int kDoors = 3;
    static constexpr int kRoomsPerPage = 3;
    static constexpr float kRoomStep = 304;
    static constexpr float kPageGap = 10;
    static constexpr int kVipSystem = 20;
    static constexpr int kConfirmVip = 1;
    static constexpr int kConfirmLeave = 2;
    // Leaving after twelve hours needs no question; the experience text keeps its own limit, a second later.
    static constexpr int kNoQuestionFrom = 43199;
    static constexpr int kExpTextLimit = 43201;
    static constexpr int kShortHold = 59;
    static constexpr float kSlideSeconds = 0.4f;
    static constexpr float kSlideGap = 20;
    static constexpr float kToastStep = 1.5f;
    static constexpr float kDotStep = 20;

    static engine::Ref<CCBPopupUnionTrainingHouse> createView() { return ::createView<CCBPopupUnionTrainingHouse>(); }
    void onLoadCompleted() override;
    void update(float dt) override;

    void initWithParent(CCBVillage* village, VillageNpc* npc);
    void handleNetworkData(pb::Result* result);
    void addChallengeCount(int count);
    void confirmTouched(int result, CCBPopupConfirmView* view) override;
    void challenge(CCBTrainingRoom* cell);
    void getReward(CCBTrainingRoom* cell);
    int getNeedVipLevel(int door) const;
    bool isLocked(int door) const;

    void scrollViewChangePage(PageScrollView*, int, int) override {}
    void scrollViewClickPage(PageScrollView*, int) override {}
    void scrollViewScroll(PageScrollView*) override {}

    void onBackPressed(engine::Button* sender, unsigned event);
    void action(engine::Button* sender, unsigned event);
    void getReward(engine::Button* sender, unsigned event);

    // What the house shows, for its tests.
    bool isShowingDoors() const { return showingDoors_; }
    int getDoor() const { return door_; }
    int getChallengeCount() const { return challengeCount_; }
    const std::vector<engine::Ref<CCBTrainingRoom>>& getRoomViews() const { return roomViews_; }
    const std::vector<engine::Ref<TrainingRoom>>* getRooms(int door) const;
    engine::Button* getDoorButton(int door) const;
    engine::Label* getDoorText(int door) const;
    engine::Label* getExpLabel() const { return getExpLabel_; }
    engine::Label* getChallengeLabel() const { return chanllengeCoutLabel; }
    engine::Button* getRewardButton() const { return getRewardButton_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addTrainingDoor(int index, int rooms, int occupied, int openLevel, const std::string& building);
    void addUnionTrainingRoomView(int door);
    void slide(bool toRooms);
    void refreshTitle();
    void refreshGetExplabel(int exp);
    void refreshGetRewardButton(bool enabled);
    void refreshChallengeLabel();
    void addConfirmView(const std::string& message, const std::string& title, int tag);
    void showExpUpAni(int exp);
    void sendLeave();
    void onStatus(const pb::Result& result);
    void onRoomList(const pb::Result& result);
    void onChallenge(const pb::Result& result);
    void onLeave(const pb::Result& result);
    std::string buildingName() const;
    void placeHighlight(const engine::Point& cellPosition);

    engine::Button* button1 = nullptr;
    engine::Button* button2 = nullptr;
    engine::Button* button3 = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label3 = nullptr;
    engine::Label* label4 = nullptr;
    engine::Label* label5 = nullptr;
    engine::Label* label6 = nullptr;
    engine::Label* chanllengeCoutLabel = nullptr;
    engine::Label* getExpLabel_ = nullptr;
    engine::Button* getRewardButton_ = nullptr;
    engine::LayerColor* houseLayer = nullptr;
    engine::LayerColor* roomLayer = nullptr;
    engine::Layer* scrollLayer = nullptr;
    engine::Label* mLevelLabel = nullptr;
    engine::Label* textView = nullptr;
    engine::Label* titleLabel = nullptr;

    VillageNpc* npc_ = nullptr;
    CCBVillage* parent_ = nullptr;
    engine::LayerColor* roomContainer_ = nullptr;
    engine::Ref<PageScrollView> pages_;
    bool showingDoors_ = false;
    std::map<int, std::vector<engine::Ref<TrainingRoom>>> rooms_;
    float secondClock_ = 0;
    int challengeCount_ = 0;
    int expWaiting_ = 0;
    int door_ = -1;
    std::vector<engine::Ref<CCBTrainingRoom>> roomViews_;
    engine::Sprite* highlight_ = nullptr;
    // The room being challenged or left; the rooms of a door may be drawn again meanwhile.
    engine::Weak<CCBTrainingRoom> pendingRoom_;
    engine::Point homeOfRooms_;
};

using CCBPopupUnionTrainingHouseLoader = CCBLoader<CCBPopupUnionTrainingHouse>;
