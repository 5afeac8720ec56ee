#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
class Sprite;
}  // namespace engine
namespace com::zelno::veltrane::kr5::protocol {
class PbPubInfo;
}
namespace pb = com::zelno::veltrane::kr5::protocol;

class CCBPopupPubView;

// One hero's card in the pub: grade frame and back, portrait and job, name, grade stars, attack type, the tavern
// sign and the fragments owned against those needed. A hero whose fragments are complete can be hired; otherwise
// the card's find button leads to the lucky draw. The portrait opens the hero's equipment-stage preview.
class CCBPubSection : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"village", "PubSection"};
    static constexpr int kStars = 6;
    static constexpr float kJobScale = 0.74f;
    static constexpr float kAttackTypeScale = 0.65f;
    static constexpr float kStroke = 2;
    static constexpr float kButtonFontSize = 28;
    static constexpr const char* kClosingCard = "ccard_f_7.png";

    static engine::Ref<CCBPubSection> createView() { return ::createView<CCBPubSection>(); }

    void initViewInfo(CCBPopupPubView* pub, const pb::PbPubInfo* info);
    // The card that ends the row: only the closing frame, centred, reacting to nothing.
    void makeClosingCard();
    void beHired();
    void setSelect(bool selected);
    bool isSelected() const { return selected_; }
    void setClickable(bool clickable) { clickable_ = clickable; }
    bool isClickable() const { return clickable_; }

    void openCharacterProperty(engine::Object* sender, unsigned event);
    void pubSectionHire(engine::Object* sender, unsigned event);
    void onClickFindTatter(engine::Object* sender, unsigned event);

    int getCharacterId() const;
    int getCharacterValue() const { return characterValue_; }
    int getPictureGender() const { return gender_; }
    bool isHired() const { return hired_; }
    engine::Button* getActiveButton() const { return activeButton_; }
    engine::Button* getHireButton() const { return hire; }
    engine::Button* getFindButton() const { return findBtn; }
    engine::Label* getRetainLabel() const { return retainNum; }
    engine::Sprite* getSign() const { return sign; }
    engine::Sprite* getFrame() const { return bg; }
    engine::Node* getStars() const { return starSpr; }
    int visibleStars() const;

    // Whether the tutorial lets the hero be hired or searched: no step runs, or the step that teaches this hero.
    static bool guideAllows(int characterId);

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    CCBPopupPubView* pub_ = nullptr;       // borrowed: the pub holds its cards
    const pb::PbPubInfo* info_ = nullptr;  // borrowed from the pub's list
    bool clickable_ = true;
    bool selected_ = false;
    bool hired_ = false;
    int gender_ = 0;
    int characterValue_ = 0;
    engine::Button* activeButton_ = nullptr;

    engine::Sprite* bg = nullptr;
    engine::Sprite* cardBg = nullptr;
    engine::Node* bgLight = nullptr;
    engine::Button* hire = nullptr;
    engine::Button* findBtn = nullptr;
    engine::Label* retainNum = nullptr;
    engine::Sprite* sign = nullptr;
    engine::Node* characterBg = nullptr;
    engine::Node* sprite = nullptr;
    engine::Label* title = nullptr;
    engine::Sprite* roleIcon = nullptr;
    engine::Sprite* roleSprite = nullptr;
    engine::Node* starSpr = nullptr;
    engine::Sprite* atkTypeIcon = nullptr;
};

using CCBPubSectionLoader = CCBLoader<CCBPubSection>;
