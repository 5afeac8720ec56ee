#pragma once

#include <string>

#include "ccb/chapter/HeldDropInfo.h"
#include "ccb/equip/ItemInfoDelegate.h"
#include "core/Ref.h"
#include "protocol/ChapterProto.pb.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
class Sprite;
}  // namespace engine
namespace pb = com::zelno::veltrane::kr5::protocol;

// The popup between a section button and the line-up: the section's name and grade, the energy a fight costs, a
// hint (or the chapter's description), the monsters of the fight as cards and what it can drop as icons whose
// touch shows the item. Its start button asks the town for the line-up popup, which lies over it; it sends nothing
// itself. The chapter select makes the section's chapter current before it opens this popup.
class CCBPopupChapterInfo : public CCBBasePopup, public ItemInfoDelegate {
public:
    static constexpr ScreenFile kScreenFile{"chapter", "chapterInfoView"};
    static constexpr float kStep = 110;
    static constexpr int kNoHint = -1;
    // The hint of a team that lacks the jobs a sub-chapter asks for.
    static constexpr int kTeamJobHint = 1000;
    static constexpr int kHintMessageType = 6;
    static constexpr int kItemInfoTag = helddrop::kTag;
    // The line-up's view mode for a chapter fight.
    static constexpr int kChapterLineUp = 4;
    static constexpr int kDefaultCardFrame = 8;

    static engine::Ref<CCBPopupChapterInfo> createView() { return ::createView<CCBPopupChapterInfo>(); }
    CCBPopupChapterInfo();
    ~CCBPopupChapterInfo() override;
    void onLoadCompleted() override {}

    void initWith(const pb::SectionInfo& section, int hint, int energy);
    // The rich text of a hint number: none, the team-job hint, or a loading tip.
    static std::string getDialogText(int hint);
    // The card picture of a monster of the section, by its animation id, as the art archive holds it.
    static std::string monsterCardPicture(int aniId);
    // While the tutorial leads, the popup can only be left by its start button.
    void hideCloseButton();

    void showItemInfo(engine::Object* sender, unsigned event);
    void closeItemInfo(engine::Object* sender, unsigned event);
    void handleItemInfoViewButton(int buttonId, CCBPopupItemInfo* view) override;
    void removeItemInfoView(CCBPopupItemInfo* view) override;

    const pb::SectionInfo& getSection() const { return mSection; }
    engine::Sprite* getGradeImage() const { return gradeImage; }
    engine::Label* getTitleLabel() const { return lb_title; }
    engine::Label* getEnergyLabel() const { return label4; }
    engine::Label* getTextFrame() const { return label5; }
    engine::Button* getCloseButton() const { return closeBut; }
    // The item ids of the drop icons and the monster ids of the cards, in the order shown.
    const std::vector<int>& getDropIds() const { return dropIds_; }
    const std::vector<int>& getMonsterIds() const { return monsterIds_; }
    const std::string& getDialogShown() const { return dialog_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onClose(engine::Button* sender, unsigned event);
    void startFight(engine::Button* sender, unsigned event);
    void addDialog(int hint, const std::string& description);
    void addMonsterCards();
    void addDrops();
    void addDropIcon(int itemId, engine::Point& at);

    engine::Button* closeBut = nullptr;
    engine::Button* button = nullptr;
    engine::Sprite* gradeImage = nullptr;
    engine::Node* itemNode = nullptr;
    engine::Label* label1 = nullptr;
    engine::Label* label2 = nullptr;
    engine::Label* label3 = nullptr;
    engine::Label* label4 = nullptr;
    engine::Label* label5 = nullptr;
    engine::Label* lb_title = nullptr;
    engine::Node* monsterNode = nullptr;
    pb::SectionInfo mSection;
    std::vector<int> dropIds_;
    std::vector<int> monsterIds_;
    std::string dialog_;
};

using CCBPopupChapterInfoLoader = CCBLoader<CCBPopupChapterInfo>;
