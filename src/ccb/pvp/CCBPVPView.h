#pragma once

#include <array>

#include "core/Ref.h"
#include "town/TownViewTag.h"
#include "ui/screen/CCBBasePopup.h"
#include "ui/screen/CreateView.h"

namespace engine {
class Button;
class Label;
class Node;
class Sprite;
}  // namespace engine

class CCBPVPPlayer;
class PVPDrawLayer;
class PVPModel;

// The screen of a replayed duel: the battlefield, both players' names and combat power, a panel per fighter, the
// replay itself (driven by its draw layer), a button that skips to the end and the result banner. The town makes
// it from a challenge reply (and the training house from its duels); it stays until the finished banner is tapped.
// While it exists the town is not drawn.
class CCBPVPView : public CCBBasePopup {
public:
    static constexpr ScreenFile kScreenFile{"pvp", "PVPView"};
    // Its tag among the town scene's children.
    static constexpr int kTownTag = town::kTagArenaFight;
    static constexpr int kTag = 100002;
    static constexpr float kStartDelay = 0.5f;
    static constexpr int kArenaMusic = 2013;
    static constexpr int kPlaces = 12;

    static engine::Ref<CCBPVPView> createView();
    CCBPVPView();
    ~CCBPVPView() override;
    void onLoadCompleted() override;

    void refreshView();
    // Shows the result once a replay.
    void finishBattle();
    // A fighter has died: its panel goes.
    void changeCharacter(PVPModel* model);
    void earthquake(int value);

    CCBPVPPlayer* getPanel(int position) const;
    engine::Button* getQuickButton() const { return quickBut; }
    engine::Label* getUserLabel(int side) const { return side == 1 ? user1 : user2; }
    engine::Label* getPowerLabel(int side) const { return side == 1 ? power1 : power2; }

protected:
    void bind(engine::ScreenBindings& b) override;

private:
    void onQuickPressed(engine::Button* sender, unsigned event);
    void refreshBg();
    void refreshPower();
    void refreshName();
    void addPlayerView();

    engine::Sprite* bg = nullptr;
    std::array<engine::Node*, kPlaces> player_{};
    engine::Label* power1 = nullptr;
    engine::Label* power2 = nullptr;
    engine::Label* user1 = nullptr;
    engine::Label* user2 = nullptr;
    engine::Button* quickBut = nullptr;
    engine::Ref<PVPDrawLayer> drawLayer_;
};

using CCBPVPViewLoader = CCBLoader<CCBPVPView>;
