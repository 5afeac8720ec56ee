#pragma once

#include <map>
#include <string>
#include <vector>

#include "ccb/player/CharacterValues.h"
#include "core/Ref.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol

namespace engine {
class Button;
class Label;
class Layer;
class Node;
class Object;
class Sprite;
class Touch;
}  // namespace engine

class CCBBagHead;
class CCBPopupCleanPointBatch;
class CCBPopupCleanPointSingle;
class CCBUpdateEquip;
class Equip;
class Item;
class ModelSprite;

// The character screen of the town: one of the player's characters at a time. On the left the character (model,
// job name and picture, level, experience, combat power and the six worn pieces) and a strip of heads to switch
// between the unlocked characters; on the right three tabs: the attribute table, the attribute re-roll page and
// the grade card, each made once per character when first shown (the last two after the server sent their
// values). Touching a worn piece puts its level-up page in place of the tab's page.
//
// The screen keeps the latest attribute values and grade state of each character it was sent, and hands its
// pages and re-roll popups copies they keep themselves.
class CCBPopupPlayerView : public CCBBasePopup {
public:
    using Result = com::zelno::veltrane::kr5::protocol::Result;
    using PbUpgradeValue = com::zelno::veltrane::kr5::protocol::PbUpgradeValue;

    static constexpr ScreenFile kScreenFile{"player", "playerView"};
    static constexpr int kTownTag = town::kTagPlayerView;
    static constexpr int kOtherPlayerStatus = 4;
    enum Tab : int { kTabProperty = 1, kTabReroll = 2, kTabGrade = 3, kTabHidden = 4 };
    static constexpr int kFirstSlot = 1001, kLastSlot = 1006;
    static constexpr float kHeadStep = 106;
    static constexpr float kSlotSide = 100;
    static constexpr const char* kUpdateCloseName = "equipUpdateClose";

    static engine::Ref<CCBPopupPlayerView> create(int status, int tab, int job);
    static engine::Ref<CCBPopupPlayerView> createView() { return ::createView<CCBPopupPlayerView>(); }
    CCBPopupPlayerView();
    ~CCBPopupPlayerView() override;

    void onLoadCompleted() override;
    bool initWith(int status, int tab, int job);
    void handleNetworkData(Result* result);
    static constexpr auto kTownReceiver = &CCBPopupPlayerView::handleNetworkData;
    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch) override;

    // What the re-roll popups call.
    void closeCleanPointView();
    character::Values getCharacterValue(int job) const;
    character::FragmentState getCharacterStatus(int job) const;

    // Handlers of the screen file and the head strip.
    void action(engine::Object* sender, unsigned event);
    void playerInfo(engine::Object* sender, unsigned event);
    void equipUpdateClose(engine::Object* sender, unsigned event);

    // The change texts of the toasts.
    std::string getCombatPowerChangeDesc();
    static std::string getPropertyChangeDesc(const PbUpgradeValue* before, const PbUpgradeValue* after);

    // What a test reads.
    int getJob() const { return job_; }
    int getCurrentTab() const { return tab_; }
    int getTouchedSlot() const { return touchedSlot_; }
    engine::Node* getRightView(int tab) const;
    engine::Node* getCurrentRightView() const { return currentPage_; }
    engine::Node* getCleanPointView() const { return cleanPoint_.get(); }
    CCBUpdateEquip* getUpdateView() const { return update_.get(); }
    Equip* getEquip() const { return equip_.get(); }
    const std::vector<engine::Ref<CCBBagHead>>& getHeads() const { return heads_; }
    engine::Button* getTabButton(int tab) const;
    engine::Label* getExpLabel() const { return expLabel; }
    engine::Label* getLevelLabel() const { return levelLabel; }
    engine::Label* getCombatPowerLabel() const { return combatPowerLabel; }
    engine::Sprite* getExpBar() const { return expBarSpr; }
    engine::Layer* getEquipLayer() const { return equipLayer; }
    engine::Layer* getLeftLayer() const { return leftLayer; }
    float getFullBarWidth() const { return barSize_.width; }
    int getLastCombatPower() const { return lastPower_; }
    engine::Point getEquipIconViewPoint(int slot) const;
    int getIndexWithPoint(const engine::Point& point) const;
    bool canUpdateEquip(const Item* item) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void addPlayerHeader(int job);
    void setupButtons();
    void highlightButtons(int tab);
    void refreshPlayerInfo();
    void refreshModelSprite();
    void refreshCombatPowerLabel();
    void refreshEquip();
    void addEquipIcon(Item* item, int slot);
    void setLightItem(int slot);
    void initEquipUpdate();
    void showEquipUpdate(bool visible);
    void addRightView(engine::Node* node, int tab);
    void removeRightView(int tab);
    void refreshRightView(int tab);
    void initProperty();
    void initCharaterProperty();
    void initCharacterGradeView();
    void addCharacterValue(const PbUpgradeValue& values);
    void addCharacterStatus(const com::zelno::veltrane::kr5::protocol::PbCharacterFragmentStatus& state);
    bool tabUnlocked(int tab) const;
    std::string jobName() const;
    int combatPowerOf(int job) const;

    // Replies by command.
    void onFragmentStatus(const Result& result);
    void onGradeRaised(const Result& result);
    void onAttributeValues(const Result& result);
    void onRerollResults(const Result& result);
    void onRerollSaved(const Result& result);
    void onLevelUp(const Result& result);

    int status_ = 0;
    int job_ = -1;
    int tab_ = kTabProperty;
    int touchedSlot_ = -1;
    int lastPower_ = 0;
    engine::Size barSize_;
    engine::Ref<ModelSprite> model_;
    engine::Ref<engine::Sprite> jobIcon_;
    CCBBagHead* currentHead_ = nullptr;
    std::vector<engine::Ref<CCBBagHead>> heads_;
    std::map<int, engine::Ref<engine::Node>> pages_[3];
    engine::Node* currentPage_ = nullptr;
    std::map<int, character::Values> values_;
    std::map<int, character::FragmentState> states_;
    engine::Ref<engine::Node> cleanPoint_;
    engine::Ref<CCBUpdateEquip> update_;
    engine::Ref<Equip> equip_;

    engine::Layer* headLayer = nullptr;
    engine::Label* leftTitle = nullptr;
    engine::Button* button1 = nullptr;
    engine::Button* button2 = nullptr;
    engine::Button* button3 = nullptr;
    engine::Button* button4 = nullptr;
    engine::Sprite* expBarSpr = nullptr;
    engine::Label* expLabel = nullptr;
    engine::Label* levelLabel = nullptr;
    engine::Label* playerNameLabel = nullptr;
    engine::Label* combatPowerLabel = nullptr;
    engine::Layer* spriteLayer = nullptr;
    engine::Layer* leftLayer = nullptr;
    engine::Layer* rightLayer = nullptr;
    engine::Layer* equipLayer = nullptr;
    engine::Sprite* selectedImage = nullptr;
};

using CCBPopupPlayerViewLoader = CCBLoader<CCBPopupPlayerView>;
