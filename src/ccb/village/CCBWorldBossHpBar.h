#pragma once

#include <cstdint>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Object;
class Sprite;
}  // namespace engine

// The boss's HP bar: in a boss town, in a fight against a boss and on the single boss's result screen. It shows the
// HP as numbers and as a cut of its bar, the boss's name and level, in the world-boss town the countdown to the
// boss's birth or the town's close, and floats the numbers of the other players' hits. The cut is clamped to the
// bar: the HP may fall below 0 and the maximum may still be 0.
class CCBWorldBossHpBar : public CCBBase {
public:
    enum BossHpBarState : int { kStateVillage = 0, kStateBattle = 1, kStateResult = 2 };
    enum BossType : int { kBossOfTown = 0, kChapterBoss = 1 };

    static constexpr ScreenFile kScreenFile{"village", "worldBossHpBar"};
    static constexpr const char* kDamageFont = "WenQuanYi Micro Hei Mono";
    static constexpr float kDamageFontSize = 35;
    static constexpr float kDamageRise = 80;
    // A damage number is a box of this size centred here in the bar's space; it rises by kDamageRise.
    static constexpr engine::Size kDamageSize{120, 30};
    static constexpr engine::Point kDamageStart{160, -60};
    static constexpr float kDamageSeconds = 1;

    static engine::Ref<CCBWorldBossHpBar> createView() { return ::createView<CCBWorldBossHpBar>(); }
    CCBWorldBossHpBar();
    ~CCBWorldBossHpBar() override;

    void update(float dt) override;
    void updateWorldBoss(float dt);
    void updateGeneralBoss(float dt);
    void setBossIcon(const char* file);
    void setInfo1(const char* text);
    void setInfo2(const char* text);
    void setInfo3(const char* text);
    void didReceiveWorldBossDamage(engine::Object* value);

    virtual int getState() const { return state_; }
    virtual void setState(int state) { state_ = state; }
    virtual int getBossType() const { return bossType_; }
    virtual void setBossType(int type) { bossType_ = type; }

    // The share of the bar shown for the HP, 0 to 1.
    static float hpShare(std::int64_t hp, std::int64_t maxHp);
    engine::Label* getInfoLabel(int i) const;
    engine::Sprite* getHpBar() const { return HPBar; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void showHp(std::int64_t hp, std::int64_t maxHp);
    void hideInfo3();

    engine::Sprite* BossIcon = nullptr;
    engine::Sprite* HPBar = nullptr;
    engine::Label* LB_INFO1 = nullptr;
    engine::Label* LB_INFO2 = nullptr;
    engine::Label* LB_INFO3 = nullptr;
    int state_ = kStateVillage;
    int bossType_ = kBossOfTown;
};

using CCBWorldBossHpBarLoader = CCBLoader<CCBWorldBossHpBar>;
