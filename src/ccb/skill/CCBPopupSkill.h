#pragma once

#include <map>
#include <memory>
#include <vector>

#include "core/Ref.h"
#include "player/skill/SkillStatus.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class LayerColor;
class Node;
class Object;
class Sprite;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class Result;
}  // namespace com::zelno::veltrane::kr5::protocol
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBBagHead;
class CCBPopupSupportSkillUpdate;
class CCBSkillPoint;
class CCBSupportSkill;
class CCBTeamSkill;
class ScrollArrowLayer;
class ZNTextView;
struct SkillUpgradeData;

// The town's skill window. Tab 1 is the skill tree of one character, chosen in a column of heads: the active skill
// and six nodes, the selected skill's description, requirement and cost, and its upgrade (1128). Tab 2 is the team
// skill page and tab 3 the support skill page, whose equipped sets the window saves when it is left (1564, 1563);
// it closes once every save came back. It receives every skill reply of the town and hands the team and support
// replies to their pages and to the open support upgrade popup.
class CCBPopupSkill : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"skill", "skillView"};
    static constexpr int kTownTag = town::kTagSkill;
    static constexpr int kSkillCount = 7;  // the active skill and the six nodes of the tree
    static constexpr int kNodeCount = 6;
    static constexpr int kHeadPictureTag = 1111;
    static constexpr int kNodeZOrder = 1111;
    static constexpr float kHeadStep = 106;
    enum Tab : int { kTabTree = 1, kTabTeam = 2, kTabSupport = 3 };
    static constexpr int kTeamHelpPage = 6;
    static constexpr int kSupportHelpPage = 7;

    static engine::Ref<CCBPopupSkill> createView() { return ::createView<CCBPopupSkill>(); }
    CCBPopupSkill();
    ~CCBPopupSkill() override;

    void onLoadCompleted() override;
    void handleNetworkData(pb::Result* result);
    static constexpr auto kTownReceiver = &CCBPopupSkill::handleNetworkData;

    void skillInfo(CCBSkillPoint* point);
    void initSupportSkillUpdateView(int characterId);
    void colseSupportSkillUpdateView();

    void addSkillStatus(std::vector<engine::Ref<SkillStatus>> list, int job);
    void removeSkillStatus(int job);
    const std::vector<engine::Ref<SkillStatus>>* getSkillStatus(int job) const;
    std::string getCombatPowerChangeDesc();
    std::string getNeedText(const SkillUpgradeData* row) const;

    CCBSkillPoint* getCurPoint() const { return curPoint_.get(); }
    void setCurPoint(CCBSkillPoint* point);
    void setParent(engine::Node* owner) { owner_ = owner; }
    // The team and support pages clear it when they save on their own, so that the save's reply does not close.
    void setClosing(bool closing) { closing_ = closing; }

    // Control selectors.
    void onBackPressed(engine::Object* sender, unsigned event);
    void openHelperView(engine::Object* sender, unsigned event);
    void upgradeSkill(engine::Object* sender, unsigned event);
    void activeSkillInfo(engine::Object* sender, unsigned event);
    void action(engine::Object* sender, unsigned event);

    int getCurJob() const { return curJob_; }
    int getCurIndex() const { return curIndex_; }
    int getCurTab() const { return curTab_; }
    bool isClosing() const { return closing_; }
    bool isUpgradePending() const { return upgradePending_; }
    CCBTeamSkill* getTeamPage() const { return teamPage_.get(); }
    CCBSupportSkill* getSupportPage() const { return supportPage_.get(); }
    CCBPopupSupportSkillUpdate* getSupportUpdateView() const { return supportUpdate_.get(); }
    CCBSkillPoint* getPoint(int index) const;
    const std::vector<engine::Ref<CCBBagHead>>& getHeads() const { return heads_; }
    engine::Button* getUpgradeButton() const { return updateButton; }
    engine::Button* getActiveButton() const { return activeButton; }
    engine::Button* getTabButton(int tab) const;
    engine::Label* getNameLabel() const { return label1; }
    engine::Label* getDescLabel() const { return label2; }
    engine::Node* getCostHolder() const { return label4; }
    engine::Node* getNeedHolder() const { return label3; }
    ZNTextView* getCostText() const { return costText_.get(); }
    ZNTextView* getNeedText() const { return needText_.get(); }
    engine::Sprite* getLearnAni() const { return learnAni; }
    engine::Sprite* getUpdateAni() const { return updateAni; }
    engine::Sprite* getActiveUpdateAni() const { return activieUpdateAni; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initWith();
    void initTeamSkillView();
    void initSupportSkillView();
    void addPlayerHeader(int job);
    void playerInfo(engine::Object* sender);
    void refreshPlayer(CCBBagHead* head);
    void addSkillView(int job);
    void refreshSkillInfo(SkillStatus* status);
    void refreshLabel();
    void playUpdateAni(SkillStatus* status);
    void onSkillList(pb::Result& result);
    void selectTab(int tab);
    void showHelp(int page);
    SkillStatus* entryAt(int index) const;
    int combatPowerOf(int job) const;

    std::map<int, std::vector<engine::Ref<SkillStatus>>> allSkill_;
    engine::Ref<CCBSkillPoint> curPoint_;
    std::vector<engine::Ref<CCBBagHead>> heads_;
    std::vector<engine::Ref<CCBSkillPoint>> points_;
    CCBBagHead* curHead_ = nullptr;  // one of heads_
    engine::Ref<ScrollArrowLayer> headList_;
    engine::Ref<CCBTeamSkill> teamPage_;
    engine::Ref<CCBSupportSkill> supportPage_;
    engine::Ref<CCBPopupSupportSkillUpdate> supportUpdate_;
    engine::Ref<ZNTextView> needText_;
    engine::Ref<ZNTextView> costText_;
    engine::Node* owner_ = nullptr;
    int curJob_ = -1;
    int curIndex_ = -1;
    int curTab_ = 0;
    int storedPower_ = 0;
    bool upgradePending_ = false;
    bool teamSavePending_ = false;
    bool supportSavePending_ = false;
    bool closing_ = false;

    engine::Button* activeButton = nullptr;
    engine::Label* faithLabel = nullptr;
    engine::Node* headScrollLayer = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Node* label3 = nullptr;
    engine::Node* label4 = nullptr;
    engine::Node* mySkillView = nullptr;
    engine::Label* skillName = nullptr;
    engine::Label* titleLabel = nullptr;
    engine::Button* updateButton = nullptr;
    engine::Button* helperBut = nullptr;
    engine::Sprite* selectedImage = nullptr;
    engine::Sprite* selectedImage2 = nullptr;
    engine::Sprite* learnAni = nullptr;
    engine::Sprite* updateAni = nullptr;
    engine::Sprite* activieUpdateAni = nullptr;
};

using CCBPopupSkillLoader = CCBLoader<CCBPopupSkill>;
