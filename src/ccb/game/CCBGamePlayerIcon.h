#pragma once

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class LayerColor;
class Sprite;
}  // namespace engine

class Model;

// The state a portrait button of a member panel shows.
enum PlayerState : int {
    PLAYER_STATE_NONE = 0,
    PLAYER_STATE_ACTIVE = 1,
    PLAYER_STATE_LEAVE = 2,
    PLAYER_STATE_WAITING = 3,
    PLAYER_STATE_LOCKED = 4,
    PLAYER_STATE_EMPTY = 5,
    PLAYER_STATE_COOLING = 6,
};

// The portrait button of a member or a reserve: the unit's head, an overlay for its state, a red block that blinks
// while HP is below 30 %, and the cool-down after its skill. Pressing it releases the unit's skill attack. The button
// holds its unit while it shows it.
class CCBGamePlayerIcon : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"game", "gamePlayerIcon"};
    static constexpr float kBlinkSeconds = 0.4f;

    static engine::Ref<CCBGamePlayerIcon> createView() { return ::createView<CCBGamePlayerIcon>(); }
    CCBGamePlayerIcon();
    ~CCBGamePlayerIcon() override;

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    void initWith(Model* model, int job, PlayerState state, int slotIndex);
    void changeState(PlayerState state);
    PlayerState getState() const { return state_; }
    void click(engine::Object* sender, unsigned event);
    // Releases the unit's skill attack when the tutorial allows it and the skill is ready.
    static void powerAttack(Model* model, int slotIndex);
    void skillDidRelease(Model* unit);
    void startCoolTimeAni();
    void coolCompleted();
    // HP below 30 % of the maximum.
    static bool isLowHp(long long hp, long long maxHp);
    void starthpLowAni();
    void stophpLowAni();

    Model* getModel() const { return model_; }
    int getJob() const { return job_; }
    bool isHpLowBlinking() const { return hpLowBlinking_; }
    engine::Sprite* getOverlay(PlayerState state) const;
    engine::Sprite* getRedBlock() const { return redBlock; }
    engine::Sprite* getIcon() const { return icon; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    engine::Sprite* icon = nullptr;
    engine::Sprite* leave = nullptr;
    engine::Sprite* locked = nullptr;
    engine::Sprite* empty = nullptr;
    engine::Sprite* redBlock = nullptr;
    engine::Sprite* waiting = nullptr;
    engine::LayerColor* cool = nullptr;
    engine::Sprite* cooling = nullptr;

    engine::Ref<Model> model_;
    int job_ = -1;
    PlayerState state_ = PLAYER_STATE_NONE;
    PlayerState stateBeforeCool_ = PLAYER_STATE_NONE;
    int slotIndex_ = 0;
    bool hpLowBlinking_ = false;
};

using CCBGamePlayerIconLoader = CCBLoader<CCBGamePlayerIcon>;
