#pragma once

#include "core/Ref.h"
#include "data/monster/MonsterRecords.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Node;
class Sprite;
}  // namespace engine

class ModelSprite;
class Sprite;

// Shown when an upgrade changed a character's look: the model in its old look for the first second of an effect,
// then, once the effect has played, in its new look with a pose and a back button that grows in.
class CCBPopupChangeEquipAni : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"equip", "changeEquipAni"};
    static constexpr const char* kEffectFile = "eff_32033.spr";
    static constexpr float kModelScale = 1.4f;
    static constexpr float kEffectDrop = 45;
    static constexpr float kOldLookSeconds = 1.0f;
    static constexpr float kStarFrameSeconds = 0.2f;
    static constexpr float kBackStartScale = 0.1f;
    static constexpr float kBackGrowSeconds = 0.2f;
    static constexpr int kPoseAnimation = 12;

    static engine::Ref<CCBPopupChangeEquipAni> createView() { return ::createView<CCBPopupChangeEquipAni>(); }
    CCBPopupChangeEquipAni();
    ~CCBPopupChangeEquipAni() override;

    void initWithIcon(int job, const Icon& oldIcon, const Icon& newIcon);
    void onClickBack(engine::Object* sender, unsigned event);

    ModelSprite* getModel() const { return model_.get(); }
    ::Sprite* getEffect() const { return effect_.get(); }
    engine::Button* getBackButton() const { return backBtn; }
    float getElapsed() const { return elapsed_; }
    bool isChecking() const { return checking_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void checkEffect(float dt);
    void showStars();

    engine::Sprite* leftStarAni = nullptr;
    engine::Sprite* rightStarAni = nullptr;
    engine::Node* roleNode = nullptr;
    engine::Button* backBtn = nullptr;

    int job_ = -1;
    Icon newIcon_;
    engine::Ref<ModelSprite> model_;
    engine::Ref<::Sprite> effect_;
    float elapsed_ = 0;
    bool checking_ = false;
};

using CCBPopupChangeEquipAniLoader = CCBLoader<CCBPopupChangeEquipAni>;
