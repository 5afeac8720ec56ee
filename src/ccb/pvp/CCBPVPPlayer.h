#pragma once

#include <string>

#include "core/Ref.h"
#include "ui/screen/CCBBase.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class PVPModel;

// The panel of one fighter of a replayed duel: head, place number, name, level and an HP bar that follows the unit
// every frame. Panels of side B are mirrored, their texts turned back so that they read normally.
class CCBPVPPlayer : public CCBBase {
public:
    static constexpr ScreenFile kScreenFile{"pvp", "PVPPlayerView"};
    static constexpr float kBarWidth = 90, kBarHeight = 16;
    static constexpr const char* kFolder = "ccb/ccbResources/PVP/";

    static engine::Ref<CCBPVPPlayer> createView() { return ::createView<CCBPVPPlayer>(); }
    CCBPVPPlayer();
    ~CCBPVPPlayer() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    // A null model hides the panel.
    void setViewByPVPModel(PVPModel* model);
    void setReverse(bool reverse);
    PVPModel* getPVPModel() const { return model_.get(); }
    void setPVPModel(PVPModel* model);

    // The bar's width for the HP left: hp × 90 / maximum in whole numbers, a maximum of 0 taken as 1; never outside
    // the bar.
    static int barWidth(long long hp, long long maxHp);
    // The name shown: after the last "|" when one stands at index 1 or later.
    static std::string shownName(const std::string& name);

    engine::Label* nameLabel() const { return name; }
    engine::Label* levelLabel() const { return level; }
    engine::Label* numLabel() const { return num; }
    engine::Sprite* hpBar() const { return bar1; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void refreshBgAndNum(int position);
    void refreshIcon();
    void refreshName();
    void refreshHP();
    void refreshLevel();

    engine::Sprite* bar1 = nullptr;
    engine::Sprite* bar2 = nullptr;
    engine::Sprite* bg1 = nullptr;
    engine::Sprite* bg2 = nullptr;
    engine::Sprite* icon = nullptr;
    engine::Label* name = nullptr;
    engine::Label* num = nullptr;
    engine::Label* hp = nullptr;
    engine::Label* level = nullptr;
    engine::Ref<PVPModel> model_;
};

using CCBPVPPlayerLoader = CCBLoader<CCBPVPPlayer>;
