#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Node;
}  // namespace engine

class CCBGameHpBar;
class CCBGamePlayerIcon;
class Model;
class UseSkillSprite;

// The panel of one team position in the battle HUD: the fighting member's and the reserve's portraits and bars
// side by side, and the skill-ready effect beside whichever of the two fights. It follows the battle's notices when
// a team unit falls and when the team changes. A unit that arrives at a side built empty gets a bar then.
class CCBGameStatView : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "gameStatView"};
    static constexpr engine::Point kMemberEffect{9, -9};
    static constexpr engine::Point kReserveEffect{231, -9};
    static constexpr float kEffectScale = 0.82f;
    // Reserve position i is unlocked by unlock point i + 3.
    static constexpr int kReserveUnlockBase = 3;

    static engine::Ref<CCBGameStatView> createView() { return ::createView<CCBGameStatView>(); }
    CCBGameStatView();
    ~CCBGameStatView() override;

    void onLoadCompleted() override;
    void initWith(Model* member, Model* reserve, int slotIndex);
    void update(float dt) override;
    void changeToDieStatu(Model* unit);
    void playerDidChanged();

    CCBGamePlayerIcon* getMemberIcon() const { return memberIcon_; }
    CCBGamePlayerIcon* getReserveIcon() const { return reserveIcon_; }
    CCBGameHpBar* getMemberBar() const { return memberBar_; }
    CCBGameHpBar* getReserveBar() const { return reserveBar_; }
    UseSkillSprite* getUseSkillSprite() const { return useSkillSprite_; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void initIcons();
    void showBar(engine::Ref<CCBGameHpBar>& bar, engine::Node* holder, Model* unit);
    void showSkillReady(Model* unit);

    engine::Node* barLoc1 = nullptr;
    engine::Node* barLoc2 = nullptr;
    engine::Node* playerLoc1 = nullptr;
    engine::Node* playerLoc2 = nullptr;
    engine::Node* sprite = nullptr;

    engine::Ref<UseSkillSprite> useSkillSprite_;
    Model* member_ = nullptr;
    Model* reserve_ = nullptr;
    engine::Ref<CCBGamePlayerIcon> memberIcon_;
    engine::Ref<CCBGamePlayerIcon> reserveIcon_;
    engine::Ref<CCBGameHpBar> memberBar_;
    engine::Ref<CCBGameHpBar> reserveBar_;
    int slotIndex_ = 0;
};

using CCBGameStatViewLoader = CCBLoader<CCBGameStatView>;
