#pragma once

#include <array>
#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Node;
class Object;
class Sprite;
}  // namespace engine

class ModelSprite;

// The preview of a hero: its figure in three equipment stages (qualities 1, 4 and 6) with each stage's set bonus,
// or, for one of the player's own heroes, its present look and level; with its job and skill texts, growth, combat
// power and grade stars. The caller adds it to a node; it removes itself when closed.
class CCBPopupEquipChangingShow : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"village", "equipChangingShow"};
    static constexpr std::array<int, 3> kStageQualities{1, 4, 6};
    static constexpr int kAllParts = 7;
    static constexpr int kStars = 6;
    static constexpr float kJobScale = 0.4f;

    static engine::Ref<CCBPopupEquipChangingShow> createView() { return ::createView<CCBPopupEquipChangingShow>(); }
    CCBPopupEquipChangingShow();
    ~CCBPopupEquipChangingShow() override;

    void initViewInfo(int characterId, int gender, int power);
    void initViewWithPlayerInfo(int characterId);
    void initCharacterDesc(int characterId);
    void updateSprite(float dt);
    void onClickBack(engine::Object* sender, unsigned event);

    // The growth value as shown: (g + 100) / 100, in at most six significant digits.
    static std::string growthText(int growth);

    bool showsOwnCharacter() const { return ownCharacter_; }
    int getPower() const { return power_; }
    ModelSprite* getModel(int stage) const { return models_.at(stage).get(); }
    engine::Label* getDesc(int stage) const;
    engine::Label* getGrowValueLabel() const { return growValueLabel; }
    engine::Label* getPowerValueLabel() const { return powerValueLabel; }
    engine::Node* getStarNode() const { return starNode; }
    engine::Node* getStageHolder(int stage) const;
    engine::Sprite* getJobIcon(int stage) const;

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Ref<ModelSprite> createSpriteWithCharacterId(int characterId, int gender, int quality) const;
    void showStars(int grade);

    std::array<engine::Ref<ModelSprite>, 3> models_;
    int power_ = 0;
    bool ownCharacter_ = false;

    engine::Node* firstEquip = nullptr;
    engine::Node* midEquip = nullptr;
    engine::Node* finalEquip = nullptr;
    engine::Label* equipDesc1 = nullptr;
    engine::Label* equipDesc2 = nullptr;
    engine::Label* equipDesc3 = nullptr;
    engine::Node* starNode = nullptr;
    engine::Label* tips = nullptr;
    engine::Label* nameLabel = nullptr;
    engine::Label* descLabel = nullptr;
    engine::Label* growLabel = nullptr;
    engine::Label* growValueLabel = nullptr;
    engine::Label* powerLabel = nullptr;
    engine::Label* powerValueLabel = nullptr;
    engine::Label* jobLabel = nullptr;
    engine::Label* jobDescLabel = nullptr;
    engine::Label* skillLabel = nullptr;
    engine::Label* skillDescLabel = nullptr;
    engine::Sprite* jobIcon1 = nullptr;
    engine::Sprite* jobIcon2 = nullptr;
    engine::Sprite* jobIcon3 = nullptr;
};

using CCBPopupEquipChangingShowLoader = CCBLoader<CCBPopupEquipChangingShow>;
