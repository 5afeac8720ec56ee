#pragma once

#include "core/Ref.h"
#include "protocol/UserProto.pb.h"

namespace pb = com::zelno::veltrane::kr5::protocol;
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Object;
class Sprite;
}  // namespace engine

class CCBPopupSkill;

// The small popup in which one support skill is learned or raised a level with its character's fragments (1562):
// the character's head, name and portrait, the level in picture digits, the next level's description, the fragment
// with the count held, and the fragments needed and held. It keeps its own copy of the upgrade state the support
// page holds, refreshed with each reply. Leaving after an upgrade asks for the support skills again (1561) so that
// the page shows the new levels.
class CCBPopupSupportSkillUpdate : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"skill", "supportSkillUpdateView"};

    static engine::Ref<CCBPopupSupportSkillUpdate> createView() { return ::createView<CCBPopupSupportSkillUpdate>(); }

    void onLoadCompleted() override;
    void setParentPopup(CCBPopupSkill* window) { window_ = window; }
    void initSupportSkillView(const pb::PbSupportSkillUpgrade& state);
    void refreshSupportSkillView(const pb::PbSupportSkillUpgrade& state);
    void initPlayerHeadImage();
    void addLevelView();

    void onBackPressed(engine::Object* sender, unsigned event);
    void updateSkill(engine::Object* sender, unsigned event);

    const pb::PbSupportSkillUpgrade& getState() const { return state_; }
    bool isUpgraded() const { return upgraded_; }
    engine::Button* getUpdateButton() const { return updateButton; }
    engine::Label* getSkillInfo() const { return skillInfo; }
    engine::Label* getCountLabel() const { return selectedCountLabel; }
    engine::Sprite* getCardImage() const { return cardImage; }
    engine::Node* getLevelDigits() const { return levelNumLayer; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void showNextLevel();

    CCBPopupSkill* window_ = nullptr;  // the skill window that opened it, which outlives it
    pb::PbSupportSkillUpgrade state_;
    bool upgraded_ = false;

    engine::Node* levelNumLayer = nullptr;
    engine::Sprite* playerIcon = nullptr;
    engine::Sprite* playerImage = nullptr;
    engine::Label* playerName = nullptr;
    engine::Label* selectedCountLabel = nullptr;
    engine::Label* skillInfo = nullptr;
    engine::Label* skillName = nullptr;
    engine::Button* updateButton = nullptr;
    engine::Sprite* ani = nullptr;
    engine::Sprite* cardImage = nullptr;
    engine::Label* titleLabel = nullptr;
};

using CCBPopupSupportSkillUpdateLoader = CCBLoader<CCBPopupSupportSkillUpdate>;
